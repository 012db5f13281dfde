#pragma once
// The base of every window: label keys in captions, hints and list items become the user's
// texts once the window is built, the window takes the user's font, and a window that names
// an ini section keeps its size in the settings file.

#include <QDialog>
#include <QShowEvent>
#include <QStringList>
#include <string>
#include <utility>

class QComboBox;
class QObject;

// Translates Text (one or more label keys) with the flags of the translating operations;
// Text is returned unchanged when it is empty or holds a character outside the code page.
QString TranslateQText(const QString& Text, int Flags);

// Translates one component and, for containers, every component inside it: buttons, labels,
// check boxes, group boxes, tabs and free radio buttons keep their hot-key marks, tool buttons,
// radio-group items, combo items and hints lose them. Widgets and menu entries bound to an
// action are left to the action, which carries the caption.
void TranslateComponent(QObject* Component);
// Every component inside Frame (a panel placed into a window).
void TranslateFrameComponents(QObject* Frame);
void TranslateStrings(QStringList& Strings);
// The selected item stays selected, and no change signal fires.
void TranslateComboItems(QComboBox* Combo);

// The window of a dialog of fixed size: a title and a close box, nothing to size it with.
Qt::WindowFlags FixedDialogFlags();

// Places a dialog that is about to be shown over the window that asked for it (its parent's
// window, else the window the program works for, else the active window), inside the screen's
// available area and below the band. Centring over the band itself would put it at the very
// top of the screen, over the band. Windows of other kinds than dialogs are left alone.
void PlaceOverAskingWindow(QWidget* Dialog);

// A dialog of Qt's own (a message box, a file dialog) placed as the program's forms are.
template <class TDialog> class TPlacedDialog : public TDialog {
public:
    using TDialog::TDialog;

protected:
    void showEvent(QShowEvent* Event) override {
        const bool Moved = this->testAttribute(Qt::WA_Moved);
        TDialog::showEvent(Event);
        if (!Event->spontaneous() && !Moved)
            PlaceOverAskingWindow(this);
    }
};

class TKVTForm : public QDialog {
    Q_OBJECT

public:
    explicit TKVTForm(QWidget* Owner = nullptr, Qt::WindowFlags Flags = {});
    // Writes the window size back when the window keeps one.
    ~TKVTForm() override;

    // Runs once the most derived constructor has built the components: takes the ini
    // section, translates the captions and restores the remembered size. CreateForm calls it;
    // a form built otherwise calls it at the end of its constructor, and showing a form that
    // skipped it still translates it.
    virtual void AfterConstruction();

    virtual void TranslateCaptions();
    virtual void InitIniSection() {}
    virtual void LoadSize();
    virtual void SaveSize();

    const std::string& IniSection() const { return FIniSection; }

protected:
    void SetIniSection(std::string Section) { FIniSection = std::move(Section); }
    void showEvent(QShowEvent* Event) override;

private:
    std::string FIniSection;
    bool FConstructed = false;
};

// Builds a form and completes its construction, the counterpart of the virtual constructor.
template <class T, class... Args> T* CreateForm(Args&&... A) {
    T* Form = new T(std::forward<Args>(A)...);
    Form->AfterConstruction();
    return Form;
}

#pragma once
// The edit box a grid lays over its current cell, with a drop-down pick list that opens by
// itself while the user types and a completion hook that proposes the rest of the text.

#include <QLineEdit>
#include <QListWidget>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TKVTCustomGrid;

// The pick list: a top-level list that never takes the activation from the editor.
class TPopupListbox : public QListWidget {
    Q_OBJECT
public:
    explicit TPopupListbox(QWidget* Editor);

    std::string SearchText;
    std::int64_t SearchTickCount = 0;

    // The clock of the incremental search in milliseconds; tests may replace it.
    static std::function<std::int64_t()> TickSource;

    int ItemHeight() const;

protected:
    void keyPressEvent(QKeyEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;

private:
    QWidget* FEditor;
};

class TKVTInplaceEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TKVTInplaceEdit(TKVTCustomGrid* Grid);
    ~TKVTInplaceEdit() override;

    TKVTCustomGrid* Grid() const { return FGrid; }
    int DropDownRows() const { return FDropDownRows; }
    void SetDropDownRows(int Value) { FDropDownRows = Value; }
    bool ListVisible() const { return FListVisible; }
    // The pick list, made on first use.
    TPopupListbox* PickList();
    bool HasPickList() const { return FPickList != nullptr; }

    virtual void BoundsChanged();
    virtual void UpdateContents();

    // An empty rectangle hides the editor.
    void Move(const QRect& Loc);
    void Hide();
    void Deselect();
    void DropDown();
    void CloseUp();

protected:
    bool event(QEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseDoubleClickEvent(QMouseEvent* Event) override;
    void wheelEvent(QWheelEvent* Event) override;
    void focusInEvent(QFocusEvent* Event) override;
    void focusOutEvent(QFocusEvent* Event) override;
    void inputMethodEvent(QInputMethodEvent* Event) override;

private:
    bool KeyDown(QKeyEvent* Event);
    void KeyPress(QKeyEvent* Event);
    bool CaretAtStart() const;
    bool CaretAtEnd() const;
    void SetTextSilently(const QString& Text);

    TKVTCustomGrid* FGrid;
    TPopupListbox* FPickList = nullptr; // a child object, shown as a window of its own
    int FDropDownRows = 8;
    int FEditLimit = 0; // 0: none
    bool FListVisible = false;
    std::int64_t FClickTime = 0;
    std::vector<std::string> FPickItems;

    friend class TKVTCustomGrid;
};

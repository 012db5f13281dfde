#pragma once
// The window around a statistics view: a status bar naming the object under the mouse, a
// side panel for actions behind a toggle, a table toolbar with a save button, and placement
// in the area below the main window.

#include <QColor>
#include <QRect>
#include <QWidget>
#include <cstdint>
#include <string>

#include "ui/forms/KVTForm.h"

class QStatusBar;
class QToolBar;
class QToolButton;
class TKVTObject;

// A colour written 0xBBGGRR.
QColor ColorFromBGR(std::uint32_t BGR);

// Status panel 0: the icon of the object under the mouse, then its text.
class TStatusPanel : public QWidget {
    Q_OBJECT

public:
    explicit TStatusPanel(QWidget* Parent);
    void SetContent(const QString& Text, int ImageIndex);
    const QString& Text() const { return FText; }
    int ImageIndex() const { return FImageIndex; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* Event) override;

private:
    QString FText;
    int FImageIndex = -1;
};

class TObjectForm;

// The strip between the view and the side panel; a click shows or hides the side panel.
class TActionToggle : public QWidget {
    Q_OBJECT

public:
    explicit TActionToggle(TObjectForm* Form);

protected:
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;

private:
    void SetShade(bool Pressed);
    TObjectForm* FForm;
};

// Draws the triangle that points where the side panel will go.
class TActionArrow : public QWidget {
    Q_OBJECT

public:
    TActionArrow(TObjectForm* Form, QWidget* Parent);

protected:
    void paintEvent(QPaintEvent* Event) override;

private:
    TObjectForm* FForm;
};

class TObjectForm : public TKVTForm {
    Q_OBJECT

public:
    explicit TObjectForm(QWidget* Owner = nullptr);

    void AfterConstruction() override;

    // Shows the object's name and icon in status panel 0; without an object, or when its
    // name is empty, the default status text.
    virtual void ShowHoverObject(const TKVTObject* Object);
    virtual void UpdateComponents() {}
    virtual void UpdateData() {}
    virtual void SaveStatReport(const QString& FileName) { (void)FileName; }

    void SetStatusText(const std::string& Text);
    // Prepares the window (the next cascade position on its first showing) and shows it.
    void ShowCascaded();
    // Prepares the window and shows it where it stands.
    void ShowInPlace();
    void SetActionListVisibility(bool Visible);
    bool ActionListVisible() const;

    QStatusBar* sbInfo;
    TStatusPanel* StatusPanel;
    QWidget* pnCenter;
    QWidget* pnActionList;
    QToolBar* tbTableToolBar;
    QToolButton* btSaveTable;
    TActionToggle* pnActionToggle;
    TActionArrow* pbActionList;

    const QColor ToggleColor;
    const QColor TogglePressedColor;
    bool TogglePressed = false;
    // The window caption as it stood after construction.
    const QString& Caption() const { return FCaption; }

protected:
    void changeEvent(QEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;

private:
    void SaveTable();
    QRect FilledGeometry() const;

    int FHoverImage = -1;
    std::string FDefaultStatusText;
    // Only the first showing takes a cascade position.
    bool FCascade = true;
    QString FCaption;
    // The normal geometry while the window fills the view area in place of being maximised.
    QRect FRestoreGeometry;
};

#pragma once
// The up-down control that the views and the editors step their numbers with.

#include <QWidget>

class QToolButton;

// An up-down control without an edit of its own: two arrow buttons that step a position
// between its bounds. Standing alone it takes the focus and steps with the arrow keys; with a
// buddy, the buddy takes the focus and its arrow keys step. Changed fires only for the user's
// clicks and keys.
class TUpDown : public QWidget {
    Q_OBJECT
public:
    TUpDown(QWidget* Parent, int Min, int Max);

    int Position() const { return FPosition; }
    // Clamped to the bounds; fires nothing.
    void SetPosition(int Position);
    int Min() const { return FMin; }
    int Max() const { return FMax; }
    QToolButton* UpButton() const { return FUp; }
    QToolButton* DownButton() const { return FDown; }
    // The field that shows the position and takes the focus for the up-down.
    void SetBuddy(QWidget* Buddy);

signals:
    void Changed();

protected:
    void changeEvent(QEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    void paintEvent(QPaintEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    // Whether the key was an arrow that steps.
    bool StepByKey(const QKeyEvent& Key);
    void Step(int Delta);
    void UpdateButtons();

    int FMin;
    int FMax;
    int FPosition;
    QToolButton* FUp;
    QToolButton* FDown;
    QWidget* FBuddy = nullptr;
};

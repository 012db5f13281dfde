#pragma once
// The band holder across the top of the main window: toolbars sit in rows of a fixed height at
// the positions the user dragged them to, and the holder is as high as its rows.

#include <QWidget>
#include <vector>

class TControlBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int RowSize = 27;
    static constexpr int GripWidth = 8;

    explicit TControlBar(QWidget* Parent = nullptr);

    // The control becomes a band, placed after the last band of the first row.
    void AddBand(QWidget* Control);
    const std::vector<QWidget*>& Bands() const { return FBands; }
    // The band that holds Control (its grip and the control); null for a stranger.
    QWidget* BandOf(QWidget* Control) const;
    // Left and top of the control's band.
    QPoint BandPos(QWidget* Control) const;
    // Places the band; its top is snapped to a row. Overlapping bands of a row are pushed
    // right afterwards.
    void SetBandPos(QWidget* Control, int Left, int Top);
    // The band's width := its control's content width.
    void FitBand(QWidget* Control);
    void SetBandVisible(QWidget* Control, bool Visible);
    // Resolves overlaps and sets the holder's height.
    void Arrange();
    // The width the bands must fit in: a band that would stick out starts a row of its own.
    // 0: no limit.
    void SetRoom(int Width);

signals:
    // The holder's height changed.
    void heightChanged(int Height);

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    std::vector<QWidget*> FBands; // the controls, in the order they were added
    int FRoom = 0;
    QWidget* FDragged = nullptr;
    QPoint FDragOffset;
};

// The width a toolbar needs for its items.
int ContentWidth(QWidget* Control);

#pragma once
// Panels of the match editor that slide into view and out of it: a clipping holder that shows
// a part of its panel, and the timer that moves it there step by step.

#include <QSize>
#include <QWidget>
#include <functional>

class QTimer;

// Holds one panel and shows the part of it that the shown fraction (0 to 1) says: sliding in
// from the right edge, or revealed from the left as the holder widens.
class TSlideClip : public QWidget {
public:
    enum TMode { smSlide, smReveal };

    TSlideClip(QWidget* Parent, TMode Mode);

    // The panel becomes the holder's child.
    void SetPanel(QWidget* Panel);
    QWidget* Panel() const { return FPanel; }
    void SetShownFraction(double Fraction);
    double ShownFraction() const { return FFraction; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;

private:
    QSize Scaled(QSize Size) const;
    void Place();

    TMode FMode;
    QWidget* FPanel = nullptr;
    double FFraction = 1.0;
};

// Moves a holder towards shown or hidden in a fixed number of steps, each step on a timer
// tick, from wherever it stands; a new target turns it around.
class TSlide {
public:
    TSlide(TSlideClip* Clip, int Steps, int IntervalMs);
    ~TSlide();
    TSlide(const TSlide&) = delete;
    TSlide& operator=(const TSlide&) = delete;

    // Without Animate the holder reaches the target at once. Finished runs after the last step.
    void Start(bool Show, bool Animate, std::function<void()> Finished = {});
    // Jumps to the target of a running slide.
    void Finish();
    bool Running() const;

private:
    void Step();

    TSlideClip* FClip;
    int FSteps;
    QTimer* FTimer;
    int FStep = 0;
    double FFrom = 0.0;
    double FTo = 0.0;
    std::function<void()> FFinished;
};

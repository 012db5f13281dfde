#pragma once
// The hosts through which a frame asks its window for something (close, drive the selector,
// show captions and status texts), the one view window TStdForm, and the openers that make a
// view window around a new frame.

#include <QPointer>
#include <memory>
#include <string>
#include <utility>

#include "model/PackedDate.h"
#include "ui/forms/ObjectForm.h"
#include "ui/frames/ObjectFrame.h"

class QCloseEvent;
class QShowEvent;
class QHideEvent;
class TKVTObject;
class TStage;
class TStdForm;

// What the frames need of the selector window's frame. The application's selector implements
// it and registers itself with SetSelectorFrame.
class ISelectorFrame {
public:
    virtual ~ISelectorFrame() = default;
    // Shows the selector window.
    virtual void ShowSelector() = 0;
    virtual void AddSelectorOwner(TStatFrame* Frame) = 0;
    virtual void DropSelectorOwner(TStatFrame* Frame) = 0;
    // The frame is being freed: it leaves the owner list without another taking the focus.
    virtual void ForgetSelectorOwner(TStatFrame* Frame) = 0;
    virtual void UpdateSelectorOwner(TStatFrame* Frame) = 0;
    virtual void LoadSelector(TStatFrame* Frame) = 0;
    virtual TStatFrame* GetSelectorOwner() const = 0;
    // Writes the controls into the filter.
    virtual void UpdateFormFilter(TMatchFilter& Filter) = 0;
};

// Not owned; null unregisters.
void SetSelectorFrame(ISelectorFrame* Selector);
ISelectorFrame* SelectorFrame();

// The host a frame asks; every operation names the frame.
class TFrameParent {
public:
    virtual ~TFrameParent() = default;
    virtual void CloseFrame(TObjectFrame* Frame) = 0;
    virtual void ShowSelector(TObjectFrame* Frame) = 0;
    virtual void DropSelectorOwner(TObjectFrame* Frame) = 0;
    virtual void AddSelectorOwner(TObjectFrame* Frame) = 0;
    virtual void UpdateSelectorOwner(TObjectFrame* Frame) = 0;
    virtual void LoadSelector(TObjectFrame* Frame) = 0;
    // An update cycle ended.
    virtual void FrameUpdated(TObjectFrame* Frame) = 0;
    // The object under the mouse, or null.
    virtual void ShowHoverObject(TObjectFrame* Frame, TKVTObject* Object) = 0;
    virtual void SetStatusText(TObjectFrame* Frame, const std::string& Text) = 0;
};

class TSelectorParent : public TFrameParent {
public:
    virtual ISelectorFrame* GetSelectorFrame() = 0;
};

// The plain view window.
class TFormParent : public TFrameParent {
public:
    explicit TFormParent(TStdForm* Form) : FForm(Form) {}
    void CloseFrame(TObjectFrame* Frame) override;
    void ShowSelector(TObjectFrame*) override {}
    void DropSelectorOwner(TObjectFrame*) override {}
    void AddSelectorOwner(TObjectFrame*) override {}
    void UpdateSelectorOwner(TObjectFrame*) override {}
    void LoadSelector(TObjectFrame*) override {}
    void FrameUpdated(TObjectFrame* Frame) override;
    void ShowHoverObject(TObjectFrame* Frame, TKVTObject* Object) override;
    void SetStatusText(TObjectFrame* Frame, const std::string& Text) override;
    TStdForm* Form() const { return FForm; }

private:
    QPointer<TStdForm> FForm; // not owned
};

// The view window with the selector.
class TSelectorFormParent : public TSelectorParent {
public:
    TSelectorFormParent(TStdForm* Form, ISelectorFrame* Selector)
        : FPlain(Form), FSelector(Selector) {}
    void CloseFrame(TObjectFrame* Frame) override { FPlain.CloseFrame(Frame); }
    void ShowSelector(TObjectFrame* Frame) override;
    void DropSelectorOwner(TObjectFrame* Frame) override;
    void AddSelectorOwner(TObjectFrame* Frame) override;
    void UpdateSelectorOwner(TObjectFrame* Frame) override;
    void LoadSelector(TObjectFrame* Frame) override;
    void FrameUpdated(TObjectFrame* Frame) override;
    void ShowHoverObject(TObjectFrame* Frame, TKVTObject* Object) override {
        FPlain.ShowHoverObject(Frame, Object);
    }
    void SetStatusText(TObjectFrame* Frame, const std::string& Text) override {
        FPlain.SetStatusText(Frame, Text);
    }
    ISelectorFrame* GetSelectorFrame() override { return FSelector; }

private:
    TFormParent FPlain;
    ISelectorFrame* FSelector; // not owned; may be null
};

// A frame without a window around it (the tournament explorer).
class TDummyParent : public TFrameParent {
public:
    void CloseFrame(TObjectFrame*) override {}
    void ShowSelector(TObjectFrame*) override {}
    void DropSelectorOwner(TObjectFrame*) override {}
    void AddSelectorOwner(TObjectFrame*) override {}
    void UpdateSelectorOwner(TObjectFrame*) override {}
    void LoadSelector(TObjectFrame*) override {}
    void FrameUpdated(TObjectFrame*) override {}
    void ShowHoverObject(TObjectFrame*, TKVTObject*) override {}
    void SetStatusText(TObjectFrame*, const std::string&) override {}
};

// The view window: it owns one frame and forwards the window's requests to it. It refuses to
// close while the frame is inside an update cycle and is freed when it closes.
class TStdForm : public TObjectForm {
    Q_OBJECT
public:
    TStdForm();
    // The frame's DisposeObjects runs before the window and with it the frame go.
    ~TStdForm() override;

    // Translates the frame's controls, puts it in the centre and takes its title as caption.
    void SetFrame(TObjectFrame* Frame);
    TObjectFrame* GetFrame() const { return FFrame; }

    void UpdateComponents() override;
    // The frame's full update when it takes part in refreshes; a failure is reported.
    void UpdateData() override;
    void SaveStatReport(const QString& FileName) override;
    // The text of status panel 0.
    QString StatusText() const;

protected:
    void closeEvent(QCloseEvent* Event) override;
    void showEvent(QShowEvent* Event) override;
    void hideEvent(QHideEvent* Event) override;
    void changeEvent(QEvent* Event) override;

private:
    TObjectFrame* FFrame = nullptr; // a child widget
};

// A new view window with a new frame of the class, not yet shown (ShowCascaded shows it).
TStdForm* NewFrameForm();
// The frame goes into the window; the window takes its first size and position.
void PlaceFrameForm(TStdForm* Form, TObjectFrame* Frame, bool StageForm = false);

// A plain view window around a frame of class F (constructor (Owner, Host)).
template <class F> TStdForm* OpenFrameForm() {
    TStdForm* Form = NewFrameForm();
    auto* Frame = new F(Form, std::make_unique<TFormParent>(Form));
    Frame->AfterConstruction();
    PlaceFrameForm(Form, Frame);
    return Form;
}

// A view window with the selector around a statistics frame of class F.
template <class F> TStdForm* OpenSelectorFrameForm() {
    TStdForm* Form = NewFrameForm();
    auto* Frame = new F(Form, std::make_unique<TSelectorFormParent>(Form, SelectorFrame()));
    Frame->AfterConstruction();
    PlaceFrameForm(Form, Frame);
    return Form;
}

// A standings window around a stage frame of class F (constructor (Owner, Date, Stage, Host)).
template <class F> TStdForm* OpenStageFrameForm(TStage* Stage, const TPackedDate& Date) {
    TStdForm* Form = NewFrameForm();
    auto* Frame = new F(Form, Date, Stage, std::make_unique<TFormParent>(Form));
    Frame->AfterConstruction();
    PlaceFrameForm(Form, Frame, true);
    return Form;
}

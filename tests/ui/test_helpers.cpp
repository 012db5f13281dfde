/*
 * Tests small widget and shell helpers: setters that change a checkbox, line edit, plain-text edit
 * or radio group without emitting any signal a handler could be connected to; toolbar style
 * numbers; clock, caption and key queries; opening a target through QDesktopServices; and the
 * folder browser. Each silent-setter test connects one counter to every relevant signal, calls the
 * helpers, expects the count to stay at zero, and then makes one real click to show the signals
 * still reach their handlers. Desktop URL handlers and the modal file dialog are intercepted
 * inside the process: the handlers are registered for the test and removed again, and a zero-delay
 * timer answers the dialog.
 */
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "ui/base/ShellHelpers.h"
#include "ui/base/WidgetHelpers.h"

namespace {

// Counts every signal a user handler could be connected to.
struct TSignalCount {
    // Rises once per emission of any connected signal, so one counter covers every signal of every
    // widget in a test.
    int Count = 0;
    void Hit() { ++Count; }
};

} // namespace

TEST(SilentSetters, ChangeTheValueWithoutAnySignal) {
    QWidget Form;
    auto* Check = new QCheckBox(&Form);
    auto* Edit = new QLineEdit(&Form);
    auto* Memo = new QPlainTextEdit(&Form);
    TSignalCount Fired;
    // The checkbox is watched through toggled, clicked and stateChanged, so an emission of any one
    // of them breaks the zero count.
    QObject::connect(Check, &QCheckBox::toggled, [&] { Fired.Hit(); });
    QObject::connect(Check, &QCheckBox::clicked, [&] { Fired.Hit(); });
    QObject::connect(Check, &QCheckBox::stateChanged, [&] { Fired.Hit(); });
    QObject::connect(Edit, &QLineEdit::textChanged, [&] { Fired.Hit(); });
    QObject::connect(Edit, &QLineEdit::textEdited, [&] { Fired.Hit(); });
    QObject::connect(Memo, &QPlainTextEdit::textChanged, [&] { Fired.Hit(); });

    SetCheckedSilently(Check, true);
    EXPECT_TRUE(Check->isChecked());
    // The helper takes a narrow std::string; the expected QString fixes how the helper converts it
    // into the widget's text.
    SetEditTextSilently(Edit, std::string("\xC0\xE1"));
    EXPECT_EQ(Edit->text(), QString::fromUtf16(u"\u0410\u0431"));
    // The "\r\n" pair must become a single line break: the memo holds "one\ntwo" in two blocks,
    // not three with an empty one between.
    SetMemoTextSilently(Memo, std::string("one\r\ntwo"));
    EXPECT_EQ(Memo->toPlainText(), "one\ntwo");
    EXPECT_EQ(Memo->document()->blockCount(), 2);
    // Zero after all three setters, so none of them emitted anything, not even one of the
    // secondary signals.
    EXPECT_EQ(Fired.Count, 0);

    // The widgets still report the user's changes afterwards.
    Check->click();
    // A positive count after a real click shows the setters left no signal blocked behind them.
    EXPECT_GT(Fired.Count, 0);
}

TEST(SilentSetters, RadioButtonCanBeClearedAndGroupIndexSet) {
    QWidget Form;
    auto* Layout = new QVBoxLayout(&Form);
    QButtonGroup Group;
    QRadioButton* Buttons[3];
    for (int I = 0; I < 3; ++I) {
        Buttons[I] = new QRadioButton(QString::number(I), &Form);
        Layout->addWidget(Buttons[I]);
        Group.addButton(Buttons[I]); // positions count, not ids
    }
    TSignalCount Fired;
    // The group's idToggled and idClicked are counted, as is each button's own toggled signal.
    QObject::connect(&Group, &QButtonGroup::idToggled, [&] { Fired.Hit(); });
    QObject::connect(&Group, &QButtonGroup::idClicked, [&] { Fired.Hit(); });
    for (QRadioButton* B : Buttons)
        QObject::connect(B, &QRadioButton::toggled, [&] { Fired.Hit(); });

    // The buttons were added without ids, so the index must be taken as the button's position:
    // index 1 checks Buttons[1].
    SetRadioGroupIndexSilently(&Group, 1);
    EXPECT_EQ(Group.checkedButton(), Buttons[1]);
    SetRadioCheckedSilently(Buttons[2], true);
    EXPECT_EQ(Group.checkedButton(), Buttons[2]);
    // A plain setChecked(false) on the checked button of an exclusive group is ignored by Qt, yet
    // here the group ends with no checked button while it is still exclusive.
    SetRadioCheckedSilently(Buttons[2], false);
    EXPECT_EQ(Group.checkedButton(), nullptr);
    EXPECT_TRUE(Group.exclusive());
    SetRadioGroupIndexSilently(&Group, 0);
    // Index -1 clears the group, even right after index 0 checked the first button.
    SetRadioGroupIndexSilently(&Group, -1);
    EXPECT_EQ(Group.checkedButton(), nullptr);
    EXPECT_EQ(Fired.Count, 0);

    // The group stays exclusive for the user.
    Buttons[0]->click();
    Buttons[1]->click();
    // After clicking button 1, button 0 is unchecked, so the group still behaves exclusively for
    // the user.
    EXPECT_FALSE(Buttons[0]->isChecked());
}

TEST(SilentSetters, FocusLeavesTheButtonThatLosesItsCheck) {
    QWidget Form;
    auto* Layout = new QVBoxLayout(&Form);
    QButtonGroup Group;
    for (int I = 0; I < 2; ++I) {
        auto* B = new QRadioButton(QString::number(I), &Form);
        Layout->addWidget(B);
        Group.addButton(B, I);
    }
    // The form is shown and made the active window; otherwise setFocus gives no real focus and
    // hasFocus would fail for a reason unrelated to the helper.
    Form.show();
    QApplication::setActiveWindow(&Form);
    SetRadioGroupIndexSilently(&Group, 0);
    Group.button(0)->setFocus();
    ASSERT_TRUE(Group.button(0)->hasFocus());
    // Checking button 1 silently is expected to move the focus from button 0, which loses its
    // check, to button 1.
    SetRadioGroupIndexSilently(&Group, 1);
    EXPECT_TRUE(Group.button(1)->hasFocus());
}

TEST(WidgetHelpers, ToolBarStyles) {
    QToolBar Bar;
    QAction* Action = Bar.addAction("Open");
    auto* Button = qobject_cast<QToolButton*>(Bar.widgetForAction(Action));
    ASSERT_NE(Button, nullptr);
    // Style 0 is icon-only with a fixed 23 x 22 button; style 2 is text under icon and removes the
    // width cap (QWIDGETSIZE_MAX).
    SetToolBarStyle(&Bar, 0);
    EXPECT_EQ(Bar.toolButtonStyle(), Qt::ToolButtonIconOnly);
    EXPECT_EQ(Button->size(), QSize(23, 22));
    SetToolBarStyle(&Bar, 2);
    EXPECT_EQ(Bar.toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    EXPECT_EQ(Button->maximumWidth(), QWIDGETSIZE_MAX);
    SetToolBarStyle(&Bar, 1);
    // After 1 and then the out-of-range 7, the bar shows text beside the icon.
    SetToolBarStyle(&Bar, 7);
    EXPECT_EQ(Bar.toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
}

TEST(WidgetHelpers, ClockAndCaption) {
    // Two calls must never go backwards; the caption is at least 18 pixels high; Ctrl is expected
    // to be up while the test runs.
    const std::int64_t Start = GetTickCountMs();
    EXPECT_GE(GetTickCountMs(), Start);
    EXPECT_GE(GetCaptionHeight(), 18);
    EXPECT_FALSE(IsCtrlKeyDown());
}

namespace {

// Takes the URLs the desktop would open.
class TUrlRecorder : public QObject {
    Q_OBJECT
public:
    // URLs in the order the desktop services handed them over.
    QList<QUrl> Urls;
public slots:
    // A slot because setUrlHandler calls it by the name "Open"; that needs Q_OBJECT and the moc
    // include at the end of the file.
    void Open(const QUrl& Url) { Urls.append(Url); }
};

} // namespace

TEST(ShellHelpers, OpenInHTMLViewerHandsTheTargetToTheDesktop) {
    TUrlRecorder Recorder;
    // All three schemes go to the recorder, so OpenInHTMLViewer never starts a real viewer.
    for (const char* Scheme : {"http", "https", "file"})
        QDesktopServices::setUrlHandler(Scheme, &Recorder, "Open");
    QTemporaryDir Dir;
    const QString Report = Dir.filePath("report.html");

    // An empty target is refused with false and hands nothing to the desktop.
    EXPECT_FALSE(OpenInHTMLViewer(""));
    EXPECT_TRUE(Recorder.Urls.isEmpty());
    OpenInHTMLViewer("https://example.org/a?b=1");
    // A bare host without a scheme is still handed over as a URL with that host.
    OpenInHTMLViewer("www.example.org");
    // A local path becomes a file URL; the report file is never created, so it need not exist.
    OpenInHTMLViewer(Report.toStdString());
    // The handlers are removed before the ASSERT below, so an early return cannot leave them
    // installed for other tests.
    for (const char* Scheme : {"http", "https", "file"})
        QDesktopServices::unsetUrlHandler(Scheme);

    // Three URLs, one for each non-empty target.
    ASSERT_EQ(Recorder.Urls.size(), 3);
    EXPECT_EQ(Recorder.Urls[0], QUrl("https://example.org/a?b=1"));
    EXPECT_EQ(Recorder.Urls[1].host(), "www.example.org");
    EXPECT_EQ(Recorder.Urls[2], QUrl::fromLocalFile(Report));
}

TEST(ShellHelpers, BrowseForFolderAnswersTheChosenFolderOrNothing) {
    QTemporaryDir Root;
    // A folder name that the code page cannot hold is a folder all the same.
    const QString Name = QString::fromUtf16(u"Saisons \u00E9t\u00E9");
    ASSERT_TRUE(QDir(Root.path()).mkdir(Name));
    const QString Chosen = Root.filePath(Name);
    // Two passes: the dialog is accepted once and rejected once.
    for (bool Accept : {true, false}) {
        // The timer fires inside the modal dialog's own event loop, which BrowseForFolder runs, so
        // the lambda finds the dialog as the active modal widget; an ASSERT there returns only
        // from the lambda.
        QTimer::singleShot(0, [&] {
            auto* Dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(Dialog, nullptr);
            if (!Accept) {
                Dialog->reject();
                return;
            }
            Dialog->setDirectory(Chosen);
            Dialog->selectFile(Chosen);
            static_cast<QDialog*>(Dialog)->accept();
        });
        // Seeded with "unchanged" to show that a cancelled dialog leaves the output string as it
        // was.
        std::string Folder = "unchanged";
        const bool Result =
            BrowseForFolder("Folder", QFile::encodeName(Root.path()).toStdString(), Folder);
        EXPECT_EQ(Result, Accept);
        EXPECT_EQ(Folder, Accept ? QFile::encodeName(Chosen).toStdString() : "unchanged");
    }
}

#include "test_helpers.moc"

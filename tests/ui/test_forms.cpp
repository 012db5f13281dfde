/*
 * Tests the program's Qt forms and the resources they draw on. They check that a form's label keys
 * are translated through the active text manager, and that a form's size is stored in and restored
 * from the settings file. They also check where dialogs and boxes open relative to the view area,
 * the behaviour of object view windows (status panel, side-panel toggle, cascading, maximising,
 * saving a report), icon lists and save-dialog filters, and splash-picture decoding. Several tests
 * change process-wide state (active translator, view area, selector width source, cascade index)
 * and undo it when they finish, so later tests start clean.
 */
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

#include "model/KVTObject.h"
#include "model/Settings.h"
#include "model/Stages.h"
#include "model/StatInfo.h"
#include "model/TempFolder.h"
#include "model/TextManager.h"
#include "ui/app/QtUiServices.h"
#include "ui/forms/KVTForm.h"
#include "ui/forms/ObjectForm.h"
#include "ui/forms/Resources.h"
#include "ui/forms/Splash.h"
#include "ui/forms/ViewArea.h"

namespace {

// Texts of a few keys, active while a test runs.
struct TTexts {
    // Fills a text manager with the keys the sample form uses, then makes it the active translator
    // for the life of this object.
    TTexts() {
        for (const auto& [Key, Text] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"capName", "&Name"},
                 {"capOK", "&OK"},
                 {"capSave", "&Save"},
                 {"capOpen...", "&Open..."},
                 {"capOpen", "&Open"},
                 {"capExit", "E&xit"},
                 {"capFile", "&File"},
                 {"capHome", "&Home"},
                 {"capAway", "A&way"},
                 {"capShowAll", "Show &all"},
                 {"capGroup", "&Group"},
                 {"capPage", "&Page"},
                 {"capColour", "&Colour"},
                 {"capRed", "&Red"},
                 {"capGreen", "&Green"},
                 {"capBlue", "&Blue"},
                 {"hintName", "The player's &name"},
                 {"capTitle", "&Players"}})
            Texts.SetText(Key, Text);
        // The missing-key list is read through the class, not through Texts, so keys missed by
        // earlier tests would otherwise still be listed when the first test compares it.
        SetActiveTranslator(&Texts);
        TTextManager::ClearMissingKeys();
    }
    // Clears the active translator before the Texts member is destroyed, so later code does not
    // use a manager that no longer exists.
    ~TTexts() { SetActiveTranslator(nullptr); }
    TTextManager Texts;
};

// A small form as a form resource would build it: label keys everywhere.
class TSampleForm : public TKVTForm {
public:
    // Every caption, hint and item is given a key rather than a text, the way a form resource
    // builds it; the tests expect the keys to be replaced after CreateForm, or on the first show.
    TSampleForm() {
        setWindowTitle("capTitle");
        auto* Layout = new QVBoxLayout(this);
        lbName = Add<QLabel>(Layout, "capName");
        // Hints are expected to be translated without the hot-key mark: "hintName" becomes "The
        // player's name".
        lbName->setToolTip("hintName");
        // This key has no text, so it must stay as it is and be the only entry in the missing-key
        // list.
        lbMissing = Add<QLabel>(Layout, "capNoSuchKey");
        btOK = Add<QPushButton>(Layout, "capOK");
        sbSave = Add<QToolButton>(Layout, "capSave");
        cbAll = Add<QCheckBox>(Layout, "capShowAll");
        rbFree = Add<QRadioButton>(Layout, "capHome");
        // A line edit's text is user data; the test expects "capName" here to stay untranslated.
        edName = Add<QLineEdit>(Layout, "capName");

        gbGroup = new QGroupBox("capGroup", this);
        Layout->addWidget(gbGroup);
        auto* GroupLayout = new QVBoxLayout(gbGroup);
        rgHome = new QRadioButton("capHome", gbGroup);
        rgAway = new QRadioButton("capAway", gbGroup);
        GroupLayout->addWidget(rgHome);
        GroupLayout->addWidget(rgAway);
        // Buttons placed in a QButtonGroup are expected to lose their hot-key mark ("Home"), while
        // the free radio button keeps it ("&Home").
        auto* Group = new QButtonGroup(gbGroup);
        Group->addButton(rgHome, 0);
        Group->addButton(rgAway, 1);

        cbxColour = new QComboBox(this);
        cbxColour->addItems({"capRed", "capGreen", "capBlue"});
        // The choice is set before translation; the test expects index 2 to survive the item texts
        // being replaced.
        cbxColour->setCurrentIndex(2);
        Layout->addWidget(cbxColour);

        Tabs = new QTabWidget(this);
        // Created without a parent; addTab gives it to the tab widget, so the label on it shows
        // whether translation reaches nested pages.
        auto* Page = new QWidget();
        lbOnPage = new QLabel("capColour", Page);
        Tabs->addTab(Page, "capPage");
        Layout->addWidget(Tabs);
        // The calendar brings its own child buttons; the test expects their texts not to be
        // treated as keys.
        Calendar = new QCalendarWidget(this);
        Layout->addWidget(Calendar);

        // The same action backs the tool button and the menu item, so one translation shows in
        // both places.
        acOpen = new QAction("capOpen...", this);
        acOpen->setStatusTip("capOpen");
        tbiOpen = new QToolButton(this);
        tbiOpen->setDefaultAction(acOpen);
        Layout->addWidget(tbiOpen);

        auto* Bar = new QMenuBar(this);
        miFile = new QMenu("capFile", Bar);
        Bar->addMenu(miFile);
        miFile->addAction(acOpen);
        miOpen = acOpen;
        // No status tip is set; the test expects one to be derived from the translated caption
        // without its mark ("Exit").
        miExit = new QAction("capExit", miFile);
        miFile->addAction(miExit);
        Layout->setMenuBar(Bar);
    }

    // Creates a W owned by the form, sets the key as its text and appends it to the layout; W must
    // take a parent in its constructor and have setText.
    template <class W> W* Add(QVBoxLayout* Layout, const char* Text) {
        auto* Widget = new W(this);
        Widget->setText(Text);
        Layout->addWidget(Widget);
        return Widget;
    }

    // These are raw pointers into the form's child tree; Qt's parent ownership deletes them
    // together with the form.
    QLabel* lbName;
    QLabel* lbMissing;
    QPushButton* btOK;
    QToolButton* sbSave;
    QCheckBox* cbAll;
    QRadioButton* rbFree;
    QLineEdit* edName;
    QGroupBox* gbGroup;
    QRadioButton* rgHome;
    QRadioButton* rgAway;
    QComboBox* cbxColour;
    QTabWidget* Tabs;
    QLabel* lbOnPage;
    QCalendarWidget* Calendar;
    QAction* acOpen;
    QToolButton* tbiOpen;
    QMenu* miFile;
    QAction* miOpen;
    QAction* miExit;
};

// CreateForm hands back an owned form, so it is wrapped in unique_ptr.
TEST(KVTFormTest, TranslatesEveryComponentWithItsFlags) {
    TTexts Texts;
    std::unique_ptr<TSampleForm> Form(CreateForm<TSampleForm>());
    QSignalSpy ComboChanged(Form->cbxColour, &QComboBox::currentIndexChanged);

    struct TCase {
        const char* What;
        std::function<QString(TSampleForm&)> Text;
        const char* Expected;
    };
    // Each case pairs a getter with its expected text; captions keep "&", while hints, grouped
    // radio buttons, combo items, tool buttons and the window title lose it.
    const TCase Cases[] = {
        {"label keeps its hot key", [](TSampleForm& F) { return F.lbName->text(); }, "&Name"},
        {"hint loses it", [](TSampleForm& F) { return F.lbName->toolTip(); }, "The player's name"},
        {"missing key shows itself", [](TSampleForm& F) { return F.lbMissing->text(); },
         "capNoSuchKey"},
        {"button", [](TSampleForm& F) { return F.btOK->text(); }, "&OK"},
        {"tool button", [](TSampleForm& F) { return F.sbSave->text(); }, "Save"},
        {"check box", [](TSampleForm& F) { return F.cbAll->text(); }, "Show &all"},
        {"free radio button", [](TSampleForm& F) { return F.rbFree->text(); }, "&Home"},
        {"edit text is data", [](TSampleForm& F) { return F.edName->text(); }, "capName"},
        {"group box", [](TSampleForm& F) { return F.gbGroup->title(); }, "&Group"},
        {"radio group item", [](TSampleForm& F) { return F.rgHome->text(); }, "Home"},
        {"radio group item 2", [](TSampleForm& F) { return F.rgAway->text(); }, "Away"},
        {"combo item", [](TSampleForm& F) { return F.cbxColour->itemText(0); }, "Red"},
        {"combo keeps its choice", [](TSampleForm& F) { return F.cbxColour->currentText(); },
         "Blue"},
        {"tab", [](TSampleForm& F) { return F.Tabs->tabText(0); }, "&Page"},
        {"label on a tab page", [](TSampleForm& F) { return F.lbOnPage->text(); }, "&Colour"},
        {"action", [](TSampleForm& F) { return F.acOpen->text(); }, "&Open..."},
        {"action hint", [](TSampleForm& F) { return F.acOpen->toolTip(); }, "Open"},
        // Qt shows an action on a tool button without its mark and dots.
        {"action-bound tool button", [](TSampleForm& F) { return F.tbiOpen->text(); }, "Open"},
        {"menu", [](TSampleForm& F) { return F.miFile->title(); }, "&File"},
        {"action-bound menu item", [](TSampleForm& F) { return F.miOpen->text(); }, "&Open..."},
        {"free menu item", [](TSampleForm& F) { return F.miExit->text(); }, "E&xit"},
        {"its hint from the caption", [](TSampleForm& F) { return F.miExit->statusTip(); },
         "Exit"},
        {"window caption", [](TSampleForm& F) { return F.windowTitle(); }, "Players"},
    };
    // The case name is streamed into each failure so a mismatch names its component.
    for (const TCase& C : Cases)
        EXPECT_EQ(C.Text(*Form).toStdString(), C.Expected) << C.What;
    // The combo must still be on the third item after its texts were replaced.
    EXPECT_EQ(Form->cbxColour->currentIndex(), 2);
    EXPECT_EQ(ComboChanged.count(), 0);

    // The calendar's own month and year buttons are no label keys.
    EXPECT_EQ(TTextManager::MissingKeys(), std::vector<std::string>{"capNoSuchKey"});

    // Showing a completed form does not translate the texts a second time.
    Form->lbName->setText("capName");
    Form->show();
    EXPECT_EQ(Form->lbName->text().toStdString(), "capName");
}

// Without CreateForm nothing is translated at construction; the first show is expected to do it,
// so "capOK" turns into "&OK" only after show().
TEST(KVTFormTest, FormBuiltWithoutCreateFormIsTranslatedWhenShown) {
    TTexts Texts;
    TSampleForm Form;
    EXPECT_EQ(Form.btOK->text().toStdString(), "capOK");
    Form.show();
    EXPECT_EQ(Form.btOK->text().toStdString(), "&OK");
}

// ---------------------------------------------------------------------------------------------

class TSizedForm : public TKVTForm {
public:
    // 300x200 is the size used whenever nothing valid is stored; the section name is passed in so
    // each test can pick one.
    explicit TSizedForm(std::string Section) : FSection(std::move(Section)) { resize(300, 200); }
    void InitIniSection() override { SetIniSection(FSection); }

private:
    std::string FSection;
};

// Folder is declared before Settings so the folder exists while the settings object over it is
// built, and outlives it.
struct KVTFormSizeTest : ::testing::Test {
    TTempFolder Folder;
    TSettings Settings{Folder.File("")};
};

// Stored sizes larger than the screen are cut to the screen (width+500 gives the screen width),
// and non-positive values are ignored in favour of the 300x200 default.
TEST_F(KVTFormSizeTest, RemembersItsSizeClampedToTheScreen) {
    const QSize Screen = QGuiApplication::primaryScreen()->geometry().size();
    struct TCase {
        int StoredWidth, StoredHeight;
        QSize Expected;
    } Cases[] = {
        {400, 250, QSize(400, 250)},
        {Screen.width() + 500, 250, QSize(Screen.width(), 250)},
        {400, Screen.height() + 1, QSize(400, Screen.height())},
        {0, -5, QSize(300, 200)},
    };
    for (const TCase& C : Cases) {
        Settings.WriteInteger("Selector", "Width", C.StoredWidth);
        Settings.WriteInteger("Selector", "Height", C.StoredHeight);
        // A fresh form per case reads the values written just above it.
        std::unique_ptr<TSizedForm> Form(CreateForm<TSizedForm>("Selector"));
        EXPECT_EQ(Form->size(), C.Expected) << C.StoredWidth << "x" << C.StoredHeight;
    }

    {
        // The form is destroyed at the end of this block, and the size it had then (333x222) is
        // expected in the settings afterwards.
        std::unique_ptr<TSizedForm> Form(CreateForm<TSizedForm>("TourExplorer"));
        EXPECT_EQ(Form->size(), QSize(300, 200)); // nothing stored yet
        Form->resize(333, 222);
    }
    EXPECT_EQ(Settings.ReadInteger("TourExplorer", "Width", -1), 333);
    EXPECT_EQ(Settings.ReadInteger("TourExplorer", "Height", -1), 222);
}

// The band across the top of the screen and a view window below it; dialogs and boxes asked by
// either open over the one that asked, on the screen and below the band.
TEST(DialogPlacementTest, DialogsAndBoxesOpenOverTheAskingWindowBelowTheBand) {
    // The band spans the top 40 pixels of the available area; the view window sits to the right of
    // centre, 200 pixels down.
    const QRect Screen = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget Band;
    Band.setGeometry(Screen.left(), Screen.top(), Screen.width(), 40);
    Band.show();
    QWidget View;
    View.setGeometry(Screen.left() + Screen.width() / 2, Screen.top() + 200, 300, 200);
    View.show();
    // QRect::bottom() is inclusive, so +1 gives the first row below the band.
    const int BandBottom = Band.frameGeometry().bottom() + 1;
    // The view area runs from just below the band to the screen's lower right corner; placement is
    // checked against it.
    SetViewArea(QRect(QPoint(Screen.left(), BandBottom), Screen.bottomRight()));
    TQtUiServices Boxes;
    // Message boxes shown through Boxes are parented to the band.
    Boxes.SetParentWidget(&Band);

    // The frame of the window that opens from Open, read while it shows.
    auto Shown = [](const std::function<void()>& Open) {
        QRect Frame;
        QTimer Watch;
        QObject::connect(&Watch, &QTimer::timeout, [&] {
            auto* Modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!Modal || !Modal->isVisible())
                return;
            Frame = Modal->frameGeometry();
            Modal->reject();
        });
        Watch.start(0);
        Open();
        return Frame;
    };
    // Builds an opener that runs a modal TKVTForm of the given size, parented to the asking
    // window.
    auto Form = [](QWidget* Asking, QSize Size) {
        return [Asking, Size] {
            TKVTForm F(Asking);
            F.resize(Size);
            F.exec();
        };
    };
    // Fits is false where the dialog cannot fit below the band, and there only the bottom edge is
    // checked.
    const struct {
        const char* Name;
        const QWidget* Asking;
        std::function<void()> Open;
        bool Fits;
    } Cases[] = {
        {"form over the band", &Band, Form(&Band, {300, 200}), true},
        {"form over a view", &View, Form(&View, {200, 120}), true},
        {"form taller than the room below the band", &Band,
         Form(&Band, {300, Screen.height() - 20}), false},
        {"message box asked by the band", &Band,
         [&] {
             Band.activateWindow();
             QApplication::processEvents();
             Boxes.ShowError("Failed.");
         },
         true},
        {"file dialog over the band", &Band,
         [&] {
             TPlacedDialog<QFileDialog> D(&Band);
             // A non-native dialog is an ordinary Qt widget, so the watch timer can find it and
             // read its frame.
             D.setOption(QFileDialog::DontUseNativeDialog);
             D.resize(500, 350);
             D.exec();
         },
         true},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        const QRect Frame = Shown(C.Open);
        ASSERT_TRUE(Frame.isValid());
        EXPECT_TRUE(Screen.contains(Frame)) << Frame.top() << " " << Frame.bottom();
        if (!C.Fits) {
            EXPECT_EQ(Frame.bottom(), Screen.bottom()) << "the buttons stay on the screen";
            continue;
        }
        // Dialogs that fit must start below the band and be centred horizontally on the asking
        // window within one pixel.
        EXPECT_GE(Frame.top(), BandBottom);
        EXPECT_LE(std::abs(Frame.center().x() - C.Asking->frameGeometry().center().x()), 1);
        // Only the view is also matched vertically; centring on the thin band would put the dialog
        // over the band.
        if (C.Asking == &View) {
            EXPECT_LE(std::abs(Frame.center().y() - View.frameGeometry().center().y()), 1);
        }
    }
    // Clears the view area so later tests do not place windows against it.
    SetViewArea(QRect());
}

TEST(KVTFormFontTest, FormTakesTheUsersFont) {
    TTempFolder Folder;
    // The settings file is written with CRLF line ends and a Font entry in [General]; the form
    // created while these settings exist must use that family.
    Folder.Write("kvt.ini", "[General]\r\nFont=DejaVu Serif\r\n");
    TSettings Settings(Folder.File(""));
    std::unique_ptr<TSizedForm> Form(CreateForm<TSizedForm>(""));
    EXPECT_EQ(Form->font().family().toStdString(), "DejaVu Serif");
}

// An empty section name means the size is neither read nor written, so no Width entry appears
// under "".
TEST_F(KVTFormSizeTest, FormWithoutSectionKeepsNoSize) {
    { std::unique_ptr<TSizedForm> Form(CreateForm<TSizedForm>("")); }
    EXPECT_EQ(Settings.ReadInteger("", "Width", -1), -1);
}

// ---------------------------------------------------------------------------------------------

class TNamed : public TKVTObject {
public:
    // A minimal object whose caption and image index are fixed at construction, for feeding the
    // status panel.
    TNamed(std::string Name, int Image) : FName(std::move(Name)), FImage(Image) {}
    std::string GetCaption() const override { return FName; }
    int GetImageIndex() const override { return FImage; }

private:
    std::string FName;
    int FImage;
};

class TRecordingForm : public TObjectForm {
public:
    // Records the chosen file names instead of writing a report, so the save button can be checked
    // without files.
    void SaveStatReport(const QString& FileName) override { Saved << FileName; }
    QStringList Saved;
};

struct ObjectFormTest : ::testing::Test {
    // Resets the cascade, sets an 800x540 view area starting at y=60 and a selector width of 150,
    // so cascaded windows start at (150, 60).
    ObjectFormTest() {
        ResetCascadeIndex();
        SetViewArea(QRect(0, 60, 800, 540));
        SetSelectorWidthSource([] { return 150; });
        Form.reset(CreateForm<TRecordingForm>());
        Form->resize(400, 300);
    }
    // Undoes the process-wide settings made in the constructor.
    ~ObjectFormTest() override {
        SetViewArea(QRect());
        SetSelectorWidthSource(nullptr);
    }
    // The toggle's shade is read from the Window role of its palette.
    QColor ToggleColour() const { return Form->pnActionToggle->palette().color(QPalette::Window); }
    std::unique_ptr<TRecordingForm> Form;
};

// A named object shows its caption and image; null or an empty caption falls back to the status
// text with image -1.
TEST_F(ObjectFormTest, StatusPanelShowsTheHoveredObjectOrTheDefaultText) {
    Form->SetStatusText("12 matches");
    const TNamed Team("Zenit", 28);
    const TNamed Nameless("", 5);
    struct TCase {
        const TKVTObject* Object;
        const char* Text;
        int Image;
    } Cases[] = {
        {&Team, "Zenit", 28},
        {nullptr, "12 matches", -1},
        {&Nameless, "12 matches", -1},
    };
    for (const TCase& C : Cases) {
        Form->ShowHoverObject(C.Object);
        EXPECT_EQ(Form->StatusPanel->Text().toStdString(), C.Text);
        EXPECT_EQ(Form->StatusPanel->ImageIndex(), C.Image);
    }
    // Setting the status text while an object is hovered replaces the hover display.
    Form->ShowHoverObject(&Team);
    Form->SetStatusText("3 players");
    EXPECT_EQ(Form->StatusPanel->Text().toStdString(), "3 players");
    EXPECT_EQ(Form->StatusPanel->ImageIndex(), -1);
}

TEST_F(ObjectFormTest, StatusPanelTakesTheWidthTheOtherPanelsLeave) {
    // A fixed 120-pixel panel beside the status panel, so any width change must go to the status
    // panel.
    auto* Other = new QLabel("other", Form->sbInfo);
    Other->setFixedWidth(120);
    Form->sbInfo->addPermanentWidget(Other);
    Form->show();
    QApplication::processEvents();
    const int Used = Form->StatusPanel->width() + Other->width();
    // The two panels together must fill the bar to within 40 pixels.
    EXPECT_GE(Used, Form->sbInfo->width() - 40);
    const int Before = Form->StatusPanel->width();
    Form->resize(600, 300);
    QApplication::processEvents();
    // Widening the form by 200 must widen the status panel by exactly 200, because the other panel
    // is fixed.
    EXPECT_EQ(Form->StatusPanel->width(), Before + 200);
}

TEST_F(ObjectFormTest, ToggleFlipsTheSidePanelOnlyWhenReleasedInside) {
    Form->show();
    QWidget* Toggle = Form->pnActionToggle;
    const QPoint Inside = Toggle->rect().center();
    EXPECT_FALSE(Form->ActionListVisible());
    // The toggle starts unpressed with the side panel hidden.
    EXPECT_EQ(ToggleColour(), Form->ToggleColor);

    QTest::mousePress(Toggle, Qt::LeftButton, {}, Inside);
    EXPECT_EQ(ToggleColour(), Form->TogglePressedColor);
    QTest::mouseRelease(Toggle, Qt::LeftButton, {}, Inside);
    EXPECT_TRUE(Form->ActionListVisible());
    EXPECT_EQ(ToggleColour(), Form->ToggleColor);

    // Dragged off the toggle: the shade goes back and the release changes nothing.
    QTest::mousePress(Toggle, Qt::LeftButton, {}, Inside);
    const QPoint Outside(Toggle->width() + 30, Inside.y());
    // Built by hand so the move reports the left button as still held while the pointer leaves the
    // toggle.
    QMouseEvent Move(QEvent::MouseMove, Outside, Toggle->mapToGlobal(Outside), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Toggle, &Move);
    EXPECT_EQ(ToggleColour(), Form->ToggleColor);
    QTest::mouseRelease(Toggle, Qt::LeftButton, {}, Outside);
    // Still visible from the first click: a release outside the toggle must not flip it.
    EXPECT_TRUE(Form->ActionListVisible());

    // A click on the painted arrow reaches the toggle.
    QTest::mouseClick(Form->pbActionList, Qt::LeftButton, {}, Form->pbActionList->rect().center());
    EXPECT_FALSE(Form->ActionListVisible());
}

// Eleven windows are cascaded; each steps right and down by one caption height from (150, 60), and
// the eleventh wraps back to the first place.
TEST_F(ObjectFormTest, CascadeStartsAgainAfterTenWindows) {
    std::vector<std::unique_ptr<TRecordingForm>> Windows;
    for (int I = 0; I < 11; ++I) {
        Windows.emplace_back(CreateForm<TRecordingForm>());
        Windows.back()->ShowCascaded();
    }
    const int Step = CaptionStepHeight(Windows[0].get());
    EXPECT_GT(Step, 0);
    EXPECT_EQ(Windows[0]->pos(), QPoint(150, 60));
    // Window 3 is three steps from the start, e.g. a 30-pixel step puts it at (240, 150).
    EXPECT_EQ(Windows[3]->pos(), QPoint(150 + 3 * Step, 60 + 3 * Step));
    EXPECT_EQ(Windows[10]->pos(), Windows[0]->pos());

    // A window shown before keeps its place.
    Windows[3]->hide();
    Windows[3]->move(10, 10);
    Windows[3]->ShowCascaded();
    EXPECT_EQ(Windows[3]->pos(), QPoint(10, 10));
}

// Maximising is done by hand inside the view area: Qt's maximised state stays off, the frame fills
// the view area from its top, and a second call restores the earlier geometry.
TEST_F(ObjectFormTest, MaximisedWindowFillsTheViewAreaAndComesBack) {
    Form->move(200, 150);
    Form->show();
    const QRect Normal = Form->geometry();
    Form->showMaximized();
    EXPECT_FALSE(Form->isMaximized());
    EXPECT_TRUE(ViewArea().contains(Form->frameGeometry()));
    EXPECT_EQ(Form->frameGeometry().top(), ViewArea().top());
    Form->showMaximized();
    EXPECT_EQ(Form->geometry(), Normal);
}

TEST_F(ObjectFormTest, EscapeDoesNotCloseAViewWindow) {
    Form->show();
    QTest::keyClick(Form.get(), Qt::Key_Escape);
    EXPECT_TRUE(Form->isVisible());
}

TEST_F(ObjectFormTest, SaveButtonSavesTheReportUnderTheChosenName) {
    TTempFolder Folder;
    // The save dialog starts in the temporary folder, so the expected path can be built from it.
    dmResources().sdSaveTable.InitialDir = QString::fromStdString(Folder.File(""));
    Form->show();
    // Runs once the file dialog's modal loop starts: it chooses "report" and accepts, so the click
    // below returns with one saved name.
    QTimer::singleShot(0, [] {
        auto* Dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(Dialog, nullptr);
        Dialog->selectFile("report");
        static_cast<QDialog*>(Dialog)->accept();
    });
    QTest::mouseClick(Form->btSaveTable, Qt::LeftButton);
    ASSERT_EQ(Form->Saved.size(), 1);
    // The dialog's default suffix turns "report" into "report.txt".
    EXPECT_EQ(Form->Saved.front().toStdString(), Folder.File("report.txt"));

    // Closing without accepting counts as a cancel, so no second name may be recorded.
    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
    QTest::mouseClick(Form->btSaveTable, Qt::LeftButton);
    EXPECT_EQ(Form->Saved.size(), 1);
}

// ---------------------------------------------------------------------------------------------

TEST(ResourcesTest, EveryImageNumberInUseHasAnIcon) {
    const TdmResources& R = dmResources();
    // The actions, menus and popups of the program ask for these.
    std::vector<int> Used = {1,  2,  3,  4,  5,  6,  8,  9,  10, 11, 12, 13, 15, 16, 18, 19,
                             20, 21, 22, 26, 27, 28, 29, 30, 43, 44, 45, 46, 47, 48, 49};
    // Each stat kind from 0 to 42 adds its image index when it has one (non-negative).
    for (int Stat = 0; Stat <= 42; ++Stat)
        if (const int I = TStatInfo(static_cast<std::uint8_t>(Stat), 0, 0, 0, 0).GetImageIndex();
            I >= 0)
            Used.push_back(I);
    // The stage list is built with a null argument; it is only used to create one stage of each of
    // the five kinds.
    TStageList Stages{nullptr};
    for (std::uint8_t Kind = 0; Kind < 5; ++Kind) {
        const TStage* S = Stages.CreateStage(Kind);
        Used.push_back(S->GetImageIndex());
        // Each stage needs a tree picture both selected and unselected.
        for (const bool Selected : {false, true}) {
            const QPixmap P = R.ilStages.Pixmap(S->GetTreeImageIndex(Selected));
            EXPECT_FALSE(P.isNull()) << "stage kind " << int(Kind);
        }
    }
    // Every number in use must give a 16x16 icon.
    for (const int I : Used) {
        const QPixmap P = R.ilIcons.Pixmap(I);
        EXPECT_FALSE(P.isNull()) << "icon " << I;
        EXPECT_EQ(P.size(), QSize(16, 16)) << "icon " << I;
    }
    EXPECT_FALSE(R.ilPictures.Pixmap(0).isNull());
    // Numbers without an image draw nothing and do not fail.
    EXPECT_TRUE(R.ilIcons.Pixmap(-1).isNull());
    EXPECT_TRUE(R.ilIcons.Pixmap(R.ilIcons.Count()).isNull());
    EXPECT_TRUE(R.ilIcons.Icon(7).isNull());
}

// Filters are "name|pattern" pairs joined by '|'; each becomes "name (patterns)" with the name's
// trailing space dropped and ';' turned into a space. A name with an empty pattern gives "()", and
// an empty string gives no filters.
TEST(ResourcesTest, SaveDialogsOfferTheirFilters) {
    struct TCase {
        std::string Filter;
        QStringList Expected;
    } Cases[] = {
        {"Any file |*.*|Text file |*.txt|HTML document |*.htm;*.html",
         {"Any file (*.*)", "Text file (*.txt)", "HTML document (*.htm *.html)"}},
        {"KVT file|*.kvt", {"KVT file (*.kvt)"}},
        {"Dangling name|", {"Dangling name ()"}},
        {"", {}},
    };
    for (const TCase& C : Cases)
        EXPECT_EQ(FileDialogFilters(C.Filter), C.Expected) << C.Filter;

    TdmResources& R = dmResources();
    struct TDialogCase {
        const TSaveDialog* Dialog;
        const char* Suffix;
        int Filters;
    } Dialogs[] = {{&R.sdSaveTable, "txt", 3}, {&R.sdSaveTournament, "kvt", 1}};
    // Each built save dialog must be in save mode, append its default suffix, offer its filter
    // count and ask before overwriting.
    for (const TDialogCase& C : Dialogs) {
        const std::unique_ptr<QFileDialog> D = C.Dialog->Build(nullptr);
        EXPECT_EQ(D->acceptMode(), QFileDialog::AcceptSave);
        EXPECT_EQ(D->defaultSuffix().toStdString(), C.Suffix);
        EXPECT_EQ(D->nameFilters().size(), C.Filters);
        EXPECT_FALSE(D->testOption(QFileDialog::DontConfirmOverwrite));
    }
}

// The popup menu is shared, so it is cleared before use and again afterwards to leave it empty for
// other users.
TEST(ResourcesTest, CommonPopupMenuShowsIconsOfTheSharedList) {
    QMenu* Menu = dmResources().CommonPopupMenu();
    ASSERT_NE(Menu, nullptr);
    Menu->clear();
    QAction* A = Menu->addAction(dmResources().ilIcons.Icon(13), "Zenit - Spartak");
    EXPECT_FALSE(A->icon().isNull());
    Menu->clear();
    EXPECT_TRUE(Menu->actions().isEmpty());
}

// ---------------------------------------------------------------------------------------------

QString SplashFile() {
    // The picture lives in the resources folder, found relative to the test data folder given at
    // build time.
    return QDir::cleanPath(QStringLiteral(KVT_TEST_DATA_DIR "/../../resources/splash.jpg"));
}

TEST(SplashTest, DecodesTheProgramsPicture) {
    std::string Error;
    const QImage Image = DecodeJpegFile(SplashFile(), &Error);
    ASSERT_FALSE(Image.isNull()) << Error;
    // The corner pixel must be green by more than 40 over both red and blue.
    EXPECT_EQ(Image.size(), QSize(420, 260));
    // The pitch is green.
    const QColor Corner = Image.pixelColor(30, 30);
    EXPECT_GT(Corner.green(), Corner.red() + 40);
    EXPECT_GT(Corner.green(), Corner.blue() + 40);

    // The splash sizes itself to the picture, and its image widget fills it from the origin.
    TfrmStart Splash(SplashFile());
    EXPECT_TRUE(Splash.HasPicture());
    EXPECT_EQ(Splash.size(), QSize(420, 260));
    EXPECT_EQ(Splash.Image1->geometry(), QRect(0, 0, 420, 260));
}

TEST(SplashTest, UnreadablePicturesGiveAnErrorNotAnEnd) {
    QFile File(SplashFile());
    ASSERT_TRUE(File.open(QIODevice::ReadOnly));
    const QByteArray Whole = File.readAll();
    // Empty input, plain text, the first 40 bytes of the real file, and four leading bytes
    // followed by 64 filler bytes.
    const QByteArray Cases[] = {QByteArray(), QByteArray("not a picture at all"), Whole.left(40),
                                QByteArray("\xFF\xD8\xFF\xE0", 4) + QByteArray(64, 'x')};
    // Each case must come back as a null image with an error text, not end the program.
    for (const QByteArray& Bytes : Cases) {
        std::string Error;
        const QImage Image = DecodeJpeg(reinterpret_cast<const unsigned char*>(Bytes.constData()),
                                        static_cast<std::size_t>(Bytes.size()), &Error);
        EXPECT_TRUE(Image.isNull()) << Bytes.size();
        EXPECT_FALSE(Error.empty()) << Bytes.size();
    }

    // A missing file leaves the splash without a picture, and animating it then must not show it.
    TfrmStart Splash("/no/such/folder/splash.jpg");
    EXPECT_FALSE(Splash.HasPicture());
    Splash.Animate();
    EXPECT_FALSE(Splash.isVisible());
}

} // namespace

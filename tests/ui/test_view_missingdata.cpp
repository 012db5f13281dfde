// The missing-data report over a small tournament that tracks the kick-off time, the referees
// and the goals: the whole text and HTML reports, the stage column with several stages only,
// the status, a click on a match and a match that goes or is replaced while the report is open.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <initializer_list>

#include "FramesTestSupport.h"
#include "model/Locations.h"
#include "model/Maintenance.h"
#include "model/Stages.h"
#include "model/TextManager.h"
#include "model/TourOptions.h"
#include "ui/forms/KVTForm.h"
#include "ui/frames/FrameCollection.h"
#include "ui/frames/FrameHost.h"
#include "ui/frames/FrameMenus.h"
#include "ui/grid/StatGrid.h"
#include "ui/grid/StringGrid.h"
#include "ui/views/MaintenanceReportFrame.h"

namespace {

// Tells the open views what the model tells the program's windows.
class TViewsUi : public TRecordingUi {
public:
    // Answers yes to every confirmation, so a deletion that asks first goes ahead without a
    // dialog.
    bool Confirm(const std::string&) override { return true; }
    // Hands a removed object to the shared frame collection, so an open report can drop the rows
    // of a deleted match.
    void CloseViews(TKVTObject* Obj) override {
        TObjectFrameCollection::Instance()->ItemRemoved(Obj);
    }
    // Tells the frame collection about the replacement. The last test calls this before it
    // extracts and frees the old match, so the rows already point at the successor.
    void MoveViews(TKVTObject* From, TKVTObject* To) override {
        TObjectFrameCollection::Instance()->ItemReplaced(From, To);
    }
};

class MissingDataTest : public ::testing::Test {
protected:
    // Sets up global state before building the tournament: the texts go in before the translator
    // is installed, and the translator, the UI services and the frame tournament all point at
    // members of this fixture. The destructor clears them again.
    MissingDataTest() {
        for (auto [Key, Text] : Texts_)
            Texts.SetText(Key, Text);
        SetActiveTranslator(&Texts);
        SetUiServices(&Ui);
        Tournament.NewTournament();
        // The file's base name reappears in the report title line "KVT - cup.kvt - Cup".
        Tournament.SetFileName("/tmp/cup.kvt");
        Tournament.SetName("Cup");
        SetFrameTournament(&Tournament);

        // Clears the tracking flags first, so that only kick-off time, main referee, first
        // assistant and goals can yield findings. The status test clears them again to get zero
        // findings.
        TMatchMaintenance& Tracked = Tournament.Options().TourMaintenance().Match;
        Tracked.Clear();
        Tracked.TrackTime = 1;
        Tracked.TrackMainReferee = 1;
        Tracked.TrackAssistantReferee1 = 1;
        Tracked.TrackGoals = 1;
        // Stage 0 is the stage the new tournament already has. Its short name is printed only once
        // a second stage exists.
        League = Tournament.Stages().Stage(0);
        League->SetShortName("League");
        A = Team("A");
        B = Team("B");
        C = Team("C");
        Referee = static_cast<TReferee*>(Tournament.Referees().AddNew("Ref"));
        // Both goals and an assistant referee missing.
        TMatch& First = AddPlayedMatch(Tournament, League, A, B, 2, 1, 1);
        // Has a time and a main referee, so this 2:1 match (day argument 1, shown as 01.03.2024)
        // gives three rows: the host's goals, the guest's goals and the first assistant.
        First.Time = TPackedTime{15, 0};
        First.MainReferee = Referee;
        // Complete: no row.
        TMatch& Second = AddPlayedMatch(Tournament, League, B, C, 0, 0, 2);
        Second.Time = TPackedTime{15, 0};
        Second.MainReferee = Referee;
        Second.AssistantReferee1 = Referee;
        // Scheduled: nothing can be missing yet.
        AddPlayedMatch(Tournament, League, C, A, 0, 0, 3).State = msScheduled;
        // Time and both referees missing.
        AddPlayedMatch(Tournament, League, C, B, 0, 0, 4);
    }
    // Deletes the views first, then flushes deferred deletes, then unregisters the globals, all
    // while the tournament and the services are still alive.
    ~MissingDataTest() override {
        delete Frame;
        delete Form;
        // Destroys objects scheduled with deleteLater now, before the frame tournament and the UI
        // services are unset.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SetFrameTournament(nullptr);
        SetUiServices(nullptr);
        SetActiveTranslator(nullptr);
    }

    // AddNew returns the base type; the cast relies on the team list creating TTeam objects.
    TTeam* Team(const std::string& Name) {
        return static_cast<TTeam*>(Tournament.Teams().AddNew(Name));
    }
    // A second stage makes the report add its stage column.
    TStage* AddCup() {
        TStage* Cup = Tournament.Stages().CreateStage(skKnockoutRound);
        Cup->SetShortName("Cup");
        return Cup;
    }

    // Builds the frame without a window, on a TDummyParent host. It deletes any previous frame, so
    // a second call does not leak, and FullUpdate fills the grid before it returns.
    TMaintenanceReportFrame* Open() {
        delete Frame;
        Frame = new TMaintenanceReportFrame(nullptr, std::make_unique<TDummyParent>());
        Frame->AfterConstruction();
        Frame->FullUpdate();
        return Frame;
    }
    // Opens a real form and waits until it is exposed, so that mouse events reach the grid's
    // viewport and the form's status line exists.
    TMaintenanceReportFrame* OpenWindow() {
        delete Form;
        Form = OpenFrameForm<TMaintenanceReportFrame>();
        Form->ShowCascaded();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(Form));
        return static_cast<TMaintenanceReportFrame*>(Form->GetFrame());
    }
    // The ".txt" extension gives the text format; the same call with ".htm" gives HTML. The file
    // is read before the temporary folder goes out of scope and is removed.
    std::string TextReport() {
        QTemporaryDir Dir;
        const std::string Name = Dir.filePath("report.txt").toStdString();
        Frame->SaveStatReport(Name);
        return ReportBytes(Name);
    }

    // The reports show "&Missing data" without its ampersand. cntMessages picks "[1]" for one and
    // "[*]" otherwise, so 6 gives "6 messages" and 0 gives "0 messages".
    static constexpr std::pair<const char*, const char*> Texts_[] = {
        {"capProgramName", "KVT"},
        {"capMaintenanceReport", "&Missing data"},
        {"capDate", "Date"},
        {"capStage", "Stage"},
        {"capMatch", "Match"},
        {"capHeader", "Header"},
        {"capGoals", "Goals"},
        {"capTechnicalInfo", "Technical information"},
        {"msgUnknownTime", "Kick-off time unknown"},
        {"msgUnknownMainReferee", "Referee unknown"},
        {"msgUnknownAssistantReferee1", "First assistant unknown"},
        {"msgHostTeamGoalsMissing", "Goals of the host missing"},
        {"msgGuestTeamGoalsMissing", "Goals of the guest missing"},
        {"cntMessages", "[1]%n message|[*]%n messages"},
    };

    TTextManager Texts;
    TViewsUi Ui;
    TObjectFrameCollection Frames;
    TTournament Tournament;
    TStage* League;
    TTeam* A;
    TTeam* B;
    TTeam* C;
    TReferee* Referee;
    // Owned by the fixture; it is freed by Open and by the destructor.
    TMaintenanceReportFrame* Frame = nullptr;
    // Becomes null if the form is destroyed elsewhere, so the delete in the destructor is then a
    // no-op.
    QPointer<TStdForm> Form;
};

} // namespace

// Each finding is a row of its own, the match's date and caption repeated on every row of the
// match; the complete and the scheduled match give none. With one stage there is no stage column.
TEST_F(MissingDataTest, OneRowPerFindingWithItsMatchAsTextAndHTML) {
    Open();
    // Six rows in all: three from A - B, three from C - B. B - C is complete and C - A is
    // scheduled. The rows of one match keep its date and caption and follow the order shown.
    EXPECT_EQ(TextReport(),
              ReportLines({
                  "KVT - cup.kvt - Cup",
                  "Missing data",
                  "",
                  "Date        Match                                                           ",
                  "----------------------------------------------------------------------------",
                  "01.03.2024  A - B - 2:1  Goals                  Goals of the host missing   ",
                  "01.03.2024  A - B - 2:1  Goals                  Goals of the guest missing  ",
                  "01.03.2024  A - B - 2:1  Technical information  First assistant unknown     ",
                  "04.03.2024  C - B - 0:0  Header                 Kick-off time unknown       ",
                  "04.03.2024  C - B - 0:0  Technical information  Referee unknown             ",
                  "04.03.2024  C - B - 0:0  Technical information  First assistant unknown     ",
              }));

    // Two full-width rows spanning all four columns. They frame the title, the header and the end
    // of the body.
    const std::string Separator =
        "<TR><TD class='Separator FormSeparatorTop' colspan='4'></TD></TR><TR><TD "
        "class='Separator FormSeparatorBottom' colspan='4'></TD></TR>";
    // The n-th cell takes the n-th class. Every call passes exactly four cells, matching the four
    // classes.
    auto Row = [](const std::string& Class, std::initializer_list<std::string> Cells) {
        static const char* const CellClasses[] = {"CellDate", "CellShortname FormBorderLeft",
                                                  "CellShortname FormBorderLeft",
                                                  "CellName FormBorderLeft"};
        std::string R = "<TR class='" + Class + "'>";
        int C = 0;
        for (const std::string& Cell : Cells)
            R += std::string("<TD class='") + CellClasses[C++] + "'>" + Cell + "</TD>";
        return R + "</TR>";
    };
    // Only the first body row has the plain class; each later body row adds FormBorderTop.
    const std::string Body = "StatFormBody FormBorderTop";
    QTemporaryDir Dir;
    const std::string Name = Dir.filePath("report.htm").toStdString();
    Frame->SaveStatReport(Name);
    EXPECT_EQ(
        ReportBytes(Name),
        CupReportHead +
            ReportLines({
                Separator,
                "<TR class='StatFormHeader'><TD class='centeralign' colspan='4'>Missing "
                "data</TD></TR>",
                "<TR class='StatFormHeader'><TD class='centeralign' colspan='4'></TD></TR>",
                Separator,
                Row("StatFormHeader", {"Date", "Match", "", ""}),
                Separator,
                Row("StatFormBody",
                    {"01.03.2024", "A - B - 2:1", "Goals", "Goals of the host missing"}),
                Row(Body, {"01.03.2024", "A - B - 2:1", "Goals", "Goals of the guest missing"}),
                Row(Body, {"01.03.2024", "A - B - 2:1", "Technical information",
                           "First assistant unknown"}),
                Row(Body, {"04.03.2024", "C - B - 0:0", "Header", "Kick-off time unknown"}),
                Row(Body,
                    {"04.03.2024", "C - B - 0:0", "Technical information", "Referee unknown"}),
                Row(Body, {"04.03.2024", "C - B - 0:0", "Technical information",
                           "First assistant unknown"}),
                Separator,
            }) +
            ReportTail);
}

// The cup final 1:0 has a time and both referees, so it adds one row only. Only the host scored,
// so only the host's goals can be missing.
TEST_F(MissingDataTest, WithSeveralStagesTheStagePathStandsAfterTheDate) {
    TMatch& Final = AddPlayedMatch(Tournament, AddCup(), A, C, 1, 0, 5);
    Final.Time = TPackedTime{20, 45};
    Final.MainReferee = Referee;
    Final.AssistantReferee1 = Referee;
    // Opened after the cup stage exists, so the full update already sees both stages.
    Open();
    EXPECT_EQ(
        TextReport(),
        ReportLines({
            "KVT - cup.kvt - Cup",
            "Missing data",
            "",
            "Date        Stage   Match                                                           ",
            "------------------------------------------------------------------------------------",
            "01.03.2024  League  A - B - 2:1  Goals                  Goals of the host missing   ",
            "01.03.2024  League  A - B - 2:1  Goals                  Goals of the guest missing  ",
            "01.03.2024  League  A - B - 2:1  Technical information  First assistant unknown     ",
            "04.03.2024  League  C - B - 0:0  Header                 Kick-off time unknown       ",
            "04.03.2024  League  C - B - 0:0  Technical information  Referee unknown             ",
            "04.03.2024  League  C - B - 0:0  Technical information  First assistant unknown     ",
            "05.03.2024  Cup     A - C - 1:0  Goals                  Goals of the host missing   ",
        }));
}

TEST_F(MissingDataTest, TheStatusCountsTheFindingsAndNothingMissingGivesAnEmptyTable) {
    TMaintenanceReportFrame* View = OpenWindow();
    // Six findings, worded by cntMessages.
    EXPECT_EQ(Form->StatusText(), "6 messages");
    // The ampersand is dropped from the caption, and a trailing space is left.
    EXPECT_EQ(View->Caption(), "Missing data ");
    EXPECT_TRUE(View->Grid().isEnabled());

    // With no tracked kind, nothing can be missing.
    Tournament.Options().TourMaintenance().Match.Clear();
    View->FullUpdate();
    EXPECT_EQ(Form->StatusText(), "0 messages");
    EXPECT_FALSE(View->IsNotEmpty());
    // Even an empty report keeps the header and one blank row with no object, and its grid is
    // disabled.
    EXPECT_EQ(View->Grid().RowCount(), 2);
    EXPECT_EQ(View->Grid().Cells(1, 1), "");
    EXPECT_EQ(View->Grid().Objects(1, 1), nullptr);
    EXPECT_FALSE(View->Grid().isEnabled());
}

// A click opens the match's sheet; its context menu leads into the match editor.
TEST_F(MissingDataTest, AMatchOpensItsSheetOnAClickAndTheEditorFromItsMenu) {
    TMaintenanceReportFrame* View = OpenWindow();
    TKVTStringGrid* Grid = &View->Grid();
    // Index 3 is C - B, the match with the last three findings.
    const TKVTObject* Later = Tournament.Matches().Match(3);
    // The last row is the later match's; the click lands on its caption's text.
    const QRect Cell = Grid->CellRect(1, 6);
    const QPoint OnText(Cell.left() + Grid->DefaultIndent() + 4, Cell.center().y());
    QTest::mouseMove(Grid->viewport(), OnText);
    QTest::mouseClick(Grid->viewport(), Qt::LeftButton, {}, OnText);
    // Exactly one view is opened, the match sheet, not the editor.
    ASSERT_EQ(Ui.Opened.size(), 1u);
    EXPECT_EQ(Ui.Opened[0].Kind, vkMatchSheet);
    EXPECT_EQ(Ui.Opened[0].Object, Later);

    // The grid fills this single shared menu on a right click.
    QMenu* Menu = SharedPopupMenu();
    QTest::mouseClick(Grid->viewport(), Qt::RightButton, {}, OnText);
    ASSERT_TRUE(Menu->isVisible());
    QAction* Edit = FindMenuEntry(*Menu, "capEdit");
    ASSERT_NE(Edit, nullptr);
    Menu->hide();
    // The edit entry is fired directly; the recorded edit must be the row's match and nothing
    // else.
    Edit->trigger();
    EXPECT_EQ(Ui.Edited, std::vector<TKVTObject*>{const_cast<TKVTObject*>(Later)});
}

// The report holds matches; one that is deleted leaves no row behind, one that is replaced
// hands its rows to its successor before it is freed.
TEST_F(MissingDataTest, AMatchThatGoesOrIsReplacedLeavesNoFreedMatchInTheRows) {
    TMaintenanceReportFrame* View = OpenWindow();
    TKVTStringGrid* Grid = &View->Grid();
    TMatchList& Matches = Tournament.Matches();
    // Index 0 is A - B. Its three rows go, leaving C - B's three findings under the header, four
    // grid rows in all.
    ASSERT_TRUE(Matches.DeleteWithConfirmation(0));
    EXPECT_EQ(View->MessageCount(), 3);
    EXPECT_EQ(Grid->RowCount(), 4);
    EXPECT_EQ(Grid->Cells(1, 1), "C - B - 0:0");
    EXPECT_EQ(Form->StatusText(), "3 messages");

    // After the deletion the last match is C - B, the one that still has findings.
    TMatch* Old = Matches.Match(Matches.Count() - 1);
    // The owner holds the new match until AddSorted takes it.
    TKVTOwner<TMatch> New = TMatch::CreateForStage(&Matches, League);
    New->HostTeam = C;
    New->GuestTeam = B;
    New->Score = MakeScore(3, 3);
    New->Date = Old->Date;
    TMatch* Successor = New.get();
    // The views are told first, while Old is still alive; only then is Old extracted and freed.
    UiServices().MoveViews(Old, Successor);
    const int Index = Matches.IndexOf(Old);
    Matches.Extract(Index).reset();
    Matches.AddSorted(std::move(New));
    // The caption now comes from the successor's 3:3 score.
    EXPECT_EQ(Grid->Cells(1, 1), "C - B - 3:3");
    EXPECT_EQ(Grid->Objects(1, 3), Successor);

    // Hovering and painting every row reads only live matches.
    for (int R = 1; R < Grid->RowCount(); ++R)
        QTest::mouseMove(Grid->viewport(), Grid->CellRect(1, R).center());
    // Painting the whole grid off screen reads every row's object, so a row still pointing at the
    // freed match would be read here.
    Grid->grab();
}

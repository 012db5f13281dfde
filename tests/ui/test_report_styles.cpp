// The style sheets of the HTML reports against the reports themselves: every view of the cup
// writes the report of every page, and every class those reports use must have a rule in the
// sheets. A class a report starts to write without a rule fails here.
#include <QTabWidget>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "MatchRowsFixture.h"
#include "stats/StoppingSearches.h"
#include "ui/views/SearchFrame.h"

namespace {

std::string FileText(const std::string& FileName) {
    std::ifstream In(FileName, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(In), {});
}

// The class names that rules of the sheet select ("TD.CellName", ".score", ...).
std::set<std::string> SelectedClasses(const std::string& Sheet) {
    std::string Text = std::regex_replace(Sheet, std::regex(R"(/\*[\s\S]*?\*/)"), " ");
    Text = std::regex_replace(Text, std::regex(R"(\{[^}]*\})"), " ");
    std::set<std::string> Classes;
    const std::regex Class(R"(\.([A-Za-z][A-Za-z0-9_-]*))");
    for (std::sregex_iterator I(Text.begin(), Text.end(), Class), End; I != End; ++I)
        Classes.insert((*I)[1]);
    return Classes;
}

// Each class of the page's class attributes, with the first report that used it.
void AddWrittenClasses(const std::string& Page, const std::string& Report,
                       std::map<std::string, std::string>& Classes) {
    const std::regex Attribute(R"(class='([^']*)')", std::regex::icase);
    for (std::sregex_iterator I(Page.begin(), Page.end(), Attribute), End; I != End; ++I) {
        std::istringstream Names((*I)[1].str());
        for (std::string Name; Names >> Name;)
            Classes.emplace(Name, Report);
    }
}

class ReportStyles : public MatchRowsTest {
protected:
    ReportStyles() {
        // The registry holds only the statistics views, whatever other tests registered.
        for (int Kind = 0; Kind <= vkTournamentSummary; ++Kind)
            Saved.push_back(RegisterViewOpener(static_cast<TViewKind>(Kind), nullptr));
        RegisterStatisticsViews();
        SetSearchShell({[](bool) {}, [this] { return Folder.path().toStdString(); },
                        [this] { return &Stopping; }});
        // A friendly between two teams of the group that counts in the group's table, so the
        // cross table marks a borrowed result.
        TStage* Group = Tournament.Stages().Stage(0);
        TStage* Friendlies = Tournament.Stages().CreateStage(skVirtual);
        Friendlies->SetShortName("Friendlies");
        static_cast<TRoundRobinStage*>(Group)->BorrowedStages = {Friendlies->Id()};
        AddPlayedMatch(Tournament, Friendlies, Team("Celtic"), Team("Bruges"), 2, 2, 25);
        Tournament.ReindexLists();
        Tournament.Matches().UpdateDerivedData();
        Tournament.Recalculate();
    }
    ~ReportStyles() override {
        Stopping.JoinAll();
        SetSearchShell({});
        for (int Kind = 0; Kind <= vkTournamentSummary; ++Kind) {
            const TViewRegistration& R = Saved[static_cast<std::size_t>(Kind)];
            RegisterViewOpener(static_cast<TViewKind>(Kind), R.Open, R.Available);
        }
    }

    // The window the registry opens for the kind; null when it opens none.
    TStdForm* OpenView(TViewKind Kind, TKVTObject* Object) {
        std::set<QWidget*> Before;
        for (QWidget* W : QApplication::topLevelWidgets())
            Before.insert(W);
        EXPECT_TRUE(OpenRegisteredView(Kind, Object, TViewParams()));
        for (QWidget* W : QApplication::topLevelWidgets())
            if (auto* F = qobject_cast<TStdForm*>(W); F && !Before.count(W) && F->isVisible())
                return F;
        return nullptr;
    }

    // The HTML report of every page of the window's view, as its Save writes them.
    void WriteReports(TStdForm& Window, const std::string& Name,
                      std::map<std::string, std::string>& Classes) {
        const auto Write = [&](const std::string& Page) {
            const std::string File = Folder.filePath("report.htm").toStdString();
            std::filesystem::remove(File);
            Window.GetFrame()->SaveStatReport(File);
            const std::string Report = FileText(File);
            EXPECT_EQ(Report.rfind("<HTML>", 0), 0u) << Name << Page;
            AddWrittenClasses(Report, Name + Page, Classes);
        };
        const QList<QTabWidget*> Pages = Window.findChildren<QTabWidget*>();
        if (Pages.isEmpty())
            Write("");
        for (QTabWidget* Tabs : Pages)
            for (int I = 0; I < Tabs->count(); ++I) {
                Tabs->setCurrentIndex(I);
                Write(", page " + Tabs->tabText(I).toStdString());
            }
    }

    TStoppingSearches Stopping;
    std::vector<TViewRegistration> Saved;
};

} // namespace

TEST_F(ReportStyles, EveryClassTheReportsWriteHasARule) {
    // A filter changed since the table was made: the matches it leaves out are marked.
    const auto HomeMatchesOnly = [](TObjectFrame& Frame) {
        dynamic_cast<TStatFrame&>(Frame).Filter().Selection.VenueSides = vsHome;
    };
    const struct {
        TViewKind Kind;
        TKVTObject* Object;
        std::function<void(TObjectFrame&)> ThenChange;
    } Views[] = {
        {vkTournamentByTeam, nullptr, {}},
        {vkTournamentByPlayer, nullptr, {}},
        {vkTeamByPlayer, Team("Ajax"), {}},
        {vkTeamByPlayerByMatch, Team("Ajax"), HomeMatchesOnly},
        {vkPlayerByMatch, Player("Anders"), {}},
        {vkRefereeByMatch, Referee("Rossi"), {}},
        {vkGoalStatistics, nullptr, {}},
        {vkTeamStreaks, Team("Ajax"), {}},
        {vkPlayerStreaks, Player("Anders"), {}},
        {vkMatchList, Team("Ajax"), {}},
        {vkMatchSheet, Tournament.Matches().Match(0), {}},
        {vkStandings, Tournament.Stages().Stage(0), {}},
        {vkMissingData, nullptr, {}},
        {vkPlayerSearch, nullptr, {}},
        {vkTeamSearch, nullptr, {}},
        {vkPlayersSummary, nullptr, {}},
        {vkAllMatches, nullptr, {}},
        {vkTournamentSummary, nullptr, {}},
    };
    std::map<std::string, std::string> Written;
    std::set<int> Opened;
    for (const auto& V : Views) {
        const std::string Name = "view " + std::to_string(V.Kind);
        SCOPED_TRACE(Name);
        Opened.insert(V.Kind);
        std::unique_ptr<TStdForm> Window(OpenView(V.Kind, V.Object));
        ASSERT_NE(Window, nullptr);
        WriteReports(*Window, Name, Written);
        if (V.ThenChange) {
            V.ThenChange(*Window->GetFrame());
            WriteReports(*Window, Name + " changed", Written);
        }
    }
    for (int Kind = 0; Kind <= vkTournamentSummary; ++Kind)
        EXPECT_TRUE(!ViewRegistered(static_cast<TViewKind>(Kind)) || Opened.count(Kind))
            << "the reports of view " << Kind << " are not checked";

    std::set<std::string> Ruled;
    for (const char* Sheet : {"stats.css", "style.css"}) {
        const std::set<std::string> Own =
            SelectedClasses(FileText(std::string(KVT_RESOURCES_DIR "/Internet/") + Sheet));
        EXPECT_FALSE(Own.empty()) << Sheet;
        Ruled.insert(Own.begin(), Own.end());
    }
    // The marks of particular cells are among them, so the views above reached those cells.
    for (const char* Mark : {"dark", "borrowed", "score", "played", "discountered"})
        EXPECT_EQ(Written.count(Mark), 1u) << Mark;
    for (const auto& [Class, Report] : Written)
        EXPECT_EQ(Ruled.count(Class), 1u) << "no rule for " << Class << " (" << Report << ")";
}

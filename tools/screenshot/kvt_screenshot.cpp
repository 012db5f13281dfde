// kvt-screenshot: renders the program's widgets offscreen with the data of a demo tournament
// and writes them as PNG pictures, the pictures of the documentation: the statistics grid, the
// pick list and view windows of the player table, a team's players match by match, a player's
// matches, the team streaks and the goal statistics.
//
//   kvt-screenshot [FOLDER]      FOLDER defaults to docs/screenshots; --help shows the usage

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QTemporaryDir>
#include <algorithm>
#include <exception>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/MatchFilter.h"
#include "model/Persons.h"
#include "model/Settings.h"
#include "model/StatInfo.h"
#include "model/Tournament.h"
#include "stats/Processor.h"
#include "stats/TableProcessors.h"
#include "tools/CommandLine.h"
#include "tools/DemoTournament.h"
#include "ui/frames/FrameCollection.h"
#include "ui/frames/FrameHost.h"
#include "ui/frames/FramePlacement.h"
#include "ui/grid/InplaceEdit.h"
#include "ui/grid/StatGrid.h"
#include "ui/grid/StringGrid.h"
#include "ui/views/GoalStatisticsFrame.h"
#include "ui/views/PersonByMatchFrames.h"
#include "ui/views/StreakFrames.h"
#include "ui/views/TByPByMFrame.h"
#include "ui/views/TourByPlayerFrame.h"

namespace {

constexpr int SortColumn = 5;
constexpr int ShownPlayers = 18;

struct TShownColumn {
    const char* Caption;
    TStatInfo Info;
};

const TShownColumn Columns[] = {
    {"", TStatInfo(siNo, 0, dmTotal, 0, 0)},
    {"Player", TStatInfo(siName, 0, dmTotal, 0, 0)},
    {"Team", TStatInfo(siName, 0, dmTotal, 0, 0)},
    {"Games", TStatInfo(siGames, 0, dmTotal, 0, 0)},
    {"Minutes", TStatInfo(siMinutes, 0, dmTotal, 0, 0)},
    {"Goals", TStatInfo(siGoals, 0, dmTotal, 0, 0)},
    {"Assists", TStatInfo(siAssists, 0, dmTotal, 0, 0)},
    {"Yellow", TStatInfo(siYellowCards, 0, dmTotal, 0, 0)},
    {"Red", TStatInfo(siRedCards, 0, dmTotal, 0, 0)},
};

// A count with a part of it in brackets, as the tables show penalty goals within goals.
std::string WithPart(int Value, int Part) {
    std::string S = std::to_string(Value);
    if (Part > 0)
        S += " (" + std::to_string(Part) + ")";
    return S;
}

void SavePicture(const QPixmap& Picture, const QString& Folder, const char* Name) {
    const QString File = QDir(Folder).filePath(Name);
    if (!Picture.save(File))
        throw std::runtime_error("cannot write " + File.toStdString());
    std::cout << File.toStdString() << "\n";
}

// The top scorers of a demo season in a statistics grid, sorted by goals: the sort column is
// shaded and its header pushed, as a view shows it after a click on that header.
void ShootStatGrid(const QString& Folder) {
    TTournament Tournament;
    MakeDemoTournament(Tournament, {20, 1, 1, true});
    TMatchFilter Filter;
    GetDefaultMatchFilter(Tournament.Stages(), Filter);
    TPlayerList Ranked(&Tournament, TListOwnership::Shares);
    ComputePlayerStatList(ProcessorSourceOf(Tournament), Columns[SortColumn].Info, Filter, Ranked);

    TKVTStringGrid Grid;
    TStatGrid Stat(&Grid);
    Grid.SetDefaultIndent(3);
    Grid.SetDefaultRowHeight(17);
    Grid.SetOptions({goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goFixFix3D,
                     goFixVar3D, goVarFix3D, goPushing, goRowSelect});
    Grid.SetColCount(static_cast<int>(std::size(Columns)));
    const int Rows = std::min(ShownPlayers, Ranked.Count());
    Grid.SetRowCount(Rows + 1);
    Grid.SetFixedRows(1);
    Grid.SetFixedCols(1);
    Stat.BeginUpdate();
    for (int C = 0; C < Grid.ColCount(); ++C) {
        Stat.CreateColumn(C, Columns[C].Info);
        Grid.SetCells(C, 0, Columns[C].Caption);
    }
    for (int R = 1; R <= Rows; ++R) {
        TPlayer& P = *Ranked.Player(R - 1);
        const TEventInterface& E = P.Events();
        const std::string Cells[] = {
            std::to_string(R) + ".",
            P.ShortName(),
            P.GetLastTeam()->ShortName(),
            std::to_string(P.GetTimePlayed().GetGames().GetValue()),
            std::to_string(P.GetTimePlayed().Minutes),
            WithPart(E.Goals.GetValue(), E.PenaltyGoals.GetValue()),
            std::to_string(E.Assists.GetValue()),
            std::to_string(E.YellowCards.GetValue()),
            std::to_string(E.RedCards.GetValue()),
        };
        for (int C = 0; C < Grid.ColCount(); ++C)
            Grid.SetCells(C, R, Cells[C]);
        Grid.SetObjects(1, R, &P);
    }
    Stat.FormatColumns();
    Stat.EndUpdate(true);

    // The frames' cell style: fixed cells below the header light grey, the sort column
    // shaded, statistics lined up on their brackets.
    Grid.OnGetTextStyle = [&](TKVTCustomGrid*, int ACol, int ARow, QColor& BkColor, QColor&,
                              Qt::Alignment& TextAlign, int& TextIndent, TGridDrawState State) {
        if (ARow >= Grid.FixedRows() && ACol < Grid.FixedCols())
            BkColor = BGRColor(0xF0F0F0);
        else if (ACol == SortColumn && ARow >= Grid.FixedRows() && !(State & gdSelected))
            BkColor = BGRColor(0xE0E0E0);
        int Offset = TextIndent;
        std::uint8_t Alignment = caLeft;
        GetStatCellTextPos(&Grid, ACol, ARow, Offset, Alignment);
        TextIndent = Offset;
        TextAlign = Alignment == caRight    ? Qt::AlignRight
                    : Alignment == caCenter ? Qt::AlignHCenter
                                            : Qt::AlignLeft;
    };

    int Width = 0;
    for (int C = 0; C < Grid.ColCount(); ++C)
        Width += Grid.ColWidths(C) + Grid.GridLineWidth();
    Grid.resize(Width + 4, (Rows + 1) * (17 + Grid.GridLineWidth()) + 4);
    Grid.SetScrollBars(ssNone);
    Grid.show();
    Grid.SetRow(3);
    QApplication::processEvents();

    // The mouse held down on the sort column's header.
    const QPoint Header = Grid.CellRect(SortColumn, 0).center();
    QMouseEvent Press(QEvent::MouseButtonPress, Header, Grid.viewport()->mapToGlobal(Header),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Grid.viewport(), &Press);
    QApplication::processEvents();

    SavePicture(Grid.grab(), Folder, "statgrid.png");
}

// The goal grid of a match being typed: the scorer's cell is edited and its pick list, opened
// by the first typed letter, offers the players whose names begin with it.
void ShootPickList(const QString& Folder) {
    TTournament Tournament;
    MakeDemoTournament(Tournament, {20, 1, 1, true});
    std::vector<std::string> Names;
    for (int I = 0; I < Tournament.Players().Count(); ++I)
        Names.push_back(Tournament.Players().Player(I)->ShortName());
    std::sort(Names.begin(), Names.end());

    TKVTStringGrid Grid;
    Grid.SetDefaultIndent(3);
    Grid.SetDefaultRowHeight(19);
    Grid.SetOptions({goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goFixFix3D,
                     goFixVar3D, goVarFix3D, goEditing, goAlwaysShowEditor, goTabs});
    Grid.SetColCount(4);
    Grid.SetRowCount(10);
    Grid.SetFixedRows(1);
    Grid.SetFixedCols(0);
    const int Widths[] = {60, 140, 140, 90};
    const char* Header[] = {"Minute", "Scorer", "Assist", "Kind"};
    for (int C = 0; C < 4; ++C) {
        Grid.SetColWidths(C, Widths[C]);
        Grid.SetCells(C, 0, Header[C]);
    }
    const char* Goals[][4] = {{"12", "", "", ""}, {"34", "", "", "Penalty"}, {"58", "", "", ""}};
    for (int R = 0; R < 3; ++R)
        for (int C = 0; C < 4; ++C)
            Grid.SetCells(C, R + 1, Goals[R][C]);
    Grid.SetCells(1, 1, Names[Names.size() / 3]);
    Grid.SetCells(2, 1, Names[Names.size() / 2]);
    Grid.OnGetPickListItems = [&](TKVTCustomGrid* Sender, int, int,
                                  std::vector<std::string>& Items) {
        const std::string Typed = Sender->InplaceEditor()->text().toStdString();
        Items.clear();
        for (const std::string& Name : Names)
            if (Name.size() >= Typed.size() &&
                QString::fromStdString(Name.substr(0, Typed.size()))
                        .compare(QString::fromStdString(Typed), Qt::CaseInsensitive) == 0)
                Items.push_back(Name);
    };

    Grid.resize(60 + 140 + 140 + 90 + 4 + 6, 10 * 20 + 6);
    Grid.SetScrollBars(ssNone);
    Grid.show();
    QApplication::setActiveWindow(&Grid);
    Grid.setFocus();
    Grid.SetCol(1);
    Grid.SetRow(2);
    Grid.SetEditorMode(true);
    QApplication::processEvents();
    TKVTInplaceEdit* Editor = Grid.InplaceEditor();
    if (!Editor || !Editor->isVisible())
        throw std::runtime_error("the grid shows no editor");
    Editor->setFocus();
    QKeyEvent Key(QEvent::KeyPress, Qt::Key_S, Qt::ShiftModifier, "S");
    // Offscreen, the shown list window takes the activation once events run, which closes
    // it; the picture is taken before.
    QApplication::sendEvent(Editor, &Key);
    if (!Editor->ListVisible())
        throw std::runtime_error("the pick list did not open");

    // The pick list is a window of its own: both are painted into one picture.
    TPopupListbox* List = Editor->PickList();
    const QPoint ListAt = List->mapToGlobal(QPoint(0, 0)) - Grid.mapToGlobal(QPoint(0, 0));
    const QSize Size(std::max(Grid.width(), ListAt.x() + List->width()),
                     std::max(Grid.height(), ListAt.y() + List->height()));
    QPixmap Picture(Size);
    Picture.fill(Qt::white);
    QPainter Painter(&Picture);
    Painter.drawPixmap(0, 0, Grid.grab());
    Painter.drawPixmap(ListAt, List->grab());
    Painter.end();
    SavePicture(Picture, Folder, "picklist.png");
}

// A view window of class F over the open tournament, prepared, shown and grabbed.
template <class F>
void ShootView(const QString& Folder, const char* Name, int Width,
               const std::function<void(F&)>& Prepare) {
    std::unique_ptr<TStdForm> Form(OpenSelectorFrameForm<F>());
    Prepare(*static_cast<F*>(Form->GetFrame()));
    Form->ShowCascaded();
    Form->resize(Width, 520);
    QApplication::processEvents();
    SavePicture(Form->grab(), Folder, Name);
}

// The player table as it opens, the first team's players match by match with the names of the
// opponents, the first player's matches, the teams' unbeaten runs and every goal, over twelve
// teams' season, each in its view window.
void ShootViews(const QString& Folder) {
    // A program folder of its own: the shipped texts and the one setting the pictures show.
    QTemporaryDir Home;
    if (!Home.isValid() || !QFile::copy(QString::fromStdString(GetProgramFolder() + "default.lng"),
                                        Home.filePath("default.lng")))
        throw std::runtime_error("cannot prepare the settings folder");
    QFile Ini(Home.filePath("kvt.ini"));
    if (!Ini.open(QIODevice::WriteOnly) ||
        Ini.write("[TeamByPlayersByMatches]\r\nShowOpponentNames=Yes\r\n") < 0)
        throw std::runtime_error("cannot write the settings");
    Ini.close();
    TSettings Settings(Home.path().toStdString());

    TTournament Tournament;
    MakeDemoTournament(Tournament, {12, 1, 7, false});
    Tournament.SetFileName("demo.kvt");
    TObjectFrameCollection Frames;
    SetFrameTournament(&Tournament);
    ShootView<TTourByPFrame>(Folder, "view-tournament-by-player.png", ViewFormWidth,
                             [](TTourByPFrame&) {});
    ShootView<TTByPByMFrame>(
        Folder, "view-team-by-players-by-matches.png", 760,
        [&](TTByPByMFrame& Frame) { Frame.SetTeam(Tournament.Teams().Item(0)->ShortName()); });
    ShootView<TPByMFrame>(Folder, "view-player-by-matches.png", 820, [&](TPByMFrame& Frame) {
        Frame.SetPlayer(Tournament.Players().Item(0)->ShortName());
    });
    // Unbeaten runs: wins and draws.
    ShootView<TTStreaksFrame>(Folder, "view-team-streaks.png", 760,
                              [](TTStreaksFrame& Frame) { Frame.chbDraw->setChecked(true); });
    ShootView<TGoalStatisticsFrame>(Folder, "view-goal-statistics.png", 1010,
                                    [](TGoalStatisticsFrame&) {});
    SetFrameTournament(nullptr);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication App(argc, argv);
    // What is left after Qt took its own options.
    const std::vector<std::string> Args(argv + 1, argv + argc);
    const TToolUsage Usage{
        "kvt-screenshot",
        "usage: kvt-screenshot [FOLDER]\n"
        "Renders the documentation's pictures of the program's windows offscreen with a demo\n"
        "tournament and writes them as PNG files into FOLDER (docs/screenshots by default),\n"
        "making it when it is missing.\n",
        {}};
    if (const std::optional<int> Answered =
            AnswerHelpOrUnknownOption(Args, Usage, std::cout, std::cerr))
        return *Answered;
    if (Args.size() > 1) {
        std::cerr << "kvt-screenshot: one folder expected (kvt-screenshot --help shows the "
                     "usage)\n";
        return 2;
    }
    const QString Folder =
        Args.empty() ? QString("docs/screenshots") : QString::fromLocal8Bit(Args[0].c_str());
    try {
        QDir().mkpath(Folder);
        ShootStatGrid(Folder);
        ShootPickList(Folder);
        ShootViews(Folder);
        return 0;
    } catch (const std::exception& E) {
        std::cerr << "kvt-screenshot: " << E.what() << "\n";
        return 1;
    }
}

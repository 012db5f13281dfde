/*
 * Builds the match editor's grids on a plain QWidget, with TTestGridsHost standing in for the
 * editor. Every grid change reaches GridModified, which rebuilds the host's Compiled match from
 * all grids and records the messages in the host's inspector. SetUp runs the BeforeGrids hook,
 * creates the host, the form, a spare line edit to take the focus, and the list panel, then the
 * grids, links them to the host and clears them with the tournament's options. TearDown unlinks
 * the host before the grids go. The helpers type into cells with real clicks and keys, read each
 * cell's state and shown text from its value manager, and test the pixels of rendered cells.
 */
#pragma once
// The match editor's grids on a bare form, with a host that builds the compiled match from
// them after every change as the editor does, over a tournament of two teams and their
// players.

#include <QApplication>
#include <QImage>
#include <QListWidget>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "model/Inspector.h"
#include "model/Items.h"
#include "model/KVTObject.h"
#include "model/Persons.h"
#include "model/StatList.h"
#include "model/TourOptions.h"
#include "stats/MatchFixture.h"
#include "ui/editors/FieldDefinitions.h"
#include "ui/editors/GridFields.h"
#include "ui/editors/GridValueManagers.h"
#include "ui/editors/MatchGrids.h"
#include "ui/grid/InplaceEdit.h"
#include "ui/grid/StringGrid.h"

// Reads the short name through the TItem base class.
inline std::string AsPlayerName(const TPlayer* P) {
    return static_cast<const TItem*>(P)->ShortName();
}

class TTestGridsHost : public TMatchGridsHost {
public:
    // The compiled match is made for the fixture's stage and teams and is held by the host, which
    // reads the grids into it.
    explicit TTestGridsHost(TMatchFixture& F)
        : FFixture(F), Compiled(TMatch::CreateForStage(&F.Matches, F.Stage)) {
        Compiled->HostTeam = F.Host;
        Compiled->GuestTeam = F.Guest;
    }

    TTournament& Tournament() const override { return FFixture.T; }
    TMatch* CompiledMatch() const override { return Compiled.get(); }
    // Modified counts the changes; each change rebuilds the whole match from every grid, not just
    // from the grid that changed.
    void GridModified(TKVTStringGrid*) override {
        ++Modified;
        Build();
    }
    // As the editor's lookup: "?" and "*" by the options, a new name becomes a player.
    TPlayer* FindPlayer(TInspector&, const std::string&, const TDefinition& Definition,
                        const std::string& Name) override {
        // Bit 1 of the definition's options allows "?" as the null player, and bit 2 allows "*" as
        // the special one; definitions that are not TCommonDefinition count as 0. For example,
        // with Options 2 the name "?" goes on to CheckItemName and then to the fixture's lookup
        // like any other name.
        const auto* C = dynamic_cast<const TCommonDefinition*>(&Definition);
        const std::uint8_t Options = C ? C->Options : 0;
        if (Name == "?" && (Options & 1))
            return TPlayer::Null();
        if (Name == "*" && (Options & 2))
            return TPlayer::Special();
        CheckItemName(Name);
        return FFixture.Player(Name);
    }
    // Every entry is recorded, including entries with no definition, which activate no list.
    void GridEntered(TKVTStringGrid* Grid, const TDefinition* Definition) override {
        Entered.push_back({Grid, Definition});
        // The form shows the column's page of the list panel.
        if (Definition)
            Definition->ActivateList();
    }

    // The grids' part of building the match.
    void Build() {
        // Grids is null until SetUp links them and again after TearDown, so a change made then
        // leaves the match untouched.
        if (!Grids)
            return;
        // The inspector is cleared first, so it holds only the messages of the latest build.
        Inspector.Clear();
        TMatch& M = *Compiled;
        const TTourOptions& Options = FFixture.T.Options();
        Grids->GetGoals(Inspector, "capGoals: ", M.Goals);
        Grids->GetBookings(Inspector, "capBookings: ", M.Bookings);
        Grids->GetMissedPenalties(Inspector, "capMissedPenalties: ", M.MissedPenalties);
        // The kicks are emptied on every build, so turning Shootout off leaves no kicks from an
        // earlier build, and the grids' shoot-out row map is cleared as well.
        M.Shootout = Shootout;
        M.PenShootout.Kicks.clear();
        if (Shootout)
            Grids->GetPenaltyShootout(Inspector, "capPenaltyShootout: ", M.PenShootout.Kicks);
        else
            Grids->ClearShootoutRowMap();
        Grids->GetTeamStats(Inspector, "capTeamStats: ", Options, M.TeamStats);
        // The line-ups take M.Goals, so they are read after the goals. Derived data is updated
        // only once every list is filled, and RefreshAfterBuild comes last so the grids show the
        // result of this build.
        Grids->GetLineUp(sdHost, Inspector, "capHostLineUp: ", M.Goals, Options, M.HostLineUp);
        Grids->GetLineUp(sdGuest, Inspector, "capGuestLineUp: ", M.Goals, Options, M.GuestLineUp);
        M.UpdateDerivedData();
        Grids->RefreshAfterBuild();
    }

    TMatchFixture& FFixture;
    TKVTOwner<TMatch> Compiled;
    // Not owned: set and cleared by the fixture.
    TMatchGrids* Grids = nullptr;
    TRecordingInspector Inspector;
    bool Shootout = false;
    int Modified = 0;
    struct TEntered {
        TKVTStringGrid* Grid;
        const TDefinition* Definition;
    };
    std::vector<TEntered> Entered;
};

class MatchGridsFixture : public ::testing::Test {
protected:
    // Runs before the grids are made, so that their headers take the texts it loads.
    virtual void BeforeGrids() {}

    // BeforeGrids comes first because the grid headers take their texts when the grids are
    // created. The font and size are fixed, so cell rectangles and rendered pixels do not depend
    // on the desktop's defaults.
    void SetUp() override {
        BeforeGrids();
        Host = std::make_unique<TTestGridsHost>(F);
        Form = std::make_unique<QWidget>();
        Form->setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
        Form->resize(900, 560);
        // Other sits at y 540, below the 530-pixel-high area the grids cover, so Leave can move
        // the focus out of every grid.
        Other = new QLineEdit(Form.get());
        Other->setGeometry(0, 540, 100, 20);
        MakeLists();
        // The grids need Lists, so MakeLists runs first. Host->Grids is linked only after
        // construction, so any GridModified raised while the grids are being built runs no Build.
        Grids = std::make_unique<TMatchGrids>(Form.get(), *Host, Lists);
        Host->Grids = Grids.get();
        Grids->ClearAll(F.T.Options());
        // All grids share one rectangle and lie on top of each other; Use and Render raise the one
        // they need.
        for (TKVTStringGrid* G : AllGrids())
            G->setGeometry(0, 0, 900, 530);
        Form->show();
        QApplication::processEvents();
    }
    void TearDown() override {
        // The host is unlinked first, so a change signalled while the grids are destroyed builds
        // nothing; the grids then go before the form that parents their widgets.
        Host->Grids = nullptr;
        Grids.reset();
        Form.reset();
    }

    std::vector<TKVTStringGrid*> AllGrids() const {
        return {Grids->sgGoalGrid,        Grids->sgBookings,         Grids->sgMPGrid,
                Grids->sgPenaltyGrid,     Grids->sgHostLineUp,       Grids->sgGuestLineUp,
                Grids->sgHostPlayingTime, Grids->sgGuestPlayingTime, Grids->sgHostStats,
                Grids->sgGuestStats,      Grids->sgTeamStats};
    }

    // The list panel: players and goal kinds, each a page with a list box.
    void MakeLists() {
        Panel = new QTabWidget(Form.get());
        Panel->setGeometry(700, 0, 200, 530);
        for (const char* N : {"H1", "H2", "H3", "G1", "G2", "G3", "X"})
            PlayerStrings.Add(N);
        for (const char* K : {"AfterCornerKick", "AfterFreeKick", "FromPenalty"})
            KindStrings.Add(K);
        // Each sheet's widget gets its parent from addTab. Sheet.Strings points at the fixture's
        // own string lists, which are declared before the sheets and so outlive them.
        auto MakeSheet = [this](TListSheet& Sheet, const TKVTStringList& Strings) {
            Sheet.Sheet = new QWidget;
            Sheet.ListBox = new QListWidget(Sheet.Sheet);
            auto* Layout = new QVBoxLayout(Sheet.Sheet);
            Layout->addWidget(Sheet.ListBox);
            for (int I = 0; I < Strings.Count(); ++I)
                Sheet.ListBox->addItem(QString::fromStdString(Strings.Strings(I)));
            Sheet.Strings = &Strings;
            Panel->addTab(Sheet.Sheet, QString());
        };
        MakeSheet(PlayersSheet, PlayerStrings);
        MakeSheet(KindsSheet, KindStrings);
        PlayersRef.SetSheet(&PlayersSheet);
        KindsRef.SetSheet(&KindsSheet);
        Lists.Players = &PlayersRef;
        Lists.GoalKinds = &KindsRef;
    }

    // Brings the grid to the front with the focus in it.
    void Use(TKVTStringGrid* G) {
        G->raise();
        G->setFocus();
        QApplication::processEvents();
    }
    // Same routing as the editor's: keys go to the inplace editor only while it is visible.
    QWidget* Target(TKVTStringGrid* G) const {
        TKVTInplaceEdit* Edit = G->InplaceEditor();
        return Edit && Edit->isVisible() ? static_cast<QWidget*>(Edit) : G;
    }
    // Clicks the centre of the cell's rectangle on the viewport, the widget the rectangle is
    // measured against.
    void Click(TKVTStringGrid* G, int C, int R) {
        QTest::mouseClick(G->viewport(), Qt::LeftButton, Qt::NoModifier,
                          G->CellRect(C, R).center());
    }
    void Key(TKVTStringGrid* G, int K, Qt::KeyboardModifiers M = Qt::NoModifier) {
        QTest::keyClick(Target(G), static_cast<Qt::Key>(K), M);
    }
    // Clicks the cell, types the text and ends editing with Enter.
    void TypeCell(TKVTStringGrid* G, int C, int R, const std::string& Text) {
        // Target is evaluated after typing, so Return reaches the inplace editor that the first
        // typed key opened.
        Use(G);
        Click(G, C, R);
        QTest::keyClicks(Target(G), QString::fromStdString(Text));
        Key(G, Qt::Key_Return);
    }
    // Types a row of texts from column From on; empty texts leave their cells alone.
    void TypeRow(TKVTStringGrid* G, int R, const std::vector<std::string>& Texts, int From = 0) {
        // Unlike the editor fixture's Row, an empty text cannot clear a cell here. For example,
        // TypeRow(G, 1, {"H1", "", "30"}, 1) types into columns 1 and 3 of row 1 only.
        for (int I = 0; I < static_cast<int>(Texts.size()); ++I)
            if (!Texts[static_cast<std::size_t>(I)].empty())
                TypeCell(G, From + I, R, Texts[static_cast<std::size_t>(I)]);
    }
    // Moving the focus to Other lets the grid run its focus-out handling before the test reads the
    // results.
    void Leave() {
        Other->setFocus();
        QApplication::processEvents();
    }
    // State and shown text come from the grid's value manager, not from the raw cell strings that
    // Column reads.
    TCellState State(TKVTStringGrid* G, int C, int R) const {
        return Grids->ValueManager(G)->GetCellState(C, R);
    }
    std::string Shown(TKVTStringGrid* G, int C, int R) const {
        return Grids->ValueManager(G)->GetDisplayText(C, R);
    }
    // Starts at row 1, so the header row 0 is left out.
    std::vector<std::string> Column(TKVTStringGrid* G, int C, int Rows) const {
        std::vector<std::string> V;
        for (int R = 1; R <= Rows; ++R)
            V.push_back(G->Cells(C, R));
        return V;
    }
    // Grabs the viewport, so the image's coordinates match CellRect.
    QImage Render(TKVTStringGrid* G) {
        G->raise();
        QApplication::processEvents();
        return G->viewport()->grab().toImage();
    }
    // Whether a pixel of the cell has the colour (within a small distance, for smoothed text).
    static bool CellHas(const QImage& Image, const QRect& Cell, QColor Colour, int Tolerance = 8) {
        // Skips the one-pixel edge: QRect::bottom() is top + height - 1, so both border rows and
        // columns are left out. Each channel may differ by up to Tolerance; with the default 8, a
        // pixel (200, 185, 192) matches (192, 192, 192).
        for (int Y = Cell.top() + 1; Y < Cell.bottom(); ++Y)
            for (int X = Cell.left() + 1; X < Cell.right(); ++X) {
                const QColor P = Image.pixelColor(X, Y);
                if (std::abs(P.red() - Colour.red()) <= Tolerance &&
                    std::abs(P.green() - Colour.green()) <= Tolerance &&
                    std::abs(P.blue() - Colour.blue()) <= Tolerance)
                    return true;
            }
        return false;
    }
    // The darkest grey level of the cell's inside: text in silver stays light.
    static int Darkest(const QImage& Image, const QRect& Cell) {
        // Starts at 255, so a cell whose inside is too small to scan counts as white.
        int Min = 255;
        for (int Y = Cell.top() + 1; Y < Cell.bottom(); ++Y)
            for (int X = Cell.left() + 1; X < Cell.right(); ++X)
                Min = std::min(Min, qGray(Image.pixel(X, Y)));
        return Min;
    }
    static bool IsSilverText(const QImage& Image, const QRect& Cell) {
        // A darkest grey level from 160 to 243 counts as silver text. Black text gives a level
        // near 0 and an empty white cell gives 255, and both fail the test.
        const int D = Darkest(Image, Cell);
        return D >= 0xA0 && D < 0xF4;
    }
    const TMatch& M() const { return *Host->Compiled; }
    std::string Side(TSide S) const { return EventTerms().GetSideText(S); }

    // F is declared first, so it exists before Host, which keeps a reference to it, and is
    // destroyed after it.
    TMatchFixture F;
    std::unique_ptr<TTestGridsHost> Host;
    std::unique_ptr<QWidget> Form;
    QLineEdit* Other = nullptr;
    QTabWidget* Panel = nullptr;
    TKVTStringList PlayerStrings;
    TKVTStringList KindStrings;
    TListSheet PlayersSheet;
    TListSheet KindsSheet;
    TListReference PlayersRef;
    TListReference KindsRef;
    TMatchGridLists Lists;
    std::unique_ptr<TMatchGrids> Grids;
};

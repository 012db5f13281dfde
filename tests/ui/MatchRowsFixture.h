#pragma once
// The cup of the table views played on to the end of March, with referees: the matches of a
// player or referee and the streaks of teams and players over it.
//
// Besides the three matches of the cup (ViewTablesFixture.h):
//   22 Mar Ajax 1:1 Celtic    Aaron 30', Carl 60'; Anders booked 50';
//                             Ajax: Anders, Aaron; Celtic: Carl
//   29 Mar Bruges 0:2 Ajax    Anders 15', Anders 75'; Bruges: Bart, Ben; Ajax: Anders, Abel
//   31 Mar Ajax 1:0 Bruges    Aaron 40'; Ajax: Anders, Aaron; Bruges: Bart
// Referees: Rossi leads the matches of 1 and 15 March and assists on 8 March, which Smith
// leads; Smith leads the match of 22 March too.
//
// So Ajax wins on 1 and 8 March, draws on 22 March and wins on 29 and 31 March: two streaks of
// two wins, the first broken by the draw, the second running to the end.

#include <QPointer>

#include "ViewTablesFixture.h"
#include "model/Locations.h"
#include "ui/frames/ViewRegistry.h"
#include "ui/views/StatisticsViews.h"

// Records what the views ask for and opens the views of this fixture's kinds through the
// registry, as the program does; the match list is another's and is only recorded. Tells the
// open views of every object that leaves the tournament.
class TOpeningUi : public TRecordingUi {
public:
    explicit TOpeningUi(TObjectFrameCollection& Frames) : FFrames(Frames) {}
    void OpenView(TViewKind Kind, TKVTObject* Obj, const TViewParams& Params) override {
        TRecordingUi::OpenView(Kind, Obj, Params);
        if (Kind == vkPlayerByMatch || Kind == vkRefereeByMatch || Kind == vkTeamStreaks ||
            Kind == vkPlayerStreaks)
            OpenRegisteredView(Kind, Obj, Params);
    }
    void CloseViews(TKVTObject* Obj) override { FFrames.ItemRemoved(Obj); }

private:
    TObjectFrameCollection& FFrames;
};

// The HTML report of one of the cup's tables: the header, then the rows, the first of them the
// column captions and the last SummaryRows the totals; each column's cells of one class.
inline std::string CupReportPage(const std::string& Header,
                                 const std::vector<std::string>& Classes,
                                 const std::vector<std::vector<std::string>>& Rows,
                                 std::size_t SummaryRows = 0) {
    const std::string N = std::to_string(Classes.size());
    const std::string Separator =
        "<TR><TD class='Separator FormSeparatorTop' colspan='" + N +
        "'></TD></TR><TR><TD class='Separator FormSeparatorBottom' colspan='" + N +
        "'></TD></TR>\r\n";
    std::string Html = CupReportHead + Separator +
                       "<TR class='StatFormHeader'><TD class='centeralign' colspan='" + N + "'>" +
                       Header + "</TD></TR>\r\n<TR class='StatFormHeader'><TD " +
                       "class='centeralign' colspan='" + N + "'></TD></TR>\r\n" + Separator;
    for (std::size_t R = 0; R < Rows.size(); ++R) {
        const bool Summary = R > 0 && R + SummaryRows >= Rows.size();
        std::string Class = R == 0 || Summary ? "StatFormHeader" : "StatFormBody";
        if (R > 1)
            Class += " FormBorderTop";
        Html += "<TR class='" + Class + "'>";
        for (std::size_t C = 0; C < Rows[R].size(); ++C)
            Html += "<TD class='" + Classes[C] + (C == 0 ? "" : " FormBorderLeft") + "'>" +
                    Rows[R][C] + "</TD>";
        Html += "</TR>\r\n";
        if (R == 0)
            Html += Separator;
    }
    return Html + Separator + ReportTail;
}

class MatchRowsTest : public ViewTablesTest {
protected:
    MatchRowsTest() : Opening(Frames) {
        SetUiServices(&Opening);
        RegisterStatisticsViews();
        TTeam* Ajax = Team("Ajax");
        TTeam* Bruges = Team("Bruges");
        TTeam* Celtic = Team("Celtic");
        TPlayer* Anders = Player("Anders");
        TPlayer* Aaron = Player("Aaron");
        TPlayer* Abel = Player("Abel");
        TPlayer* Bart = Player("Bart");
        TPlayer* Ben = Player("Ben");
        TPlayer* Carl = Player("Carl");

        TMatch& M4 = AddMatch(Ajax, Celtic, 1, 1, 22);
        Starters(M4, sdHost, {Anders, Aaron});
        Starters(M4, sdGuest, {Carl});
        Goal(M4, sdHost, Aaron, 30);
        Goal(M4, sdGuest, Carl, 60);
        YellowCard(M4, sdHost, Anders, 50);

        TMatch& M5 = AddMatch(Bruges, Ajax, 0, 2, 29);
        Starters(M5, sdHost, {Bart, Ben});
        Starters(M5, sdGuest, {Anders, Abel});
        Goal(M5, sdGuest, Anders, 15);
        Goal(M5, sdGuest, Anders, 75);

        TMatch& M6 = AddMatch(Ajax, Bruges, 1, 0, 31);
        Starters(M6, sdHost, {Anders, Aaron});
        Starters(M6, sdGuest, {Bart});
        Goal(M6, sdHost, Aaron, 40);

        auto* Rossi = static_cast<TReferee*>(Tournament.Referees().AddNew("Rossi"));
        auto* Smith = static_cast<TReferee*>(Tournament.Referees().AddNew("Smith"));
        TMatchList& Matches = Tournament.Matches();
        Matches.Match(0)->MainReferee = Rossi;
        Matches.Match(1)->MainReferee = Smith;
        Matches.Match(1)->AssistantReferee1 = Rossi;
        Matches.Match(2)->MainReferee = Rossi;
        Matches.Match(3)->MainReferee = Smith;

        Tournament.ReindexLists();
        Tournament.Matches().UpdateDerivedData();
        Tournament.Recalculate();
    }

    ~MatchRowsTest() override {
        // The windows the views opened go while the tournament they show is there.
        std::vector<QPointer<TStdForm>> Windows;
        for (QWidget* W : QApplication::topLevelWidgets())
            if (auto* F = qobject_cast<TStdForm*>(W); F && F != Form.get())
                Windows.emplace_back(F);
        for (const QPointer<TStdForm>& F : Windows)
            delete F.data();
        SetUiServices(nullptr);
    }

    // The frame of a shown window of class F; null when there is none.
    template <class F> static F* ShownFrame() {
        F* Found = nullptr;
        for (QWidget* W : QApplication::topLevelWidgets())
            if (auto* Window = qobject_cast<TStdForm*>(W); Window && Window->isVisible())
                if (auto* Frame = dynamic_cast<F*>(Window->GetFrame()))
                    Found = Frame;
        return Found;
    }

    TReferee* Referee(const std::string& Name) {
        return static_cast<TReferee*>(Tournament.Referees().FindByName(Name));
    }

    TOpeningUi Opening;
};

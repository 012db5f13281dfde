#pragma once
// The tournament explorer: the open tournament as a tree of its players, teams, stages and
// matches, from which objects are opened or given their context menus.

#include <QTreeWidget>
#include <QWidget>
#include <functional>

class TKVTObject;
class TTournament;

class TTourExplorerFrame : public QWidget {
    Q_OBJECT
public:
    explicit TTourExplorerFrame(QWidget* Parent = nullptr);

    void SetTournament(TTournament* Tournament) { FTournament = Tournament; }
    // Rebuilds the tree from the tournament, expanding the nodes the user left expanded.
    void FullUpdate();
    QTreeWidget* Tree() const { return tvTournament; }
    // The object of a node; null for a node without one.
    static TKVTObject* NodeObject(const QTreeWidgetItem* Node);

private:
    void tvTournamentExpanded(QTreeWidgetItem* Node);
    void tvTournamentCollapsed(QTreeWidgetItem* Node);
    void tvTournamentDblClick(QTreeWidgetItem* Node);
    void tvTournamentContextPopup(const QPoint& Pos);
    void SetExpandedFlag(QTreeWidgetItem* Node, bool Expanded);

    QTreeWidget* tvTournament = nullptr;
    TTournament* FTournament = nullptr;
};

// The explorer's tool window.
class TfrmTourExplorer : public QWidget {
    Q_OBJECT
public:
    explicit TfrmTourExplorer(QWidget* Parent = nullptr);
    ~TfrmTourExplorer() override;

    TTourExplorerFrame* ExplorerFrame() const { return FFrame; }
    // The area the window is placed in: 3/5 of its height, at its right edge.
    void SetViewArea(std::function<QRect()> Area);

protected:
    void showEvent(QShowEvent* Event) override;

private:
    TTourExplorerFrame* FFrame = nullptr;
    std::function<QRect()> FViewArea;
};

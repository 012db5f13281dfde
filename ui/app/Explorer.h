#pragma once
// The tournament explorer: the open tournament as a tree of its players, teams, stages and
// matches, from which objects are opened or given their context menus.

#include <QTreeWidget>

#include "ui/forms/KVTForm.h"
#include "ui/frames/ObjectFrame.h"

class TKVTObject;

class TTourExplorerFrame : public TObjectFrame {
    Q_OBJECT
public:
    explicit TTourExplorerFrame(QWidget* Owner);

    // The tree is rebuilt from the open tournament in UpdateReports, expanding the nodes the
    // user left expanded.
    void LockReports() override;
    void UpdateReports() override;
    void UnlockReports() override;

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
};

// The explorer's tool window.
class TfrmTourExplorer : public TKVTForm {
    Q_OBJECT
public:
    explicit TfrmTourExplorer(QWidget* Owner = nullptr);
    ~TfrmTourExplorer() override;

    TTourExplorerFrame* ExplorerFrame() const { return FFrame; }
    void InitIniSection() override { SetIniSection("TourExplorer"); }
    void setVisible(bool Visible) override;

protected:
    void showEvent(QShowEvent* Event) override;

private:
    TTourExplorerFrame* FFrame = nullptr;
};

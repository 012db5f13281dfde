#pragma once
// One person's matches, one row per match with the person's figures in it, and summary rows
// below: a player's matches with his totals and averages, a referee's with his role in each
// match and his averages.

#include <memory>
#include <string>

#include "ui/frames/ObjectFrame.h"

class QCheckBox;
class QComboBox;
class QLabel;
class TItemList;
class TKVTList;
class TOneMatch;
class TPlayer;
class TReferee;
class TStatItem;

// What both views share: the person chooser, the row list, the match columns and what becomes
// of the rows when an object leaves the tournament.
class TPersonByMatchFrame : public TGridFrame {
    Q_OBJECT
public:
    TPersonByMatchFrame(QWidget* Owner, std::unique_ptr<TFrameParent> Host);
    ~TPersonByMatchFrame() override;

    void UpdateComponents() override;
    std::string ReportHeader(const std::string& Separator) const override;
    void SaveDumpToStream(TTextFileStream& Stream) override;
    // The rows point at matches and the person: whatever leaves, they go until the next
    // update, and a person who leaves gives way to the chooser's first entry.
    void ItemRemoved(TKVTObject* Item) override;
    void ItemReplaced(TKVTObject* OldItem, TKVTObject* NewItem) override;

    // The person shown; null when there is none to show.
    TStatItem* Person() const { return FPerson; }
    const TKVTList& Rows() const { return *FRows; }

    QComboBox* cbxPerson = nullptr;

protected:
    // The chooser of the person and its label, for the view to lay out.
    QLabel* NewPersonChooser(const char* LabelKey, const char* ObjectName);
    virtual const TItemList& PersonList() const = 0;
    // The person shown becomes the one of that name in the list; the chooser follows.
    void ChoosePerson(const std::string& Name);
    // The chooser's entry becomes the person shown.
    void TakeChosenPerson();
    // The match of a row: its date, and its caption as the cell that opens it.
    void SetMatchCells(int Row, const TOneMatch& OneMatch, bool WithVenue);
    // Column C's descriptor, which every column has once the report objects are made.
    const TGridColumn& ColumnAt(int Col) const;

    TStatItem* FPerson = nullptr; // not owned
    std::unique_ptr<TKVTList> FRows;

private:
    void ForgetPerson(const TKVTObject* Item);
    void DropRows();
};

// A player's matches.
class TPByMFrame : public TPersonByMatchFrame {
    Q_OBJECT
public:
    TPByMFrame(QWidget* Owner, std::unique_ptr<TFrameParent> Host);

    // The open tournament has a file and a player.
    static bool Available();
    bool ClassAvailable() const override { return Available(); }

    void Calculate() override;
    void CreateReportObjects() override;
    bool IsNotEmpty() override;
    void UpdateContent() override;

    void SetPlayer(const std::string& Name);
    // The selector's part of the record (stage to result mode) becomes the filter's.
    void SetSelector(const TMatchFilter& Record);

protected:
    const TItemList& PersonList() const override;

private:
    TPlayer* Player() const;
};

// A referee's matches.
class TRbyMFrame : public TPersonByMatchFrame {
    Q_OBJECT
public:
    TRbyMFrame(QWidget* Owner, std::unique_ptr<TFrameParent> Host);

    // The open tournament has a file and a referee.
    static bool Available();
    bool ClassAvailable() const override { return Available(); }

    void Calculate() override;
    void CreateReportObjects() override;
    // Without a game there is neither a match row nor an average.
    bool IsNotEmpty() override;
    void UpdateContent() override;
    std::string ReportDetails(const std::string& Separator) const override;

    void OpenReferee(const std::string& Name);

    QCheckBox* chbMainOnly;

protected:
    const TItemList& PersonList() const override;

private:
    TReferee* Referee() const;
};

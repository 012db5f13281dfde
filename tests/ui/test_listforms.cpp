// The reference-data lists driven as a user drives them: the enabling rules of Add, Replace and
// Delete, what each form stores and the reloaded file keeps, the refusal to delete what is in
// use, F9's splitting of a name and its city, and the commit only after a change.

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <functional>
#include <memory>

#include "ListFormsFixture.h"
#include "model/Minutes.h"
#include "ui/base/QtText.h"
#include "ui/dialogs/ItemListForms.h"
#include "ui/forms/DatePicker.h"
#include "ui/frames/ViewRegistry.h"
#include "ui/views/TeamByPlayerFrame.h"

namespace {

// The combo's shown text as a std::string, for comparing with the model's names.
std::string ComboText(const QComboBox* Combo) {
    return FromQString(Combo->currentText());
}

// The list box entries in display order, compared with Names(...) to check the sort order.
std::vector<std::string> ListBoxTexts(const QListWidget* Box) {
    std::vector<std::string> Texts;
    for (int I = 0; I < Box->count(); ++I)
        Texts.push_back(FromQString(Box->item(I)->text()));
    return Texts;
}

// Picks the entry with the text as a user does, by keys.
void ChooseText(QComboBox* Combo, const std::string& Text) {
    // An ASSERT in a void helper returns only from the helper, so the calling test runs on, with
    // the failure recorded.
    const int Index = Combo->findText(ToQString(Text));
    ASSERT_GE(Index, 0) << Text;
    Combo->setFocus();
    // Steps by Down and Up keys from the current entry, so that the form sees the change as it
    // sees a user's.
    while (Combo->currentIndex() < Index)
        QTest::keyClick(Combo, Qt::Key_Down);
    while (Combo->currentIndex() > Index)
        QTest::keyClick(Combo, Qt::Key_Up);
}

} // namespace

// Drives one item-list form at a time through real focus, key and mouse events, on the tournament
// of ListFormsTest.
class ListFormTest : public ListFormsTest {
protected:
    // Replaces and destroys any form opened before, so a reference returned earlier is dangling
    // after the next Open; Prepare runs before show, and processEvents lets showing and activation
    // settle before any typing.
    TItemListForm& Open(TItemListKind Kind, const std::string& Name = std::string()) {
        Form = MakeItemListForm(Kind);
        Form->Prepare(Tournament, Name);
        Form->show();
        Form->activateWindow();
        QApplication::processEvents();
        return *Form;
    }
    // The cast is unchecked: the caller must pass the Kind whose form type is F.
    template <class F> F& OpenAs(TItemListKind Kind, const std::string& Name = std::string()) {
        return static_cast<F&>(Open(Kind, Name));
    }
    // Clicks the centre of the one exactly matching entry, as a user would, so the form's own
    // selection handling fills the fields.
    void Select(const std::string& Name) {
        const QList<QListWidgetItem*> Found =
            Form->lbxItems->findItems(ToQString(Name), Qt::MatchExactly);
        ASSERT_EQ(Found.size(), 1) << Name;
        QTest::mouseClick(Form->lbxItems->viewport(), Qt::LeftButton, Qt::NoModifier,
                          Form->lbxItems->visualItemRect(Found.first()).center());
    }
    // One digit each for Add, Replace and Delete: "011" means Add is disabled while Replace and
    // Delete are enabled.
    std::string Buttons() const {
        std::string S;
        for (const QPushButton* B : {Form->btAdd, Form->btReplace, Form->btDelete})
            S += B->isEnabled() ? "1" : "0";
        return S;
    }

    std::unique_ptr<TItemListForm> Form;
};

// ---- Enabling rules -------------------------------------------------------------------------

TEST_F(ListFormTest, AddReplaceAndDeleteFollowTheNameAndTheSelection) {
    const struct {
        const char* Selected; // empty: nothing selected
        const char* Typed;
        const char* AddReplaceDelete;
    } Cases[] = {
        {"", "", "000"},
        {"", "Eagles", "100"},
        {"", "Ajax", "000"},    // a name that another team has
        {"", " Ajax ", "000"},  // the same: the blanks around a name are no part of it
        {"", "Eag?les", "000"}, // the names of the global items and the list separator
        {"", "*", "000"},
        {"", "a|b", "000"},
        {"Celtic", "Celtic", "011"}, // the selected team's own name
        {"Celtic", "Celtic ", "011"},
        {"Celtic", "Ajax", "001"}, // another team's name
        {"Celtic", "Eagles", "111"},
        {"Celtic", "", "001"},
    };
    // Each case opens a fresh form, so no selection or text carries over. Add needs a usable name
    // that no other item has; Replace needs a selection and a usable name, which may be the item's
    // own; Delete needs only a selection.
    for (const auto& C : Cases) {
        SCOPED_TRACE(std::string(C.Selected) + " / " + C.Typed);
        Open(TItemListKind::Teams);
        if (*C.Selected)
            Select(C.Selected);
        // The name is cleared with select-all and Delete and then typed key by key, so the form
        // reacts to each edit.
        Form->edShortname->setFocus();
        Form->edShortname->selectAll();
        QTest::keyClick(Form->edShortname, Qt::Key_Delete);
        QTest::keyClicks(Form->edShortname, C.Typed);
        EXPECT_EQ(Buttons(), C.AddReplaceDelete);
    }
}

TEST_F(ListFormTest, AStadiumsCapacityMustBeACount) {
    const struct {
        const char* Capacity;
        bool Storable;
    } Cases[] = {{"?", true},    {"60000", true}, {"0", true},   {"", false},
                 {"12a", false}, {"1.5", false},  {"-3", false}, {"*", false}};
    // One form for all cases; the name stays fixed, so Add depends on the capacity alone.
    auto& F = OpenAs<TfrmStadiums>(TItemListKind::Stadiums);
    Type(F.edShortname, "Velodrome");
    // A fresh form shows "?" in the capacity field, and the cases accept "?", "60000" and "0" but
    // nothing empty, signed, fractional or with letters.
    EXPECT_EQ(F.edCapacity->text(), "?") << "an empty form's capacity is unknown";
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Capacity);
        F.edCapacity->setFocus();
        F.edCapacity->selectAll();
        QTest::keyClick(F.edCapacity, Qt::Key_Delete);
        QTest::keyClicks(F.edCapacity, C.Capacity);
        EXPECT_EQ(F.btAdd->isEnabled(), C.Storable);
    }
}

// ---- Add, Replace, commit -------------------------------------------------------------------

TEST_F(ListFormTest, AddStoresEveryFieldAndTheSavedFileKeepsIt) {
    const struct {
        TItemListKind Kind;
        std::function<void(TItemListForm&)> Fill;
        std::function<void(const TTournament&)> Check;
    } Cases[] = {
        {TItemListKind::Players,
         [](TItemListForm& Form) {
             auto& F = static_cast<TfrmPlayers&>(Form);
             Type(F.edShortname, "Bo");
             Type(F.edFirstName, "Bo");
             Type(F.edSurname, "Berg");
             ChooseText(F.cbxPosition, "Goalkeeper");
             F.dtpDateOfBirth->Select(TPackedDate{1990, 5, 17});
         },
         [](const TTournament& T) {
             const TPlayer* P = T.Players().FindPlayer("Bo");
             ASSERT_TRUE(P->IsValid());
             EXPECT_EQ(P->FirstName(), "Bo");
             EXPECT_EQ(P->LastName(), "Berg");
             EXPECT_EQ(P->Position()->ShortName(), "Goalkeeper");
             EXPECT_EQ(P->Date(), (TPackedDate{1990, 5, 17}));
             EXPECT_EQ(P->Text(), "Signed in May\r\nfrom Malmo");
         }},
        {TItemListKind::Teams,
         [](TItemListForm& Form) {
             auto& F = static_cast<TfrmTeams&>(Form);
             Type(F.edShortname, "Roma");
             Type(F.edFullName, "AS Roma");
             ChooseText(F.cbxLocation, "Rome");
         },
         [](const TTournament& T) {
             const TTeam* Team = T.Teams().FindTeam("Roma");
             ASSERT_TRUE(Team->IsValid());
             EXPECT_EQ(Team->FullName(), "AS Roma");
             EXPECT_EQ(Team->Location()->ShortName(), "Rome");
         }},
        {TItemListKind::Cities,
         [](TItemListForm& Form) {
             auto& F = static_cast<TfrmCities&>(Form);
             Type(F.edShortname, "Milan");
             ChooseText(F.cbxCountry, "Italy");
         },
         [](const TTournament& T) {
             const auto* City = static_cast<const TCity*>(T.Cities().FindByName("Milan"));
             ASSERT_TRUE(City->IsValid());
             EXPECT_EQ(City->Parent()->ShortName(), "Italy");
         }},
        {TItemListKind::Stadiums,
         [](TItemListForm& Form) {
             auto& F = static_cast<TfrmStadiums&>(Form);
             Type(F.edShortname, "Philips");
             Type(F.edFullName, "Philips Stadion");
             ChooseText(F.cbxLocation, "Netherlands");
             Type(F.edCapacity, "35000");
         },
         [](const TTournament& T) {
             const auto* S = static_cast<const TStadium*>(T.Stadiums().FindByName("Philips"));
             ASSERT_TRUE(S->IsValid());
             EXPECT_EQ(S->LongName(), "Philips Stadion");
             EXPECT_EQ(S->Parent()->ShortName(), "Netherlands");
             EXPECT_EQ(S->Capacity, 35000);
         }},
        {TItemListKind::Referees,
         [](TItemListForm& Form) {
             auto& F = static_cast<TfrmReferees&>(Form);
             Type(F.edShortname, "Kuipers");
             Type(F.edFirstName, "Bjorn");
             Type(F.edSurname, "Kuipers");
             ChooseText(F.cbxLocation, "Amsterdam");
         },
         [](const TTournament& T) {
             const auto* R = static_cast<const TReferee*>(T.Referees().FindByName("Kuipers"));
             ASSERT_TRUE(R->IsValid());
             EXPECT_EQ(R->FirstName(), "Bjorn");
             EXPECT_EQ(R->LastName(), "Kuipers");
             EXPECT_EQ(R->Location()->ShortName(), "Amsterdam");
             EXPECT_EQ(R->Date(), UnknownDate);
         }},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(static_cast<int>(C.Kind));
        // Taken before each case, since all the cases share one fixture and refreshes add up
        // across them.
        const int Refreshes = Ui.Refreshes;
        TItemListForm& F = Open(C.Kind);
        C.Fill(F);
        if (C.Kind == TItemListKind::Players) {
            // The players' info is typed by keys; the Return becomes the "\r\n" that the check
            // expects in the stored text.
            F.meInfo->setFocus();
            QTest::keyClicks(F.meInfo, "Signed in May");
            QTest::keyClick(F.meInfo, Qt::Key_Return);
            QTest::keyClicks(F.meInfo, "from Malmo");
        }
        ASSERT_TRUE(F.btAdd->isEnabled());
        QTest::mouseClick(F.btAdd, Qt::LeftButton);

        // The new item is selected in the list, the fields are empty for the next one.
        ASSERT_NE(F.SelectedItem(), nullptr);
        EXPECT_EQ(F.SelectedItem()->ShortName(), FromQString(F.lbxItems->currentItem()->text()));
        EXPECT_TRUE(F.edShortname->text().isEmpty());
        EXPECT_TRUE(F.meInfo->toPlainText().isEmpty());
        EXPECT_EQ(QApplication::focusWidget(), F.edShortname);
        EXPECT_EQ(F.lbxItems->count(), F.Items()->Count());
        EXPECT_EQ(Ui.Refreshes, Refreshes) << "nothing is committed before the dialog closes";
        // Checks the live tournament right after Add, and the file reloaded after OK, with the
        // same lambda.
        C.Check(Tournament);

        // OK closes the form and commits once, which shows as a single extra refresh.
        QTest::mouseClick(F.btOK, Qt::LeftButton);
        EXPECT_FALSE(F.isVisible());
        EXPECT_EQ(Ui.Refreshes, Refreshes + 1);
        C.Check(*Reloaded());
    }
    EXPECT_TRUE(Ui.Errors.empty());
}

TEST_F(ListFormTest, ReplaceRenamesTheItemAndKeepsTheListInNameOrder) {
    auto& F = OpenAs<TfrmPlayers>(TItemListKind::Players);
    // Kept so the test can check that the renamed item is the same object, with the same id.
    TItem* Dan = Tournament.Players().FindByName("Dan");
    Select("Dan");
    EXPECT_EQ(F.edShortname->text(), "Dan");
    Type(F.edShortname, "Aaron");
    Type(F.edSurname, "Ames");
    ASSERT_TRUE(F.btReplace->isEnabled());
    QTest::mouseClick(F.btReplace, Qt::LeftButton);

    // "Aaron" now sorts first, both in the tournament's list and in the list box.
    EXPECT_EQ(Names(Tournament.Players()), (std::vector<std::string>{"Aaron", "Anders", "Carl"}));
    EXPECT_EQ(ListBoxTexts(F.lbxItems), Names(Tournament.Players()));
    EXPECT_EQ(F.SelectedItem(), Dan) << "the same player, renamed, stays selected";
    EXPECT_EQ(Buttons(), "011");
    F.accept();

    const std::unique_ptr<TTournament> T = Reloaded();
    EXPECT_EQ(Names(T->Players()), (std::vector<std::string>{"Aaron", "Anders", "Carl"}));
    EXPECT_EQ(static_cast<const TPlayer*>(T->Players().FindByName("Aaron"))->LastName(), "Ames");
    EXPECT_EQ(T->Players().FindByName("Aaron")->Id(), Dan->Id()) << "ids are never renumbered";
    EXPECT_EQ(T->Players().Item(0)->ListIndex(), 0);
    EXPECT_EQ(T->Players().Item(2)->ListIndex(), 2);
}

// Key events of any characters, also those QTest cannot name.
void SendText(QWidget* W, const QString& Text) {
    // Key code 0 carrying text makes the widget insert that text; each QChar goes out as its own
    // press and release.
    W->setFocus();
    for (const QChar Ch : Text) {
        QKeyEvent Press(QEvent::KeyPress, 0, Qt::NoModifier, QString(Ch));
        QApplication::sendEvent(W, &Press);
        QKeyEvent Release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(Ch));
        QApplication::sendEvent(W, &Release);
    }
}

TEST_F(ListFormTest, TextOutsideTheCodePageIsRefusedWithItsMessageAndChangesNothing) {
    auto& F = OpenAs<TfrmPlayers>(TItemListKind::Players, "Dan");
    TPlayer* Dan = Tournament.Players().FindPlayer("Dan");
    // The surname cannot be stored: Replace leaves even the name as it was.
    Type(F.edShortname, "Daniel");
    F.edSurname->clear();
    SendText(F.edSurname, QString::fromUtf8("Mand\u017euki\u0107"));
    // Replace is refused as a whole: neither the name nor the surname of the selected player
    // changes.
    QTest::mouseClick(F.btReplace, Qt::LeftButton);
    ASSERT_EQ(Ui.Errors.size(), 1u);
    // The message names the field and quotes the text as typed; the field has the focus.
    EXPECT_EQ(Ui.Errors[0], "The text \"Mand\u017euki\u0107\" in the field \"Surname\" holds a "
                            "character that the program's code page cannot store.");
    EXPECT_EQ(QApplication::focusWidget(), F.edSurname);
    EXPECT_EQ(Dan->ShortName(), "Dan");
    EXPECT_EQ(Dan->LastName(), "");

    // A name that cannot be stored leaves Add open, to say why when it is pressed.
    F.edShortname->clear();
    SendText(F.edShortname, QString::fromUtf8("\u0110or\u0111e"));
    F.edSurname->clear();
    // Add is enabled with an unstorable name, so that pressing it gives the message and puts the
    // focus on the field.
    ASSERT_TRUE(F.btAdd->isEnabled());
    QTest::mouseClick(F.btAdd, Qt::LeftButton);
    ASSERT_EQ(Ui.Errors.size(), 2u);
    EXPECT_NE(Ui.Errors[1].find("\"\u0110or\u0111e\" in the field \"Short name\""),
              std::string::npos)
        << Ui.Errors[1];
    EXPECT_EQ(QApplication::focusWidget(), F.edShortname);
    EXPECT_EQ(Names(Tournament.Players()), (std::vector<std::string>{"Anders", "Carl", "Dan"}));
    F.accept();
    // Nothing was stored, so closing with accept commits nothing.
    EXPECT_EQ(Ui.Refreshes, 0);
}

// A name is stored without the blanks around it, on Add and on Replace, in every name field.
TEST_F(ListFormTest, AddAndReplaceStoreNamesWithoutTheBlanksAroundThem) {
    auto& F = OpenAs<TfrmTeams>(TItemListKind::Teams);
    Type(F.edShortname, "  Eagles ");
    // Only the outer blanks go; the double blank inside stays, giving "Eagles  Town".
    Type(F.edFullName, " Eagles  Town ");
    QTest::mouseClick(F.btAdd, Qt::LeftButton);
    const TTeam* Eagles = Tournament.Teams().FindTeam("Eagles");
    ASSERT_TRUE(Eagles->IsValid()) << ::testing::PrintToString(Names(Tournament.Teams()));
    EXPECT_EQ(Eagles->FullName(), "Eagles  Town");

    Select("Dynamo");
    Type(F.edShortname, " Dynamo Kyiv");
    QTest::mouseClick(F.btReplace, Qt::LeftButton);
    // The renamed team takes its place in name order.
    EXPECT_EQ(Names(Tournament.Teams()),
              (std::vector<std::string>{"Ajax", "Celtic", "Dynamo Kyiv", "Eagles"}));
    EXPECT_TRUE(Ui.Errors.empty());
    F.accept();
    EXPECT_EQ(Names(Reloaded()->Teams()), Names(Tournament.Teams()));
}

TEST_F(ListFormTest, ClosingWithoutAChangeCommitsNothing) {
    // Typing and choosing without Add, Replace or Delete is no change; Escape closes too.
    auto& F = OpenAs<TfrmTeams>(TItemListKind::Teams, "Ajax");
    Type(F.edFullName, "Ajax Amsterdam");
    // Escape in a text field closes the form, and the typed full name is not stored.
    QTest::keyClick(F.edFullName, Qt::Key_Escape);
    EXPECT_FALSE(F.isVisible());
    EXPECT_EQ(Ui.Refreshes, 0);
    EXPECT_EQ(Tournament.Teams().FindTeam("Ajax")->FullName(), "");

    // A refused delete is no change either.
    Open(TItemListKind::Cities, "Rome");
    QTest::mouseClick(Form->btDelete, Qt::LeftButton);
    Form->accept();
    EXPECT_EQ(Ui.Refreshes, 0);
}

TEST_F(ListFormTest, OpensOnTheNamedItem) {
    auto& F = OpenAs<TfrmStadiums>(TItemListKind::Stadiums, "Arena");
    EXPECT_EQ(F.SelectedItem(), Tournament.Stadiums().FindByName("Arena"));
    EXPECT_EQ(F.edShortname->text(), "Arena");
    EXPECT_EQ(ComboText(F.cbxLocation), "Amsterdam");
    EXPECT_EQ(F.edCapacity->text(), "50000");
    // An item that exists opens selected, with Replace and Delete enabled and the focus on the
    // short name.
    EXPECT_EQ(Buttons(), "011");
    EXPECT_EQ(QApplication::focusWidget(), F.edShortname);

    // A name that no item has shows an empty form.
    Open(TItemListKind::Stadiums, "Wembley");
    EXPECT_EQ(Form->SelectedItem(), nullptr);
    EXPECT_TRUE(Form->edShortname->text().isEmpty());
    EXPECT_EQ(Buttons(), "000");
}

// ---- Delete ---------------------------------------------------------------------------------

TEST_F(ListFormTest, AnItemInUseIsNeverDeleted) {
    const struct {
        TItemListKind Kind;
        const char* Name;
    } Cases[] = {
        {TItemListKind::Players, "Anders"},   // in a line-up
        {TItemListKind::Teams, "Celtic"},     // a match's guest
        {TItemListKind::Cities, "Amsterdam"}, // a team's city
        {TItemListKind::Cities, "Rome"},      // a stadium's city
        {TItemListKind::Stadiums, "Arena"},   // a venue
        {TItemListKind::Referees, "Rossi"},   // a referee
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        // Cleared per case so that each case sees only its own message.
        Ui.Errors.clear();
        Open(C.Kind, C.Name);
        const int Count = Form->Items()->Count();
        // Delete is enabled for an item in use; the refusal comes only when it is pressed.
        ASSERT_TRUE(Form->btDelete->isEnabled());
        QTest::mouseClick(Form->btDelete, Qt::LeftButton);
        EXPECT_EQ(Ui.Errors, std::vector<std::string>{"Cannot delete. " + std::string(C.Name) +
                                                      " is in use."});
        EXPECT_EQ(Form->Items()->Count(), Count);
        EXPECT_TRUE(Form->Items()->FindByName(C.Name)->IsValid());
    }
    // A refused delete never asks for confirmation and never closes a view.
    EXPECT_TRUE(Ui.Confirms.empty());
    EXPECT_TRUE(Ui.Closed.empty());
}

TEST_F(ListFormTest, DeleteAsksFirstAndTellsTheViewsWhileTheItemStillExists) {
    Open(TItemListKind::Referees, "Smith");
    TItem* Smith = Tournament.Referees().FindByName("Smith");

    // The first answer is no: nothing is deleted and no view is told.
    Ui.ConfirmAnswer = false;
    QTest::mouseClick(Form->btDelete, Qt::LeftButton);
    EXPECT_EQ(Ui.Confirms, std::vector<std::string>{"Do you really want to delete Smith?"});
    EXPECT_EQ(Names(Tournament.Referees()), (std::vector<std::string>{"Rossi", "Smith"}));
    EXPECT_TRUE(Ui.Closed.empty());

    Ui.ConfirmAnswer = true;
    bool ListedWhenTold = false;
    // Runs when the views are told about the object, and records whether Smith is still in the
    // list at that moment.
    Ui.OnClose = [&](TKVTObject* Obj) {
        ListedWhenTold = Tournament.Referees().IndexOf(Obj) >= 0;
    };
    QTest::mouseClick(Form->btDelete, Qt::LeftButton);
    EXPECT_EQ(Ui.Closed, std::vector<TKVTObject*>{Smith});
    EXPECT_TRUE(ListedWhenTold);
    EXPECT_EQ(Names(Tournament.Referees()), std::vector<std::string>{"Rossi"});
    EXPECT_EQ(ListBoxTexts(Form->lbxItems), std::vector<std::string>{"Rossi"});
    // Only the last digit, Delete, is checked, as nothing remains selected.
    EXPECT_EQ(Buttons().substr(2), "0") << "nothing is selected any more";

    Form->accept();
    EXPECT_EQ(Ui.Refreshes, 1);
    EXPECT_EQ(Names(Reloaded()->Referees()), std::vector<std::string>{"Rossi"});
}

// The team view offers every team in its chooser; the team that goes leaves it before it is
// freed, and the view refreshed by the commit reads nothing freed (the sanitizer pass checks).
TEST_F(ListFormTest, ADeletedTeamLeavesTheOpenViewsBeforeItIsFreed) {
    std::unique_ptr<TStdForm> View(OpenSelectorFrameForm<TTbyPFrame>());
    auto* Frame = static_cast<TTbyPFrame*>(View->GetFrame());
    Frame->SetTeam("Ajax");
    View->ShowCascaded();
    auto Offered = [&] {
        std::vector<std::string> Teams;
        for (int I = 0; I < Frame->cbxTeam->count(); ++I)
            Teams.push_back(FromQString(Frame->cbxTeam->itemText(I)));
        return Teams;
    };
    ASSERT_NE(std::find(Offered().begin(), Offered().end(), "Dynamo"), Offered().end());

    Open(TItemListKind::Teams, "Dynamo");
    // Dynamo must leave the open view's chooser at once, before the commit; the repaints before
    // and after accept make the view read its data after the team is gone.
    QTest::mouseClick(Form->btDelete, Qt::LeftButton);
    const std::vector<std::string> Left = Offered();
    EXPECT_EQ(std::find(Left.begin(), Left.end(), "Dynamo"), Left.end());
    View->repaint();
    Form->accept();
    EXPECT_EQ(Ui.Refreshes, 1);
    View->repaint();
    EXPECT_EQ(Names(Tournament.Teams()), (std::vector<std::string>{"Ajax", "Celtic"}));
}

// ---- F9 -------------------------------------------------------------------------------------

TEST(ListFormSplitting, ANameTypedWithItsCity) {
    // Team names split at the first "(", dropping quotes, blanks around words and the closing ")":
    // "Inter (Milan (Italy))" gives "Inter" and "Milan (Italy)", while text after the ")" leaves
    // no city. Stadium and referee names split at the first "/", and a referee's leading word that
    // ends in a dot is dropped: "Dr.A.Smith/Leeds" gives "A.Smith" and "Leeds".
    const struct {
        TSplitName (*Split)(const std::string&);
        const char* Typed;
        const char* Name;
        const char* City;
    } Cases[] = {
        {SplitTeamName, "Ajax  (Amsterdam)", "Ajax", "Amsterdam"},
        {SplitTeamName, "  Red   Star ( Belgrade  ) ", "Red Star", "Belgrade"},
        {SplitTeamName, "\"Dynamo\" (Kyiv)", "Dynamo", "Kyiv"},
        {SplitTeamName, "\"\" (Kyiv)", "", "Kyiv"},
        {SplitTeamName, "\" (Kyiv)", "\"", "Kyiv"},
        {SplitTeamName, "Inter (Milan) B", "Inter (Milan) B", ""},
        {SplitTeamName, "Inter (Milan (Italy))", "Inter", "Milan (Italy)"},
        {SplitTeamName, "  Plain  name ", "Plain name", ""},
        {SplitStadiumName, "Arena / Amsterdam", "Arena", "Amsterdam"},
        {SplitStadiumName, "San Siro/Milan/Italy", "San Siro", "Milan/Italy"},
        {SplitStadiumName, " Wembley ", "Wembley", ""},
        {SplitRefereeName, "Mr. Howard Webb / Rotherham", "Howard Webb", "Rotherham"},
        {SplitRefereeName, "Dr.A.Smith/Leeds", "A.Smith", "Leeds"},
        {SplitRefereeName, "Collina/Viareggio", "Collina", "Viareggio"},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Typed);
        const TSplitName S = C.Split(C.Typed);
        EXPECT_EQ(S.Name, C.Name);
        EXPECT_EQ(S.City, C.City);
    }
}

TEST_F(ListFormTest, F9SplitsTheTypedNameIntoTheFieldsAndPicksTheCity) {
    {
        auto& F = OpenAs<TfrmTeams>(TItemListKind::Teams);
        Type(F.edShortname, "\"Eagles\" (Rome)");
        // F9 in the team's short-name field also fills the empty full name and chooses the city in
        // the combo.
        QTest::keyClick(F.edShortname, Qt::Key_F9);
        EXPECT_EQ(F.edShortname->text(), "Eagles");
        EXPECT_EQ(F.edFullName->text(), "Eagles");
        EXPECT_EQ(ComboText(F.cbxLocation), "Rome");
        EXPECT_EQ(Buttons(), "100");
        // A city the tournament lacks is no city; in the list box F9 splits the name too.
        Type(F.edShortname, "Lions (Lisbon)");
        QTest::keyClick(F.edShortname, Qt::Key_F9);
        EXPECT_EQ(F.edShortname->text(), "Lions");
        // A city the tournament does not have leaves the combo at index 0.
        EXPECT_EQ(F.cbxLocation->currentIndex(), 0);
        Type(F.edShortname, "Wolves (Rome)");
        F.lbxItems->setFocus();
        QTest::keyClick(F.lbxItems, Qt::Key_F9);
        EXPECT_EQ(F.edShortname->text(), "Wolves") << "entering the list changes no field";
        EXPECT_EQ(ComboText(F.cbxLocation), "Rome");
    }
    {
        auto& F = OpenAs<TfrmStadiums>(TItemListKind::Stadiums);
        Type(F.edFullName, "Kept");
        Type(F.edShortname, "Bernabeu/Amsterdam");
        QTest::keyClick(F.edShortname, Qt::Key_F9);
        EXPECT_EQ(F.edShortname->text(), "Bernabeu");
        // The stadium's full name, typed before, keeps its text.
        EXPECT_EQ(F.edFullName->text(), "Kept");
        EXPECT_EQ(ComboText(F.cbxLocation), "Amsterdam");
    }
    {
        auto& F = OpenAs<TfrmReferees>(TItemListKind::Referees);
        Type(F.edShortname, "Sig. Collina / Rome");
        QTest::keyClick(F.edShortname, Qt::Key_F9);
        EXPECT_EQ(F.edShortname->text(), "Collina");
        EXPECT_EQ(ComboText(F.cbxLocation), "Rome");
        EXPECT_EQ(Buttons(), "100");
    }
}

// ---- Keyboard -------------------------------------------------------------------------------

TEST_F(ListFormTest, TabWalksTheFieldsInReadingOrderAndEscapeClosesFromAnyField) {
    const std::vector<std::string> Head = {"lbxItems", "edShortname"};
    const std::vector<std::string> Tail = {"meInfo", "btAdd", "btReplace", "btDelete", "btOK"};
    const struct {
        TItemListKind Kind;
        std::vector<std::string> Own;
    } Cases[] = {
        {TItemListKind::Players, {"edFirstName", "edSurname", "cbxPosition", "edDateTime"}},
        {TItemListKind::Teams, {"edFullName", "cbxLocation"}},
        {TItemListKind::Cities, {"cbxCountry"}},
        {TItemListKind::Stadiums, {"edFullName", "cbxLocation", "edCapacity"}},
        {TItemListKind::Referees, {"edFirstName", "edSurname", "cbxLocation", "edDateTime"}},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(static_cast<int>(C.Kind));
        // Every button enabled, so that Tab stops at each.
        Open(C.Kind, "Celtic");
        Select(FromQString(Form->lbxItems->item(0)->text()));
        Type(Form->edShortname, "Zz");
        ASSERT_EQ(Buttons(), "111");
        std::vector<std::string> Expected = Head;
        Expected.insert(Expected.end(), C.Own.begin(), C.Own.end());
        Expected.insert(Expected.end(), Tail.begin(), Tail.end());
        Form->lbxItems->setFocus();
        std::vector<std::string> Walked;
        // The focus is recorded before each Tab; after as many Tabs as there are fields it must be
        // back on the list box, so the order is a closed cycle.
        for (std::size_t I = 0; I < Expected.size(); ++I) {
            Walked.push_back(QApplication::focusWidget()->objectName().toStdString());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        EXPECT_EQ(Walked, Expected);
        EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), "lbxItems");

        for (const std::string& Name : Expected) {
            // A fresh form for each field, since Escape closes the form.
            Open(C.Kind);
            auto* Field = Form->findChild<QWidget*>(QString::fromStdString(Name));
            ASSERT_NE(Field, nullptr) << Name;
            Field->setFocus();
            QTest::keyClick(Field, Qt::Key_Escape);
            EXPECT_FALSE(Form->isVisible()) << Name;
        }
    }
}

// ---- Entry points ---------------------------------------------------------------------------

TEST_F(ListFormTest, APlayerOrTeamOpensItsListPositionedOnIt) {
    RegisterItemListForms();
    ASSERT_TRUE(ViewAvailable(vkPlayersForm));
    std::string Shown;
    // The callback gets the modal form opened by the next call and reads its fields while that
    // form is open.
    OnNextModal([&](QWidget* W) {
        auto* F = qobject_cast<TfrmPlayers*>(W);
        ASSERT_NE(F, nullptr);
        Shown = FromQString(F->edShortname->text());
    });
    Tournament.Players().FindPlayer("Carl")->ShowInPlayersForm();
    EXPECT_EQ(Shown, "Carl");

    OnNextModal([&](QWidget* W) {
        auto* F = qobject_cast<TfrmTeams*>(W);
        ASSERT_NE(F, nullptr);
        Shown = FromQString(F->edShortname->text()) + " " + ComboText(F->cbxLocation);
    });
    Tournament.Teams().FindTeam("Ajax")->ShowInTeamsForm();
    EXPECT_EQ(Shown, "Ajax Amsterdam");

    // With an empty file name the teams form is no longer available.
    Tournament.SetFileName(std::string());
    EXPECT_FALSE(ViewAvailable(vkTeamsForm)) << "no list without an open tournament";
}

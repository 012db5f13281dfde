// The list of links or sources and their entry editors driven as the user does: OK follows the
// rule of each kind, a source takes its address, name and comment from a link, and the list
// edits, adds and deletes entries.

#include <QListWidget>
#include <QTimer>

#include "AppDialogsFixture.h"
#include "ui/dialogs/MediaSourceDialogs.h"

namespace {

// Two links feed the source editor's address list. The first link has a comment and the second has
// none.
class SourcesTest : public AppDialogsTest {
protected:
    SourcesTest() {
        Links.Add({"https://www.uefa.com/", "UEFA", "European football"});
        Links.Add({"https://www.fifa.com/", "FIFA", ""});
    }
    // Sets the address and the name in one call, since every case sets both.
    static void Fill(TfrmEditMediaSource& Editor, const QString& Url, const QString& Name) {
        Type(Editor.cbxURL, Url);
        Type(Editor.edName, Name);
    }
    // Answers the entry editor that opens next with the fields given, then OK.
    static void AnswerEditor(const QString& Url, const QString& Name, const QString& Comment) {
        // Captures by value because the lambda runs after this function has returned, inside the
        // modal loop of the editor that the next click opens.
        QTimer::singleShot(0, [Url, Name, Comment] {
            auto* Editor = qobject_cast<TfrmEditMediaSource*>(QApplication::activeModalWidget());
            ASSERT_NE(Editor, nullptr);
            Fill(*Editor, Url, Name);
            Type(Editor->edComment, Comment);
            QTest::mouseClick(Editor->btOK, Qt::LeftButton);
        });
    }

    TLinkList Links;
};

} // namespace

// Each row gives the typed address and name, then whether OK should be enabled in the link editor
// and in the source editor. An address of only spaces counts as no address for a link.
TEST_F(SourcesTest, ALinkNeedsAnAddressAndANameASourceOnlyAName) {
    struct TCase {
        QString Url;
        QString Name;
        bool LinkOK;
        bool SourceOK;
    };
    const std::vector<TCase> Cases = {
        {"", "", false, false},
        {"https://a.org", "", false, false},
        {"", "Paper", false, true},
        {"   ", "Paper", false, true},
        {"https://a.org", "A", true, true},
    };
    // Both editors stay shown while the cases run. Prepare(true, ...) gives the "New" title and
    // Prepare(false, ...) gives the "Edit" title.
    TfrmEditLink Link;
    Link.Prepare(true, TMediaSourceList::EmptySource());
    Show(&Link);
    EXPECT_EQ(Link.windowTitle(), "New link");
    TfrmEditSource Source(Links);
    Source.Prepare(false, TMediaSourceList::EmptySource());
    Show(&Source);
    EXPECT_EQ(Source.windowTitle(), "Edit source");
    for (const TCase& C : Cases) {
        SCOPED_TRACE(("'" + C.Url + "' '" + C.Name + "'").toStdString());
        Fill(Link, C.Url, C.Name);
        Fill(Source, C.Url, C.Name);
        EXPECT_EQ(Link.btOK->isEnabled(), C.LinkOK);
        EXPECT_EQ(Source.btOK->isEnabled(), C.SourceOK);
    }
    Fill(Source, "  https://b.org ", "B");
    TMediaSource Read;
    Source.GetSource(Read);
    EXPECT_EQ(Read.URL, "https://b.org");
    EXPECT_EQ(Read.Name, "B");
}

TEST_F(SourcesTest, ChoosingALinkAddressFillsTheSourcesNameAndComment) {
    TfrmEditSource Source(Links);
    Source.Prepare(true, TMediaSourceList::EmptySource());
    Show(&Source);
    ASSERT_EQ(Source.cbxURL->count(), 2);
    EXPECT_EQ(Source.cbxURL->itemText(1), "https://www.fifa.com/");
    // Down on the focused combo moves to the first link's address. Choosing it copies that link's
    // name and comment into the other fields, which enables OK.
    Source.cbxURL->setFocus();
    QTest::keyClick(Source.cbxURL, Qt::Key_Down);
    EXPECT_EQ(Source.cbxURL->currentText(), "https://www.uefa.com/");
    EXPECT_EQ(Source.edName->text(), "UEFA");
    EXPECT_EQ(Source.edComment->text(), "European football");
    EXPECT_TRUE(Source.btOK->isEnabled());
}

TEST_F(SourcesTest, TheListEditsAddsAndDeletesEntries) {
    TMediaSourceList Sources;
    Sources.Add({"https://kicker.de/", "Kicker", ""});
    TfrmMediaSourceList Form;
    Form.Prepare("capSources", Sources, [this](QWidget* Parent) {
        return std::make_unique<TfrmEditSource>(Links, Parent);
    });
    Show(&Form);
    EXPECT_EQ(Form.windowTitle(), "Sources");
    EXPECT_EQ(ItemTexts(Form.lbxSources), std::vector<std::string>{"Kicker - https://kicker.de/"});

    // With no row selected, Edit and Delete do nothing: no editor opens and no delete question is
    // asked.
    Form.lbxSources->setCurrentRow(-1);
    Click(Form.btEdit);
    Click(Form.btDelete);
    EXPECT_TRUE(Services.Questions.empty()) << "nothing is selected";

    // The answer is queued before the click that opens the modal editor. An empty address is
    // accepted because a source needs only a name.
    AnswerEditor("", "Almanac", "printed");
    Click(Form.btAdd);
    Form.lbxSources->setCurrentRow(0);
    // Editing row 0 writes the trimmed address and the new comment into Sources itself, in place.
    AnswerEditor(" https://www.kicker.de/ ", "Kicker", "weekly");
    Click(Form.btEdit);
    ASSERT_EQ(Sources.Count(), 2);
    EXPECT_EQ(Sources.Items(0).URL, "https://www.kicker.de/");
    EXPECT_EQ(Sources.Items(0).Comment, "weekly");
    EXPECT_EQ(Sources.Items(1).Name, "Almanac");
    // Each row reads "Name - URL", so an empty address leaves a trailing "Almanac - ".
    EXPECT_EQ(ItemTexts(Form.lbxSources),
              (std::vector<std::string>{"Kicker - https://www.kicker.de/", "Almanac - "}));

    Form.lbxSources->setCurrentRow(0);
    // The first delete is answered No and the second Yes. Both ask the same question, and only the
    // second removes Kicker.
    Services.Answer = false;
    Click(Form.btDelete);
    Services.Answer = true;
    Form.lbxSources->setCurrentRow(0);
    Click(Form.btDelete);
    EXPECT_EQ(Services.Questions,
              std::vector<std::string>(
                  2, "Do you really want to delete Kicker - https://www.kicker.de/?"));
    ASSERT_EQ(Sources.Count(), 1);
    EXPECT_EQ(Sources.Items(0).Name, "Almanac");
}

// EditLinkList returns false when its list dialog is closed without OK. It returns true after an
// added entry is confirmed with OK.
TEST_F(SourcesTest, TheListSaysWhetherItChanged) {
    TLinkList Edited;
    Edited.Add({"https://a.org/", "A", ""});
    // Closing the modal list acts as leaving it without OK.
    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
    EXPECT_FALSE(EditLinkList(Edited));

    QTimer::singleShot(0, [] {
        auto* Form = qobject_cast<TfrmMediaSourceList*>(QApplication::activeModalWidget());
        ASSERT_NE(Form, nullptr);
        // The list's timer queues another one for the entry editor that btAdd opens, so both modal
        // loops get answered.
        AnswerEditor("https://b.org/", "B", "");
        QTest::mouseClick(Form->btAdd, Qt::LeftButton);
        QTest::mouseClick(Form->btOK, Qt::LeftButton);
    });
    EXPECT_TRUE(EditLinkList(Edited));
    EXPECT_EQ(Edited.Count(), 2);
}

TEST_F(SourcesTest, TabWalksTheEntryEditorInReadingOrder) {
    TfrmEditLink Link;
    Link.Prepare(false, {"https://a.org/", "A", ""});
    Show(&Link);
    ExpectTabRound({"cbxURL", "edName", "edComment", "btOK", "btCancel"});
    // Escape from a field closes the entry editor without OK.
    QTest::keyClick(Link.edName, Qt::Key_Escape);
    EXPECT_FALSE(Link.isVisible());
}

// The match sheet over the cup's final: the event list with its styles, the player and team
// pages, the exports of each page, the caption split, and a match that leaves or is replaced.
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <iostream>

#include "MatchViewsFixture.h"
#include "ui/views/MatchSheetFrame.h"

namespace {

class MatchSheet : public MatchViewsTest {
protected:
    TMatchFrame* OpenSheet(TMatch& M) {
        Form.reset(OpenMatchForm(&M));
        Form->ShowInPlace();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
        return static_cast<TMatchFrame*>(Form->GetFrame());
    }
    std::string SheetReport(TMatchFrame& Frame, const std::string& Extension) {
        const std::string Name = Folder.filePath("report").toStdString() + Extension;
        Frame.SaveStatReport(Name);
        QFile F(QString::fromStdString(Name));
        if (!F.open(QIODevice::ReadOnly))
            return "<missing>";
        return F.readAll().toStdString();
    }
};

} // namespace

TEST_F(MatchSheet, Debug) {
    TMatch& Final = AddFinal();
    auto* Frame = OpenSheet(Final);
    std::cout << SheetReport(*Frame, ".txt") << SheetReport(*Frame, ".htm");
    Frame->pcMatch->setCurrentWidget(Frame->tsHostTeam);
    std::cout << SheetReport(*Frame, ".txt") << SheetReport(*Frame, ".htm");
    Frame->pcMatch->setCurrentWidget(Frame->tsTeamStats);
    std::cout << SheetReport(*Frame, ".txt");
    Frame->pcMatch->setCurrentWidget(Frame->tsComment);
    std::cout << SheetReport(*Frame, ".txt");
    std::cout << Form->windowTitle().toStdString() << "\n" << Frame->lbMatchHeader->text().toStdString() << "\n" << Frame->lbMatchName1->text().toStdString() << "|" << Frame->lbMatchName2->text().toStdString() << "\n";
}

// The match filter view and the match list over the cup.
#include <QComboBox>
#include <QToolButton>
#include <iostream>

#include "MatchViewsFixture.h"
#include "ui/views/MatchListFrames.h"

namespace {

class MatchList : public MatchViewsTest {
protected:
    template <class F> std::string Rep(F& Frame, const std::string& Extension) {
        const std::string Name = Folder.filePath("report").toStdString() + Extension;
        Frame.SaveStatReport(Name);
        QFile File(QString::fromStdString(Name));
        if (!File.open(QIODevice::ReadOnly))
            return "<missing>";
        return File.readAll().toStdString();
    }
};

} // namespace

TEST_F(MatchList, Debug) {
    AddFinal();
    ASSERT_TRUE(OpenRegisteredView(vkAllMatches, nullptr, {}));
    Form.reset(ShownForm());
    auto* Frame = static_cast<TMatchListFrame*>(Form->GetFrame());
    std::cout << Rep(*Frame, ".txt") << Rep(*Frame, ".htm");
    std::cout << Form->windowTitle().toStdString() << " | " << Form->StatusText().toStdString() << "\n";
    ASSERT_TRUE(OpenRegisteredView(vkMatchList, Team("Ajax"), {}));
    std::unique_ptr<TStdForm> F2(ShownForm());
    auto* Filter = static_cast<TMatchFilterFrame*>(F2->GetFrame());
    std::cout << Rep(*Filter, ".txt") << Rep(*Filter, ".htm");
    std::cout << F2->windowTitle().toStdString() << " | " << F2->StatusText().toStdString() << "\n";
}

// Tournament by player over the hand-built cup: the ranking, its reports, the statistic chooser
// with the mode and decimals each statistic remembers, and the filter controls.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <iostream>

#include "ViewTablesFixture.h"
#include "ui/views/TourByPlayerFrame.h"
#include "ui/views/ViewControls.h"

namespace {

class TourByPlayer : public ViewTablesTest {};

} // namespace

TEST_F(TourByPlayer, Dump) {
    auto* Frame = Open<TTourByPFrame>();
    std::cout << Report(*Frame, ".txt") << "\n----\n" << Report(*Frame, ".htm") << std::endl;
    std::cout << Frame->Caption() << "|" << Form->StatusText().toStdString() << std::endl;
}

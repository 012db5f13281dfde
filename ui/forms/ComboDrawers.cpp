/*
 * Draws the items of location, stage and statistic combo boxes with an icon before the text, in
 * the open list and in the closed box. The constructor installs one TComboItemDrawer as both the
 * combo's item delegate and its event filter; paint and eventFilter both go through DrawItem,
 * which asks Layout for a row's icon list, image, icon position and weight. Layout reads the row's
 * object from its Qt::UserRole data and indents only in the open list.
 */
#include "ui/forms/ComboDrawers.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QPaintEvent>
#include <QStyleOptionComboBox>
#include <QStylePainter>

#include "model/Locations.h"
#include "model/Settings.h"
#include "model/Stages.h"
#include "model/StatInfo.h"
#include "ui/base/QtText.h"
#include "ui/forms/Resources.h"

namespace {

constexpr int IndentStep = 10;

void* ItemObject(const QComboBox* Combo, int Row) {
    return Combo->itemData(Row, Qt::UserRole).value<void*>();
}

bool TreeLocations() {
    const TSettings* Settings = GlobalSettings();
    // Without global settings, locations are not indented as a tree.
    return Settings && Settings->TreeLocationList();
}

} // namespace

TComboItemDrawer::TComboItemDrawer(QComboBox* Combo, TComboDrawKind Kind)
    : QStyledItemDelegate(Combo), FCombo(Combo), FKind(Kind) {
    Combo->setItemDelegate(this);
    Combo->installEventFilter(this);
}

TComboItemLayout TComboItemDrawer::Layout(const QRect& Rect, int Row, bool InList,
                                          bool Selected) const {
    const TdmResources& R = dmResources();
    // Rows without an object keep these defaults: the general icons, image -1, the rect's left,
    // regular weight.
    TComboItemLayout L{&R.ilIcons, -1, Rect.left(), false};
    void* Object = ItemObject(FCombo, Row);
    // The leading entry of the alternative lists ("all") stands without an icon at the left.
    if (Row == 0 && (FKind == TComboDrawKind::LocationAlt || FKind == TComboDrawKind::StageAlt)) {
        // The icon column moves left by a stage icon's width and the 2-pixel gap, and the text,
        // which follows the icon, moves with it.
        L.X = Rect.left() - R.ilStages.Width() - 2;
        return L;
    }
    if (!Object)
        return L;
    if (FKind == TComboDrawKind::Stat) {
        L.Image = static_cast<const TStatInfo*>(Object)->GetImageIndex();
        return L;
    }
    const auto* O = static_cast<const TKVTObject*>(Object);
    if (FKind == TComboDrawKind::LocationAlt) {
        const auto* Loc = dynamic_cast<const TLocation*>(O);
        if (!Loc)
            return L;
        L.Image = Loc->GetImageIndex();
        // Indenting needs the open list and tree display; the depth counts from the level in the
        // combo's "Tag" property.
        L.Bold = Loc->Level() == llCountry;
        if (InList && TreeLocations())
            L.X += IndentStep * TLocation::GetIndentLevel(Loc, FCombo->property("Tag").toInt());
        return L;
    }
    const auto* S = dynamic_cast<const TStage*>(O);
    if (!S)
        return L;
    L.Icons = &R.ilStages;
    L.Image = S->GetTreeImageIndex(Selected);
    // A stage at depth 2 is indented 22 pixels (10 × 2 + 2); in the alternative list it is 30 (10
    // × 3), one level below the leading entry.
    if (InList)
        L.X += FKind == TComboDrawKind::StageAlt ? IndentStep * (S->GetDepth() + 1)
                                                 : IndentStep * S->GetDepth() + 2;
    return L;
}

void TComboItemDrawer::DrawItem(QPainter& Painter, const QRect& Rect, int Row, bool InList,
                                bool Selected) const {
    // A row out of range, such as -1 for a combo with no current item, draws nothing.
    if (Row < 0 || Row >= FCombo->count())
        return;
    const TComboItemLayout L = Layout(Rect, Row, InList, Selected);
    const int X = L.X;
    const TImageList* Icons = L.Icons;
    const QPalette& Pal = FCombo->palette();
    Painter.fillRect(Rect, Selected ? Pal.highlight() : Pal.base());
    // The icon is centred vertically; the text starts 2 pixels after it and runs to the rect's
    // right.
    Icons->Draw(Painter, X, Rect.top() + (Rect.height() - Icons->Height()) / 2, L.Image);
    QFont F = FCombo->font();
    F.setBold(L.Bold);
    Painter.setFont(F);
    Painter.setPen(Selected ? Pal.color(QPalette::HighlightedText) : Pal.color(QPalette::Text));
    const QRect TextRect(X + Icons->Width() + 2, Rect.top(), Rect.right() - X - Icons->Width() - 2,
                         Rect.height());
    Painter.drawText(TextRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     FCombo->itemText(Row));
}

void TComboItemDrawer::paint(QPainter* Painter, const QStyleOptionViewItem& Option,
                             const QModelIndex& Index) const {
    Painter->save();
    DrawItem(*Painter, Option.rect, Index.row(), true,
             (Option.state & QStyle::State_Selected) != 0);
    Painter->restore();
}

QSize TComboItemDrawer::sizeHint(const QStyleOptionViewItem& Option,
                                 const QModelIndex& Index) const {
    QSize S = QStyledItemDelegate::sizeHint(Option, Index);
    S.setHeight(std::max(S.height(), dmResources().ilIcons.Height() + 2));
    // Room for the icon, its gap and four indent steps: with 16-pixel icons a 100-pixel hint
    // becomes 158.
    S.setWidth(S.width() + dmResources().ilIcons.Width() + 2 + 4 * IndentStep);
    return S;
}

bool TComboItemDrawer::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched != FCombo)
        return QStyledItemDelegate::eventFilter(Watched, Event);
    // The combo box is no item editor: the delegate's editor handling would swallow its Tab
    // and Escape, so everything but the paint of the closed box goes its usual way.
    if (Event->type() != QEvent::Paint || FCombo->isEditable())
        return false;
    QStylePainter P(FCombo);
    QStyleOptionComboBox Opt;
    Opt.initFrom(FCombo);
    Opt.frame = FCombo->hasFrame();
    Opt.subControls = QStyle::SC_All;
    P.drawComplexControl(QStyle::CC_ComboBox, Opt);
    const QRect Field = FCombo->style()->subControlRect(QStyle::CC_ComboBox, &Opt,
                                                        QStyle::SC_ComboBoxEditField, FCombo);
    P.setClipRect(Field);
    // The closed box shows the current item unindented and unselected; returning true stops the
    // default paint.
    DrawItem(P, Field, FCombo->currentIndex(), false, false);
    return true;
}

void cbxLocationAltDrawItem(QComboBox* Combo) {
    // The constructor parents the drawer to the combo, so Qt deletes it with the combo and no
    // pointer is kept.
    new TComboItemDrawer(Combo, TComboDrawKind::LocationAlt);
}

void cbxStageAltDrawItem(QComboBox* Combo) {
    new TComboItemDrawer(Combo, TComboDrawKind::StageAlt);
}

void cbxStageDrawItem(QComboBox* Combo) {
    new TComboItemDrawer(Combo, TComboDrawKind::Stage);
}

void cbxStatDrawItem(QComboBox* Combo) {
    new TComboItemDrawer(Combo, TComboDrawKind::Stat);
}

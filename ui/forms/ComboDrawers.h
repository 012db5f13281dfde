#pragma once
// The owner drawing of the combo boxes of locations, stages and statistics: an icon of the
// shared lists before each item's text, indented by the item's place in its tree while the
// list is open. The items carry their objects as void* in Qt::UserRole (a TKVTObject for
// locations and stages, a TStatInfo for statistics); the broadest location level shown is the
// combo's "Tag" property.

#include <QStyledItemDelegate>

class QComboBox;

enum class TComboDrawKind { LocationAlt, StageAlt, Stage, Stat };

class TImageList;

// Where and how one item is drawn.
struct TComboItemLayout {
    const TImageList* Icons = nullptr;
    int Image = -1;
    int X = 0; // the icon's left; the text follows the icon's width and 2 pixels
    bool Bold = false;
};

class TComboItemDrawer : public QStyledItemDelegate {
    Q_OBJECT

public:
    TComboItemDrawer(QComboBox* Combo, TComboDrawKind Kind);

    void paint(QPainter* Painter, const QStyleOptionViewItem& Option,
               const QModelIndex& Index) const override;
    QSize sizeHint(const QStyleOptionViewItem& Option, const QModelIndex& Index) const override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

    TComboItemLayout Layout(const QRect& Rect, int Row, bool InList, bool Selected) const;
    // Draws item Row into Rect: in the open list (indented) or in the closed box.
    void DrawItem(QPainter& Painter, const QRect& Rect, int Row, bool InList, bool Selected) const;

private:
    QComboBox* FCombo;
    TComboDrawKind FKind;
};

// Hand the combo box's drawing, list and closed box, to the routine of its kind.
void cbxLocationAltDrawItem(QComboBox* Combo);
void cbxStageAltDrawItem(QComboBox* Combo);
void cbxStageDrawItem(QComboBox* Combo);
void cbxStatDrawItem(QComboBox* Combo);

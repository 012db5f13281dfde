// The program's icons, painted on 16 x 16 pixels so they stay sharp without image files.

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <cmath>
#include <functional>
#include <numbers>

#include "ui/forms/Resources.h"

namespace {

// Side of every icon in pixels; the shapes below draw in this 0 to 16 square, and one-pixel
// outlines sit on half-pixel coordinates such as 1.5 so that, with antialiasing, each covers one
// pixel column instead of smearing over two.
constexpr int S = 16;
// Length of the painter table and so of PaintIcons's result; the highest index filled is 52, and
// indices without a painter stay empty.
constexpr int IconCount = 53;

const QColor Ink(0x30, 0x30, 0x30);
const QColor Pitch(0x2E, 0x8B, 0x3A);
const QColor Sky(0x2A, 0x6F, 0xC9);
const QColor Brick(0xC8, 0x3A, 0x2E);
const QColor Gold(0xE8, 0xB0, 0x20);
const QColor Paper(0xFF, 0xFF, 0xFF);

using TPaint = std::function<void(QPainter&)>;

// A new QPixmap's contents are undefined, so it is filled transparent before drawing; the body
// receives a painter with antialiasing already on.
QPixmap Paint(const TPaint& Body) {
    QPixmap P(S, S);
    P.fill(Qt::transparent);
    QPainter G(&P);
    G.setRenderHint(QPainter::Antialiasing);
    Body(G);
    return P;
}

// Strokes made with this pen get round caps and joins at width W, one pixel unless given.
QPen Pen(const QColor& C, qreal W = 1.0) {
    return QPen(C, W, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Draws the outline, then the pentagon and spokes, then the five rim patches; for R = 7 the
// pentagon's corners lie 2.8 from the centre, spokes run from there to the rim, and each patch of
// radius 2.31 is centred 7.35 out, so the clip cuts it to the part inside the ball.
void Ball(QPainter& G, QPointF C, qreal R) {
    G.save();
    G.setPen(Pen(Ink));
    G.setBrush(Paper);
    G.drawEllipse(C, R, R);
    // A black pentagon in the middle joined to half patches on the rim reads as a football.
    QPainterPath Rim;
    Rim.addEllipse(C, R, R);
    G.setClipPath(Rim);
    QPolygonF Pent;
    G.setBrush(Ink);
    for (int I = 0; I < 5; ++I) {
        const qreal A = -std::numbers::pi / 2 + I * 2 * std::numbers::pi / 5;
        const QPointF Dir(std::cos(A), std::sin(A));
        Pent << C + Dir * (R * 0.4);
        G.drawLine(C + Dir * (R * 0.4), C + Dir * R);
        G.drawEllipse(C + Dir * (R * 1.05), R * 0.33, R * 0.33);
    }
    G.drawPolygon(Pent);
    // Restoring drops the clip; the outline is drawn again, unclipped and unfilled, because the
    // clipped patches covered the inner half of the first one.
    G.restore();
    G.setPen(Pen(Ink));
    G.setBrush(Qt::NoBrush);
    G.drawEllipse(C, R, R);
}

// Head and shoulders in a 10 by 13 box scaled by Scale, with (X, Y) the middle of its top edge:
// the head has radius 2.6 and is centred 3 below Y, and the body is a curve closed along Y + 13.
// With Scale 1 and Y 1.5 the head reaches up to 1.9 and the body ends at 14.5.
void Person(QPainter& G, qreal X, qreal Y, qreal Scale, const QColor& Body) {
    G.setPen(Pen(Ink));
    G.setBrush(QColor(0xF2, 0xC8, 0xA0));
    G.drawEllipse(QPointF(X, Y + 3 * Scale), 2.6 * Scale, 2.6 * Scale);
    G.setBrush(Body);
    QPainterPath P;
    P.moveTo(X - 5 * Scale, Y + 13 * Scale);
    P.cubicTo(X - 5 * Scale, Y + 7 * Scale, X + 5 * Scale, Y + 7 * Scale, X + 5 * Scale,
              Y + 13 * Scale);
    P.closeSubpath();
    G.drawPath(P);
}

// Outline from twelve corner offsets in units of Scale, each moved down one unit, around (X, Y) as
// the middle of the top. The collar is the lower half of a 4 by 4 circle, since Qt counts arc
// angles in sixteenths of a degree anticlockwise from three o'clock. With X 8, Y 1 and Scale 1 the
// shirt spans x 0.5 to 15.5 and y 2 to 15.
void Shirt(QPainter& G, qreal X, qreal Y, qreal Scale, const QColor& Colour) {
    QPolygonF P;
    const qreal Pts[][2] = {{-2, 0},   {-6, 2},  {-7.5, 5.5}, {-5, 6.5},  {-4.5, 5}, {-4.5, 13},
                            {4.5, 13}, {4.5, 5}, {5, 6.5},    {7.5, 5.5}, {6, 2},    {2, 0}};
    for (const auto& Pt : Pts)
        P << QPointF(X + Pt[0] * Scale, Y + (Pt[1] + 1) * Scale);
    G.setPen(Pen(Ink));
    G.setBrush(Colour);
    G.drawPolygon(P);
    G.drawArc(QRectF(X - 2 * Scale, Y - 1 * Scale, 4 * Scale, 4 * Scale), 180 * 16, 180 * 16);
}

void Sheet(QPainter& G, QRectF R) {
    G.setPen(Pen(Ink));
    G.setBrush(Paper);
    G.drawRect(R);
}

// N rules split the height into N + 1 equal gaps, kept 2 pixels inside each side; for a rectangle
// at top 1.5 and height 13 with N 4 they fall at 4.1, 6.7, 9.3 and 11.9.
void Lines(QPainter& G, QRectF R, int N, const QColor& C = Ink) {
    G.setPen(Pen(C));
    for (int I = 0; I < N; ++I) {
        const qreal Y = R.top() + (I + 1) * R.height() / (N + 1);
        G.drawLine(QPointF(R.left() + 2, Y), QPointF(R.right() - 2, Y));
    }
}

void Table(QPainter& G, QRectF R, const QColor& Head) {
    G.setPen(Pen(Ink));
    G.setBrush(Paper);
    G.drawRect(R);
    G.fillRect(QRectF(R.left() + 0.5, R.top() + 0.5, R.width() - 1, 3), Head);
    G.setPen(Pen(QColor(0x90, 0x90, 0x90)));
    for (int I = 1; I < 4; ++I) {
        const qreal Y = R.top() + 3.5 + I * (R.height() - 3.5) / 4;
        G.drawLine(QPointF(R.left(), Y), QPointF(R.right(), Y));
    }
    const qreal X = R.left() + R.width() * 0.4;
    G.drawLine(QPointF(X, R.top() + 3.5), QPointF(X, R.bottom()));
}

// The handles are half ellipses outside each side of the bowl, the left one from 90 to 270 degrees
// and the right one from 270 round to 90; the brush goes back to Gold after the arcs for the stem
// and base.
void Cup(QPainter& G) {
    G.setPen(Pen(QColor(0x8A, 0x62, 0x00)));
    G.setBrush(Gold);
    QPainterPath P;
    P.moveTo(3.5, 1.5);
    P.lineTo(12.5, 1.5);
    P.cubicTo(12.5, 8, 10, 10, 8, 10);
    P.cubicTo(6, 10, 3.5, 8, 3.5, 1.5);
    G.drawPath(P);
    G.setBrush(Qt::NoBrush);
    G.drawArc(QRectF(0.5, 2.5, 4, 4.5), 90 * 16, 180 * 16);
    G.drawArc(QRectF(11.5, 2.5, 4, 4.5), 270 * 16, 180 * 16);
    G.setBrush(Gold);
    G.drawRect(QRectF(7, 10, 2, 3));
    G.drawRect(QRectF(4.5, 13, 7, 2));
}

// Sixteen points every 22.5 degrees alternate between radius 7.2 and 5.4, giving eight teeth; the
// odd-even fill rule leaves the added centre circle of radius 2.2 unfilled as a hole.
void Gear(QPainter& G) {
    G.setPen(Pen(Ink));
    G.setBrush(QColor(0x9A, 0x9A, 0xA8));
    QPainterPath P;
    for (int I = 0; I < 16; ++I) {
        const qreal A = I * std::numbers::pi / 8;
        const qreal R = I % 2 == 0 ? 7.2 : 5.4;
        const QPointF Pt(8 + R * std::cos(A), 8 + R * std::sin(A));
        if (I == 0)
            P.moveTo(Pt);
        else
            P.lineTo(Pt);
    }
    P.closeSubpath();
    P.addEllipse(QPointF(8, 8), 2.2, 2.2);
    P.setFillRule(Qt::OddEvenFill);
    G.drawPath(P);
}

void Funnel(QPainter& G) {
    G.setPen(Pen(Ink));
    G.setBrush(Sky);
    QPolygonF P;
    P << QPointF(1.5, 2.5) << QPointF(14.5, 2.5) << QPointF(9.5, 8.5) << QPointF(9.5, 14)
      << QPointF(6.5, 12.5) << QPointF(6.5, 8.5);
    G.drawPolygon(P);
}

// The card is turned 12 degrees about the icon's centre; save and restore keep the transform from
// reaching anything drawn later with the same painter.
void Card(QPainter& G, const QColor& C) {
    G.save();
    G.translate(8, 8);
    G.rotate(12);
    G.setPen(Pen(Ink));
    G.setBrush(C);
    G.drawRoundedRect(QRectF(-4, -6.5, 8, 13), 1, 1);
    G.restore();
}

void Clock(QPainter& G) {
    G.setPen(Pen(Ink));
    G.setBrush(Paper);
    G.drawEllipse(QPointF(8, 8), 6.8, 6.8);
    G.setPen(Pen(Ink, 1.4));
    G.drawLine(QPointF(8, 8), QPointF(8, 3.5));
    G.drawLine(QPointF(8, 8), QPointF(11.5, 9.5));
}

void Folder(QPainter& G) {
    G.setPen(Pen(QColor(0x8A, 0x62, 0x00)));
    G.setBrush(QColor(0xF4, 0xC8, 0x4A));
    QPolygonF P;
    P << QPointF(1.5, 3.5) << QPointF(6, 3.5) << QPointF(7.5, 5) << QPointF(14.5, 5)
      << QPointF(14.5, 13.5) << QPointF(1.5, 13.5);
    G.drawPolygon(P);
}

void NewSheet(QPainter& G) {
    G.setPen(Pen(Ink));
    G.setBrush(Paper);
    QPolygonF P;
    P << QPointF(3.5, 1.5) << QPointF(9.5, 1.5) << QPointF(12.5, 4.5) << QPointF(12.5, 14.5)
      << QPointF(3.5, 14.5);
    G.drawPolygon(P);
    G.drawPolyline(QPolygonF() << QPointF(9.5, 1.5) << QPointF(9.5, 4.5) << QPointF(12.5, 4.5));
}

// The white outline keeps the badge apart from what it is drawn over, as in entry 43, where it
// overlaps the ball.
void Plus(QPainter& G, QPointF C, const QColor& Colour) {
    G.setPen(Pen(Qt::white, 1));
    G.setBrush(Colour);
    G.drawEllipse(C, 3.6, 3.6);
    G.setPen(Pen(Qt::white, 1.5));
    G.drawLine(C + QPointF(-2, 0), C + QPointF(2, 0));
    G.drawLine(C + QPointF(0, -2), C + QPointF(0, 2));
}

void Cross(QPainter& G, QRectF R, const QColor& C, qreal W) {
    G.setPen(Pen(C, W));
    G.drawLine(R.topLeft(), R.bottomRight());
    G.drawLine(R.topRight(), R.bottomLeft());
}

// The narrow ellipse, 3 across, is the meridian; the two lines through the centre span the full
// disc.
void Globe(QPainter& G) {
    G.setPen(Pen(QColor(0x1A, 0x4F, 0x99)));
    G.setBrush(QColor(0x8C, 0xC4, 0xF2));
    G.drawEllipse(QPointF(8, 8), 6.8, 6.8);
    G.setBrush(Qt::NoBrush);
    G.drawEllipse(QPointF(8, 8), 3, 6.8);
    G.drawLine(QPointF(1.2, 8), QPointF(14.8, 8));
    G.drawLine(QPointF(8, 1.2), QPointF(8, 14.8));
}

// The grey mesh comes first, with vertical strands at x 2, 5, 8, 11 and 14 and horizontal ones at
// y 2, 5, 8 and 11, and then the thicker posts and bar go over it.
void Net(QPainter& G) {
    G.setPen(Pen(QColor(0x70, 0x70, 0x70), 0.8));
    for (int X = 2; X <= 14; X += 3)
        G.drawLine(QPointF(X, 2), QPointF(X, 11));
    for (int Y = 2; Y <= 11; Y += 3)
        G.drawLine(QPointF(1, Y), QPointF(15, Y));
    G.setPen(Pen(Ink, 1.6));
    G.drawPolyline(QPolygonF() << QPointF(1, 12) << QPointF(1, 1.5) << QPointF(15, 1.5)
                               << QPointF(15, 12));
}

void Stadium(QPainter& G) {
    G.setPen(Pen(Ink));
    G.setBrush(QColor(0xB0, 0xB0, 0xB8));
    G.drawEllipse(QRectF(0.5, 3.5, 15, 10));
    G.setBrush(Pitch);
    G.drawRect(QRectF(4, 6, 8, 5));
    G.setPen(Pen(Qt::white, 0.8));
    G.drawLine(QPointF(8, 6), QPointF(8, 11));
}

void City(QPainter& G) {
    G.setPen(Pen(Ink));
    G.setBrush(QColor(0xA0, 0x80, 0x70));
    G.drawRect(QRectF(1.5, 6.5, 5, 8));
    G.setBrush(QColor(0x80, 0x90, 0xB0));
    G.drawRect(QRectF(6.5, 2.5, 4, 12));
    G.setBrush(QColor(0xC0, 0xA0, 0x70));
    G.drawRect(QRectF(10.5, 8.5, 4, 6));
    G.setPen(Pen(QColor(0xFF, 0xF0, 0x90)));
    // Three lit points at y 4, 7 and 10 down the middle tower.
    for (int Y = 4; Y <= 12; Y += 3)
        G.drawPoint(QPointF(8.5, Y));
}

void Flag(QPainter& G) {
    G.setPen(Pen(Ink, 1.2));
    G.drawLine(QPointF(2.5, 1.5), QPointF(2.5, 15));
    G.setPen(Qt::NoPen);
    G.fillRect(QRectF(3, 2, 11, 3), Paper);
    G.fillRect(QRectF(3, 5, 11, 3), Sky);
    G.fillRect(QRectF(3, 8, 11, 3), Brick);
    // The border is drawn after the stripes so it lies over their edges.
    G.setPen(Pen(Ink, 0.8));
    G.setBrush(Qt::NoBrush);
    G.drawRect(QRectF(3, 2, 11, 9));
}

// Text is centred on the page under the Brick header in a 7-pixel bold font; an empty Text leaves
// the page blank. The font change stays on the painter, which Paint creates anew for each icon.
void Calendar(QPainter& G, const QString& Text) {
    G.setPen(Pen(Ink));
    G.setBrush(Paper);
    G.drawRect(QRectF(1.5, 2.5, 13, 12));
    G.fillRect(QRectF(2, 3, 12, 3), Brick);
    G.setPen(Pen(Ink, 1.2));
    G.drawLine(QPointF(5, 1), QPointF(5, 4));
    G.drawLine(QPointF(11, 1), QPointF(11, 4));
    QFont F = G.font();
    F.setPixelSize(7);
    F.setBold(true);
    G.setFont(F);
    G.drawText(QRectF(1.5, 6, 13, 8.5), Qt::AlignCenter, Text);
}

// The drawing is rotated 45 degrees about the centre: the body spans -7 to 3 along the pencil and
// the tip runs on to 7.
void Pencil(QPainter& G) {
    G.save();
    G.translate(8, 8);
    G.rotate(45);
    G.setPen(Pen(Ink));
    G.setBrush(Gold);
    G.drawRect(QRectF(-2, -7, 4, 10));
    G.setBrush(QColor(0xF2, 0xC8, 0xA0));
    G.drawPolygon(QPolygonF() << QPointF(-2, 3) << QPointF(2, 3) << QPointF(0, 7));
    G.restore();
}

void Whistle(QPainter& G) {
    G.setPen(Pen(Ink));
    G.setBrush(QColor(0xC0, 0xC0, 0xC8));
    G.drawEllipse(QPointF(6, 10), 4.5, 4.5);
    G.drawRect(QRectF(6, 5.5, 9, 4));
    G.setBrush(Ink);
    G.drawEllipse(QPointF(6, 10), 1.2, 1.2);
}

// Two open boxes, at y 3 to 7 and 9 to 13, feed lines that a vertical bar at x 10 joins, and from
// its middle one line runs to the right edge.
void Bracket(QPainter& G, const QColor& C) {
    G.setPen(Pen(C, 1.5));
    G.drawPolyline(QPolygonF() << QPointF(1, 3) << QPointF(6, 3) << QPointF(6, 7)
                               << QPointF(1, 7));
    G.drawPolyline(QPolygonF() << QPointF(1, 9) << QPointF(6, 9) << QPointF(6, 13)
                               << QPointF(1, 13));
    G.drawLine(QPointF(6, 5), QPointF(10, 5));
    G.drawLine(QPointF(6, 11), QPointF(10, 11));
    G.drawPolyline(QPolygonF() << QPointF(10, 5) << QPointF(10, 11));
    G.drawLine(QPointF(10, 8), QPointF(15, 8));
}

void Knockout(QPainter& G) {
    G.setPen(Pen(Brick, 1.5));
    G.drawLine(QPointF(2, 4), QPointF(8, 8));
    G.drawLine(QPointF(2, 12), QPointF(8, 8));
    G.drawLine(QPointF(8, 8), QPointF(14, 8));
    G.setBrush(Brick);
    G.drawPolygon(QPolygonF() << QPointF(14.5, 8) << QPointF(11, 5.5) << QPointF(11, 10.5));
}

void Virtual(QPainter& G) {
    QPen P = Pen(QColor(0x70, 0x50, 0xA0), 1.3);
    P.setStyle(Qt::DashLine);
    G.setPen(P);
    G.setBrush(QColor(0xE8, 0xE0, 0xF4));
    G.drawRoundedRect(QRectF(1.5, 3.5, 13, 9), 2, 2);
}

// Kinds 0 to 3 pick the bracket, the table, the knockout arrow and the dashed box; any other
// value, 4 in the callers here, falls to the calendar page marked 1.
void Stage(QPainter& G, int Kind) {
    switch (Kind) {
    case 0:
        Bracket(G, Sky);
        break;
    case 1:
        Table(G, QRectF(1.5, 2.5, 13, 11), Pitch);
        break;
    case 2:
        Knockout(G);
        break;
    case 3:
        Virtual(G);
        break;
    default:
        Calendar(G, QStringLiteral("1"));
        break;
    }
}

// Entries left unset stay empty functions; some indices share a drawing, such as 0 and 13, 16 and
// 49, and 18 and 48.
std::vector<TPaint> IconPainters() {
    std::vector<TPaint> P(IconCount);
    P[0] = [](QPainter& G) { Ball(G, {8, 8}, 7); };
    P[1] = Gear;
    P[2] = [](QPainter& G) {
        Sheet(G, QRectF(1.5, 1.5, 12, 13));
        Lines(G, QRectF(1.5, 1.5, 12, 13), 4);
        Ball(G, {12, 12}, 3.5);
    };
    P[3] = [](QPainter& G) { Table(G, QRectF(1.5, 2.5, 13, 11), Sky); };
    P[4] = Cup;
    P[5] = [](QPainter& G) { Person(G, 8, 1.5, 1.0, Sky); };
    P[6] = Funnel;
    P[8] = [](QPainter& G) {
        Table(G, QRectF(4.5, 4.5, 11, 10), Sky);
        Person(G, 5, 0.5, 0.75, Sky);
    };
    P[9] = [](QPainter& G) {
        Table(G, QRectF(4.5, 4.5, 11, 10), Brick);
        Shirt(G, 5, 0.5, 0.6, Brick);
    };
    P[10] = [](QPainter& G) {
        Person(G, 10.5, 0.5, 0.85, QColor(0x80, 0xA8, 0xE0));
        Person(G, 6, 3, 0.85, Sky);
    };
    P[11] = [](QPainter& G) {
        Shirt(G, 10.5, 0.5, 0.65, QColor(0xE8, 0x90, 0x80));
        Shirt(G, 6, 5, 0.65, Brick);
    };
    P[12] = [](QPainter& G) {
        Shirt(G, 5, 0.5, 0.6, Brick);
        Person(G, 11, 4.5, 0.8, Sky);
    };
    P[13] = [](QPainter& G) { Ball(G, {8, 8}, 7); };
    P[15] = [](QPainter& G) {
        Person(G, 10.5, 0.5, 0.85, QColor(0x60, 0x60, 0x60));
        Person(G, 6, 3, 0.85, Ink);
    };
    P[16] = Stadium;
    P[18] = City;
    P[19] = Whistle;
    P[20] = [](QPainter& G) {
        Sheet(G, QRectF(1.5, 1.5, 12, 13));
        G.setPen(Pen(Pitch, 1.4));
        // Three ticks at y 5, 8 and 11, each a short stroke down and a longer one up; the rules
        // beside them fall at 4.75, 8 and 11.25, level with the ticks.
        for (int Y = 5; Y <= 11; Y += 3)
            G.drawPolyline(QPolygonF()
                           << QPointF(3.5, Y) << QPointF(4.8, Y + 1.2) << QPointF(7, Y - 1.5));
        Lines(G, QRectF(6, 1.5, 7.5, 13), 3);
    };
    P[21] = Folder;
    P[22] = NewSheet;
    P[26] = [](QPainter& G) {
        G.setPen(Pen(QColor(0x1A, 0x4F, 0x99)));
        G.setBrush(Sky);
        G.drawEllipse(QPointF(8, 8), 7, 7);
        // The question mark is centred over the whole 16-pixel square in an 11-pixel bold font,
        // white on the disc.
        QFont F = G.font();
        F.setPixelSize(11);
        F.setBold(true);
        G.setFont(F);
        G.setPen(Qt::white);
        G.drawText(QRectF(0, 0, 16, 16), Qt::AlignCenter, QStringLiteral("?"));
    };
    P[27] = [](QPainter& G) {
        Net(G);
        Ball(G, {8, 10.5}, 4.2);
    };
    P[28] = [](QPainter& G) { Shirt(G, 8, 1, 1.0, Brick); };
    P[29] = Globe;
    P[30] = [](QPainter& G) {
        Table(G, QRectF(4.5, 4.5, 11, 10), Pitch);
        Shirt(G, 5, 0.5, 0.6, Brick);
    };
    P[31] = [](QPainter& G) { Stage(G, 0); };
    P[32] = [](QPainter& G) { Stage(G, 1); };
    P[33] = [](QPainter& G) {
        G.setPen(Pen(Pitch, 2));
        G.drawLine(QPointF(3, 5), QPointF(13, 5));
        G.drawLine(QPointF(8, 1), QPointF(8, 9));
        G.setPen(Pen(Brick, 2));
        G.drawLine(QPointF(3, 13), QPointF(13, 13));
    };
    P[34] = [](QPainter& G) { Card(G, QColor(0xF8, 0xD8, 0x20)); };
    P[35] = [](QPainter& G) { Card(G, QColor(0xE0, 0x20, 0x20)); };
    P[36] = Clock;
    P[38] = [](QPainter& G) {
        Ball(G, {7, 9}, 5.5);
        Cross(G, QRectF(9.5, 1.5, 5, 5), Brick, 1.8);
    };
    P[43] = [](QPainter& G) {
        Ball(G, {7, 7}, 6);
        Plus(G, {11.8, 11.8}, Pitch);
    };
    P[44] = [](QPainter& G) { Cross(G, QRectF(3, 3, 10, 10), Brick, 2.5); };
    P[45] = Pencil;
    P[46] = [](QPainter& G) { Calendar(G, QString()); };
    P[47] = Flag;
    P[48] = City;
    P[49] = Stadium;
    P[50] = [](QPainter& G) { Stage(G, 2); };
    P[51] = [](QPainter& G) { Stage(G, 3); };
    P[52] = [](QPainter& G) { Stage(G, 4); };
    return P;
}

} // namespace

// An empty painter gives a null QPixmap, so the result has IconCount entries and each icon keeps
// its painter's index.
std::vector<QPixmap> PaintIcons() {
    std::vector<QPixmap> Result;
    for (const TPaint& P : IconPainters())
        Result.push_back(P ? Paint(P) : QPixmap());
    return Result;
}

// Ten pixmaps: Kinds 0 to 4 plain, then the same five on a highlight, so the index is Selected * 5
// + Kind; for example, Kind 2 selected is 7.
std::vector<QPixmap> PaintStageIcons() {
    std::vector<QPixmap> Result;
    for (int Selected = 0; Selected < 2; ++Selected)
        for (int Kind = 0; Kind < 5; ++Kind)
            Result.push_back(Paint([Kind, Selected](QPainter& G) {
                // The highlight goes down first so the stage glyph is painted over it.
                if (Selected) {
                    G.setPen(Pen(QColor(0x1A, 0x4F, 0x99)));
                    G.setBrush(QColor(0xFF, 0xE8, 0x90));
                    G.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 2, 2);
                }
                Stage(G, Kind);
            }));
    return Result;
}

std::vector<QPixmap> PaintPictures() {
    // The date picker's button: a small calendar page over a drop-down arrow would not fit
    // a field's height, so the glyph is the arrow alone.
    return {Paint([](QPainter& G) {
                // A borderless triangle 8 wide and 4.5 tall, centred across the icon.
                G.setPen(Qt::NoPen);
                G.setBrush(Ink);
                G.drawPolygon(QPolygonF() << QPointF(4, 6) << QPointF(12, 6) << QPointF(8, 10.5));
            }),
            // The table toolbar's save button: a disk.
            Paint([](QPainter& G) {
                // A rounded body, with a white band along the top edge and a light grey panel in
                // the lower half.
                G.setPen(Pen(Ink));
                G.setBrush(Sky);
                G.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 1.5, 1.5);
                G.setBrush(Paper);
                G.drawRect(QRectF(4, 1.5, 8, 5));
                G.setBrush(QColor(0xE0, 0xE0, 0xE0));
                G.drawRect(QRectF(3.5, 9, 9, 5.5));
            })};
}

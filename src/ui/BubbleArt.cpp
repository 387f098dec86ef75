// Paints the board's bubble images and the title logo with QPainter, at any device-pixel ratio.
#include "BubbleArt.h"

#include "CodesBilles.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPen>
#include <QPolygonF>
#include <QRadialGradient>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace BubbleArt {
namespace {

constexpr QRgb kPlainGround = 0xFFFFFF;
constexpr QRgb kOrdinarySelectedGround = 0xC6BDC6;
constexpr QRgb kSpecialSelectedGround = 0xC6C0C8;
constexpr QRgb kEmptyCell = 0xFEFEFE;

// The ball sits a little up and left of the cell's middle so its drop shadow fits inside the cell.
const QPointF kCentre(15.5, 15.0);
constexpr qreal kRadius = 13.5;
// The light comes from the upper left: the shading gradient radiates from here.
const QPointF kFocal(11.0, 10.0);

// A stretch of the shading gradient held at one flat colour. The board's colours are recognised
// by their dominant flat tones, so each ball is built from a few such plateaus joined by short
// blends; the blends and the gloss add many colours, but each only on a handful of pixels.
struct Plateau {
    QRgb colour;
    qreal from;
    qreal to;
};

// Along a ray from the focal point, t runs from 0 to 1 at the ball's edge; the region t <= s is
// the ball shrunk by s towards the focal point, so a plateau covers (to^2 - from^2) of its area.
QGradientStops shading(QRgb core, std::initializer_list<Plateau> plateaus) {
    QGradientStops stops;
    stops.append({0.0, QColor(core)});
    for (const Plateau& p : plateaus) {
        stops.append({p.from, QColor(p.colour)});
        stops.append({p.to, QColor(p.colour)});
    }
    return stops;
}

QRgb lighter(QRgb c, int towardsWhite) {
    auto mix = [towardsWhite](int v) { return v + (255 - v) * towardsWhite / 100; };
    return qRgb(mix(qRed(c)), mix(qGreen(c)), mix(qBlue(c)));
}

QRgb between(QRgb a, QRgb b) {
    return qRgb((qRed(a) + qRed(b)) / 2, (qGreen(a) + qGreen(b)) / 2, (qBlue(a) + qBlue(b)) / 2);
}

// Ordinary colours: body, a mid tone and a rim, lightest first. Which of mid tone and rim covers
// more of the ball decides which of them reads as the colour's second tone.
QGradientStops ordinaryShading(QRgb body, QRgb mid, QRgb rim, bool wideRim) {
    const QRgb core = lighter(body, 55);
    if (wideRim)
        return shading(core, {{body, 0.25, 0.66}, {mid, 0.72, 0.79}, {rim, 0.85, 1.0}});
    return shading(core, {{body, 0.25, 0.66}, {mid, 0.72, 0.84}, {rim, 0.89, 1.0}});
}

// What sits on the mint-glass face of a special bubble.
enum class Mark {
    DiagonalArrows,
    StarArrows,
    CrossArrows,
    VerticalArrow,
    HorizontalArrow,
    Times2,
    Times3,
    Times5
};

struct Special {
    QGradientStops stops;
    Mark mark;
    QRgb ink;
};

// Which tones dominate differs from one special bubble to the next (the glass face, its rim or
// the marking), so each has its own plateaus, sized around the area its marking's ink covers. A
// plateau that starts where it ends is a single stop that only bends the blend.
Special specialLook(int code) {
    constexpr QRgb glow = 0xF7FFFB;
    switch (code) {
    case Couleur::diagonales:
        return {
            shading(glow, {{0xE7FFF7, 0.05, 0.55}, {0xC6EFDE, 0.62, 0.84}, {0x94BDAC, 0.94, 1.0}}),
            Mark::DiagonalArrows, 0x3F7360};
    case Couleur::etoile:
        return {
            shading(glow, {{0xE7FFF7, 0.05, 0.70}, {0xC6EFDE, 0.75, 0.90}, {0x94BDAC, 0.95, 1.0}}),
            Mark::StarArrows, 0x3F7360};
    case Couleur::croix:
        return {shading(glow, {{0xEFFFF7, 0.05, 0.60}, {0x94BDAC, 0.95, 1.0}}), Mark::CrossArrows,
                0x7B9C8C};
    case Couleur::colonne:
        return {
            shading(glow, {{0xEAFDF4, 0.10, 0.30}, {0xC6EBDB, 0.68, 0.68}, {0x7BA594, 0.91, 1.0}}),
            Mark::VerticalArrow, 0x7B9C8C};
    case Couleur::ligne:
        return {
            shading(glow, {{0xEAFDF4, 0.10, 0.30}, {0xC6EBDB, 0.66, 0.66}, {0x7B9C8C, 0.88, 1.0}}),
            Mark::HorizontalArrow, 0x739484};
    case Couleur::fois2:
    case Couleur::fois3:
        return {
            shading(glow, {{0xEAFDF4, 0.10, 0.30}, {0xDEFFEF, 0.34, 0.72}, {0x7BA594, 0.84, 1.0}}),
            code == Couleur::fois2 ? Mark::Times2 : Mark::Times3, 0x3A6B58};
    case Couleur::fois5:
    default:
        return {
            shading(glow, {{0xE7FFF7, 0.05, 0.66}, {0xDEFFEF, 0.70, 0.88}, {0x94BDAC, 0.95, 1.0}}),
            Mark::Times5, 0x3A6B58};
    }
}

void paintDropShadow(QPainter& p) {
    const QPointF c = kCentre + QPointF(1.4, 1.9);
    QRadialGradient g(c, kRadius + 1.2);
    g.setColorAt(0.0, QColor(0, 0, 0, 110));
    g.setColorAt(0.7, QColor(0, 0, 0, 80));
    g.setColorAt(1.0, QColor(0, 0, 0, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(c, kRadius + 1.2, kRadius + 1.2);
}

void paintBall(QPainter& p, const QGradientStops& stops) {
    QRadialGradient g(kCentre, kRadius, kFocal);
    g.setStops(stops);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(kCentre, kRadius, kRadius);
}

// The gloss: a soft window reflection up left and a faint glow of bounced light down right.
void paintGloss(QPainter& p) {
    p.save();
    p.translate(kFocal + QPointF(-0.6, -0.8));
    p.rotate(-40.0);
    QRadialGradient spot(QPointF(0, 0), 4.6);
    spot.setColorAt(0.0, QColor(255, 255, 255, 240));
    spot.setColorAt(0.45, QColor(255, 255, 255, 170));
    spot.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.setBrush(spot);
    p.scale(1.0, 0.62);
    p.drawEllipse(QPointF(0, 0), 4.6, 4.6);
    p.restore();

    QPainterPath ball;
    ball.addEllipse(kCentre, kRadius - 0.6, kRadius - 0.6);
    p.save();
    p.setClipPath(ball);
    const QPointF glowAt = kCentre + QPointF(6.5, 7.5);
    QRadialGradient glow(glowAt, 7.0);
    glow.setColorAt(0.0, QColor(255, 255, 255, 60));
    glow.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.setBrush(glow);
    p.drawEllipse(glowAt, 7.0, 7.0);
    p.restore();
}

// An arrow polygon from `from` to the tip `to`, headed at `to`, and also at `from` when asked.
QPolygonF arrow(QPointF from, QPointF to, qreal shaft, qreal headLength, qreal headWidth,
                bool doubleHeaded) {
    const QPointF d = to - from;
    const qreal len = std::hypot(d.x(), d.y());
    const QPointF u = d / len;
    const QPointF n(-u.y(), u.x());
    const qreal s = shaft / 2;
    const qreal h = headWidth / 2;
    const QPointF neckTo = to - u * headLength;
    const QPointF neckFrom = doubleHeaded ? from + u * headLength : from;
    QPolygonF poly;
    if (doubleHeaded)
        poly << from << neckFrom + n * h;
    poly << neckFrom + n * s << neckTo + n * s << neckTo + n * h << to << neckTo - n * h
         << neckTo - n * s << neckFrom - n * s;
    if (doubleHeaded)
        poly << neckFrom - n * h;
    return poly;
}

QPainterPath arrowsThroughCentre(std::initializer_list<qreal> anglesDeg, qreal reach, qreal shaft,
                                 qreal headLength, qreal headWidth) {
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    for (qreal a : anglesDeg) {
        const QPointF u(std::cos(qDegreesToRadians(a)), -std::sin(qDegreesToRadians(a)));
        QPolygonF poly =
            arrow(kCentre - u * reach, kCentre + u * reach, shaft, headLength, headWidth, true);
        poly << poly.first();
        path.addPolygon(poly);
    }
    return path.simplified();
}

// The outline of a pen line drawn with round ends, as a fillable shape.
QPainterPath strokeOf(const QPainterPath& centre, qreal width) {
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    return stroker.createStroke(centre).simplified();
}

// Digits are drawn as strokes rather than taken from a font, so the images are the same on every
// machine whatever fonts it has.
QPainterPath digitPath(int digit, QRectF box) {
    const qreal l = box.left(), r = box.right(), t = box.top(), b = box.bottom();
    const qreal w = box.width();
    QPainterPath path;
    switch (digit) {
    case 2: {
        const QRectF bowl(l, t, w, w);
        path.arcMoveTo(bowl, 160);
        path.arcTo(bowl, 160, -205);
        path.lineTo(l, b);
        path.lineTo(r, b);
        break;
    }
    case 3: {
        const qreal mid = (t + b) / 2;
        const QRectF upper(l, t, w, mid - t);
        const QRectF lower(l, mid, w, b - mid);
        path.arcMoveTo(upper, 150);
        path.arcTo(upper, 150, -240);
        path.arcMoveTo(lower, 90);
        path.arcTo(lower, 90, -300);
        break;
    }
    default: {
        const qreal bowlTop = t + (b - t) * 0.38;
        const QRectF bowl(l - w * 0.05, bowlTop, w * 1.05, b - bowlTop);
        path.moveTo(r, t);
        path.lineTo(l + w * 0.1, t);
        path.lineTo(l, bowlTop + (b - bowlTop) * 0.22);
        path.arcTo(bowl, 130, -260);
        break;
    }
    }
    return path;
}

QPainterPath timesPath(int factor) {
    QPainterPath cross;
    const QRectF x(kCentre.x() - 8.2, kCentre.y() - 1.0, 5.6, 5.8);
    cross.moveTo(x.topLeft());
    cross.lineTo(x.bottomRight());
    cross.moveTo(x.topRight());
    cross.lineTo(x.bottomLeft());
    QPainterPath lines = cross;
    lines.addPath(digitPath(factor, QRectF(kCentre.x() + 0.4, kCentre.y() - 5.8, 6.6, 10.6)));
    return strokeOf(lines, 2.5);
}

QPainterPath markPath(Mark mark) {
    switch (mark) {
    case Mark::DiagonalArrows:
        return arrowsThroughCentre({45, 135}, 9.4, 1.8, 4.0, 5.4);
    case Mark::StarArrows:
        return arrowsThroughCentre({0, 45, 90, 135}, 9.6, 1.3, 3.4, 4.4);
    case Mark::CrossArrows:
        return arrowsThroughCentre({0, 90}, 10.0, 2.6, 4.6, 7.4);
    case Mark::VerticalArrow:
        return arrowsThroughCentre({90}, 10.6, 4.0, 6.0, 11.0);
    case Mark::HorizontalArrow:
        return arrowsThroughCentre({0}, 10.6, 4.0, 6.0, 11.0);
    case Mark::Times2:
        return timesPath(2);
    case Mark::Times3:
        return timesPath(3);
    case Mark::Times5:
        return timesPath(5);
    }
    return {};
}

// The marking is pressed into the glass: a soft shadow below it whose strength varies across the
// face, then the marking in one flat ink.
void paintMark(QPainter& p, Mark mark, QRgb ink) {
    const QPainterPath path = markPath(mark);
    QLinearGradient shade(kCentre - QPointF(10, 10), kCentre + QPointF(10, 10));
    shade.setColorAt(0.0, QColor(0, 40, 20, 20));
    shade.setColorAt(1.0, QColor(0, 40, 20, 90));
    p.setPen(Qt::NoPen);
    p.setBrush(shade);
    p.drawPath(path.translated(0.7, 0.9));
    p.setBrush(QColor(ink));
    p.drawPath(path);
}

QImage canvas(QSize logical, qreal dpr, QRgb ground) {
    QImage img(qRound(logical.width() * dpr), qRound(logical.height() * dpr), QImage::Format_RGB32);
    img.setDevicePixelRatio(dpr);
    img.fill(QColor(ground));
    return img;
}

bool isOrdinary(int code) {
    return code >= 2 && code <= 9;
}

// ---- colour-blind marks --------------------------------------------------------------------

// Regular polygon or star around the ball's centre; the first point is straight up.
QPainterPath polygonPath(int points, qreal outer, qreal inner) {
    const int corners = inner > 0 ? 2 * points : points;
    QPolygonF poly;
    for (int i = 0; i < corners; ++i) {
        const qreal r = (inner > 0 && i % 2 == 1) ? inner : outer;
        const qreal a = qDegreesToRadians(-90.0 + 360.0 * i / corners);
        poly << kCentre + QPointF(r * std::cos(a), r * std::sin(a));
    }
    poly << poly.first();
    QPainterPath path;
    path.addPolygon(poly);
    path.closeSubpath();
    return path;
}

QPainterPath rectPath(qreal width, qreal height) {
    QPainterPath path;
    path.addRect(QRectF(kCentre - QPointF(width / 2, height / 2), QSizeF(width, height)));
    return path;
}

// One shape per ordinary colour, about half the ball across: small disc (blue), triangle
// (yellow), square (magenta), diamond (dark red), star (green), plus cross (orange-brown), ring
// (teal), bar (cyan). The three greenish-blue colours, the hardest to tell apart, get the three
// most unlike shapes.
QPainterPath colourMarkPath(int code) {
    switch (code) {
    case 2: {
        QPainterPath disc;
        disc.addEllipse(kCentre, 4.6, 4.6);
        return disc;
    }
    case 3:
        return polygonPath(3, 7.8, 0).translated(0, 1.2);
    case 4:
        return rectPath(10.5, 10.5);
    case 5:
        return polygonPath(4, 7.5, 0);
    case 6:
        return polygonPath(5, 8.0, 3.4).translated(0, 0.6);
    case 7:
        return rectPath(14.0, 4.6).united(rectPath(4.6, 14.0));
    case 8: {
        QPainterPath ring;
        ring.setFillRule(Qt::OddEvenFill);
        ring.addEllipse(kCentre, 7.0, 7.0);
        ring.addEllipse(kCentre, 3.4, 3.4);
        return ring;
    }
    default:
        return rectPath(15.0, 4.8);
    }
}

// Light shape, dark outline: one of the two contrasts with any ball, in colour or in grey.
void paintColourMark(QPainter& p, int code) {
    p.setPen(QPen(QColor(0x14, 0x14, 0x14), 1.6, Qt::SolidLine, Qt::SquareCap, Qt::RoundJoin));
    p.setBrush(QColor(0xFF, 0xFF, 0xFF));
    p.drawPath(colourMarkPath(code));
}
bool isSpecial(int code) {
    return estSpeciale(code);
}

QGradientStops ordinaryStops(int code) {
    switch (code) {
    case 2:
        return ordinaryShading(0x0000D6, 0x0008A5, 0x08087B, true);
    case 3:
        return ordinaryShading(0xC6C600, 0x9C9C08, 0x949408, false);
    case 4:
        return ordinaryShading(0xD600D6, 0xA500A5, 0x9C089C, false);
    case 5:
        return ordinaryShading(0x8C0808, 0x840808, 0x7B0808, false);
    case 6:
        return ordinaryShading(0x00AD00, 0x089C08, 0x088408, false);
    case 7:
        return ordinaryShading(0xA55200, between(0xA55200, 0x844200), 0x844200, true);
    case 8:
        return ordinaryShading(0x188C6B, between(0x188C6B, 0x188463), 0x188463, true);
    default:
        return ordinaryShading(0x009CA5, between(0x009CA5, 0x008C94), 0x008C94, true);
    }
}

// ---- logo ----------------------------------------------------------------------------------

constexpr qreal kStroke = 12.0;
constexpr qreal kBase = 74.0;   // baseline of the letters' stroke centres
constexpr qreal kXTop = 46.0;   // top of the small letters' stroke centres
constexpr qreal kAscTop = 21.0; // top of the tall letters' stroke centres

struct Letter {
    QPainterPath path;
    QRgb colour;
    qreal tilt; // degrees, for a hand-set bounce
};

void paintGlossyDot(QPainter& p, QPointF c, qreal r, QRgb colour) {
    const QRgb rim = qRgb(qRed(colour) * 3 / 5, qGreen(colour) * 3 / 5, qBlue(colour) * 3 / 5);
    p.setPen(Qt::NoPen);
    QRadialGradient shadow(c + QPointF(r * 0.15, r * 0.2), r * 1.12);
    shadow.setColorAt(0.8, QColor(0, 0, 0, 50));
    shadow.setColorAt(1.0, QColor(0, 0, 0, 0));
    p.setBrush(shadow);
    p.drawEllipse(c + QPointF(r * 0.15, r * 0.2), r * 1.12, r * 1.12);
    QRadialGradient body(c, r, c - QPointF(r * 0.35, r * 0.4));
    body.setColorAt(0.0, QColor(lighter(colour, 60)));
    body.setColorAt(0.35, QColor(colour));
    body.setColorAt(0.8, QColor(between(colour, rim)));
    body.setColorAt(1.0, QColor(rim));
    p.setBrush(body);
    p.drawEllipse(c, r, r);
    p.save();
    p.translate(c - QPointF(r * 0.38, r * 0.45));
    p.rotate(-40.0);
    QRadialGradient spot(QPointF(0, 0), r * 0.36);
    spot.setColorAt(0.0, QColor(255, 255, 255, 235));
    spot.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.setBrush(spot);
    p.scale(1.0, 0.6);
    p.drawEllipse(QPointF(0, 0), r * 0.36, r * 0.36);
    p.restore();
}

QList<Letter> letters() {
    QList<Letter> out;
    qreal x = 0.0; // left edge of the next letter's stroke centres; the word is centred later
    const qreal gap = kStroke + 5.0;

    { // G
        QPainterPath g;
        const qreal r = (kBase - kAscTop) / 2;
        const QRectF ring(x, kAscTop, 2 * r * 0.96, 2 * r);
        g.arcMoveTo(ring, 48);
        g.arcTo(ring, 48, 282);
        const QPointF end = g.currentPosition();
        const qreal barY = kAscTop + r * 1.05;
        g.lineTo(end.x(), barY);
        g.lineTo(end.x() - r * 0.62, barY);
        out.append({g, 0x0000D6, -4});
        x += ring.width() + gap;
    }
    { // l
        QPainterPath l;
        l.moveTo(x, kAscTop);
        l.lineTo(x, kBase);
        out.append({l, 0xC6C600, 3});
        x += gap;
    }
    { // o
        QPainterPath o;
        const qreal h = kBase - kXTop;
        o.addEllipse(QRectF(x, kXTop, h * 1.02, h));
        out.append({o, 0xD600D6, 0});
        x += h * 1.02 + gap;
    }
    { // m
        QPainterPath m;
        const qreal w = 15.0;
        m.moveTo(x, kBase);
        m.lineTo(x, kXTop + 6);
        m.moveTo(x, kXTop + 12);
        m.arcTo(QRectF(x, kXTop, w, 16), 180, -180);
        m.lineTo(x + w, kBase);
        m.moveTo(x + w, kXTop + 8);
        m.arcTo(QRectF(x + w, kXTop, w, 16), 180, -180);
        m.lineTo(x + 2 * w, kBase);
        out.append({m, 0x8C0808, -3});
        x += 2 * w + gap;
    }
    { // e
        QPainterPath e;
        const qreal h = kBase - kXTop;
        const QRectF ring(x, kXTop, h * 1.02, h);
        const qreal midY = ring.center().y();
        e.moveTo(ring.left() + 1, midY);
        e.lineTo(ring.right(), midY);
        e.arcTo(ring, 0, 318);
        out.append({e, 0x00AD00, 3});
        x += ring.width() + gap;
    }
    { // r
        QPainterPath r;
        r.moveTo(x, kBase);
        r.lineTo(x, kXTop);
        r.moveTo(x, kXTop + 12);
        r.arcTo(QRectF(x, kXTop, 26, 22), 180, -95);
        out.append({r, 0xA55200, -2});
        x += 17 + gap;
    }
    { // i (its dot is a bubble, painted separately)
        QPainterPath i;
        i.moveTo(x, kXTop);
        i.lineTo(x, kBase);
        out.append({i, 0x188C6B, 2});
        x += gap;
    }
    { // x
        QPainterPath xp;
        const qreal w = 26.0;
        xp.moveTo(x, kXTop);
        xp.lineTo(x + w, kBase);
        xp.moveTo(x + w, kXTop);
        xp.lineTo(x, kBase);
        out.append({xp, 0x009CA5, -3});
    }
    return out;
}

// Each letter is a fat rounded tube: a shadow, a dark outline, a lit body and a gloss streak
// along its upper edge, kept inside the body.
void paintLetter(QPainter& p, const Letter& letter) {
    const QRectF bounds = letter.path.boundingRect();
    p.save();
    p.translate(bounds.center());
    p.rotate(letter.tilt);
    p.translate(-bounds.center());

    const QRgb c = letter.colour;
    const QRgb dark = qRgb(qRed(c) / 2, qGreen(c) / 2, qBlue(c) / 2);
    const QPainterPath outline = strokeOf(letter.path, kStroke + 3.6);
    const QPainterPath body = strokeOf(letter.path, kStroke);

    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 45));
    p.drawPath(outline.translated(2.2, 2.8));
    p.setBrush(QColor(dark));
    p.drawPath(outline);

    QLinearGradient lit(0, kAscTop - kStroke, 0, kBase + kStroke);
    lit.setColorAt(0.0, QColor(lighter(c, 45)));
    lit.setColorAt(0.55, QColor(c));
    lit.setColorAt(1.0, QColor(between(c, dark)));
    p.setBrush(lit);
    p.drawPath(body);

    p.setClipPath(body);
    p.setBrush(QColor(255, 255, 255, 150));
    p.drawPath(strokeOf(letter.path, kStroke * 0.32).translated(-1.6, -2.2));
    p.restore();
}

} // namespace

QPixmap bubble(int code, bool selected, qreal dpr, bool colourBlindMarks) {
    const QSize cell(kBubbleSize, kBubbleSize);
    if (code == 1) {
        QPixmap empty = QPixmap::fromImage(canvas(cell, dpr, kEmptyCell));
        empty.setDevicePixelRatio(dpr);
        return empty;
    }
    if (!isOrdinary(code) && !isSpecial(code))
        return {};

    QRgb ground = kPlainGround;
    if (selected)
        ground = isSpecial(code) ? kSpecialSelectedGround : kOrdinarySelectedGround;
    QImage img = canvas(cell, dpr, ground);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        paintDropShadow(p);
        if (isOrdinary(code)) {
            paintBall(p, ordinaryStops(code));
            paintGloss(p);
            if (colourBlindMarks)
                paintColourMark(p, code);
        } else {
            const Special look = specialLook(code);
            paintBall(p, look.stops);
            paintMark(p, look.mark, look.ink);
            paintGloss(p);
        }
    }
    QPixmap out = QPixmap::fromImage(img);
    out.setDevicePixelRatio(dpr);
    return out;
}

QPixmap cursorRing(qreal dpr) {
    const int side = qRound(kBubbleSize * dpr);
    // Bands of whole device pixels: two logical pixels each, at least one device pixel.
    const int band = std::max(1, qRound(2 * dpr));
    QImage img(side, side, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    {
        QPainter p(&img);
        p.fillRect(QRect(0, 0, side, side), QColor(0, 0, 0));
        p.fillRect(QRect(band, band, side - 2 * band, side - 2 * band), QColor(255, 255, 255));
        p.setCompositionMode(QPainter::CompositionMode_Clear);
        p.fillRect(QRect(2 * band, 2 * band, side - 4 * band, side - 4 * band), Qt::transparent);
    }
    QPixmap out = QPixmap::fromImage(img);
    out.setDevicePixelRatio(dpr);
    return out;
}

QPixmap logo(qreal dpr) {
    QImage img = canvas(QSize(kLogoWidth, kLogoHeight), dpr, kPlainGround);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        // Bubbles drifting behind the word.
        paintGlossyDot(p, QPointF(14, 22), 9, 0x00AD00);
        paintGlossyDot(p, QPointF(337, 19), 10, 0xD600D6);
        paintGlossyDot(p, QPointF(350, 50), 5.5, 0xC6C600);
        paintGlossyDot(p, QPointF(16, 82), 6, 0x009CA5);
        const QList<Letter> word = letters();
        QRectF span;
        for (const Letter& l : word)
            span |= strokeOf(l.path, kStroke + 3.6).boundingRect();
        p.translate((kLogoWidth - span.width()) / 2 - span.left(), 0);
        for (const Letter& l : word)
            paintLetter(p, l);
        // The dot of the i is a bubble of its own.
        const QRectF stem = word.at(6).path.boundingRect();
        paintGlossyDot(p, QPointF(stem.center().x(), kXTop - 17), 7.5, 0x0000D6);
    }
    QPixmap out = QPixmap::fromImage(img);
    out.setDevicePixelRatio(dpr);
    return out;
}

const std::array<int, 17>& codes() {
    static const std::array<int, 17> all = [] {
        std::array<int, 17> c{};
        static_assert(tableDesCodes.size() == 17);
        for (std::size_t i = 0; i < tableDesCodes.size(); ++i)
            c[i] = tableDesCodes[i].code;
        return c;
    }();
    return all;
}

} // namespace BubbleArt

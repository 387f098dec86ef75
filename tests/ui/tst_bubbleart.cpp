// Checks the painted bubble images and logo: grounds, dominant colours, sizes and true high
// resolution.
#include "BubbleArt.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QSet>
#include <QtTest>

#include <algorithm>

namespace {

// Ground of every unselected bubble image except the empty cell. Callers pass it to byFrequency so
// the background drops out of the tallies.
constexpr QRgb kWhite = 0xFFFFFF;
// Ground of the empty cell (code 1) in both looks. It differs from kWhite, so excluding white in
// byFrequency still counts the empty cell's pixels.
constexpr QRgb kEmptyCell = 0xFEFEFE;

// Splits the codes tested here into ordinary ones (2 to 9) and special ones (100 to 107). Code 1
// is handled apart in groundOf before this is asked.
bool isSpecial(int code) {
    return code >= 100;
}

// Expected corner colour of a bubble image. Code 1 always gives kEmptyCell. Other unselected codes
// give white. Selected codes get one of two greys, chosen by isSpecial: groundOf(3, true) takes
// the ordinary grey and groundOf(105, true) the special one.
QRgb groundOf(int code, bool selected) {
    if (code == 1)
        return kEmptyCell;
    if (!selected)
        return kWhite;
    return isSpecial(code) ? 0xC6C0C8 : 0xC6BDC6;
}

// Brings every pixmap to one 32-bit RGB layout, so pixel reads and whole-image QImage equality
// compare like with like, whatever format the pixmap came in.
QImage pixels(const QPixmap& pm) {
    return pm.toImage().convertToFormat(QImage::Format_RGB32);
}

// Masks off the alpha byte so pixels compare against the 24-bit constants used here. An opaque
// white 0xFFFFFFFF becomes 0xFFFFFF, equal to kWhite.
QRgb at(const QImage& img, int x, int y) {
    return img.pixel(x, y) & 0xFFFFFF;
}

// One distinct colour and the number of pixels that have it.
struct Tally {
    QRgb colour;
    int count;
};

// Colours by how often they occur, most frequent first, leaving out `ground`.
QList<Tally> byFrequency(const QImage& img, QRgb ground) {
    // Counts every pixel first and removes the ground only afterwards, so excluding it never
    // shifts the other colours' counts.
    QHash<QRgb, int> counts;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            ++counts[at(img, x, y)];
    QList<Tally> out;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.key() != ground)
            out.append({it.key(), it.value()});
    // Sorts by count, highest first, and breaks ties by the lower colour value. This makes the
    // order independent of QHash iteration. For example, {A: 5, B: 9, C: 5} with A < C sorts to B,
    // A, C.
    std::sort(out.begin(), out.end(), [](const Tally& a, const Tally& b) {
        return a.count != b.count ? a.count > b.count : a.colour < b.colour;
    });
    return out;
}

// Zero-padded, upper-case six-digit form, so 0x00AD00 gives "#00AD00". Comparing through hex makes
// QCOMPARE failures print readable colours instead of raw integers.
QString hex(QRgb c) {
    return QStringLiteral("#%1").arg(c & 0xFFFFFF, 6, 16, QLatin1Char('0')).toUpper();
}

// Failure text listing at most n leading tallies as "#RRGGBB xCOUNT". std::min keeps n from
// running past a shorter list.
QString describe(const QList<Tally>& tallies, int n) {
    QStringList parts;
    for (int i = 0; i < std::min<int>(n, tallies.size()); ++i)
        parts << QStringLiteral("%1 x%2").arg(hex(tallies[i].colour)).arg(tallies[i].count);
    return parts.join(QStringLiteral(", "));
}

// The dominant tones that identify each colour code's plain image, most frequent first.
const QList<QPair<int, QList<QRgb>>>& mainColourTable() {
    static const QList<QPair<int, QList<QRgb>>> table{
        {2, {0x0000D6, 0x08087B, 0x0008A5}}, {3, {0xC6C600, 0x9C9C08, 0x949408}},
        {4, {0xD600D6, 0xA500A5, 0x9C089C}}, {5, {0x8C0808, 0x840808, 0x7B0808}},
        {6, {0x00AD00, 0x089C08, 0x088408}}, {7, {0xA55200, 0x844200}},
        {8, {0x188C6B, 0x188463}},           {9, {0x009CA5, 0x008C94}},
        {100, {0xC6EFDE, 0xE7FFF7}},         {101, {0xC6EFDE, 0xE7FFF7}},
        {102, {0x7B9C8C, 0xEFFFF7}},         {103, {0x7B9C8C, 0x7BA594}},
        {104, {0x739484, 0x7B9C8C}},         {105, {0x7BA594, 0xDEFFEF}},
        {106, {0x7BA594, 0xDEFFEF}},         {107, {0xDEFFEF, 0xE7FFF7}},
    };
    return table;
}

// Every code BubbleArt::codes() reports except the empty cell, kept in its order.
QList<int> bubbleCodes() {
    QList<int> out;
    for (int code : BubbleArt::codes())
        if (code != 1)
            out << code;
    return out;
}

// The ordinary codes 2 to 9, listed directly rather than filtered from BubbleArt::codes().
QList<int> ordinaryCodes() {
    QList<int> out;
    for (int code = 2; code <= 9; ++code)
        out << code;
    return out;
}

// Qt's weighted luminance, 0 to 255. It is compared against the light and dark thresholds in
// colourBlindShapesReadInGrey.
int grey(QRgb c) {
    return qGray(c);
}

// The pixels a colour-blind mark changed: where the marked image differs from today's.
QList<QPoint> markFootprint(int code, bool selected) {
    // Both images are at ratio 1, so the points are 1x pixel positions. The loop walks plain's
    // size and indexes marked with it, so it relies on both being the same size;
    // colourBlindMarksDifferPerColour checks that.
    const QImage plain = pixels(BubbleArt::bubble(code, selected, 1.0));
    const QImage marked = pixels(BubbleArt::bubble(code, selected, 1.0, true));
    QList<QPoint> out;
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x)
            if (at(plain, x, y) != at(marked, x, y))
                out << QPoint(x, y);
    return out;
}

} // namespace

// Each slot with a matching _data slot is data-driven: QtTest runs it once per row, and QFETCH
// reads that row's columns by name.
class TestBubbleArt : public QObject {
    Q_OBJECT

private slots:
    void codesAreEveryHolderCode() {
        // Expects exactly 1, then 2 to 9, then 100 to 107, in that order: 17 codes. Copying into a
        // QList lets QCOMPARE check whatever container codes() returns.
        QList<int> expected{1};
        for (int c = 2; c <= 9; ++c)
            expected << c;
        for (int c = 100; c <= 107; ++c)
            expected << c;
        const auto& codes = BubbleArt::codes();
        QCOMPARE(QList<int>(codes.begin(), codes.end()), expected);
    }

    void sizeAndRatio_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<qreal>("dpr");
        QTest::addColumn<QSize>("deviceSize");
        // 4 ratios × 5 codes × 2 looks gives 40 rows. The device size is 32 scaled and rounded, so
        // ratio 1.5 expects 48 × 48.
        for (qreal dpr : {1.0, 1.5, 2.0, 3.0})
            for (int code : {1, 2, 9, 100, 107})
                for (bool selected : {false, true})
                    QTest::addRow("code %d %s at %.1f", code, selected ? "selected" : "plain", dpr)
                        << code << selected << dpr << QSize(qRound(32 * dpr), qRound(32 * dpr));
    }
    void sizeAndRatio() {
        QFETCH(int, code);
        QFETCH(bool, selected);
        QFETCH(qreal, dpr);
        QFETCH(QSize, deviceSize);
        const QPixmap pm = BubbleArt::bubble(code, selected, dpr);
        QCOMPARE(pm.devicePixelRatio(), dpr);
        QCOMPARE(pm.size(), deviceSize);
        // Device size divided by the ratio must always come back to 32 × 32 logical pixels, at
        // fractional ratios too.
        QCOMPARE(pm.deviceIndependentSize(), QSizeF(32, 32));
    }

    void groundAtCorners_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<qreal>("dpr");
        // Every code in both looks at 1x and 2x: 17 × 2 × 2 = 68 rows.
        for (qreal dpr : {1.0, 2.0})
            for (int code : BubbleArt::codes())
                for (bool selected : {false, true})
                    QTest::addRow("code %d %s at %.0f", code, selected ? "selected" : "plain", dpr)
                        << code << selected << dpr;
    }
    void groundAtCorners() {
        QFETCH(int, code);
        QFETCH(bool, selected);
        QFETCH(qreal, dpr);
        const QImage img = pixels(BubbleArt::bubble(code, selected, dpr));
        // Uses the width for both axes, which holds because sizeAndRatio has shown the image is
        // square.
        const int last = img.width() - 1;
        const QRgb ground = groundOf(code, selected);
        // All four corners must show the ground, so no bubble may paint out to the image's
        // corners.
        for (QPoint corner : {QPoint(0, 0), QPoint(last, 0), QPoint(0, last), QPoint(last, last)})
            QCOMPARE(hex(at(img, corner.x(), corner.y())), hex(ground));
    }

    void emptyCellIsOneColour_data() {
        QTest::addColumn<bool>("selected");
        QTest::addColumn<qreal>("dpr");
        for (qreal dpr : {1.0, 2.0})
            for (bool selected : {false, true})
                QTest::addRow("%s at %.0f", selected ? "selected" : "plain", dpr)
                    << selected << dpr;
    }
    void emptyCellIsOneColour() {
        QFETCH(bool, selected);
        QFETCH(qreal, dpr);
        // Excluding 0 drops only black, which keeps kEmptyCell in the list. A single tally means
        // every pixel is kEmptyCell, so even the selected empty cell shows no grey.
        const QList<Tally> tallies = byFrequency(pixels(BubbleArt::bubble(1, selected, dpr)), 0);
        QCOMPARE(tallies.size(), 1);
        QCOMPARE(hex(tallies.first().colour), hex(kEmptyCell));
    }

    void mainColoursOfPlainLook_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<QList<QRgb>>("expected");
        // One row per table entry. The row name carries the code so a failure points at it.
        for (const auto& [code, colours] : mainColourTable())
            QTest::addRow("code %d", code) << code << colours;
    }
    void mainColoursOfPlainLook() {
        QFETCH(int, code);
        QFETCH(QList<QRgb>, expected);
        // Excludes white, the plain look's ground, so the ranking covers only painted tones.
        const QList<Tally> tallies =
            byFrequency(pixels(BubbleArt::bubble(code, false, 1.0)), kWhite);
        const int n = int(expected.size());
        // Needs at least n + 1 colours, so the tie check below can read tallies[i + 1] when i
        // reaches n - 1.
        QVERIFY2(tallies.size() > n, qPrintable(describe(tallies, n + 1)));
        for (int i = 0; i < n; ++i) {
            // Checks place by place. The message gives the 1-based place and the top n + 1
            // tallies, to show where the ranking drifted.
            QVERIFY2(tallies[i].colour == expected[i],
                     qPrintable(
                         QStringLiteral("place %1: %2").arg(i + 1).arg(describe(tallies, n + 1))));
            // A tie would leave the order to chance.
            QVERIFY2(tallies[i].count > tallies[i + 1].count, qPrintable(describe(tallies, n + 1)));
        }
    }

    void selectedLookIsTheSameBubble_data() {
        QTest::addColumn<int>("code");
        for (int code : bubbleCodes())
            QTest::addRow("code %d", code) << code;
    }
    void selectedLookIsTheSameBubble() {
        QFETCH(int, code);
        const QImage plain = pixels(BubbleArt::bubble(code, false, 1.0));
        const QImage selected = pixels(BubbleArt::bubble(code, true, 1.0));
        // The grey a selected, non-empty bubble sits on.
        const QRgb grey = groundOf(code, true);
        int ballPixels = 0;
        for (int y = 0; y < plain.height(); ++y) {
            for (int x = 0; x < plain.width(); ++x) {
                const QRgb p = at(plain, x, y);
                const QRgb s = at(selected, x, y);
                // Where nothing was painted, the grey square shows.
                if (p == kWhite)
                    QCOMPARE(hex(s), hex(grey));
                // Deep inside the ball nothing of the ground shows, so both looks agree.
                const qreal dx = x + 0.5 - 15.5, dy = y + 0.5 - 15.0;
                // Only pixels strictly inside radius 11 must match. The ring between the ball's
                // edge and this circle may blend with the ground differently in each look.
                if (dx * dx + dy * dy < 11.0 * 11.0) {
                    ++ballPixels;
                    QCOMPARE(hex(s), hex(p));
                }
            }
        }
        // A radius-11 disc holds about 380 pixel centres. This floor ensures the equality above
        // actually covered the ball, and was not skipped by a smaller image.
        QVERIFY(ballPixels > 300);
    }

    void plainLooksAreAllDifferent() {
        QList<QImage> seen;
        // Compares each code's plain image with all earlier ones: 136 pairs for 17 codes. QImage
        // equality compares every pixel.
        for (int code : BubbleArt::codes()) {
            const QImage img = pixels(BubbleArt::bubble(code, false, 1.0));
            for (int i = 0; i < seen.size(); ++i)
                QVERIFY2(seen[i] != img, qPrintable(QStringLiteral("code %1 repeats code %2")
                                                        .arg(code)
                                                        .arg(BubbleArt::codes()[size_t(i)])));
            seen << img;
        }
    }

    void paintedAtDeviceResolution_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("selected");
        // Skips the empty cell, whose single colour would leave every 2 × 2 block uniform.
        for (int code : bubbleCodes())
            for (bool selected : {false, true})
                QTest::addRow("code %d %s", code, selected ? "selected" : "plain")
                    << code << selected;
    }
    void paintedAtDeviceResolution() {
        QFETCH(int, code);
        QFETCH(bool, selected);
        const QImage low = pixels(BubbleArt::bubble(code, selected, 1.0));
        const QImage high = pixels(BubbleArt::bubble(code, selected, 2.0));
        // The 2x image must have a 64 × 64 device size.
        QCOMPARE(high.size(), QSize(64, 64));

        // Enlarging by pixel doubling leaves every aligned 2 x 2 block of one colour.
        bool blockSplit = false;
        // Walks aligned blocks and stops at the first non-uniform one. If every block were
        // uniform, the 2x image could be the 1x image with each pixel doubled.
        for (int y = 0; y < 64 && !blockSplit; y += 2)
            for (int x = 0; x < 64 && !blockSplit; x += 2) {
                const QRgb c = at(high, x, y);
                // x and y step by 2 from 0, so x + 1 and y + 1 reach at most 63 and stay inside.
                blockSplit = at(high, x + 1, y) != c || at(high, x, y + 1) != c ||
                             at(high, x + 1, y + 1) != c;
            }
        QVERIFY(blockSplit);

        // A smooth enlargement would blur rather than add detail.
        const QImage smooth = low.scaled(64, 64, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                  .convertToFormat(QImage::Format_RGB32);
        QVERIFY(smooth != high);
        // Drawn at twice the size, the ball's edges and blends get more distinct tones than at 1x.
        QVERIFY(byFrequency(high, 0).size() > byFrequency(low, 0).size());
    }

    void unknownCodeHasNoImage_data() {
        QTest::addColumn<int>("code");
        // Values just outside each valid range (0, 10, 99, 108) plus a negative and a far one.
        for (int code : {0, -1, 10, 99, 108, 1000})
            QTest::addRow("code %d", code) << code;
    }
    void unknownCodeHasNoImage() {
        QFETCH(int, code);
        // An unknown code yields a null pixmap in both looks and at more than one ratio.
        QVERIFY(BubbleArt::bubble(code, false, 1.0).isNull());
        QVERIFY(BubbleArt::bubble(code, true, 2.0).isNull());
    }

    // Each ordinary colour gets a mark of its own in both looks and at any ratio; the mark sits
    // inside the ball and leaves the rest of the image as it is today.
    void colourBlindMarksDifferPerColour_data() {
        // Both looks at 1x and 2x: four rows, each covering all eight ordinary codes.
        QTest::addColumn<bool>("selected");
        QTest::addColumn<qreal>("dpr");
        for (qreal dpr : {1.0, 2.0})
            for (bool selected : {false, true})
                QTest::addRow("%s at %.0f", selected ? "selected" : "plain", dpr)
                    << selected << dpr;
    }
    void colourBlindMarksDifferPerColour() {
        QFETCH(bool, selected);
        QFETCH(qreal, dpr);
        // Marked images of the earlier codes in this row, for the uniqueness check.
        QList<QImage> seen;
        for (int code : ordinaryCodes()) {
            const QImage plain = pixels(BubbleArt::bubble(code, selected, dpr));
            const QImage marked = pixels(BubbleArt::bubble(code, selected, dpr, true));
            // Adding a mark must not change the device size.
            QCOMPARE(marked.size(), plain.size());
            // The mark must change at least one pixel.
            QVERIFY2(marked != plain, qPrintable(QStringLiteral("code %1 has no mark").arg(code)));
            for (int y = 0; y < plain.height(); ++y)
                for (int x = 0; x < plain.width(); ++x) {
                    // Divides by the ratio to map each device pixel centre back to 1x coordinates,
                    // so one circle serves every ratio. At 2x, device pixel (31, 30) maps to
                    // (15.75, 15.25).
                    const qreal dx = (x + 0.5) / dpr - 15.5, dy = (y + 0.5) / dpr - 15.0;
                    // Outside radius 10.5 the marked image must equal the plain one pixel for
                    // pixel. Pixels inside may differ.
                    if (dx * dx + dy * dy > 10.5 * 10.5)
                        QCOMPARE(hex(at(marked, x, y)), hex(at(plain, x, y)));
                }
            // No two ordinary codes may share a marked image within one look and ratio.
            QVERIFY(!seen.contains(marked));
            seen << marked;
        }
    }

    void colourBlindMarksLeaveOtherImagesAlone_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("selected");
        // Only the empty cell and the special codes, for which the mark flag must change nothing.
        for (int code : BubbleArt::codes())
            if (code == 1 || code >= 100)
                for (bool selected : {false, true})
                    QTest::addRow("code %d %s", code, selected ? "selected" : "plain")
                        << code << selected;
    }
    void colourBlindMarksLeaveOtherImagesAlone() {
        QFETCH(int, code);
        QFETCH(bool, selected);
        // Includes the fractional ratio 1.5, where rounding could otherwise differ.
        for (qreal dpr : {1.0, 1.5, 2.0})
            QCOMPARE(pixels(BubbleArt::bubble(code, selected, dpr, true)),
                     pixels(BubbleArt::bubble(code, selected, dpr)));
    }

    // Without colour the shapes still differ, and each has light and dark in it, so that it
    // stands out from a light ball (yellow) and from a dark one (blue, dark red) alike.
    void colourBlindShapesReadInGrey_data() {
        QTest::addColumn<bool>("selected");
        QTest::newRow("plain") << false;
        QTest::newRow("selected") << true;
    }
    void colourBlindShapesReadInGrey() {
        QFETCH(bool, selected);
        // Each earlier code with the set of its light mark pixels, for pairwise comparison.
        QList<QPair<int, QSet<QPoint>>> shapes;
        for (int code : ordinaryCodes()) {
            // Only pixels the mark changed are judged, so the ball's own light and dark areas do
            // not count.
            const QList<QPoint> footprint = markFootprint(code, selected);
            const QImage marked = pixels(BubbleArt::bubble(code, selected, 1.0, true));
            int light = 0, dark = 0;
            QSet<QPoint> lit;
            for (const QPoint& p : footprint) {
                const int g = grey(at(marked, p.x(), p.y()));
                // Grey 220 or above counts as light, 50 or below as dark. Tones between count as
                // neither.
                if (g >= 220) {
                    ++light;
                    lit.insert(p);
                }
                dark += g <= 50;
            }
            // Each mark needs at least 12 light and 12 dark pixels.
            QVERIFY2(
                light >= 12 && dark >= 12,
                qPrintable(
                    QStringLiteral("code %1: %2 light, %3 dark").arg(code).arg(light).arg(dark)));
            // The light part is the shape itself; two shapes share less than four fifths of it
            // (a square and a diamond of one size share about seven tenths).
            for (const auto& [other, otherLit] : shapes) {
                // Copies lit first because QSet's intersect and unite change the set they are
                // called on.
                const int common = int(QSet<QPoint>(lit).intersect(otherLit).size());
                const int either = int(QSet<QPoint>(lit).unite(otherLit).size());
                // Requires shared over combined to stay below four fifths, in integers. With 50
                // combined pixels, 39 shared passes (195 < 200) and 40 fails (200 < 200 is false).
                QVERIFY2(common * 5 < either * 4,
                         qPrintable(QStringLiteral("codes %1 and %2 have nearly the same shape")
                                        .arg(other)
                                        .arg(code)));
            }
            // Appended only after the comparisons, so a code is never compared with itself.
            shapes.append({code, lit});
        }
    }

    // The cursor's ring: black outside, white inside, clear in the middle, in whole device pixels
    // at any ratio (no blended edge pixel).
    void cursorRingIsSharpAndTwoTone_data() {
        QTest::addColumn<qreal>("dpr");
        // Includes 1.25 and 1.5, where the band width in device pixels must round.
        for (qreal dpr : {1.0, 1.25, 1.5, 2.0, 3.0})
            QTest::addRow("at %.2f", dpr) << dpr;
    }
    void cursorRingIsSharpAndTwoTone() {
        QFETCH(qreal, dpr);
        const QPixmap ring = BubbleArt::cursorRing(dpr);
        QCOMPARE(ring.devicePixelRatio(), dpr);
        QCOMPARE(ring.deviceIndependentSize(), QSizeF(32, 32));
        // ARGB32 keeps the ring's transparency, which pixels() would drop.
        const QImage img = ring.toImage().convertToFormat(QImage::Format_ARGB32);
        const int side = img.width();
        // Ring band width in device pixels: two logical pixels, rounded, never below 1. At 1.25 it
        // is qRound(2.5) = 3; at 3.0 it is 6.
        const int band = std::max(1, qRound(2 * dpr));
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                // Distance to the nearest edge in device pixels. In a 64-pixel image, (10, 3) has
                // depth 3.
                const int depth = std::min({x, y, side - 1 - x, side - 1 - y});
                // The outer band must be opaque black, the next band opaque white, and everything
                // deeper fully transparent.
                const QRgb expected = depth < band       ? 0xFF000000
                                      : depth < 2 * band ? 0xFFFFFFFF
                                                         : 0x00000000;
                const QRgb p = img.pixel(x, y);
                // Inside the ring only the alpha is checked. On the bands the whole ARGB value
                // must match, so a blended edge pixel fails.
                if ((qAlpha(expected) == 0 && qAlpha(p) != 0) ||
                    (qAlpha(expected) != 0 && p != expected))
                    QFAIL(qPrintable(
                        QStringLiteral("pixel (%1, %2) is %3").arg(x).arg(y).arg(p, 8, 16)));
            }
    }

    void logo_data() {
        QTest::addColumn<qreal>("dpr");
        QTest::addColumn<QSize>("deviceSize");
        // Both rows expect the same 359 × 97 logical size, checked below.
        QTest::newRow("1x") << 1.0 << QSize(359, 97);
        QTest::newRow("2x") << 2.0 << QSize(718, 194);
    }
    void logo() {
        QFETCH(qreal, dpr);
        QFETCH(QSize, deviceSize);
        const QPixmap pm = BubbleArt::logo(dpr);
        QCOMPARE(pm.size(), deviceSize);
        QCOMPARE(pm.devicePixelRatio(), dpr);
        QCOMPARE(pm.deviceIndependentSize(), QSizeF(359, 97));

        const QImage img = pixels(pm);
        // r and b are the last column and the last row.
        const int r = img.width() - 1, b = img.height() - 1;
        for (QPoint corner : {QPoint(0, 0), QPoint(r, 0), QPoint(0, b), QPoint(r, b)})
            QCOMPARE(hex(at(img, corner.x(), corner.y())), hex(kWhite));
        // The word is there: a good share of the picture is painted, in many tones.
        const QList<Tally> tallies = byFrequency(img, kWhite);
        int painted = 0;
        for (const Tally& t : tallies)
            painted += t.count;
        // More than a fifth of the pixels must be non-white. At 1x that is 359 × 97 = 34823
        // pixels, so more than 6964.
        QVERIFY(painted > img.width() * img.height() / 5);
        // More than 500 distinct non-white tones.
        QVERIFY(tallies.size() > 500);
    }
};

QTEST_MAIN(TestBubbleArt)
#include "tst_bubbleart.moc"

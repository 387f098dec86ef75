// At a device-pixel ratio of 2 the board's bubbles and the logo must be painted at 64 x 64 (and 718
// x 194) device pixels, not enlarged.
#include "Aleatoire.h"
#include "BubbleArt.h"
#include "ConfigurationTemporaire.h"
#include "Form1.h"
#include "Grille.h"
#include "SurfacePlateau.h"

#include <QApplication>
#include <QPainter>
#include <QtTest>

namespace {

QImage rgb(const QImage& i) {
    return i.convertToFormat(QImage::Format_RGB32);
}

// Which bubble image a holder name stands for: "Picture3_sel" is code 3, selected look.
std::pair<int, bool> codeDuSupport(const std::string& support) {
    const std::string prefixe = "Picture";
    const bool sel = support.size() > 4 && support.compare(support.size() - 4, 4, "_sel") == 0;
    const std::string chiffres =
        support.substr(prefixe.size(), support.size() - prefixe.size() - (sel ? 4 : 0));
    return {std::stoi(chiffres), sel};
}

// What an enlarged 1x image would look like, by either of Qt's two ways of enlarging.
bool estUnAgrandissement(const QImage& vu, const QImage& simple) {
    for (const Qt::TransformationMode mode : {Qt::FastTransformation, Qt::SmoothTransformation})
        if (rgb(simple.scaled(vu.size(), Qt::IgnoreAspectRatio, mode)) == vu)
            return true;
    return false;
}

} // namespace

class TestDoubleDensite : public QObject {
    Q_OBJECT

private slots:
    void theScreenHasRatioTwo() {
        Form1 f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QCOMPARE(f.devicePixelRatioF(), 2.0);
        QCOMPARE(f.surface().devicePixelRatioF(), 2.0);
    }

    void logoIsPaintedAtTwiceThePixels() {
        Form1 f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QVERIFY(f.glomerix().isVisible());
        const QPixmap vu = f.glomerix().grab();
        QCOMPARE(vu.devicePixelRatio(), 2.0);
        QCOMPARE(vu.size(), QSize(2 * BubbleArt::kLogoWidth, 2 * BubbleArt::kLogoHeight));
        const QImage attendu = rgb(BubbleArt::logo(2.0).toImage());
        QCOMPARE(attendu.size(), vu.size());
        QVERIFY(rgb(vu.toImage()) == attendu);
        QVERIFY(!estUnAgrandissement(rgb(vu.toImage()), BubbleArt::logo(1.0).toImage()));
    }

    // Every cell of a board with a group marked, plain and selected looks alike, shows the
    // bubble image painted at ratio 2, device pixel for device pixel.
    void everyCellIsPaintedAtTwiceThePixels() {
        graineAleatoire(4242);
        Form1 f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        f.btn_play_Click();
        Grille& g = f.grilleCourante();
        QCOMPARE(g.xmax(), std::int16_t{10});
        // Mark the first group found, so that the selected look is on the board as well.
        bool marque = false;
        for (int x = 1; x <= g.xmax() && !marque; ++x)
            for (int y = 1; y <= g.ymax() && !marque; ++y) {
                f.Form_MouseMove(x * twipsParCase + 100, y * twipsParCase + 100);
                f.Form_Click();
                marque = g.getBille(x, y).selected();
            }
        QVERIFY(marque);
        QCoreApplication::processEvents();

        const QPixmap surface = f.surface().grab();
        QCOMPARE(surface.devicePixelRatio(), 2.0);
        QCOMPARE(surface.size(), f.surface().size() * 2);
        const QImage vu = rgb(surface.toImage());

        int selectionnees = 0;
        for (int x = 1; x <= g.xmax(); ++x)
            for (int y = 1; y <= g.ymax(); ++y) {
                const auto etat = f.surface().etatCase(x, y);
                QVERIFY(etat && etat->visible);
                QCOMPARE(etat->rectPixels.size(),
                         QSize(BubbleArt::kBubbleSize, BubbleArt::kBubbleSize));
                const auto [code, sel] = codeDuSupport(etat->support);
                selectionnees += sel;
                const QPixmap image = BubbleArt::bubble(code, sel, 2.0);
                QCOMPARE(image.size(), QSize(64, 64));
                QCOMPARE(image.devicePixelRatio(), 2.0);
                const QImage cellule =
                    vu.copy(QRect(etat->rectPixels.topLeft() * 2, QSize(64, 64)));
                if (cellule != rgb(image.toImage()))
                    QFAIL(qPrintable(QStringLiteral("cell %1 is not %2 painted at ratio 2")
                                         .arg(QString::fromStdString(Grille::getNomBille(x, y)),
                                              QString::fromStdString(etat->support))));
                // The empty cell is one flat colour at any size; every other image has detail
                // that an enlargement of the 32 x 32 image cannot have.
                if (code != 1)
                    QVERIFY2(
                        !estUnAgrandissement(cellule, BubbleArt::bubble(code, sel, 1.0).toImage()),
                        Grille::getNomBille(x, y).c_str());
            }
        QVERIFY(selectionnees >= 2);
    }

    // The keyboard cursor's ring is drawn at the screen's density too, over its cell.
    void theCursorRingIsPaintedAtTwiceThePixels() {
        Form1 f;
        f.show();
        f.activateWindow();
        QTRY_VERIFY(f.isActiveWindow());
        f.btn_play_Click();
        QTest::keyClick(f.windowHandle(), Qt::Key_Up);
        QCOMPARE(f.surface().curseur(), QPoint(10, 10));
        QCoreApplication::processEvents();
        const QImage vu = rgb(f.surface().grab().toImage());
        const auto [code, sel] = codeDuSupport(f.surface().etatCase(10, 10)->support);
        QImage attendu = rgb(BubbleArt::bubble(code, sel, 2.0).toImage());
        {
            QPainter p(&attendu);
            p.drawPixmap(0, 0, BubbleArt::cursorRing(2.0));
        }
        QCOMPARE(vu.copy(QRect(QPoint(320, 320) * 2, QSize(64, 64))), attendu);
    }
};

int main(int argc, char* argv[]) {
    // Set before the application exists, whatever the caller's environment says.
    qputenv("QT_SCALE_FACTOR", "2");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Whatever the player chose at home (colour-blind marks), the board here has today's look.
    ConfigurationTemporaire configuration;
    TestDoubleDensite test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_hidpi.moc"

// The preferences file and the colour-blind marks it keeps: where it lies, what survives a
// restart, damaged and unwritable files, and the board's images with the marks off and on.
#include "Aleatoire.h"
#include "BubbleArt.h"
#include "ConfigurationTemporaire.h"
#include "Form1.h"
#include "Grille.h"
#include "Module_fichier.h"
#include "Preferences.h"
#include "SurfacePlateau.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QtTest>

namespace {

// Checks the preferences file that keeps the colour-blind marks choice: where it lies beside the
// settings file, that a choice made in one window is read by the next one built, that damaged
// contents read as off, and that a folder which cannot be created keeps the choice for the running
// window only. init gives every test a fresh temporary configuration and a fixed random seed, so
// no file from an earlier test is read. celluleFausse grabs the board and compares each cell with
// BubbleArt's image of its bubble. rgb puts both images in one pixel format, so equality compares
// pixels and not formats.
QImage rgb(const QImage& i) {
    return i.convertToFormat(QImage::Format_RGB32);
}

// The first cell whose painted square is not the image of its bubble in the given look, or "".
QString celluleFausse(Form1& f, bool marques) {
    // Runs pending paint events, so the grab shows the board after the last change rather than
    // before it.
    QCoreApplication::processEvents();
    const QImage vu = rgb(f.surface().grab().toImage());
    for (const bille& b : f.grilleCourante().billes()) {
        // etatCase gives the cell's pixel rectangle on the surface; copying that rectangle out of
        // the grab isolates one bubble.
        const auto etat = f.surface().etatCase(b.pos_X(), b.pos_Y());
        const QImage attendu =
            rgb(BubbleArt::bubble(b.couleur(), b.selected(), 1.0, marques).toImage());
        if (vu.copy(etat->rectPixels) != attendu)
            return QString::fromStdString(b.nom());
    }
    // An empty result means every cell matched; the tests compare it with QString().
    return {};
}

void ecrire(const QString& chemin, const QByteArray& contenu) {
    // mkpath creates any missing parent folders first, because opening the file for writing does
    // not create them.
    QDir().mkpath(QFileInfo(chemin).path());
    QFile fichier(chemin);
    QVERIFY(fichier.open(QIODevice::WriteOnly));
    // The file is closed when fichier leaves scope, so the contents are on disk before the caller
    // reads them.
    fichier.write(contenu);
}

} // namespace

class TestPreferences : public QObject {
    Q_OBJECT

private slots:
    void init() {
        // Assigning a new object destroys the previous test's configuration, so each test starts
        // from empty folders.
        config_ = std::make_unique<ConfigurationTemporaire>();
        QVERIFY(config_->valide());
        // A fixed seed gives the same board from btn_play_Click on every run.
        graineAleatoire(99);
    }

    void theFileLiesBesideTheSettingsFile() {
        const Preferences p;
        QCOMPARE(QFileInfo(p.chemin()).path(),
                 QFileInfo(QString::fromStdString(getCheminFichier())).path());
        QCOMPARE(QFileInfo(p.chemin()).fileName(), QStringLiteral("glomerix-preferences.ini"));
        // Reading on a fresh system creates nothing.
        QVERIFY(!p.marquesDaltonisme());
        QVERIFY(!QFileInfo::exists(p.chemin()));
    }

    void theChoiceSurvivesARestartAndStaysOutOfTheSettingsFile() {
        {
            Form1 f;
            QAction* marques = f.action("ColourBlindMarks");
            QVERIFY(marques && marques->isCheckable() && !marques->isChecked());
            QCOMPARE(marques->text(), QStringLiteral("Colour-blind marks"));
            QVERIFY(f.menuExtras().actions().contains(marques));
            marques->trigger();
            QVERIFY(marques->isChecked());
            QVERIFY(f.surface().marquesDaltonisme());
        }
        // The choice must land in the preferences file: the settings file is still absent after
        // the trigger.
        QVERIFY(!QFileInfo::exists(QString::fromStdString(getCheminFichier())));
        QVERIFY(QFileInfo::exists(Preferences().chemin()));
        {
            Form1 f;
            f.show();
            // The second window reads the checked state back from the file written by the first.
            QVERIFY(f.action("ColourBlindMarks")->isChecked());
            f.btn_play_Click();
            QCOMPARE(celluleFausse(f, true), QString());
            // Switching the marks off is saved too, which is why the third window below starts
            // unchecked.
            f.action("ColourBlindMarks")->trigger();
            QCOMPARE(celluleFausse(f, false), QString());
        }
        Form1 f;
        QVERIFY(!f.action("ColourBlindMarks")->isChecked());
        QVERIFY(!f.surface().marquesDaltonisme());
    }

    // The marks change what is painted at once, and switching them off gives today's images
    // again, the selected look included.
    void theBoardIsRepaintedInTheChosenLook() {
        Form1 f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        f.btn_play_Click();
        Grille& g = f.grilleCourante();
        for (bille& b : g.billes()) {
            b.setSpecial(false);
            b.setActive(true);
            // Gives colours 2 to 9 by position: (1, 1) gives 2 + 3 % 8 = 5, (3, 2) gives 9, (2, 3)
            // gives 2, so every ordinary colour appears; row 3 is selected so the selected look is
            // compared as well.
            b.setCouleur(static_cast<std::int16_t>(2 + (b.pos_X() + 2 * b.pos_Y()) % 8));
            b.setSelected(b.pos_Y() == 3);
            f.grilleCourante().montrer(b);
        }
        // The fresh configuration starts with the marks off.
        QCOMPARE(celluleFausse(f, false), QString());
        f.action("ColourBlindMarks")->trigger();
        QCOMPARE(celluleFausse(f, true), QString());
        f.action("ColourBlindMarks")->trigger();
        QCOMPARE(celluleFausse(f, false), QString());
    }

    void aDamagedFileReadsAsOff_data() {
        QTest::addColumn<QByteArray>("contenu");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("no value") << QByteArray("[Board]\nColourBlindMarks=\n");
        QTest::newRow("not a boolean") << QByteArray("[Board]\nColourBlindMarks=banana\n");
        QTest::newRow("a number") << QByteArray("[Board]\nColourBlindMarks=1\n");
        // The length 10 is passed so that the bytes after the leading zero byte are kept; without
        // it the array would stop at that zero.
        QTest::newRow("binary") << QByteArray("\x00\xff\xfe[\x01=\x02\n\x7f", 10);
    }
    void aDamagedFileReadsAsOff() {
        QFETCH(QByteArray, contenu);
        Preferences p;
        // The file is written before both the Preferences read and the Form1 construction, so each
        // of them meets the damaged contents.
        ecrire(p.chemin(), contenu);
        QVERIFY(!p.marquesDaltonisme());
        Form1 f;
        QVERIFY(!f.action("ColourBlindMarks")->isChecked());
        // The next choice is written over it and read back.
        QVERIFY(p.setMarquesDaltonisme(true));
        QVERIFY(p.marquesDaltonisme());
    }

    void anUnwritableFolderKeepsTheChoiceForThisRunOnly() {
        // A settings folder that cannot exist: its parent is a file (root is refused too).
        ecrire(config_->chemin() + "/Glomerix", "not a folder");
        Preferences p;
        // The false return reports the failed write, and nothing is read back afterwards.
        QVERIFY(!p.setMarquesDaltonisme(true));
        QVERIFY(!p.marquesDaltonisme());
        Form1 f;
        f.action("ColourBlindMarks")->trigger();
        // The window still applies the choice to its board for this run.
        QVERIFY(f.surface().marquesDaltonisme());
        QFile fichier(config_->chemin() + "/Glomerix");
        QVERIFY(fichier.open(QIODevice::ReadOnly));
        // The file standing where the folder should be is left as it was.
        QCOMPARE(fichier.readAll(), QByteArray("not a folder"));
    }

private:
    std::unique_ptr<ConfigurationTemporaire> config_;
};

QTEST_MAIN(TestPreferences)
#include "tst_preferences.moc"

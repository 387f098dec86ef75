// Tests of the command-line solver as a player runs it: a board on standard input, a line out.
#include "LecturePlateau.h"
#include "Recherche.h"

#include <QProcess>
#include <QtTest>

#include <sstream>

namespace {

// Holds the solver's exit code with its standard output and standard error. The code is -1 when
// the run took longer than a minute and -2 when the process did not exit normally, so neither can
// be mistaken for the 0 a good run gives or the positive code a refusal gives.
struct Sortie {
    int code;
    QString sortie;
    QString erreurs;
};

// Runs the built solver, whose path comes from the GLOMERIX_SOLVE macro, and feeds it the input in
// one write. Closing the write channel ends its standard input, so a solver that reads to the end
// of input can stop and answer.
Sortie lancer(const QStringList& arguments, const QByteArray& entree) {
    QProcess p;
    p.start(QStringLiteral(GLOMERIX_SOLVE), arguments);
    p.write(entree);
    p.closeWriteChannel();
    // Waits at most 60000 ms. A run that hangs comes back with code -1 and "did not finish" as its
    // errors, which fails every test that checks the code.
    if (!p.waitForFinished(60000))
        return {-1, {}, QStringLiteral("did not finish")};
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2,
            QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

// A 4x4 board given one row per line, which both the solver and the library reader parse.
const QByteArray plateau = "2 2 3 3\n"
                           "4 2 3 5\n"
                           "4 4 5 5\n"
                           "2 3 3 2\n";

} // namespace

class TestGlomerixSolve : public QObject {
    Q_OBJECT

private slots:
    // Each line names a cell that starts a group worth the points printed, in the order played.
    void printsALineThatReplaysToItsTotal_data() {
        // The arguments passed to the solver. Each row sets a budget of 100 ms so the run stays
        // short.
        QTest::addColumn<QStringList>("options");
        QTest::newRow("plain") << QStringList{"--budget", "100"};
        QTest::newRow("Mega Shift and a seed")
            << QStringList{"--mega-shift", "--budget", "100", "--seed", "5"};
    }

    void printsALineThatReplaysToItsTotal() {
        QFETCH(QStringList, options);
        const Sortie s = lancer(options, plateau);
        QCOMPARE(s.code, 0);
        QCOMPARE(s.erreurs, QString());
        // The output ends with a newline, so splitting leaves an empty last element. Taking it off
        // checks that ending, and the element before it must be the total line.
        QStringList lignes = s.sortie.split('\n');
        QCOMPARE(lignes.takeLast(), QString());
        const QString derniere = lignes.takeLast();
        QVERIFY2(derniere.startsWith("total "), qPrintable(derniere));

        // Reads the same board with the library reader and replays the printed moves under the
        // same rules, with Mega Shift on only when the option was passed.
        std::istringstream entree(plateau.toStdString());
        PlateauCompact p = *lirePlateau(entree).plateau;
        Simulateur sim(ReglesPartie{options.contains("--mega-shift"), false, 5});
        long long total = 0;
        QVERIFY(!lignes.isEmpty());
        for (const QString& l : lignes) {
            const QStringList champs = l.split(' ');
            // Each move line is "x y points": a cell's column and row, then the points the
            // simulator must give for that move.
            QCOMPARE(champs.size(), 3);
            const std::int64_t points =
                sim.jouer(p, p.cellule(champs[0].toInt(), champs[1].toInt()), nullptr);
            QCOMPARE(QString::number(points), champs[2]);
            total += points;
        }
        QCOMPARE(derniere, "total " + QString::number(total));
        // The end of the game is checked only for plain rules.
        if (!options.contains("--mega-shift"))
            QVERIFY(sim.estTerminee(p));
    }

    void aBoardWithoutMovesPrintsTotalZero() {
        // On a 2x2 board where no two neighbours share a code, the whole output is the total line
        // and no move lines.
        const Sortie s = lancer({}, "2 3\n3 2\n");
        QCOMPARE(s.code, 0);
        QCOMPARE(s.sortie, QStringLiteral("total 0\n"));
    }

    // Bad input or options: one line on standard error, nothing on standard output, a failure code.
    void refusesBadInputWithOneLine_data() {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QByteArray>("entree");
        QTest::addColumn<QString>("message");
        // The messages are fragments, matched with contains, so the test does not depend on the
        // full wording.
        QTest::newRow("empty input") << QStringList{} << QByteArray() << "no board";
        QTest::newRow("not square") << QStringList{} << QByteArray("2 2 2\n2 2 2\n") << "square";
        QTest::newRow("bad code") << QStringList{} << QByteArray("2 42\n2 2\n")
                                  << "'42' is not a bubble code";
        // Raw bytes that are not text, given with their length of four so the bytes go in exactly
        // as written.
        QTest::newRow("binary") << QStringList{} << QByteArray("\x01\x02\xff\n", 4)
                                << "is not a bubble code";
        QTest::newRow("unknown option")
            << QStringList{"--fast"} << plateau << "unknown option '--fast'";
        QTest::newRow("budget missing")
            << QStringList{"--budget"} << plateau << "--budget needs a value";
        QTest::newRow("budget zero")
            << QStringList{"--budget", "0"} << plateau << "--budget takes milliseconds";
        QTest::newRow("budget text") << QStringList{"--budget", "soon"} << plateau << "not 'soon'";
        QTest::newRow("negative seed")
            << QStringList{"--seed", "-1"} << plateau << "--seed takes a whole number";
    }

    void refusesBadInputWithOneLine() {
        QFETCH(QStringList, options);
        QFETCH(QByteArray, entree);
        QFETCH(QString, message);
        const Sortie s = lancer(options, entree);
        // A positive code rules out success (0) as well as the -1 for a timeout and the -2 for a
        // crash that lancer reports.
        QVERIFY(s.code > 0);
        QCOMPARE(s.sortie, QString());
        QVERIFY2(s.erreurs.startsWith("glomerix-solve: ") && s.erreurs.contains(message),
                 qPrintable(s.erreurs));
        // Exactly one newline, and it is the last character, so the error is a single line.
        QCOMPARE(s.erreurs.count('\n'), 1);
        QVERIFY(s.erreurs.endsWith('\n'));
    }
};

// QTEST_MAIN creates an application object before the tests run, where the other solver tests use
// QTEST_APPLESS_MAIN.
QTEST_MAIN(TestGlomerixSolve)
#include "tst_glomerix_solve.moc"

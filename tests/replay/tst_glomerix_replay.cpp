// Tests of glomerix-replay as a player runs it: a file in, the score or one line saying what is
// wrong.
#include "FichierRejeu.h"
#include "JoueurSimple.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

#if defined(__SANITIZE_ADDRESS__) || !defined(NDEBUG)
constexpr int parties = 100; // games in sanitizer and debug builds
#else
// Release builds play 1000 games, and each game starts the program once through lancer.
constexpr int parties = 1000;
#endif

// The result of one run of the program: its exit code, and what it wrote to standard output and to
// standard error, each read as UTF-8.
struct Sortie {
    int code;
    QString sortie;
    QString erreurs;
};

// Runs the program built at GLOMERIX_REPLAY with the given arguments and waits up to 60 seconds. A
// run that does not finish gives code -1 with "did not finish" as its errors, and a run that does
// not exit normally gives code -2. Neither value can be mistaken for the 0, 1 or 2 the tests
// expect.
Sortie lancer(const QStringList& arguments) {
    QProcess p;
    p.start(QStringLiteral(GLOMERIX_REPLAY), arguments);
    if (!p.waitForFinished(60000))
        return {-1, {}, QStringLiteral("did not finish")};
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2,
            QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

// Writes the bytes to a file named nom in the temporary directory and returns its path. WriteOnly
// truncates, so each game of the loop overwrites the same file. A failed open or a short write
// stops the whole run through qFatal, so no test reads a half-written file.
QString ecrire(const QTemporaryDir& dossier, const QString& nom, const QByteArray& contenu) {
    const QString chemin = dossier.filePath(nom);
    QFile f(chemin);
    if (!f.open(QIODevice::WriteOnly) || f.write(contenu) != contenu.size())
        qFatal("cannot write %s", qPrintable(chemin));
    return chemin;
}

// The replay in the text of a replay file, as the program reads it.
QByteArray texte(const Rejeu& r) {
    return QByteArray::fromStdString(ecrireRejeu(r));
}

// A replay with seed 77, megaShift and extraBalls set to 0, every other option at its default, and
// the given events. It carries no score unless the caller sets one.
Rejeu dixSurDix(std::vector<EvenementPartie> evenements) {
    Rejeu r;
    r.options.megaShift = 0;
    r.options.extraBalls = 0;
    r.graine = 77;
    r.evenements = std::move(evenements);
    return r;
}

} // namespace

class TestGlomerixReplay : public QObject {
    Q_OBJECT

private slots:
    void theProgramAgreesWithTheGameOnSeededGames();
    void badFilesAndBadEventsGiveOneLineAndTheirStatus_data();
    void badFilesAndBadEventsGiveOneLineAndTheirStatus();
};

// For each game, the options, the seed and the moves all come from one generator. The file carries
// the score the live game reached, and the program must print "score N" with " (game not over)"
// added when the game is unfinished. It must also exit 0 and write nothing to standard error.
void TestGlomerixReplay::theProgramAgreesWithTheGameOnSeededGames() {
    QTemporaryDir dossier;
    QVERIFY(dossier.isValid());
    // A fixed seed deals the same games on every run, and a failure names the game's index so it
    // can be played again.
    std::mt19937_64 alea(2026);
    for (int i = 0; i < parties; ++i) {
        PartieVivante vivante(optionsAuHasard(alea), alea());
        jouerAuHasard(vivante, alea, 1500);
        Rejeu r = vivante.rejeu();
        // The score is written into the file, so the program also checks it against its own
        // result.
        r.score = vivante.score();
        const Sortie s = lancer({ecrire(dossier, "partie.glomerix", texte(r))});
        const QString attendu = QString("score %1%2\n")
                                    .arg(vivante.score())
                                    .arg(vivante.terminee() ? "" : " (game not over)");
        QVERIFY2(
            s.code == 0 && s.sortie == attendu && s.erreurs.isEmpty(),
            qPrintable(
                QString("game %1: exit %2, %3%4").arg(i).arg(s.code).arg(s.sortie, s.erreurs)));
    }
}

void TestGlomerixReplay::badFilesAndBadEventsGiveOneLineAndTheirStatus_data() {
    QTest::addColumn<QByteArray>("contenu"); // empty: no file at all
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("erreur");
    // First a replay whose only event is an undo, reused for the damaged-option row. It is later
    // replaced by a replay with no events.
    Rejeu ecart = dixSurDix({EvenementPartie::annulation()});
    QTest::newRow("missing file") << QByteArray() << 2 << "cannot be read";
    QTest::newRow("not a replay") << QByteArray("\x7f"
                                                "ELF\x02\x01\x01")
                                  << 2 << "line 1: not a Glomerix replay";
    // Only the start of the message is compared, so the expected text may be a prefix of the
    // program's fuller explanation.
    QTest::newRow("damaged option") << texte(ecart).replace("colours 5", "colours five") << 2
                                    << "line 3: expected \"colours N\"";
    QTest::newRow("undo first") << texte(ecart) << 1 << "event 1 (line 7): nothing to undo";
    // Column 11 is one past the side of the default 10-wide board.
    QTest::newRow("click off the board") << texte(dixSurDix({EvenementPartie::clic(11, 3)})) << 1
                                         << "event 1 (line 7): off the board";
    // With no events the replay scores 0, so a claimed score of 5 must be refused.
    ecart = dixSurDix({});
    ecart.score = 5;
    QTest::newRow("score the replay does not reach")
        << texte(ecart) << 1 << "the file says score 5, the replay gives 0";
}

// An empty content creates no file, so the path points into a fresh directory where nothing
// exists. The error must be exactly one line, starting with the program's name, the path and then
// the expected reason.
void TestGlomerixReplay::badFilesAndBadEventsGiveOneLineAndTheirStatus() {
    QFETCH(QByteArray, contenu);
    QFETCH(int, code);
    QFETCH(QString, erreur);
    QTemporaryDir dossier;
    const QString chemin = contenu.isEmpty() ? dossier.filePath("absent.glomerix")
                                             : ecrire(dossier, "f.glomerix", contenu);
    const Sortie s = lancer({chemin});
    QCOMPARE(s.code, code);
    // Counting newlines checks that the error is one line and no more.
    QCOMPARE(s.erreurs.count('\n'), 1);
    QVERIFY2(s.erreurs.startsWith("glomerix-replay: " + chemin + ": " + erreur),
             qPrintable(s.erreurs));
}

QTEST_GUILESS_MAIN(TestGlomerixReplay)
#include "tst_glomerix_replay.moc"

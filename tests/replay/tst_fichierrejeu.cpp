// Tests of the replay file: what the writer gives, that the reader takes it back, and that the
// reader refuses every damaged or hostile file with one line saying where.
#include "FichierRejeu.h"
#include "NumeroPartie.h"

#include <QtTest>

// Tests of writing replay text and reading it back; each slot is defined further down.
class TestFichierRejeu : public QObject {
    Q_OBJECT

private slots:
    void theWriterGivesTheDocumentedText();
    void whatIsWrittenReadsBackTheSame_data();
    void whatIsWrittenReadsBackTheSame();
    void everyGridSizeTextOfTheOptionsHasItsSide();
    void aWindowsLineEndAndAMissingLastLineEndAreTaken();
    void damagedFilesAreRefusedSayingWhere_data();
    void damagedFilesAreRefusedSayingWhere();
    void sizeAndEventLimitsAreKept();
    void optionsNoGameHasAreNotWritten();
};

namespace {

const char* const exemple = "glomerix-replay 1\n"
                            "size 10\n"
                            "colours 5\n"
                            "mega-shift on\n"
                            "extra-bubbles off\n"
                            "number 3KX9M2QF\n"
                            "play 4 7\n"
                            "play 4 7\n"
                            "undo\n"
                            "mark 2 3\n"
                            "play 10 1\n"
                            "score 240\n";

// The Rejeu that exemple describes. Its list text "10x10 (default)" is written as "size 10".
Rejeu rejeuExemple() {
    Rejeu r;
    r.options.gridSizeChoice = "10x10 (default)";
    r.options.nbColors = 5;
    r.options.megaShift = 1;
    r.options.extraBalls = 0;
    // The game number is read from its text form, and the reading is taken to succeed.
    r.graine = *lireNumero("3KX9M2QF");
    r.evenements = {EvenementPartie::clic(4, 7), EvenementPartie::clic(4, 7),
                    EvenementPartie::annulation(), EvenementPartie::marque(2, 3),
                    EvenementPartie::clic(10, 1)};
    r.score = 240;
    return r;
}

// Compares every field the file carries, so what is read back can be checked against what was
// written.
bool memeRejeu(const Rejeu& a, const Rejeu& b) {
    return a.options.gridSizeChoice == b.options.gridSizeChoice &&
           a.options.nbColors == b.options.nbColors && a.options.megaShift == b.options.megaShift &&
           a.options.extraBalls == b.options.extraBalls && a.graine == b.graine &&
           a.evenements == b.evenements && a.score == b.score;
}

} // namespace

void TestFichierRejeu::theWriterGivesTheDocumentedText() {
    // Writing must give the reference text byte for byte.
    QCOMPARE(QString::fromStdString(ecrireRejeu(rejeuExemple())), QString(exemple));
}

void TestFichierRejeu::whatIsWrittenReadsBackTheSame_data() {
    QTest::addColumn<QString>("taille");
    QTest::addColumn<int>("couleurs");
    QTest::addColumn<bool>("avecScore");
    // The two extremes: the smallest board with the fewest colours, and the largest with the most,
    // the second without a score.
    QTest::newRow("5x5, 2 colours") << "5x5" << 2 << true;
    QTest::newRow("30x30, 8 colours, no score") << "30x30 (rock'n roll !!)" << 8 << false;
}

void TestFichierRejeu::whatIsWrittenReadsBackTheSame() {
    QFETCH(QString, taille);
    QFETCH(int, couleurs);
    QFETCH(bool, avecScore);
    Rejeu r = rejeuExemple();
    r.options.gridSizeChoice = taille.toStdString();
    r.options.nbColors = static_cast<std::int16_t>(couleurs);
    r.options.extraBalls = 1;
    // All 64 bits are set, so every bit of the number must survive writing and reading.
    r.graine = ~std::uint64_t{0};
    r.evenements.push_back(
        EvenementPartie::clic(0, 999)); // off the board: the replay refuses it, not the reader
    if (!avecScore)
        r.score.reset();
    const LectureRejeu lu = lireRejeu(ecrireRejeu(r));
    QVERIFY2(lu.rejeu, lu.erreur.c_str());
    QVERIFY(memeRejeu(*lu.rejeu, r));
}

void TestFichierRejeu::everyGridSizeTextOfTheOptionsHasItsSide() {
    for (const int cote : {5, 6, 7, 10, 15, 20, 25, 30}) {
        // Each side gives a size text, and tailleGrille maps that text back to the same side.
        const auto texte = choixDeTaille(cote);
        QVERIFY(texte);
        QCOMPARE(tailleGrille(*texte), cote);
    }
    // Sides with no board give no text, including 8, which lies between 7 and 10, and a negative
    // side.
    for (const int cote : {0, 1, 8, 11, 31, -10})
        QCOMPARE(choixDeTaille(cote), std::nullopt);
}

void TestFichierRejeu::aWindowsLineEndAndAMissingLastLineEndAreTaken() {
    QString texte(exemple);
    // Every line end becomes "\r\n". chop(2) then removes the last one, so the file also ends
    // without a line end.
    texte.replace("\n", "\r\n");
    texte.chop(2);
    const LectureRejeu lu = lireRejeu(texte.toStdString());
    QVERIFY2(lu.rejeu, lu.erreur.c_str());
    QVERIFY(memeRejeu(*lu.rejeu, rejeuExemple()));
}

void TestFichierRejeu::damagedFilesAreRefusedSayingWhere_data() {
    QTest::addColumn<QByteArray>("remplace"); // text of the example to change...
    QTest::addColumn<QByteArray>("par");      // ...into this
    QTest::addColumn<QString>("erreur");      // start of the one error line
    // The whole example is replaced by nothing, which leaves an empty file.
    QTest::newRow("empty file") << QByteArray(exemple) << QByteArray()
                                << "the file ends after line 0";
    QTest::newRow("other program") << QByteArray("glomerix-replay 1") << QByteArray("hello")
                                   << "line 1: not a Glomerix replay";
    // "replay 1" is found inside the first line, so only the version number changes.
    QTest::newRow("other version") << QByteArray("replay 1") << QByteArray("replay 2")
                                   << "line 1: a replay of another version";
    QTest::newRow("size off the table")
        << QByteArray("size 10") << QByteArray("size 11") << "line 2: expected \"size N\"";
    // "010" has the same value as 10, yet only the plain form is taken.
    QTest::newRow("size with a leading zero")
        << QByteArray("size 10") << QByteArray("size 010") << "line 2:";
    QTest::newRow("too many colours")
        << QByteArray("colours 5") << QByteArray("colours 9") << "line 3:";
    // Exactly one blank may separate the words.
    QTest::newRow("two blanks") << QByteArray("colours 5") << QByteArray("colours  5") << "line 3:";
    QTest::newRow("switch neither on nor off")
        << QByteArray("mega-shift on") << QByteArray("mega-shift 1") << "line 4:";
    QTest::newRow("options out of order")
        << QByteArray("mega-shift on\nextra-bubbles off")
        << QByteArray("extra-bubbles off\nmega-shift on") << "line 4:";
    QTest::newRow("bad number") << QByteArray("3KX9M2QF") << QByteArray("3KX9-M2QF") << "line 6:";
    QTest::newRow("number with a blank")
        << QByteArray("3KX9M2QF") << QByteArray("3KX9 M2QF") << "line 6:";
    // Removes everything from the number line on, so the file stops after the five lines before
    // it.
    QTest::newRow("header cut short")
        << QByteArray("number 3KX9M2QF\nplay 4 7\nplay 4 7\nundo\nmark 2 3\nplay 10 1\nscore 240\n")
        << QByteArray() << "the file ends after line 5";
    QTest::newRow("unknown event")
        << QByteArray("undo") << QByteArray("redo") << "line 9: expected \"play X Y\"";
    QTest::newRow("negative column")
        << QByteArray("play 10 1") << QByteArray("play -1 1") << "line 11:";
    QTest::newRow("four-digit row")
        << QByteArray("play 10 1") << QByteArray("play 10 1000") << "line 11:";
    QTest::newRow("third coordinate")
        << QByteArray("play 10 1") << QByteArray("play 10 1 2") << "line 11:";
    QTest::newRow("blank line") << QByteArray("undo\n") << QByteArray("undo\n\n") << "line 10:";
    QTest::newRow("NUL in a line") << QByteArray("undo") << QByteArray("un\0do", 5) << "line 9:";
    // 2147483648 is one past the largest signed 32-bit number.
    QTest::newRow("score past 32 bits")
        << QByteArray("score 240") << QByteArray("score 2147483648") << "line 12:";
    QTest::newRow("mark without its row")
        << QByteArray("mark 2 3") << QByteArray("mark 2") << "line 10:";
    QTest::newRow("event after the score")
        << QByteArray("score 240\n") << QByteArray("score 240\nundo\n")
        << "line 13: nothing may follow";
}

void TestFichierRejeu::damagedFilesAreRefusedSayingWhere() {
    QFETCH(QByteArray, remplace);
    QFETCH(QByteArray, par);
    QFETCH(QString, erreur);
    QByteArray texte(exemple);
    // Each row's text must really be in the example, so a row that changes nothing cannot pass.
    // replace changes every occurrence, and each text here occurs once.
    QVERIFY(texte.contains(remplace));
    texte.replace(remplace, par);
    const LectureRejeu lu =
        lireRejeu(std::string_view(texte.constData(), static_cast<std::size_t>(texte.size())));
    QVERIFY(!lu.rejeu);
    QVERIFY2(QString::fromStdString(lu.erreur).startsWith(erreur), lu.erreur.c_str());
    // The refusal is a single line.
    QVERIFY(lu.erreur.find('\n') == std::string::npos);
}

void TestFichierRejeu::sizeAndEventLimitsAreKept() {
    Rejeu r = rejeuExemple();
    r.score.reset();
    // Exactly evenementsMaxRejeu undos, the most a file may hold, must read back. One more must be
    // refused with the limit in its message.
    r.evenements.assign(evenementsMaxRejeu, EvenementPartie::annulation());
    QVERIFY(lireRejeu(ecrireRejeu(r)).rejeu);
    r.evenements.push_back(EvenementPartie::annulation());
    const LectureRejeu trop = lireRejeu(ecrireRejeu(r));
    QVERIFY(!trop.rejeu);
    QVERIFY2(trop.erreur.find("more than 100000 events") != std::string::npos, trop.erreur.c_str());

    const std::string enorme = std::string(exemple) + std::string(tailleMaxFichierRejeu, 'x');
    const LectureRejeu gros = lireRejeu(enorme);
    QVERIFY(!gros.rejeu);
    QCOMPARE(QString::fromStdString(gros.erreur), QString("the file is larger than 1024 KiB"));
}

void TestFichierRejeu::optionsNoGameHasAreNotWritten() {
    Rejeu r = rejeuExemple();
    r.options.gridSizeChoice = "11x11";
    // A size text with no board cannot be written, and the writer throws instead of producing the
    // file.
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, ecrireRejeu(r));
    r = rejeuExemple();
    r.options.nbColors = 9;
    // 9 colours is past the 8 a game may have.
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, ecrireRejeu(r));
}

// No application object is needed, since only functions are tested.
QTEST_APPLESS_MAIN(TestFichierRejeu)
#include "tst_fichierrejeu.moc"

// Tests of the events' compact code for web addresses: round trips, length, strict refusals.
#include "CodageEvenements.h"

#include <QtTest>

#include <random>

// Tests of turning events into text and back; each slot is defined further down.
class TestCodageEvenements : public QObject {
    Q_OBJECT

private slots:
    void eventsComeBackAsTheyWentOnEveryBoard();
    void theCodeIsTheDocumentedOne();
    void aLongTenByTenGameStaysWellUnderTwoKilobytes();
    void damagedCodesAreRefused_data();
    void damagedCodesAreRefused();
    void clicksOffTheBoardHaveNoCode();
};

namespace {

// About one event in seven is an undo. When marques is true, about one in nine of the rest is a
// mark, and the others are clicks. Columns and rows run from 1 to cote. With marques false the
// mark draw is skipped, so the same seed gives another sequence.
std::vector<EvenementPartie> evenementsAuHasard(int cote, std::size_t nombre, std::mt19937& alea,
                                                bool marques = true) {
    std::vector<EvenementPartie> v;
    for (std::size_t i = 0; i < nombre; ++i) {
        if (alea() % 7 == 0)
            v.push_back(EvenementPartie::annulation());
        else if (marques && alea() % 9 == 0)
            v.push_back(EvenementPartie::marque(1 + static_cast<int>(alea() % cote),
                                                1 + static_cast<int>(alea() % cote)));
        else
            v.push_back(EvenementPartie::clic(1 + static_cast<int>(alea() % cote),
                                              1 + static_cast<int>(alea() % cote)));
    }
    return v;
}

} // namespace

void TestCodageEvenements::eventsComeBackAsTheyWentOnEveryBoard() {
    std::mt19937 alea(16);
    // Every board side the game has, each with 0 to 39 events, the empty list included.
    for (const int cote : {5, 6, 7, 10, 15, 20, 25, 30}) {
        for (std::size_t nombre = 0; nombre < 40; ++nombre) {
            const auto evenements = evenementsAuHasard(cote, nombre, alea);
            const std::string code = coderEvenements(evenements, cote);
            // The limit of 1000 is well above the 39 events any list here holds, so no list is
            // refused for its length.
            const DecodageEvenements d = decoderEvenements(code, cote, 1000);
            // On failure the message names the side and the decoder's own reason.
            QVERIFY2(d.evenements, (std::to_string(cote) + ": " + d.erreur).c_str());
            QVERIFY(*d.evenements == evenements);
        }
    }
}

void TestCodageEvenements::theCodeIsTheDocumentedOne() {
    // 10 x 10: 7 bits a symbol. (1, 1) is 0, (10, 10) is 99, undo is 100:
    // 0000000 1100011 1100100 + 3 zero bits = 000000 011000 111100 100000 = "AY8g".
    const std::vector<EvenementPartie> e{EvenementPartie::clic(1, 1), EvenementPartie::clic(10, 10),
                                         EvenementPartie::annulation()};
    QCOMPARE(QString::fromStdString(coderEvenements(e, 10)), QString("AY8g"));
    // 5 x 5 still takes 6 bits a symbol: one character a symbol. Undo is 25 = "Z"; a mark is 26
    // ("a") and its cell.
    QCOMPARE(QString::fromStdString(
                 coderEvenements({EvenementPartie::annulation(), EvenementPartie::clic(2, 1),
                                  EvenementPartie::marque(5, 5)},
                                 5)),
             QString("ZBaY"));
}

void TestCodageEvenements::aLongTenByTenGameStaysWellUnderTwoKilobytes() {
    std::mt19937 alea(10);
    // Two clicks for each of 100 groups and 30 undos: more than any 10 x 10 game needs.
    const std::string code = coderEvenements(evenementsAuHasard(10, 230, alea, false), 10);
    // With 7 bits a symbol, 230 clicks take 1610 bits. Adding 5 before dividing by 6 rounds up:
    // 1615 / 6 = 269 characters.
    QCOMPARE(code.size(), std::size_t{(230 * 7 + 5) / 6});
    // The 269 characters stay under the 300 checked here.
    QVERIFY(code.size() < 300);
}

void TestCodageEvenements::damagedCodesAreRefused_data() {
    QTest::addColumn<QByteArray>("code");
    QTest::addColumn<int>("cote");
    QTest::addColumn<QString>("erreur");
    // '+' is not among the code's characters, and it sits at position 3.
    QTest::newRow("character outside the alphabet")
        << QByteArray("AY+g") << 10 << "character 3 of the events' code is not in its alphabet";
    // "h" differs from "g" only in its lowest bit, which falls among the three padding bits after
    // three 7-bit symbols.
    QTest::newRow("padding bit set")
        << QByteArray("AY8h") << 10 << "the events' code ends with bits set past its last event";
    // One character holds 6 bits, less than one 7-bit symbol. No event count gives this length:
    // zero events give 0 characters and one event gives 2.
    QTest::newRow("one character alone")
        << QByteArray("A") << 10 << "the events' code has a length no number of events gives";
    // On 5 x 5, "b" is symbol 27, past 26, which is the mark, so it is no event.
    QTest::newRow("symbol past the mark")
        << QByteArray("b") << 5 << "event 1 is not a cell of the board";
    // A mark ("a") must be followed by a cell. Here "Z", symbol 25, is the undo, so event 2, the
    // mark, has no cell.
    QTest::newRow("mark of an undo")
        << QByteArray("BaZ") << 5 << "event 2 is not a cell of the board";
    QTest::newRow("mark without its cell")
        << QByteArray("Ba") << 5 << "the events' code ends with a mark without its cell";
    // A NUL byte counts as a character like any other and is refused by its position.
    QTest::newRow("NUL") << QByteArray("A\0", 2) << 5
                         << "character 2 of the events' code is not in its alphabet";
    // 31 is not a board side, whatever the code holds.
    QTest::newRow("no such board") << QByteArray("AA") << 31 << "no board of that size";
    // Eleven "A" are eleven clicks on (1, 1), one past the limit of 10 passed below.
    QTest::newRow("too many") << QByteArray(11, 'A') << 5 << "more than 10 events";
    // An event takes at most two symbols, so 21 symbols hold at least 11 events. The expected
    // message shows the count is refused before any "a" is read as a cell.
    QTest::newRow("too many symbols") << QByteArray(21, 'a') << 5 << "more than 10 events";
}

void TestCodageEvenements::damagedCodesAreRefused() {
    QFETCH(QByteArray, code);
    QFETCH(int, cote);
    QFETCH(QString, erreur);
    // 10 is the largest number of events accepted here.
    const DecodageEvenements d = decoderEvenements(
        std::string_view(code.constData(), static_cast<std::size_t>(code.size())), cote, 10);
    QVERIFY(!d.evenements);
    QCOMPARE(QString::fromStdString(d.erreur), erreur);
}

void TestCodageEvenements::clicksOffTheBoardHaveNoCode() {
    // Column 11 is off a 10 x 10 board, and row 0 is off every board because both run from 1.
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                             coderEvenements({EvenementPartie::clic(11, 1)}, 10));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                             coderEvenements({EvenementPartie::clic(1, 0)}, 10));
}

// No application object is needed, since only functions are tested.
QTEST_APPLESS_MAIN(TestCodageEvenements)
#include "tst_codageevenements.moc"

// Tests of game numbers: the text a player sees and types, and the day's number.
#include "NumeroPartie.h"

#include <QtTest>

#include <random>
#include <set>

// Lets std::uint64_t be a column type for addColumn, QFETCH and QSignalSpy values.
Q_DECLARE_METATYPE(std::uint64_t)

class TestNumeroPartie : public QObject {
    Q_OBJECT

private slots:
    void numbersAreWrittenInCrockfordBase32_data();
    void numbersAreWrittenInCrockfordBase32();
    void everyNumberReadsBackAsItself();
    void typedNumbersAreReadAsAPlayerMeansThem_data();
    void typedNumbersAreReadAsAPlayerMeansThem();
    void anythingElseIsNoNumber_data();
    void anythingElseIsNoNumber();
    void theDaysNumberIsShortFixedAndDiffersFromDayToDay();
};

void TestNumeroPartie::numbersAreWrittenInCrockfordBase32_data() {
    QTest::addColumn<std::uint64_t>("graine");
    QTest::addColumn<QString>("texte");
    QTest::newRow("zero") << std::uint64_t{0} << "0";
    QTest::newRow("last one-digit") << std::uint64_t{31} << "Z";
    // Crockford's alphabet skips I, L, O and U, so J is 18 and V is 27. That makes 18 * 32 + 27 =
    // 603 read "JV".
    QTest::newRow("no I L O U") << std::uint64_t{18 * 32 + 27} << "JV";
    // 2^40 - 1 is eight 5-bit digits, each 31, which is Z.
    QTest::newRow("40 bits") << (std::uint64_t{1} << 40) - 1 << "ZZZZZZZZ";
    // 64 bits take 13 digits. The top digit holds the 4 bits left over (64 = 12 * 5 + 4), so it is
    // at most 15, which is F.
    QTest::newRow("largest") << ~std::uint64_t{0} << "FZZZZZZZZZZZZ";
}

void TestNumeroPartie::numbersAreWrittenInCrockfordBase32() {
    QFETCH(std::uint64_t, graine);
    QFETCH(QString, texte);
    QCOMPARE(QString::fromStdString(formaterNumero(graine)), texte);
}

void TestNumeroPartie::everyNumberReadsBackAsItself() {
    std::mt19937_64 alea(16);
    for (int i = 0; i < 2000; ++i) {
        // Shifting by i % 64 gives numbers of every width from 64 bits down to 1 bit, so both
        // short and long texts are read back.
        const std::uint64_t graine = alea() >> (i % 64);
        QCOMPARE(lireNumero(formaterNumero(graine)), std::optional<std::uint64_t>(graine));
    }
}

void TestNumeroPartie::typedNumbersAreReadAsAPlayerMeansThem_data() {
    QTest::addColumn<QString>("texte");
    QTest::addColumn<std::uint64_t>("graine");
    QTest::newRow("lower case") << "jv" << std::uint64_t{18 * 32 + 27};
    QTest::newRow("blanks around") << " \tJV\r\n" << std::uint64_t{18 * 32 + 27};
    QTest::newRow("O for zero, I and L for one") << "OIL" << std::uint64_t{0 * 1024 + 1 * 32 + 1};
    QTest::newRow("leading zeros") << "0007" << std::uint64_t{7};
    // The largest number typed in lower case must still be read, with F at the top.
    QTest::newRow("largest") << "fzzzzzzzzzzzz" << ~std::uint64_t{0};
}

void TestNumeroPartie::typedNumbersAreReadAsAPlayerMeansThem() {
    QFETCH(QString, texte);
    QFETCH(std::uint64_t, graine);
    QCOMPARE(lireNumero(texte.toStdString()), std::optional<std::uint64_t>(graine));
}

void TestNumeroPartie::anythingElseIsNoNumber_data() {
    QTest::addColumn<QByteArray>("texte");
    QTest::newRow("empty") << QByteArray("");
    QTest::newRow("blanks only") << QByteArray("  ");
    // U is not one of the 32 digits.
    QTest::newRow("U") << QByteArray("3U");
    QTest::newRow("inner blank") << QByteArray("3K 9M");
    QTest::newRow("hyphen") << QByteArray("3K-9M");
    QTest::newRow("sign") << QByteArray("-1");
    // G is 16, so this is 16 * 2^60 = 2^64, one past the largest number.
    QTest::newRow("past 64 bits") << QByteArray("G000000000000");
    // One digit more than the 13 that the largest number needs.
    QTest::newRow("14 digits") << QByteArray("10000000000000");
    // The explicit length 4 keeps the NUL byte and the "9" after it in the data.
    QTest::newRow("NUL inside") << QByteArray("3K\0"
                                              "9",
                                              4);
    QTest::newRow("non-ASCII") << QByteArray("3\xC3\xA9");
}

void TestNumeroPartie::anythingElseIsNoNumber() {
    QFETCH(QByteArray, texte);
    // The view is built with the array's size, so lireNumero sees the embedded NUL instead of
    // stopping at it.
    QCOMPARE(
        lireNumero(std::string_view(texte.constData(), static_cast<std::size_t>(texte.size()))),
        std::nullopt);
}

void TestNumeroPartie::theDaysNumberIsShortFixedAndDiffersFromDayToDay() {
    using namespace std::chrono;
    const sys_days premier = year{2026} / January / 1;
    // Fixed for good: the game and every score board, of any version, derive these numbers.
    QCOMPARE(QString::fromStdString(formaterNumero(numeroDuJour(premier))), QString("HDCFVTXT"));
    QCOMPARE(QString::fromStdString(formaterNumero(numeroDuJour(year{2026} / December / 13))),
             QString("T3G97BRV"));
    std::set<std::uint64_t> vus;
    // 3660 consecutive days each give a number of at most 8 digits, which means below 2^40. No two
    // of these days may share a number.
    for (int i = 0; i < 3660; ++i) {
        const std::uint64_t n = numeroDuJour(premier + days{i});
        QVERIFY(formaterNumero(n).size() <= 8);
        vus.insert(n);
    }
    QCOMPARE(vus.size(), std::size_t{3660});
}

QTEST_APPLESS_MAIN(TestNumeroPartie)
#include "tst_numeropartie.moc"

// The code page and the submission's alphabet, as both the game and the score board read them.
#include "AlphabetSoumission.h"
#include "Windows1252.h"

#include <QtTest>

#include <set>

class TestEncodage : public QObject {
    Q_OBJECT

private slots:
    // Every byte has one character and comes back from it; no two bytes share one.
    void everyByteRoundTrips() {
        std::set<char32_t> vus;
        for (int octet = 0; octet < 256; ++octet) {
            const char32_t c = caractereWindows1252(static_cast<unsigned char>(octet));
            QCOMPARE(octetWindows1252(c), octet);
            QVERIFY(vus.insert(c).second);
        }
    }

    void charactersOutsideThePage_data() {
        QTest::addColumn<uint>("caractere");
        QTest::newRow("C1 control the page reassigns") << 0x80u; // byte 0x80 is the euro sign
        QTest::newRow("Greek") << 0x3B1u;
        QTest::newRow("CJK") << 0x674Eu;
        QTest::newRow("emoji") << 0x1F600u;
        QTest::newRow("past Unicode") << 0x110000u;
    }

    void charactersOutsideThePage() {
        QFETCH(uint, caractere);
        QCOMPARE(octetWindows1252(static_cast<char32_t>(caractere)), -1);
    }

    // The byte flags hold the alphabet's characters and nothing else, each as one byte.
    void alphabetBytesAreTheAlphabet() {
        const auto& octets = octetsAlphabetSoumission();
        std::set<int> attendus;
        for (const char32_t c : alphabetSoumission) {
            const int octet = octetWindows1252(c);
            QVERIFY2(octet >= 0, qPrintable(QString::number(c, 16)));
            attendus.insert(octet);
        }
        for (int octet = 0; octet < 256; ++octet) {
            QCOMPARE(octets[static_cast<std::size_t>(octet)], attendus.count(octet) == 1);
            QCOMPARE(
                dansAlphabetSoumission(caractereWindows1252(static_cast<unsigned char>(octet))),
                attendus.count(octet) == 1);
        }
        QCOMPARE(attendus.size(), alphabetSoumission.size());
    }
};

QTEST_APPLESS_MAIN(TestEncodage)
#include "tst_encodage.moc"

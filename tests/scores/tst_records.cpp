// Tests of record keys, starting values, stored best and reset, on a real settings file.
#include "Module_fichier.h"
#include "Records.h"

#include <QtTest>

#include "ConfigurationTemporaire.h"

#include <limits>
#include <memory>

namespace {

// The six score keys that the record routines are checked against. Each holder key comes from the
// first nine characters plus "USER", so "HS_10x10_SCORE" gives "HS_10x10_USER".
const char* const tousLesScores[] = {"HS_05x05_SCORE", "HS_10x10_SCORE", "HS_15x15_SCORE",
                                     "HS_20x20_SCORE", "HS_25x25_SCORE", "HS_30x30_SCORE"};

// Reads a key through the same getValeur the routines under test write with, and makes it a
// QString so QCOMPARE can print it.
QString lu(const char* cle) {
    return QString::fromStdString(getValeur(cle));
}

} // namespace

// Every slot runs against its own temporary configuration, so values set with setValeur in one
// case are gone in the next.
class TestRecords : public QObject {
    Q_OBJECT

    std::unique_ptr<ConfigurationTemporaire> configuration_;

private slots:
    // Every case starts on a fresh system with its own settings folder; the real home is never
    // read.
    void init() {
        // Assigning the new configuration destroys the previous case's one first. valide() must
        // hold, or every check after it would read or write outside the temporary folder.
        configuration_ = std::make_unique<ConfigurationTemporaire>();
        QVERIFY(configuration_->valide());
    }

    // Keys are expected only for the six exact menu labels, including their suffixes such as "
    // (default)". Any other text gives empty keys: a change of case, a bare "10x10", the unlisted
    // 6x6 and 7x7, or an empty label.
    void keysOfEachGridSize_data() {
        QTest::addColumn<QString>("taille");
        QTest::addColumn<QString>("cleScore");
        QTest::addColumn<QString>("cleJoueur");
        QTest::newRow("5x5") << "5x5"
                             << "HS_05x05_SCORE"
                             << "HS_05x05_USER";
        QTest::newRow("10x10") << "10x10 (default)"
                               << "HS_10x10_SCORE"
                               << "HS_10x10_USER";
        QTest::newRow("15x15") << "15x15"
                               << "HS_15x15_SCORE"
                               << "HS_15x15_USER";
        QTest::newRow("20x20") << "20x20"
                               << "HS_20x20_SCORE"
                               << "HS_20x20_USER";
        QTest::newRow("25x25") << "25x25"
                               << "HS_25x25_SCORE"
                               << "HS_25x25_USER";
        QTest::newRow("30x30") << "30x30 (rock'n roll !!)"
                               << "HS_30x30_SCORE"
                               << "HS_30x30_USER";
        QTest::newRow("6x6 keeps none") << "6x6"
                                        << ""
                                        << "";
        QTest::newRow("7x7 keeps none") << "7x7"
                                        << ""
                                        << "";
        QTest::newRow("other case") << "30X30 (ROCK'N ROLL !!)"
                                    << ""
                                    << "";
        QTest::newRow("bare 10x10") << "10x10"
                                    << ""
                                    << "";
        QTest::newRow("empty") << ""
                               << ""
                               << "";
    }
    // The score key and the holder key are both derived from the same label, so each row checks
    // the pair together.
    void keysOfEachGridSize() {
        QFETCH(QString, taille);
        QFETCH(QString, cleScore);
        QFETCH(QString, cleJoueur);
        QCOMPARE(QString::fromStdString(cleScoreGrille(taille.toStdString())), cleScore);
        QCOMPARE(QString::fromStdString(cleJoueurGrille(taille.toStdString())), cleJoueur);
    }

    // Four starting states are traced. 10x10 has both entries and keeps them. 20x20 has only a
    // holder and is reset to "0" and "-". 30x30 has only a score and keeps it, with its holder
    // still unset. The other sizes start from nothing and get "0" and "-".
    void startingValuesOnlyForMissingScores() {
        setValeur("HS_10x10_SCORE", "500");
        setValeur("HS_10x10_USER", "Ann");
        // A holder without a score: the entry counts as missing and starts afresh.
        setValeur("HS_20x20_USER", "Bob");
        // A score without a holder: left alone, holder included.
        setValeur("HS_30x30_SCORE", "70");
        initialiserRecords();
        for (const char* cle : tousLesScores) {
            const QString attendu = QString::fromLatin1(cle) == "HS_10x10_SCORE"   ? "500"
                                    : QString::fromLatin1(cle) == "HS_30x30_SCORE" ? "70"
                                                                                   : "0";
            QCOMPARE(lu(cle), attendu);
        }
        // HS_20x20_USER held "Bob" before the call, yet it is expected as "-" like the untouched
        // sizes.
        for (const char* cle : {"HS_05x05_USER", "HS_15x15_USER", "HS_20x20_USER", "HS_25x25_USER"})
            QCOMPARE(lu(cle), QStringLiteral("-"));
        QCOMPARE(lu("HS_10x10_USER"), QStringLiteral("Ann"));
        // An unset key reads back as the NON_RENSEIGNE marker, so the 30x30 holder was never
        // written.
        QCOMPARE(lu("HS_30x30_USER"), QString::fromLatin1(NON_RENSEIGNE));

        // Running it again changes nothing.
        setValeur("HS_05x05_USER", "Cy");
        // 5x5 now has the score "0", so it no longer counts as missing, and the holder "Cy" set
        // just before survives.
        initialiserRecords();
        QCOMPARE(lu("HS_05x05_USER"), QStringLiteral("Cy"));
        QCOMPARE(lu("HS_10x10_SCORE"), QStringLiteral("500"));
    }

    // The settings file is written by hand, with CRLF line ends and a [Sub1] section, so that the
    // stored score is not hex.
    void startingValuesAfterADamagedScore() {
        const QString fichier = QString::fromStdString(getCheminFichier());
        QVERIFY(QDir().mkpath(QFileInfo(fichier).path()));
        QFile f(fichier);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[Sub1]\r\nHS_15x15_SCORE=NOT-HEX-AT-ALL\r\n");
        f.close();
        // A stored value that cannot be read comes back as the absent marker, not as its raw text.
        QCOMPARE(lu("HS_15x15_SCORE"), QString::fromLatin1(NON_RENSEIGNE));
        // The single-key form treats the unreadable score as missing and writes both starting
        // values, "0" and "-".
        initialiserRecord("HS_15x15_SCORE");
        QCOMPARE(lu("HS_15x15_SCORE"), QStringLiteral("0"));
        QCOMPARE(lu("HS_15x15_USER"), QStringLiteral("-"));
    }

    // Only plain decimal digits give a number. A sign, a leading blank, letters, an empty text or
    // the marker all give 0. Values past the 32-bit range are held at 2147483647.
    void storedBestAsANumberToBeat_data() {
        QTest::addColumn<QString>("stocke");
        QTest::addColumn<int>("meilleur");
        QTest::newRow("no record") << "0" << 0;
        QTest::newRow("record") << "9900" << 9900;
        QTest::newRow("absent") << "NON_RENSEIGNE" << 0;
        QTest::newRow("letters") << "abc" << 0;
        QTest::newRow("trailing letter") << "12a" << 0;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("leading blank") << " 12" << 0;
        QTest::newRow("negative") << "-5" << 0;
        QTest::newRow("largest") << "2147483647" << std::numeric_limits<std::int32_t>::max();
        QTest::newRow("beyond 32 bits")
            << "99999999999" << std::numeric_limits<std::int32_t>::max();
    }
    void storedBestAsANumberToBeat() {
        QFETCH(QString, stocke);
        QFETCH(int, meilleur);
        QCOMPARE(meilleurScore(stocke.toStdString()), meilleur);
    }

    void listLinesCoverFiveSizes() {
        // A fresh system: every listed size reads the absent marker, 25x25 is never listed.
        std::vector<std::string> lignes = lignesHighScore();
        // Ten lines, one heading and one score line for each of five sizes, at indices 0, 2, 4, 6
        // and 8.
        QCOMPARE(lignes.size(), std::size_t{10});
        QCOMPARE(QString::fromStdString(lignes[0]), QStringLiteral("5x5 grid :"));
        QCOMPARE(QString::fromStdString(lignes[1]),
                 QStringLiteral("            High score : NON_RENSEIGNE by NON_RENSEIGNE"));
        QCOMPARE(QString::fromStdString(lignes[8]), QStringLiteral("30x30 grid :"));

        // After the starting values every score reads "0", and the list comes back empty, so sizes
        // with a zero score are left out.
        initialiserRecords();
        QVERIFY(lignesHighScore().empty());

        setValeur("HS_25x25_SCORE", "4000");
        setValeur("HS_25x25_USER", "Dee");
        setValeur("HS_10x10_SCORE", "9900");
        setValeur("HS_10x10_USER", "Ann Lee");
        lignes = lignesHighScore();
        // 25x25 holds 4000 yet gives no line, and the holder's name is kept whole with its inner
        // space.
        QCOMPARE(lignes, (std::vector<std::string>{"10x10 grid :",
                                                   "            High score : 9900 by Ann Lee"}));
    }

    // Reset is expected to set each listed score to "0", leave the unlisted 25x25 score as it is,
    // and never touch a holder.
    void resetClearsListedScoresAndKeepsHolders() {
        for (const char* cle : tousLesScores) {
            setValeur(cle, "123");
            // substr(0, 9) of "HS_05x05_SCORE" is "HS_05x05_", so each holder key pairs with its
            // own score key.
            setValeur(std::string(cle).substr(0, 9) + "USER", std::string("holder of ") + cle);
        }
        reinitialiserRecords();
        for (const char* cle : tousLesScores) {
            QCOMPARE(lu(cle), QString::fromLatin1(cle) == "HS_25x25_SCORE" ? "123" : "0");
            QCOMPARE(QString::fromStdString(getValeur(std::string(cle).substr(0, 9) + "USER")),
                     QStringLiteral("holder of ") + cle);
        }
        // The only score left that is not zero belongs to 25x25, which is never listed, so the
        // list is empty.
        QVERIFY(lignesHighScore().empty());
    }
};

// The class is declared inside this .cpp file with Q_OBJECT, which is why the generated moc file
// is included after QTEST_MAIN.
QTEST_MAIN(TestRecords)
#include "tst_records.moc"

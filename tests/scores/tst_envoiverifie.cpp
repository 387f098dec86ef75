// Tests of the verified submission's address: what it carries, and that no score travels.
#include "EnvoiVerifie.h"
#include "NumeroPartie.h"

#include <QtTest>

class TestEnvoiVerifie : public QObject {
    Q_OBJECT

private slots:
    void theAddressCarriesOptionsNumberEventsAndCleanedTexts();
    void textsAreCutAsTheRecordsSubmissionCutsThem();
    void recordsNoGameMakesHaveNoAddress();
};

namespace {

// Builds the replay every test starts from: a fixed game number, two clicks, one undo and a score.
// Each test then changes only the part it checks. The `*` assumes lireNumero accepts "HDCFVTXT".
Rejeu exemple() {
    Rejeu r;
    r.graine = *lireNumero("HDCFVTXT");
    r.evenements = {EvenementPartie::clic(1, 1), EvenementPartie::clic(10, 10),
                    EvenementPartie::annulation()};
    r.score = 1234; // the game's own figure: it must not travel
    return r;
}

} // namespace

void TestEnvoiVerifie::theAddressCarriesOptionsNumberEventsAndCleanedTexts() {
    const std::string adresse =
        adresseEnvoiVerifie(exemple(), {U"Anne Lee", U"Fine, game! <b>"}, "scores.example");
    // The expected address shows how texts are cleaned. Blanks become "+", and the comma and "!"
    // are percent-escaped. The tag's angle brackets leave only "++b", so no markup travels in the
    // address.
    QCOMPARE(QString::fromStdString(adresse),
             QString("http://scores.example/verified/submit?v=1&size=10&colours=5&mega-shift=1"
                     "&extra-bubbles=1&number=HDCFVTXT&events=AY8g&user=Anne+Lee&comments=Fine%2C+"
                     "game%21++b"));
    // The replay's score of 1234 must appear nowhere in the address, whether as a parameter or
    // inside another value.
    QVERIFY(adresse.find("1234") == std::string::npos);
}

void TestEnvoiVerifie::textsAreCutAsTheRecordsSubmissionCutsThem() {
    Rejeu r = exemple();
    // Grid choice "5x5" must become size=5. A megaShift of 0 must become mega-shift=0. A lone undo
    // gives the events value checked below.
    r.options.gridSizeChoice = "5x5";
    r.options.megaShift = 0;
    r.evenements = {EvenementPartie::annulation()};
    const std::string adresse =
        adresseEnvoiVerifie(r, {std::u32string(60, U'a'), std::u32string(149, U'b') + U" c"}, "h");
    QVERIFY(
        adresse.find("&size=5&colours=5&mega-shift=0&extra-bubbles=1&number=HDCFVTXT&events=Z&") !=
        std::string::npos);
    QVERIFY(adresse.find("&user=" + std::string(50, 'a') + "&comments=" + std::string(149, 'b')) !=
            std::string::npos);
    // The address ending on the 149th 'b' proves the " c" was cut off and that nothing follows the
    // comment.
    QVERIFY(adresse.ends_with(std::string(149, 'b')));
}

void TestEnvoiVerifie::recordsNoGameMakesHaveNoAddress() {
    Rejeu r = exemple();
    r.options.gridSizeChoice = "12x12";
    // A grid choice outside the known sizes makes the call throw std::invalid_argument instead of
    // building an address.
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, adresseEnvoiVerifie(r, {}, "h"));
    // Starts again from the example, so that only the click at column 11 differs. That click lies
    // off the 10x10 board and must also throw.
    r = exemple();
    r.evenements.push_back(EvenementPartie::clic(11, 1));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, adresseEnvoiVerifie(r, {}, "h"));
}

QTEST_APPLESS_MAIN(TestEnvoiVerifie)
#include "tst_envoiverifie.moc"

// Tests of one bubble: setter couplings, its text form, random contents, the random draw and
// drawing.
#include "Aleatoire.h"
#include "Bille.h"
#include "FenetreFactice.h"
#include "Grille.h"
#include "Partie.h"

#include <QtTest>

#include <map>
#include <set>

// Slots are declared here and defined below; each _data slot gives QTest the rows that the slot of
// the same name without the suffix then runs once per row.
class TestBille : public QObject {
    Q_OBJECT

private slots:
    void settersKeepColourOneAndEmptyTogether_data();
    void settersKeepColourOneAndEmptyTogether();
    void emptyingASpecialBubbleKeepsItsFlags();
    void toStringDescribesEveryField_data();
    void toStringDescribesEveryField();
    void initDrawsOnlyTheCodesTheOptionsAllow_data();
    void initDrawsOnlyTheCodesTheOptionsAllow();
    void nombreAleatoireGivesEveryValueOfItsRangeAndNoOther_data();
    void nombreAleatoireGivesEveryValueOfItsRangeAndNoOther();
    void reseedingWithTheSameTimeDoesNotRepeatTheSequence();
};

namespace {

// A bubble holding (couleur, active), reached through the setters as the game reaches it.
bille billeDe(std::int16_t couleur, bool active) {
    // Only the setters are used, so the couplings tested below also shape the starting state: an
    // empty start comes from setActive(false) alone, whatever colour is passed.
    bille b;
    if (active) {
        b.setCouleur(couleur);
        b.setActive(true);
    } else {
        b.setActive(false);
    }
    return b;
}

} // namespace

void TestBille::settersKeepColourOneAndEmptyTogether_data() {
    QTest::addColumn<int>("couleurAvant");
    QTest::addColumn<bool>("activeAvant");
    QTest::addColumn<QString>("propriete");
    QTest::addColumn<int>("valeur");
    QTest::addColumn<int>("couleurApres");
    QTest::addColumn<bool>("activeApres");

    // Each row gives the starting colour and presence, the setter to call, its value, and the
    // expected colour and presence; the first row starts at 7 and active, sets colour 1, and
    // expects colour 1 and empty.
    QTest::newRow("colour 1 empties an active bubble") << 7 << true << "couleur" << 1 << 1 << false;
    QTest::newRow("another colour leaves presence alone")
        << 7 << true << "couleur" << 4 << 4 << true;
    QTest::newRow("a colour on an empty cell leaves it empty")
        << 1 << false << "couleur" << 5 << 5 << false;
    // Emptying through the presence setter forces colour 1, so colour 1 and absence go together
    // from either setter.
    QTest::newRow("emptying gives colour 1") << 7 << true << "active" << 0 << 1 << false;
    // Making an empty cell present again keeps colour 1 rather than picking a colour.
    QTest::newRow("active on an empty cell leaves colour 1")
        << 1 << false << "active" << 1 << 1 << true;
    QTest::newRow("active on a bubble keeps its colour") << 6 << true << "active" << 1 << 6 << true;
}

void TestBille::settersKeepColourOneAndEmptyTogether() {
    QFETCH(int, couleurAvant);
    QFETCH(bool, activeAvant);
    QFETCH(QString, propriete);
    QFETCH(int, valeur);
    QFETCH(int, couleurApres);
    QFETCH(bool, activeApres);

    bille b = billeDe(static_cast<std::int16_t>(couleurAvant), activeAvant);
    // The text column picks the setter; any text other than "couleur" goes to setActive, where a
    // non-zero value means true.
    if (propriete == "couleur")
        b.setCouleur(static_cast<std::int16_t>(valeur));
    else
        b.setActive(valeur != 0);
    QCOMPARE(b.couleur(), couleurApres);
    QCOMPARE(b.active(), activeApres);
}

// A row-special bubble (code 104) that is emptied reads colour 1 and absent but keeps its special
// flag, so the fake window draws it from the empty holder Picture1.
void TestBille::emptyingASpecialBubbleKeepsItsFlags() {
    bille b;
    b.setPos_X(2);
    b.setPos_Y(3);
    b.setCouleur(104);
    b.setSpecial(true);

    b.setActive(false);
    QCOMPARE(b.couleur(), 1);
    QVERIFY(!b.active());
    QVERIFY(b.special());
    QCOMPARE(FenetreFactice::support(b), std::string("Picture1"));

    // A marked bubble keeps its mark when emptied: a destroyed group is drawn marked and empty.
    b.setCouleur(3);
    // The bubble is refilled first so that the mark is set on a present bubble before it is
    // emptied again.
    b.setActive(true);
    b.setSelected(true);
    b.setActive(false);
    QVERIFY(b.selected());
    QCOMPARE(FenetreFactice::support(b), std::string("Picture1_sel"));
}

void TestBille::toStringDescribesEveryField_data() {
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("couleur");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<bool>("special");
    QTest::addColumn<QString>("texte");

    // An x of 0 skips every setter, so this text is the constructor's state: position 1, 1, colour
    // 1, present, unmarked, not special.
    QTest::newRow("fresh bubble")
        << 0 << 0 << 0 << false << false
        << "X=1\r\n Y=1\r\n Couleur=1\r\n active=True\r\n selected=False\r\n special=False\r\n";
    QTest::newRow("marked multiplier")
        << 12 << 30 << 105 << true << true
        << "X=12\r\n Y=30\r\n Couleur=105\r\n active=True\r\n selected=True\r\n special=True\r\n";
    // Colour 1 set on the default present bubble empties it, which is why this row reads
    // active=False without setActive being called.
    QTest::newRow("emptied cell")
        << 3 << 4 << 1 << false << false
        << "X=3\r\n Y=4\r\n Couleur=1\r\n active=False\r\n selected=False\r\n special=False\r\n";
}

void TestBille::toStringDescribesEveryField() {
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(int, couleur);
    QFETCH(bool, selected);
    QFETCH(bool, special);
    QFETCH(QString, texte);

    bille b;
    if (x != 0) { // 0 leaves the bubble as constructed
        b.setPos_X(static_cast<std::int16_t>(x));
        b.setPos_Y(static_cast<std::int16_t>(y));
        b.setCouleur(static_cast<std::int16_t>(couleur));
        b.setSelected(selected);
        b.setSpecial(special);
    }
    // Each field is followed by CR LF, and every field after the first starts with one space.
    QCOMPARE(QString::fromStdString(b.toString()), texte);
}

void TestBille::initDrawsOnlyTheCodesTheOptionsAllow_data() {
    QTest::addColumn<int>("nbColors");
    QTest::addColumn<int>("extraBalls");

    QTest::newRow("2 colours") << 2 << 0;
    QTest::newRow("8 colours") << 8 << 0;
    QTest::newRow("2 colours, extra-bubbles") << 2 << 1;
    QTest::newRow("8 colours, extra-bubbles") << 8 << 1;
    QTest::newRow("5 colours, extra-bubbles value other than 1") << 5 << 2;
}

void TestBille::initDrawsOnlyTheCodesTheOptionsAllow() {
    QFETCH(int, nbColors);
    QFETCH(int, extraBalls);

    OptionsJeu options;
    options.nbColors = static_cast<std::int16_t>(nbColors);
    options.extraBalls = static_cast<std::int16_t>(extraBalls);
    // A fixed seed gives the same counts on every run, so the tolerances below pass or fail the
    // same way each time.
    Generateur generateur(4242);

    const int tirages = 25000;
    std::map<int, int> parCode;
    int speciaux = 0;
    for (int i = 0; i < tirages; ++i) {
        bille b;
        // Positions cycle over a 30 x 30 board: draw 31 lands at x 2, y 2, since 1 + 31 % 30 = 2
        // and 1 + 31 / 30 % 30 = 2.
        b.setPos_X(static_cast<std::int16_t>(1 + i % 30));
        b.setPos_Y(static_cast<std::int16_t>(1 + i / 30 % 30));
        // Leftovers of earlier contents that init must clear.
        b.setActive(false);
        b.setSelected(true);
        b.setSpecial(true);
        // init returns false here and must clear the leftovers: the bubble becomes present and
        // unmarked, is special exactly when its code is 100 or more, and is named after its
        // position.
        QCOMPARE(b.init(options, generateur), false);
        QVERIFY(b.active());
        QVERIFY(!b.selected());
        QCOMPARE(b.nom(), Grille::getNomBille(b.pos_X(), b.pos_Y()));
        QCOMPARE(b.special(), b.couleur() >= 100);
        ++parCode[b.couleur()];
        speciaux += b.special() ? 1 : 0;
    }

    // Only an extra-bubbles value of exactly 1 allows special codes; the row with value 2 expects
    // colours only.
    const bool avecSpeciales = extraBalls == 1;
    std::set<int> permis;
    // Colours run from 2 to nbColors + 1 because code 1 is the empty cell: 8 colours allow codes 2
    // to 9.
    for (int c = 2; c <= nbColors + 1; ++c)
        permis.insert(c);
    if (avecSpeciales)
        for (int c = 100; c <= 107; ++c)
            permis.insert(c);
    for (const auto& [code, n] : parCode)
        QVERIFY2(permis.count(code), qPrintable(QString("unexpected code %1").arg(code)));
    QCOMPARE(parCode.size(), permis.size()); // every allowed code occurs

    // One draw in 25 is special, then its eight kinds alike; the rest spread over the colours.
    const double partSpeciale = avecSpeciales ? 1.0 / 25 : 0.0;
    if (avecSpeciales) {
        // 25000 draws at 1 in 25 expect 1000 specials, accepted from 851 to 1149; each of the
        // eight kinds expects 125, accepted within 60.
        QVERIFY2(std::abs(speciaux - tirages * partSpeciale) < 150,
                 qPrintable(QString::number(speciaux)));
        for (int c = 100; c <= 107; ++c)
            QVERIFY2(std::abs(parCode[c] - tirages * partSpeciale / 8) < 60,
                     qPrintable(QString("code %1: %2").arg(c).arg(parCode[c])));
    } else {
        QCOMPARE(speciaux, 0);
    }
    // With specials, 8 colours expect 25000 x 24/25 / 8 = 3000 draws each, and five standard
    // deviations allow 5 x sqrt(3000), about 274.
    const double parCouleur = tirages * (1 - partSpeciale) / nbColors;
    for (int c = 2; c <= nbColors + 1; ++c)
        QVERIFY2(std::abs(parCode[c] - parCouleur) < 5 * std::sqrt(parCouleur),
                 qPrintable(QString("colour %1: %2").arg(c).arg(parCode[c])));
}

void TestBille::nombreAleatoireGivesEveryValueOfItsRangeAndNoOther_data() {
    QTest::addColumn<int>("lo");
    QTest::addColumn<int>("hi");

    QTest::newRow("1..1") << 1 << 1;
    QTest::newRow("100..107") << 100 << 107;
    QTest::newRow("1..25") << 1 << 25;
    QTest::newRow("-3..3") << -3 << 3;
}

void TestBille::nombreAleatoireGivesEveryValueOfItsRangeAndNoOther() {
    QFETCH(int, lo);
    QFETCH(int, hi);

    // A fixed seed keeps the bounds below from failing by chance on some runs.
    graineAleatoire(7);
    std::map<int, int> vus;
    // Two hundred draws per value, so each count is expected near 200 and must fall strictly
    // between 100 and 300; the range 1..25 makes 5000 draws.
    const int tirages = 200 * (hi - lo + 1);
    for (int i = 0; i < tirages; ++i) {
        const int v = nombreAleatoire(lo, hi);
        QVERIFY2(v >= lo && v <= hi, qPrintable(QString::number(v)));
        ++vus[v];
    }
    // Every value must appear, the negative ones of -3..3 and the single one of 1..1 included.
    QCOMPARE(static_cast<int>(vus.size()), hi - lo + 1);
    for (const auto& [v, n] : vus)
        QVERIFY2(n > 100 && n < 300, qPrintable(QString("%1 drawn %2 times").arg(v).arg(n)));
}

void TestBille::reseedingWithTheSameTimeDoesNotRepeatTheSequence() {
    // A board is drawn with a reseed before every bubble, often within one clock tick.
    const auto quatreTirages = [] {
        std::vector<int> v;
        for (int i = 0; i < 4; ++i)
            v.push_back(nombreAleatoire(1, 1000000000));
        return v;
    };
    graineAleatoire(99); // holds the mixed-in time fixed
    reseedAleatoire();
    const std::vector<int> premiers = quatreTirages();
    reseedAleatoire();
    const std::vector<int> seconds = quatreTirages();
    // Two reseeds under the same fixed time must still yield different draws.
    QVERIFY(premiers != seconds);

    // The same seed gives the same sequence, reseeds included.
    graineAleatoire(99);
    reseedAleatoire();
    // Replaying seed 99 and one reseed must give back the first four draws exactly.
    QCOMPARE(quatreTirages(), premiers);
}

// QTEST_APPLESS_MAIN runs the slots without creating a QApplication.
QTEST_APPLESS_MAIN(TestBille)
#include "tst_bille.moc"

// Tests of the submission routines: filter, encoding, digit sums, id and check value, address.
#include "Aleatoire.h"
#include "Soumission.h"

#include <QRegularExpression>
#include <QtTest>

namespace {

std::u32string u32(const QString& s) {
    return s.toStdU32String();
}
QString q(const std::u32string& s) {
    return QString::fromStdU32String(s);
}
QString q(const std::string& s) {
    return QString::fromStdString(s);
}

// Fixed stamp whose fields, printed as 14 digits, become "20051231235958", the opening of every id
// drawn with it.
const Horodatage finDe2005{2005, 12, 31, 23, 59, 58};

// Name, score, location, e-mail and comments, each in the form the address tests expect to see
// encoded.
FicheSoumission fiche() {
    return {U"Ann Lee", U"9900", U"Somewhere", U"joe@mail.example", U"I am the best"};
}

// The address cut at its parameters, which must come in this order and no other.
QStringList parametres(const std::string& adresse) {
    // A different host or start gives an empty list, so later comparisons fail instead of reading
    // parameters out of place.
    const QString a = q(adresse);
    const QString debut = QStringLiteral("http://scores.test/hs/hs.php?act=insert&");
    if (!a.startsWith(debut))
        return {};
    return a.mid(debut.size()).split(u'&');
}

// Returns the first parameter whose name matches exactly. The "<absent>" result can never equal an
// encoded value, because '<' and '>' are not letters or digits and would reach the address as %3C
// and %3E.
QString valeur(const QStringList& params, const QString& cle) {
    for (const QString& p : params)
        if (p.startsWith(cle + u'='))
            return p.mid(cle.size() + 1);
    return QStringLiteral("<absent>");
}

} // namespace

class TestSoumission : public QObject {
    Q_OBJECT

private slots:
    // A fixed seed makes the drawn ids, check values and params repeat from run to run. Within one
    // case, each draw still moves the sequence on.
    void init() { graineAleatoire(20051231); }

    // Characters outside the kept alphabet become spaces, among them the full stop, apostrophe,
    // slash and uppercase accented letters. The result is cut to the limit and trimmed at both
    // ends. A limit of 0 or less cuts nothing.
    void filtrerTexteKeepsTheAlphabetAndTrims_data() {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<QString>("attendu");
        QTest::newRow("two words") << "Ann Lee" << 50 << "Ann Lee";
        QTest::newRow("full stops") << "joe.smith@mail.example" << 60 << "joe smith@mail example";
        QTest::newRow("whole alphabet")
            << QStringLiteral(
                   "@-ç+?,;:$£^= "
                   "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789()&é[]_àè!²")
            << 0
            << QStringLiteral(
                   "@-ç+?,;:$£^= "
                   "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789()&é[]_àè!²");
        QTest::newRow("apostrophe and slash") << "O'Brien/Paris" << 0 << "O Brien Paris";
        QTest::newRow("inner runs kept") << "  a  b  " << 0 << "a  b";
        QTest::newRow("case matters for accents")
            << QStringLiteral("ÉTÉ été") << 0 << QStringLiteral("T  été");
        QTest::newRow("outside Latin-1") << QStringLiteral("日本語") << 0 << "";
        // One character outside the basic plane is one space, not two.
        QTest::newRow("emoji") << QStringLiteral("a\U0001F600b") << 0 << "a b";
        QTest::newRow("cut") << "abcdef" << 3 << "abc";
        // Cut to "ab " first, then trimmed to "ab".
        QTest::newRow("cut on a space") << "ab cdef" << 3 << "ab";
        QTest::newRow("no limit") << QString(300, u'z') << 0 << QString(300, u'z');
        QTest::newRow("negative limit is none") << "abcdef" << -1 << "abcdef";
    }
    void filtrerTexteKeepsTheAlphabetAndTrims() {
        QFETCH(QString, texte);
        QFETCH(int, maximum);
        QFETCH(QString, attendu);
        QCOMPARE(q(filtrerTexte(u32(texte), static_cast<std::int16_t>(maximum))), attendu);
    }

    // Each character becomes its Windows-1252 byte as %XX in uppercase hex. ASCII letters and
    // digits pass as they are, and a space becomes '+'. The hyphen and underscore are encoded too.
    void encoderUrlUsesWindows1252Codes_data() {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QString>("attendu");
        QTest::newRow("letters and digits") << "AZaz09"
                                            << "AZaz09";
        QTest::newRow("space") << "Ann Lee"
                               << "Ann+Lee";
        QTest::newRow("e acute") << QStringLiteral("é") << "%E9";
        QTest::newRow("plus") << "+"
                              << "%2B";
        QTest::newRow("at") << "@"
                            << "%40";
        QTest::newRow("underscore") << "_"
                                    << "%5F";
        QTest::newRow("hyphen") << "-"
                                << "%2D";
        QTest::newRow("Latin-1 letters") << QStringLiteral("çàè£²") << "%E7%E0%E8%A3%B2";
        // Codes below 16 keep their leading zero, so the result is always two hex digits.
        QTest::newRow("below 16") << QStringLiteral("\u0001") << "%01";
        QTest::newRow("euro, in the 0x80 block") << QStringLiteral("€") << "%80";
        // A character with no Windows-1252 byte is sent as '?', which is 0x3F.
        QTest::newRow("not in the code page") << QStringLiteral("日") << "%3F";
        QTest::newRow("empty") << ""
                               << "";
    }
    void encoderUrlUsesWindows1252Codes() {
        QFETCH(QString, texte);
        QFETCH(QString, attendu);
        QCOMPARE(q(encoderUrl(u32(texte))), attendu);
    }

    // Exactly the 62 codes 48–57, 65–90 and 97–122 are marked, which is why every other byte gets
    // percent-encoded.
    void caracteresSursFlagsAsciiLettersAndDigitsOnly() {
        const auto& surs = caracteresSurs();
        for (int c = 0; c < 256; ++c) {
            const bool attendu =
                (c >= 48 && c <= 57) || (c >= 65 && c <= 90) || (c >= 97 && c <= 122);
            QVERIFY2(surs[static_cast<std::size_t>(c)] == attendu, qPrintable(QString::number(c)));
        }
    }

    // sommeChiffres adds the digits once. reduireChiffres9 adds them again until one digit is
    // left: 19 gives 10, then 1. reduireChiffres99 adds again only while the sum is above 99: 99
    // stays, 108 gives 9, and 129 gives 12.
    void digitSums_data() {
        QTest::addColumn<QString>("chiffres");
        QTest::addColumn<int>("somme");
        QTest::addColumn<int>("reduit9");
        QTest::addColumn<int>("reduit99");
        QTest::newRow("empty") << "" << 0 << 0 << 0;
        QTest::newRow("one digit") << "7" << 7 << 7 << 7;
        QTest::newRow("ten gives one") << "19" << 10 << 1 << 10;
        QTest::newRow("99 is not reduced by the 99 rule") << "99999999999" << 99 << 9 << 99;
        QTest::newRow("108") << "999999999999" << 108 << 9 << 9;
        // Fourteen nines and three ones: 126 + 3 = 129.
        QTest::newRow("129 reduces to 12") << QString(14, u'9') + "111" << 129 << 3 << 12;
    }
    void digitSums() {
        QFETCH(QString, chiffres);
        QFETCH(int, somme);
        QFETCH(int, reduit9);
        QFETCH(int, reduit99);
        const std::string c = chiffres.toStdString();
        QCOMPARE(sommeChiffres(c), somme);
        QCOMPARE(reduireChiffres9(c), reduit9);
        QCOMPARE(reduireChiffres99(c), reduit99);
    }

    // An id is expected as the 14 stamp digits plus 8 drawn digits from 90000000 to 99999999, with
    // the whole id reducing to 5. The 200 draws cover many values under the fixed seed.
    void genererIdIsStampedAndHasDigitalRootFive() {
        for (int i = 0; i < 200; ++i) {
            const std::string id = genererId(finDe2005);
            QCOMPARE(id.size(), std::size_t{22});
            QCOMPARE(q(id.substr(0, 14)), QStringLiteral("20051231235958"));
            const int tirage = std::stoi(id.substr(14));
            QVERIFY(tirage >= 90000000 && tirage <= 99999999);
            QCOMPARE(reduireChiffres9(id), 5);
        }
        QCOMPARE(q(genererId(Horodatage{2006, 1, 2, 3, 4, 5}).substr(0, 14)),
                 QStringLiteral("20060102030405"));
    }

    void genererCleMeetsTheCheckWithIdAndScore_data() {
        QTest::addColumn<QString>("score");
        QTest::newRow("zero") << "0";
        QTest::newRow("record") << "9900";
        QTest::newRow("largest") << "2147483647";
    }
    // The check value must be 8 digits in 19999999–99999999. Id, score and check value written one
    // after another must reduce to 12 under the 99 rule.
    void genererCleMeetsTheCheckWithIdAndScore() {
        QFETCH(QString, score);
        for (int i = 0; i < 100; ++i) {
            const std::string id = genererId(finDe2005);
            const std::string cle = genererCle(id, score.toStdString());
            QCOMPARE(cle.size(), std::size_t{8});
            const int r = std::stoi(cle);
            QVERIFY(r >= 19999999 && r <= 99999999);
            QCOMPARE(reduireChiffres99(id + score.toStdString() + cle), 12);
        }
    }

    // Digits of id and score adding up to less than 57 leave no 8 digits to meet the check, and
    // just above it only a handful: drawing for them never ended, or took minutes.
    void checkValuesThinOutForASmallIdAndScore_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("score");
        QTest::addColumn<qint64>("possibles");
        // The first id's digits add up to 53, and with the score of 2 the total is 55.
        QTest::newRow("sum 55") << "2026121300000099990000"
                                << "2" << qint64{0};
        QTest::newRow("sum 56") << "2026121300000099991000"
                                << "2" << qint64{0};
        // Total 57: the largest check digit sum is 72, for 99999999, giving 129, which reduces to
        // 12. With 56 the best is 128, which reduces to 11, so nothing fits.
        QTest::newRow("sum 57: only 99999999") << "2026121300000099992000"
                                               << "2" << qint64{1};
        // Total 127 needs a sum of 129, 138, …, 192 or 201, that is a check digit sum that leaves
        // 2 when divided by 9. That holds for one value in nine of the 80000001 values in range.
        QTest::newRow("sum 127: one in nine") << "2026121300000099992000"
                                              << "99999999" << qint64{8888889};
    }
    void checkValuesThinOutForASmallIdAndScore() {
        QFETCH(QString, id);
        QFETCH(QString, score);
        QFETCH(qint64, possibles);
        QCOMPARE(qint64{clesPossibles(id.toStdString(), score.toStdString())}, possibles);
        // When no check value exists, genererCle returns an empty string.
        if (possibles == 0)
            QCOMPARE(genererCle(id.toStdString(), score.toStdString()), std::string());
    }

    // Across 20 submissions, each address must still carry an id with the night stamp and a check
    // value meeting both rules. So adresseSoumission has to find an id that admits one.
    void aSmallScoreAtNightStillGetsAValidAddress() {
        // Just after midnight on 1 January the stamp adds up to 4: most ids drawn then leave
        // no check value for a score of 2.
        const Horodatage nuit{2000, 1, 1, 0, 0, 0};
        FicheSoumission f = fiche();
        f.score = U"2";
        for (int i = 0; i < 20; ++i) {
            const auto adresse = adresseSoumission(f, nuit, "scores.test");
            QVERIFY(adresse);
            const QStringList params = parametres(*adresse);
            const QString id = valeur(params, "id");
            QVERIFY(id.startsWith(QStringLiteral("20000101000000")));
            QCOMPARE(reduireChiffres9(id.toStdString()), 5);
            QCOMPARE(reduireChiffres99((id + "2" + valeur(params, "cle")).toStdString()), 12);
        }
    }

    void dateIsMonthDayYear() {
        QCOMPARE(q(dateSoumission(finDe2005)), QStringLiteral("12-31-2005"));
        // A stamp given only as a date formats the same way, with the month and day zero-padded.
        QCOMPARE(q(dateSoumission(Horodatage{2006, 1, 2})), QStringLiteral("01-02-2006"));
    }

    // Parameters must come in this fixed order. The date goes through the encoder, so "12-31-2005"
    // travels as 12%2D31%2D2005. In the e-mail, the full stop was already a space and travels as
    // '+'.
    void addressCarriesTheTenParametersInOrder() {
        const auto adresse = adresseSoumission(fiche(), finDe2005, "scores.test");
        QVERIFY(adresse);
        const QStringList params = parametres(*adresse);
        QStringList cles;
        for (const QString& p : params)
            cles << p.section(u'=', 0, 0);
        QCOMPARE(cles, (QStringList{"id", "cle", "user", "score", "d", "location", "email",
                                    "comments", "param1", "param2"}));
        const QString id = valeur(params, "id");
        QVERIFY(QRegularExpression("^20051231235958\\d{8}$").match(id).hasMatch());
        QCOMPARE(reduireChiffres9(id.toStdString()), 5);
        const QString cle = valeur(params, "cle");
        QCOMPARE(reduireChiffres99((id + "9900" + cle).toStdString()), 12);
        QCOMPARE(valeur(params, "user"), QStringLiteral("Ann+Lee"));
        QCOMPARE(valeur(params, "score"), QStringLiteral("9900"));
        QCOMPARE(valeur(params, "d"), QStringLiteral("12%2D31%2D2005"));
        QCOMPARE(valeur(params, "location"), QStringLiteral("Somewhere"));
        QCOMPARE(valeur(params, "email"), QStringLiteral("joe%40mail+example"));
        QCOMPARE(valeur(params, "comments"), QStringLiteral("I+am+the+best"));
        for (const char* p : {"param1", "param2"}) {
            bool ok = false;
            const int n = valeur(params, p).toInt(&ok);
            // param1 and param2 must be whole numbers from 2 to 9999999.
            QVERIFY(ok && n >= 2 && n <= 9999999);
        }
    }

    // Limits per field are 50 for the name, 60 for the e-mail, 150 for the comments and 50 for the
    // location. A cut that ends on a space is trimmed: 149 c's plus " d", cut to 150, loses its
    // trailing space.
    void addressCleansEachFreeText_data() {
        QTest::addColumn<QString>("champ");
        QTest::addColumn<QString>("saisi");
        QTest::addColumn<QString>("envoye");
        QTest::newRow("name of two words") << "user"
                                           << "Ann Lee"
                                           << "Ann+Lee";
        QTest::newRow("name over 50") << "user" << QString(60, u'n') << QString(50, u'n');
        QTest::newRow("e-mail loses its full stops") << "email"
                                                     << "ann.lee@mail.example"
                                                     << "ann+lee%40mail+example";
        QTest::newRow("e-mail over 60") << "email" << QString(70, u'e') << QString(60, u'e');
        QTest::newRow("151 comments") << "comments" << QString(151, u'c') << QString(150, u'c');
        QTest::newRow("151 comments cut on a space")
            << "comments" << QString(149, u'c') + QStringLiteral(" d") << QString(149, u'c');
        QTest::newRow("foreign location") << "location" << QStringLiteral("Москва 東京") << "";
        QTest::newRow("location over 50")
            << "location" << QString(49, u'l') + "." + "xyz" << QString(49, u'l');
    }
    void addressCleansEachFreeText() {
        QFETCH(QString, champ);
        QFETCH(QString, saisi);
        QFETCH(QString, envoye);
        // The conditional yields a reference to the chosen field, so a single assignment sets it.
        // Any other field name falls to the location.
        FicheSoumission f = fiche();
        (champ == "user"       ? f.nom
         : champ == "email"    ? f.email
         : champ == "comments" ? f.commentaires
                               : f.localisation) = u32(saisi);
        const auto adresse = adresseSoumission(f, finDe2005, "scores.test");
        QVERIFY(adresse);
        const QStringList params = parametres(*adresse);
        QCOMPARE(params.size(), 10);
        QCOMPARE(valeur(params, champ), envoye);
    }

    // A location with every character removed is still sent, as "location=" with nothing after it,
    // so the ten parameters stay in place.
    void emptyLocationTravelsAsAnEmptyValue() {
        FicheSoumission f = fiche();
        f.localisation = U"日本語";
        const auto adresse = adresseSoumission(f, finDe2005, "scores.test");
        QVERIFY(adresse);
        QVERIFY(q(*adresse).contains(QStringLiteral("&location=&email=")));
    }

    // Only ASCII digits make a valid score. Anything else, including full-width digits, a sign or
    // a blank, yields no address at all.
    void noAddressWithoutADigitScore_data() {
        QTest::addColumn<QString>("score");
        QTest::newRow("absent marker") << "NON_RENSEIGNE";
        QTest::newRow("empty") << "";
        QTest::newRow("letters in it") << "12a";
        QTest::newRow("signed") << "-5";
        QTest::newRow("blank") << " 12";
        QTest::newRow("full-width digits") << QStringLiteral("１２");
    }
    void noAddressWithoutADigitScore() {
        QFETCH(QString, score);
        FicheSoumission f = fiche();
        f.score = u32(score);
        QVERIFY(!adresseSoumission(f, finDe2005, "scores.test"));
    }

    // Two calls with the same form and stamp must differ in every drawn value, while the user's
    // encoded name stays the same.
    void everySubmissionDrawsFreshValues() {
        const QStringList premiere =
            parametres(*adresseSoumission(fiche(), finDe2005, "scores.test"));
        const QStringList seconde =
            parametres(*adresseSoumission(fiche(), finDe2005, "scores.test"));
        for (const char* cle : {"id", "cle", "param1", "param2"})
            QVERIFY2(valeur(premiere, cle) != valeur(seconde, cle), cle);
        QCOMPARE(valeur(premiere, "user"), valeur(seconde, "user"));
    }
};

// The class is declared inside this .cpp file with Q_OBJECT, so the generated moc file must be
// included after QTEST_MAIN.
QTEST_MAIN(TestSoumission)
#include "tst_soumission.moc"

// Tests of the server's checks against submissions built by the game's own routines: what the
// game sends passes, each way of breaking each parameter is refused and named.
#include "Aleatoire.h"
#include "Soumission.h"
#include "Soumissions.h"
#include "Verification.h"
#include "Windows1252.h"

#include <QtTest>

#include <cstdio>

using namespace soumissions;

namespace {

// Checks the server's verifierSoumission, verifierHorloge and decoderValeur against query strings
// that the game's own duJeu builds at the instant midi, then edits one key at a time with
// remplacer and retirer. A Verdict carries either an accepted entree or a refus naming a champ and
// a raison, and the tests assert which key is named. The helpers forge identifiers and check
// values that pass every rule except the one a row breaks, using the game's digit-sum routines.
// The shared random generator is reseeded before each test, and again inside the data function
// that draws an identifier, so the rows repeat from run to run.
QByteArray octets(const std::string& s) {
    return QByteArray::fromStdString(s);
}

// Identifier for a stamp whose drawn part starts with `premier` and whose digital root is
// `racine`, whatever the stamp holds (the game's own digit sums decide).
std::string idForge(const std::string& stamp, int premier, int racine) {
    for (int reste = 0; reste < 100; ++reste) {
        // The eight appended digits are premier followed by seven digits of reste, e.g. 9 and 3
        // give 90000003. Each step of reste moves the digit sum by one, so any root from 1 to 9 is
        // reached within nine tries.
        const std::string id = stamp + std::to_string(premier * 10000000 + reste);
        if (reduireChiffres9(id) == racine)
            return id;
    }
    // Empty when none of the hundred values tried fits.
    return {};
}

// Check value from [de, a] that meets the digit-sum rule with id and score.
std::string cleForgee(const std::string& id, const std::string& score, int de, int a) {
    // Returns the lowest fitting value in the range, or empty if none fits; callers pick a range
    // below the accepted values or inside them.
    for (int cle = de; cle <= a; ++cle)
        if (reduireChiffres99(id + score + std::to_string(cle)) == 12)
            return std::to_string(cle);
    return {};
}

std::string repete(char c, int n) {
    return std::string(static_cast<std::size_t>(n), c);
}

// The check value with one digit changed by one, which always breaks the digit-sum rule
// (a digit 9 is left alone: 9 to 0 keeps the sum modulo 9).
std::string cleDecalee(std::string cle) {
    // Walks from the left and raises the first digit that is neither 9 nor 1, e.g. 2999999 becomes
    // 3999999; a value made only of 9s and 1s comes back unchanged.
    for (char& c : cle)
        if (c != '9' && c != '1') {
            ++c;
            return cle;
        }
    return cle;
}

} // namespace

class TestVerification : public QObject {
    Q_OBJECT

private slots:
    // Every test starts from the same seed, so genererId and duJeu draw the same identifiers on
    // every run.
    void init() { graineAleatoire(20260615); }

    void entriesBuiltByTheGameAreAccepted_data() {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QString>("score");
        QTest::addColumn<QString>("lieu");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("commentaires");
        // Longer than every field's limit, so the game's filter cuts it before sending.
        const QString alphabet = QStringLiteral(
            "@-ç+?,;:$£^= "
            "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789()&é[]_àè!²");
        QTest::newRow("plain") << "Ann Lee"
                               << "999999"
                               << "Somewhere"
                               << "joe@mail.example"
                               << "I am the best";
        QTest::newRow("whole alphabet, cut to its lengths")
            << alphabet << "1999999999" << alphabet << alphabet << alphabet;
        QTest::newRow("accents and symbols") << "Zoé Müller"
                                             << "2147483647"
                                             << "Besançon £²"
                                             << "zoé@à.è"
                                             << "déjà vu & more (100%)!";
        // The row expects the filter to reduce these texts to nothing, so the fields reach the
        // server empty.
        QTest::newRow("texts reduced to nothing") << "..."
                                                  << "99999"
                                                  << "///"
                                                  << ""
                                                  << "'''";
        // 149 x's plus a space and four letters make 154 characters, over the 150 limit, so the
        // filter cuts at the space.
        QTest::newRow("long comments cut on a space")
            << "Bob"
            << "989898989"
            << "Nowhere"
            << "b@b.b" << QString(149, u'x') + QStringLiteral(" tail");
        QTest::newRow("inner runs of spaces kept") << "A   B"
                                                   << "799999999"
                                                   << "x  y"
                                                   << "m  n"
                                                   << "p    q";
    }

    void entriesBuiltByTheGameAreAccepted() {
        QFETCH(QString, nom);
        QFETCH(QString, score);
        QFETCH(QString, lieu);
        QFETCH(QString, email);
        QFETCH(QString, commentaires);
        const FicheSoumission fiche{nom.toStdU32String(), score.toStdU32String(),
                                    lieu.toStdU32String(), email.toStdU32String(),
                                    commentaires.toStdU32String()};
        // duJeu builds the query as the game sends it, so acceptance here shows that the game's
        // output passes.
        const std::string requete = duJeu(fiche, midi);
        const Verdict verdict = verifierSoumission(requete);
        QVERIFY2(!verdict.refus,
                 qPrintable(QString::fromStdString(verdict.refus ? verdict.refus->champ + " " +
                                                                       verdict.refus->raison
                                                                 : std::string())));
        const Entree& e = *verdict.entree;
        const auto utf8 = [](const std::u32string& s) {
            return QString::fromStdU32String(s).toStdString();
        };
        // Each stored text must equal the game's own filter output under the same limit, converted
        // to UTF-8.
        QCOMPARE(e.nom, utf8(filtrerTexte(fiche.nom, 50)));
        QCOMPARE(e.lieu, utf8(filtrerTexte(fiche.localisation, 50)));
        QCOMPARE(e.email, utf8(filtrerTexte(fiche.email, 60)));
        QCOMPARE(e.commentaires, utf8(filtrerTexte(fiche.commentaires, 150)));
        QCOMPARE(QString::number(e.score), score);
        QCOMPARE(e.date, std::string("2026-06-15"));
        QCOMPARE(e.id, valeur(requete, "id"));
        QCOMPARE(e.cle, valeur(requete, "cle"));
        // The id was stamped at midi and the clock reads midi, so the clock check must pass as
        // well.
        QVERIFY(!verifierHorloge(e.id, instant(midi)));
    }

    // Many draws of the game's identifier and check value, over scores of every length: the
    // server's digit sums agree with the game's on every one, and one digit changed is caught.
    // The game finds a check value only when the digits of id and score add up to 57 or more
    // (the check value's digits add up to 72 at most, and 129 is the least sum past 99 that
    // reduces to 12), and finds it quickly from about 79: pairs below that are not drawn.
    void digitSumRulesAgreeWithTheGame() {
        int essais = 0;
        for (int tirees = 0; tirees < 300 && essais < 20000; ++essais) {
            const std::string id = genererId(midi);
            // Shifting the draw right by 0 to 7 bits mixes score lengths; a shift of 7 caps it at
            // 16777215, which has eight digits.
            const std::string score =
                std::to_string(nombreAleatoire(1, 2147483647) >> (essais % 8));
            // Skipped pairs count as attempts but not as draws, which keeps the game's check-value
            // search in its fast range.
            if (sommeChiffres(id) + sommeChiffres(score) < 79)
                continue;
            ++tirees;
            // Only id, score and cle change in a request built from ficheSimple, so the digit-sum
            // rule is the one under test.
            std::string requete = remplacer(duJeu(ficheSimple(), midi), "id", id);
            requete = remplacer(requete, "score", score);
            requete = remplacer(requete, "cle", genererCle(id, score));
            const Verdict bon = verifierSoumission(requete);
            QVERIFY2(bon.entree, requete.c_str());
            const std::string cle = valeur(requete, "cle");
            // Raising one digit changes the digit sum, and the server must then name cle as the
            // broken key.
            const Verdict faux = verifierSoumission(remplacer(requete, "cle", cleDecalee(cle)));
            QVERIFY2(faux.refus && faux.refus->champ == "cle", requete.c_str());
        }
        // Fails if so many pairs were skipped that 300 draws did not fit in 20000 attempts.
        QVERIFY(essais < 20000);
        for (int i = 0; i < 1000; ++i) {
            std::string chiffres;
            // Strings of 0 to 40 random digits compare the general reduction with the two
            // specialised ones.
            for (int n = nombreAleatoire(0, 40); n > 0; --n)
                chiffres += static_cast<char>('0' + nombreAleatoire(0, 9));
            QCOMPARE(reduireChiffres(chiffres, 9), reduireChiffres9(chiffres));
            QCOMPARE(reduireChiffres(chiffres, 99), reduireChiffres99(chiffres));
        }
    }

    void eachBrokenParameterIsNamed_data() {
        QTest::addColumn<QByteArray>("requete");
        QTest::addColumn<QString>("champ");
        // A data function runs before init, so this one reseeds the generator itself to draw the
        // same good request each run.
        graineAleatoire(20260615);
        const std::string bonne = duJeu(ficheSimple(), midi);
        const std::string id = valeur(bonne, "id");
        // The first 14 digits are the time stamp; idForge rebuilds the drawn part after it.
        const std::string stamp = id.substr(0, 14);
        const auto ligne = [&](const char* nom, const std::string& requete, const char* champ) {
            QTest::newRow(nom) << octets(requete) << QString::fromLatin1(champ);
        };
        // Replaces one key in the good request; the expected champ defaults to that same key.
        const auto change = [&](const char* nom, const char* cle, const std::string& v,
                                const char* champ = nullptr) {
            ligne(nom, remplacer(bonne, cle, v), champ ? champ : cle);
        };

        change("act other than insert", "act", "delete");
        change("id of 21 digits", "id", id.substr(1));
        change("id of 23 digits", "id", id + "5");
        change("id with a letter", "id", id.substr(0, 21) + "a");
        // Forged ids keep root 5 and a drawn part from 90000000, so only the stamp's calendar
        // fault remains.
        change("id in month 13", "id", idForge("20261315120000", 9, 5));
        change("id on 30 February", "id", idForge("20260230120000", 9, 5));
        change("id at hour 24", "id", idForge("20260615240000", 9, 5));
        change("id at second 60", "id", idForge("20260615120060", 9, 5));
        // A first drawn digit of 8 puts the drawn part below 90000000 while the root stays valid.
        change("id drawn below 90000000", "id", idForge(stamp, 8, 5));
        change("id with digital root 4", "id", idForge(stamp, 9, 4));
        change("cle of 7 digits", "cle", "2999999");
        change("cle of 9 digits", "cle", "299999999");
        change("cle with a sign", "cle", "-2999999");
        // The digit sum of this check value fits, but the value lies below the range, so only the
        // range rule refuses it.
        change("cle below 19999999 though its sum fits", "cle",
               cleForgee(id, scoreSur, 10000000, 19999998));
        change("cle whose sum does not fit", "cle", cleDecalee(valeur(bonne, "cle")));
        // Each user row breaks a single rule: its length, a refused character, a bad escape, or a
        // raw byte the game never sends unescaped.
        change("user of 51 characters", "user", repete('a', 51));
        change("user with <", "user", "Ann%3CLee");
        change("user with a full stop", "user", "Ann.Lee");
        change("user with an apostrophe", "user", "O%27Neil");
        change("user in UTF-8 bytes", "user", "Zo%C3%A9");
        change("user with a NUL byte", "user", "Ann%00");
        change("user with a leading space", "user", "+Ann");
        change("user with a trailing space", "user", "Ann+");
        change("user with a lone %", "user", "Ann%");
        change("user with %G0", "user", "Ann%G0");
        change("user with a raw byte 0xE9", "user", "Zo\xE9");
        change("user with a raw tab", "user", "Ann\tLee");
        change("score 0", "score", "0");
        change("score with a leading zero", "score", "0999999999");
        // 2147483648 is one past the largest 32-bit signed integer.
        change("score 2147483648", "score", "2147483648");
        change("score negative", "score", "-999999999");
        change("score empty", "score", "");
        change("score with a letter", "score", "99O0");
        // d is month-day-year with encoded hyphens, and it must fall on the id's day or the day
        // before.
        change("d in month 13", "d", "13%2D15%2D2026");
        change("d on 29 February 2026", "d", "02%2D29%2D2026");
        change("d with a two-digit year", "d", "06%2D15%2D26");
        change("d written YYYY-MM-DD", "d", "2026%2D06%2D15");
        change("d two days before the id", "d", "06%2D13%2D2026");
        change("d the day after the id", "d", "06%2D16%2D2026");
        change("location of 51 characters", "location", repete('b', 51));
        change("location with a slash", "location", "A%2FB");
        change("email of 61 characters", "email", repete('c', 61));
        change("email with a full stop", "email", "joe%40mail.example");
        change("comments of 151 characters", "comments", repete('d', 151));
        change("comments with <script>", "comments", "%3Cscript%3E");
        change("param1 of 1", "param1", "1");
        // Both values given to param1 here are refused, as is a leading zero.
        change("param1 of 10000000", "param1", "10000000");
        change("param1 with a leading zero", "param1", "0123");
        change("param2 empty", "param2", "");
        change("param2 with a letter", "param2", "12x");
        // A key that is absent, repeated or unknown is named by the key itself.
        ligne("a missing key", retirer(bonne, "location"), "location");
        ligne("act missing", retirer(bonne, "act"), "act");
        ligne("a repeated key", bonne + "&user=Eve", "user");
        ligne("an unknown key", bonne + "&admin=1", "admin");
        // The unknown key is reported with each % turned into ?, so the raw escape never reaches
        // the refusal text.
        ligne("an unknown key shown safely", bonne + "&%3Cb%3E=1", "?3Cb?3E");
        ligne("a key without a value", bonne + "&user", "user");
        // Faults in the query's shape have no key to blame and are named address.
        ligne("a nameless value", bonne + "&=5", "address");
        ligne("a trailing &", bonne + "&", "address");
        ligne("an empty query", "", "address");
        // The 2048 e's in comments make the query too long; it is named address, not comments, so
        // the total size is checked before any key.
        ligne("a query over 2048 bytes", remplacer(bonne, "comments", repete('e', 2048)),
              "address");
    }

    void eachBrokenParameterIsNamed() {
        QFETCH(QByteArray, requete);
        QFETCH(QString, champ);
        const Verdict verdict = verifierSoumission(requete.toStdString());
        // A refusal is expected, so refus is read only once entree is known to be empty.
        QVERIFY2(!verdict.entree, "a broken submission was accepted");
        QCOMPARE(QString::fromStdString(verdict.refus->champ), champ);
        QVERIFY(!verdict.refus->raison.empty());
    }

    // The identifier's local time against the server's clock (UTC): the farthest time zones
    // and a day of delay pass, beyond them the entry is refused.
    void identifierStampMustBeNearTheClock_data() {
        QTest::addColumn<int>("ecartSecondes"); // the stamp minus the server's clock
        QTest::addColumn<bool>("accepte");
        QTest::newRow("same time") << 0 << true;
        // The accepted window runs from 15 hours ahead (54000 s) to 37 hours behind (133200 s),
        // and both ends are included.
        QTest::newRow("UTC+14") << 14 * 3600 << true;
        QTest::newRow("UTC+14 with an hour of clock error") << 15 * 3600 << true;
        QTest::newRow("a second beyond") << 15 * 3600 + 1 << false;
        QTest::newRow("UTC-12") << -12 * 3600 << true;
        QTest::newRow("UTC-12, opened a day later") << -37 * 3600 << true;
        QTest::newRow("a second beyond the day") << -37 * 3600 - 1 << false;
        QTest::newRow("a year old") << -365 * 86400 << false;
    }

    void identifierStampMustBeNearTheClock() {
        QFETCH(int, ecartSecondes);
        QFETCH(bool, accepte);
        const std::string id = genererId(midi);
        // Moving the clock back by the offset leaves the stamp that far ahead of it.
        const auto horloge = instant(midi) - std::chrono::seconds(ecartSecondes);
        const auto refus = verifierHorloge(id, horloge);
        QCOMPARE(!refus, accepte);
        if (refus)
            QCOMPARE(refus->champ, std::string("id"));
    }

    // Stamps whose time does not fit the clock's own resolution are refused, not overflowed.
    void farStampsAreRefusedSafely() {
        for (const char* stamp : {"99991231235959", "00000101000000", "26971231235959"}) {
            // Root 5 and a drawn part from 90000000 leave the far time as the only fault.
            const auto refus = verifierHorloge(idForge(stamp, 9, 5), instant(midi));
            QVERIFY2(refus && refus->champ == "id", stamp);
        }
    }

    // A date and a stamp on both sides of midnight, of a year's end and of 29 February.
    void dateMayBeTheIdentifiersDayOrTheDayBefore_data() {
        QTest::addColumn<QString>("stamp");
        QTest::addColumn<QString>("d");
        QTest::addColumn<bool>("accepte");
        QTest::newRow("same day") << "20051231235958"
                                  << "12%2D31%2D2005" << true;
        QTest::newRow("clicked before midnight, stamped after") << "20060101000001"
                                                                << "12%2D31%2D2005" << true;
        QTest::newRow("leap day") << "20240229120000"
                                  << "02%2D29%2D2024" << true;
        QTest::newRow("day after a leap day") << "20240301000000"
                                              << "02%2D29%2D2024" << true;
        QTest::newRow("a day later than the stamp") << "20051231120000"
                                                    << "01%2D01%2D2006" << false;
    }

    void dateMayBeTheIdentifiersDayOrTheDayBefore() {
        QFETCH(QString, stamp);
        QFETCH(QString, d);
        QFETCH(bool, accepte);
        // Stamps years away from midi are accepted here, so verifierSoumission does not compare
        // the stamp with the clock; only verifierHorloge does.
        const std::string id = idForge(stamp.toStdString(), 9, 5);
        std::string requete = remplacer(duJeu(ficheSimple(), midi), "id", id);
        requete = remplacer(requete, "d", d.toStdString());
        // A new id changes the digit sum, so a fitting check value is sought again from 19999999
        // upward.
        requete = remplacer(requete, "cle", cleForgee(id, scoreSur, 19999999, 99999999));
        const Verdict verdict = verifierSoumission(requete);
        QVERIFY2(bool(verdict.entree) == accepte,
                 verdict.refus ? verdict.refus->champ.c_str() : "accepted");
        if (!accepte)
            QCOMPARE(verdict.refus->champ, std::string("d"));
    }

    // The game's filter and the server's check read one alphabet: every character the filter
    // keeps passes the server in each free field and comes back the same, and every byte the
    // server takes there is the code of a character the filter keeps.
    void serverTakesWhatTheGameKeeps() {
        const std::string bonne = duJeu(ficheSimple(), midi);
        // Letters on both sides keep the tested character inside the text, clear of the leading
        // and trailing space rules.
        const auto texte = [](char32_t c) { return U"a" + std::u32string(1, c) + U"b"; };
        const auto accepte = [&](const char* champ, const std::string& encode) {
            const Verdict verdict = verifierSoumission(remplacer(bonne, champ, encode));
            return verdict.entree.has_value();
        };
        int gardes = 0;
        // The whole of Windows-1252 lies below U+2200 (the trade mark sign is its last).
        for (char32_t c = 1; c < 0x2200; ++c) {
            // Characters the filter changes or drops are outside the shared alphabet and are
            // skipped.
            if (filtrerTexte(texte(c), 50) != texte(c))
                continue;
            ++gardes;
            for (const char* champ : {"user", "location", "email", "comments"})
                QVERIFY2(
                    accepte(champ, encoderUrl(texte(c))),
                    qPrintable(QString("U+%1 in %2").arg(uint(c), 4, 16, QChar('0')).arg(champ)));
            const Verdict verdict =
                verifierSoumission(remplacer(bonne, "user", encoderUrl(texte(c))));
            // The user value must decode back to the same text, given in UTF-8.
            QCOMPARE(verdict.entree->nom, QString::fromStdU32String(texte(c)).toStdString());
        }
        // Guards against a filter that keeps almost nothing, which would let the loop pass without
        // testing much.
        QVERIFY(gardes > 80);
        // Each single byte, sent as a%XXb, must be accepted exactly when its Windows-1252
        // character survives the filter; byte 2E, the full stop, is refused here just as a full
        // stop in user is.
        for (int octet = 1; octet < 256; ++octet) {
            char encode[8];
            // a, %, two hex digits, b and the terminator fit in eight bytes.
            std::snprintf(encode, sizeof encode, "a%%%02Xb", octet);
            const char32_t c = caractereWindows1252(static_cast<unsigned char>(octet));
            QCOMPARE(accepte("user", encode), filtrerTexte(texte(c), 50) == texte(c));
        }
    }

    void valuesDecodeAsTheGameEncodes_data() {
        QTest::addColumn<QByteArray>("brute");
        QTest::addColumn<bool>("valide");
        QTest::addColumn<QByteArray>("attendu");
        QTest::newRow("plus is a space") << QByteArray("Ann+Lee") << true << QByteArray("Ann Lee");
        // Decoding yields raw bytes, not UTF-8: %E9 stays the single byte E9.
        QTest::newRow("upper-case hex") << QByteArray("%E9%40") << true << QByteArray("\xE9@");
        QTest::newRow("lower-case hex") << QByteArray("%e9") << true << QByteArray("\xE9");
        QTest::newRow("%2B is a plus") << QByteArray("%2B") << true << QByteArray("+");
        QTest::newRow("printable ASCII stands for itself")
            << QByteArray("a(b)!") << true << QByteArray("a(b)!");
        QTest::newRow("empty") << QByteArray("") << true << QByteArray("");
        QTest::newRow("% at the end") << QByteArray("ab%") << false << QByteArray();
        QTest::newRow("% with one digit") << QByteArray("ab%4") << false << QByteArray();
        QTest::newRow("% with a non-hex digit") << QByteArray("%4G") << false << QByteArray();
        // Only the game's escapes are taken: a space, DEL and bytes above it must arrive
        // percent-encoded.
        QTest::newRow("raw space") << QByteArray("a b") << false << QByteArray();
        QTest::newRow("raw DEL") << QByteArray("a\x7F") << false << QByteArray();
        QTest::newRow("raw UTF-8") << QByteArray("\xC3\xA9") << false << QByteArray();
    }

    void valuesDecodeAsTheGameEncodes() {
        QFETCH(QByteArray, brute);
        QFETCH(bool, valide);
        QFETCH(QByteArray, attendu);
        // An empty result marks an invalid value, so the bytes are compared only when present.
        const auto octets = decoderValeur(brute.toStdString());
        QCOMPARE(bool(octets), valide);
        if (octets)
            QCOMPARE(QByteArray::fromStdString(*octets), attendu);
    }
};

// Builds a main with no application object that runs this suite once.
QTEST_APPLESS_MAIN(TestVerification)
#include "tst_verification.moc"

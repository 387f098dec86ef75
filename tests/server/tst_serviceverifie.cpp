// Tests of the verified boards' service on an SQLite store: a finished game sent by the game's own
// address is stored with the score its replay gives and shown on its boards; a reload answers as
// the first time without a replay; an edited game is refused and nothing is stored.
#include "EnvoiVerifie.h"
#include "FichierRejeu.h"
#include "JoueurSimple.h"
#include "NumeroPartie.h"
#include "ServiceVerifie.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

namespace {

using namespace std::chrono;
// Every request in the suite is answered as at this instant. The first test numbers its game with
// numeroDuJour of the same date, so that game is the one the service treats as today's.
const system_clock::time_point midi = sys_days{year{2026} / December / 13} + hours{12};

// Uses graine both as the game's number and as the seed of the random player, which gets at most
// 5000 moves. An unfinished game aborts the whole run through qFatal, so each caller gets a
// finished replay. The live score is written into r.score, which the tests read back as *r.score.
Rejeu partieFinie(const OptionsJeu& options, std::uint64_t graine) {
    std::mt19937_64 alea(graine);
    PartieVivante vivante(options, graine);
    jouerAuHasard(vivante, alea, 5000);
    if (!vivante.terminee())
        qFatal("the simple player did not end the game");
    Rejeu r = vivante.rejeu();
    r.score = vivante.score();
    return r;
}

// Builds the full submission address the way the game does, then keeps only the part after the
// first '?'. That part is the query, which repondre takes apart from the path. Without a '?', find
// gives npos, npos + 1 wraps to 0, and the whole address is kept.
std::string requete(const Rejeu& r, std::u32string nom = U"Ann Lee") {
    const std::string a = adresseEnvoiVerifie(r, {std::move(nom), U"verified"}, "scores.test");
    return a.substr(a.find('?') + 1);
}

} // namespace

// init opens a fresh store and service before each test, so no test sees rows or rate counts from
// another.
class TestServiceVerifie : public QObject {
    Q_OBJECT

private:
    // A member, so it lives as long as the test object. Each test gets its own file inside it
    // instead of its own folder.
    QTemporaryDir dossier_;
    std::unique_ptr<StockageParties> stockage_;
    std::unique_ptr<ServiceVerifie> service_;

    // The service is asked at midi, from the given client address. An empty result means the path
    // is not one the service answers at all, and get treats that as fatal. The last test calls
    // repondre directly where that empty result is expected.
    ReponseVerifiee get(const std::string& chemin, const std::string& q = {},
                        const std::string& client = "127.0.0.1") {
        const auto r = service_->repondre(chemin, q, client, midi);
        if (!r)
            qFatal("no answer for %s", chemin.c_str());
        return *r;
    }

private slots:
    void init() {
        // Static, so the file names run v1, v2, … and every test opens a database that has never
        // been used.
        static int n = 0;
        stockage_ = ouvrirStockageParties(
            "sqlite:" + dossier_.filePath(QString("v%1.sqlite").arg(++n)).toStdString());
        // The 2 matches the "two replays a minute" that the reload test relies on.
        service_ = std::make_unique<ServiceVerifie>(*stockage_, 2);
    }

    void todaysGameIsStoredWithItsReplaysScoreAndListed() {
        const Rejeu r =
            partieFinie(OptionsJeu{}, numeroDuJour(sys_days{year{2026} / December / 13}));
        const ReponseVerifiee merci = get("/verified/submit", requete(r));
        QCOMPARE(merci.statut, 200);
        QVERIFY(merci.corps.find("<strong id=\"score\">" + std::to_string(*r.score) +
                                 "</strong>") != std::string::npos);
        for (const char* chemin : {"/verified", "/verified/today"}) {
            const ReponseVerifiee page = get(chemin);
            QCOMPARE(page.statut, 200);
            QVERIFY2(page.corps.find("<td class=\"score\">" + std::to_string(*r.score) + "</td>") !=
                         std::string::npos,
                     chemin);
        }
        const QJsonObject json =
            QJsonDocument::fromJson(QByteArray::fromStdString(get("/api/verified/today").corps))
                .object();
        // The JSON carries the day's game number as text, compared here as the exact string
        // expected for this date.
        QCOMPARE(json["number"].toString(), QString("T3G97BRV"));
        const QJsonObject jeu = json["games"].toArray().at(0).toObject();
        QCOMPARE(jeu["score"].toInt(), *r.score);
        // The replay link given in the JSON must serve exactly the bytes that ecrireRejeu writes
        // for the submitted game.
        const ReponseVerifiee fichier = get(jeu["replay"].toString().toStdString());
        QCOMPARE(fichier.statut, 200);
        QCOMPARE(fichier.corps, ecrireRejeu(r));
        // Replay names that no stored game answers to, including a zero-padded spelling, give 404.
        QCOMPARE(get("/verified/replay/99.glomerix").statut, 404);
        QCOMPARE(get("/verified/replay/01.glomerix").statut, 404);
    }

    void aReloadAnswersAsTheFirstTimeWithoutAReplay() {
        OptionsJeu o;
        o.gridSizeChoice = "5x5";
        // The three games all use the 5x5 size, so all of them land on the board that the last
        // line of the test counts.
        const Rejeu a = partieFinie(o, 1), b = partieFinie(o, 2), c = partieFinie(o, 3);
        QCOMPARE(get("/verified/submit", requete(a)).statut, 200);
        QCOMPARE(get("/verified/submit", requete(b)).statut, 200);
        // Two replays a minute: a reload is free, a third new game waits, another client does not.
        const ReponseVerifiee encore = get("/verified/submit", requete(a));
        QCOMPARE(encore.statut, 200);
        // Submitting the same game again gives byte for byte the same page, each time.
        QCOMPARE(encore.corps, get("/verified/submit", requete(a)).corps);
        // a and b already used this client's two replays. The reloads of a spent nothing, and c is
        // new, so it gets 429, while the same game from ::1 is accepted.
        QCOMPARE(get("/verified/submit", requete(c)).statut, 429);
        QCOMPARE(get("/verified/submit", requete(c), "::1").statut, 200);
        // The same game under another name conflicts with the stored one (409) and adds nothing.
        QCOMPARE(get("/verified/submit", requete(a, U"Bob"), "::2").statut, 409);
        // Exactly a, b and c: the reloads and the conflict stored no row.
        QCOMPARE(stockage_->meilleures(o, 100).size(), std::size_t{3});
    }

    void anEditedGameIsRefusedNamingTheEventAndNothingIsStored() {
        Rejeu r = partieFinie(OptionsJeu{}, 16);
        // The undo goes in as the second event, so the refusal counts from 1 and names event 2.
        r.evenements.insert(r.evenements.begin() + 1, EvenementPartie::annulation());
        const ReponseVerifiee refus = get("/verified/submit", requete(r));
        QCOMPARE(refus.statut, 400);
        QVERIFY2(
            refus.corps.find(
                "<span id=\"reason\">event 2 (undo) cannot be played: nothing to undo</span>") !=
                std::string::npos,
            refus.corps.c_str());
        QVERIFY(stockage_->meilleures(OptionsJeu{}, 100).empty());
    }

    void boardsAreNamedByTheirOptionsExactly() {
        // A board is named by all four options. Leaving some out, or giving a size the service
        // does not take, gives 400.
        QCOMPARE(get("/verified", "size=15&colours=3&mega-shift=0&extra-bubbles=1").statut, 200);
        QCOMPARE(get("/api/verified", "size=15&colours=3&mega-shift=0&extra-bubbles=1").statut,
                 200);
        QCOMPARE(get("/verified", "size=15&colours=3").statut, 400);
        QCOMPARE(get("/verified", "size=11&colours=3&mega-shift=0&extra-bubbles=1").statut, 400);
        // A path outside the service gets no answer at all, not an error page.
        QVERIFY(!service_->repondre("/hs/hs.php", "", "127.0.0.1", midi));
    }
};

QTEST_APPLESS_MAIN(TestServiceVerifie)
#include "tst_serviceverifie.moc"

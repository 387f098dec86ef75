// End to end on this machine: today's game played to its end in the main window, sent with
// "Send this game to the score board" to a glomerix-scoreboard the test starts on 127.0.0.1, and
// the verified boards read in headless chromium, listing it with the score the game showed. The
// same address with one event edited, or another number, or other options, is refused and
// stores nothing. Skipped, saying why, only where chromium is missing.
#include "CodageEvenements.h"
#include "ConfigurationTemporaire.h"
#include "Dialogues.h"
#include "FenetresDuJeu.h"
#include "Form1.h"
#include "Grille.h"
#include "NumeroPartie.h"
#include "OuvertureAdresse.h"
#include "formEnvoiVerifie.h"

#include <QAction>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

namespace {

// Headless chromium without GPU, proxy or background network traffic. Each page is fetched
// straight from the local board.
const QStringList optionsChromium{"--headless",
                                  "--no-sandbox",
                                  "--disable-gpu",
                                  "--disable-quic",
                                  "--no-first-run",
                                  "--disable-background-networking",
                                  "--disable-component-update",
                                  "--disable-sync",
                                  "--no-proxy-server",
                                  "--disable-dev-shm-usage"};

// Scans from the last column and row backwards. It clicks twice on a group of two or more, or on a
// lone special bubble whose kind is GenreCode::ligne. It makes no marks or undos, and stops after
// 5000 moves, at the end, or when nothing is left to play.
void jouerJusquALaFin(Form1& f) {
    Partie& p = f.partie();
    for (int coup = 0; coup < 5000 && !p.terminee(); ++coup) {
        int gx = 0, gy = 0;
        for (int x = p.cote(); x >= 1 && gx == 0; --x)
            for (int y = p.cote(); y >= 1 && gx == 0; --y) {
                const auto n = p.grille()
                                   .getSelection(static_cast<std::int16_t>(x),
                                                 static_cast<std::int16_t>(y), false)
                                   .count();
                const bille& b = p.grille().getBille(x, y);
                if (n >= 2 || (n == 1 && b.special() && genreDe(b.couleur()) == GenreCode::ligne))
                    gx = x, gy = y;
            }
        if (gx == 0)
            return;
        f.jouerCase(gx, gy);
        f.jouerCase(gx, gy);
    }
}

} // namespace

class TestTableauVerifie : public QObject {
    Q_OBJECT

private:
    // Holds the board's database and chromium's profile for the whole test case.
    QTemporaryDir dossier_;
    QProcess serveur_;
    QString racine_; // http://127.0.0.1:PORT

    // The page as chromium renders it, after the scripts it would run (there are none).
    QString chromium(const QString& adresse) {
        // --dump-dom prints the page to standard output. The profile lives in the test's own
        // directory.
        QProcess p;
        p.start("chromium", QStringList(optionsChromium)
                                << "--user-data-dir=" + dossier_.filePath("profil") << "--dump-dom"
                                << adresse);
        // After 60 seconds chromium is killed and reaped. The empty page then fails every contains
        // check.
        if (!p.waitForFinished(60000)) {
            p.kill();
            p.waitForFinished();
            return {};
        }
        return QString::fromUtf8(p.readAllStandardOutput());
    }

private slots:
    void initTestCase() {
        // The only skip. Without chromium, no test runs and no board is started.
        if (QStandardPaths::findExecutable("chromium").isEmpty())
            QSKIP("chromium is not installed: the verified boards are not read in a browser");
        // Merged channels let the board's printed address be read from one stream.
        serveur_.setProcessChannelMode(QProcess::MergedChannels);
        // Port 0 leaves the choice of port to the system, and the board prints the address it
        // listens on.
        serveur_.start(GLOMERIX_SCOREBOARD, {"--listen", "127.0.0.1:0", "--database",
                                             "sqlite:" + dossier_.filePath("scores.sqlite")});
        QVERIFY(serveur_.waitForStarted());
        const QRegularExpression ecoute("http://127\\.0\\.0\\.1:(\\d+)/");
        // Up to 100 waits of 100 ms. peek leaves the output unread, so a failure can still show
        // all of it.
        for (int i = 0; i < 100 && racine_.isEmpty(); ++i) {
            serveur_.waitForReadyRead(100);
            const auto m = ecoute.match(QString::fromUtf8(serveur_.peek(4096)));
            if (m.hasMatch())
                racine_ = "http://127.0.0.1:" + m.captured(1);
        }
        QVERIFY2(!racine_.isEmpty(), serveur_.readAll().constData());
    }

    void cleanupTestCase() {
        // Asks the board to stop, and kills it if it has not finished after 10 seconds.
        if (serveur_.state() != QProcess::NotRunning) {
            serveur_.terminate();
            if (!serveur_.waitForFinished(10000))
                serveur_.kill();
        }
    }

    // The responder's second function gives the name for any text prompt, and the receiver catches
    // the address instead of opening a browser. Both are removed right after sending.
    void todaysGameSentFromTheGameIsOnTheVerifiedBoardsWithItsScore() {
        const ConfigurationTemporaire configuration;
        Dialogues::installerRepondeur(Dialogues::Repondeur{
            [](const QString&) { return false; },
            [](const QString&, const QString&, const QString&) { return QString("Ann"); }});
        QByteArray adresse;
        OuvertureAdresse::installerRecepteur([&](const QByteArray& a) { adresse = a; });
        Form1 f;
        installerFenetres(f);
        f.action("TodaysGame")->trigger();
        jouerJusquALaFin(f);
        QVERIFY(f.partie().terminee());
        // The score exactly as the label shows it, after the "Score : " prefix.
        const QString scoreMontre = f.ScoreGlomerix().text().mid(QString("Score : ").size());
        // The game-over window opens once the play that ended the game is over.
        QTRY_VERIFY(f.fenetre(NomFenetre::PartieTerminee));
        f.fermerFenetre(NomFenetre::PartieTerminee);
        f.action("SendVerified")->trigger();
        auto* envoi = f.findChild<formEnvoiVerifie*>();
        QVERIFY(envoi);
        envoi->name_text->setText("Ada & Bob");
        envoi->comments_Text->setText("<script>alert(1)</script>");
        envoi->btn_envoyer->click();
        OuvertureAdresse::installerRecepteur({});
        Dialogues::installerRepondeur(std::nullopt);
        QVERIFY(!adresse.isEmpty());
        // The game names its own host; the test's board listens on a port of its own.
        const QString requete =
            QString::fromLatin1(adresse.mid(adresse.indexOf("/verified/submit")));

        // Edited copies first: none may be stored.
        const QRegularExpression evenements("events=([A-Za-z0-9_-]+)");
        const QString code = evenements.match(requete).captured(1);
        // Decoded with side 10 and a limit of 100000 events. At least five events are needed so
        // that event 4 exists.
        auto decode = decoderEvenements(code.toStdString(), 10, 100000);
        QVERIFY(decode.evenements && decode.evenements->size() > 4);
        std::vector<EvenementPartie> edites = *decode.evenements;
        // x % 10 + 1 moves the click one column right and wraps 10 to 1, so the edited event still
        // lies on the board.
        edites[3] = EvenementPartie::clic(edites[3].x % 10 + 1, edites[3].y);
        const QString numero = QString::fromStdString(formaterNumero(f.partie().graine()));
        // Three forged copies: edited events, the number with a digit appended, and 4 colours
        // instead of 5. Each must be refused, and the page must name the events field.
        for (const QString& fausse :
             {QString(requete).replace(code, QString::fromStdString(coderEvenements(edites, 10))),
              QString(requete).replace("number=" + numero, "number=" + numero + "1"),
              QString(requete).replace("colours=5", "colours=4")}) {
            const QString page = chromium(racine_ + fausse);
            QVERIFY2(page.contains("Game refused") &&
                         page.contains("<code id=\"field\">events</code>"),
                     qPrintable(page.left(2000)));
        }
        // Checked before the genuine request is sent, so any score row here could only come from a
        // forged copy.
        QVERIFY(!chromium(racine_ + "/verified").contains("<td class=\"score\">"));

        // The genuine request's page shows the score the game showed.
        const QString merci = chromium(racine_ + requete);
        QVERIFY2(merci.contains("<strong id=\"score\">" + scoreMontre + "</strong>"),
                 qPrintable(merci.left(2000)));
        // Both boards list the name with & escaped, the score, and the number. The comment's tags
        // are gone, so the page holds no <script> element.
        for (const QString& tableau : {"/verified", "/verified/today"}) {
            const QString page = chromium(racine_ + tableau);
            QVERIFY2(page.contains("<td class=\"name\">Ada &amp; Bob</td><td class=\"score\">" +
                                   scoreMontre + "</td>"),
                     qPrintable(page.left(3000)));
            QVERIFY(page.contains("<td class=\"number\">" + numero + "</td>"));
            QVERIFY(page.contains("script alert(1)  script"));
            QVERIFY(!page.contains("<script>"));
        }
        // The root page carries the element with id "unverified".
        QVERIFY(chromium(racine_ + "/").contains("id=\"unverified\""));
    }
};

QTEST_MAIN(TestTableauVerifie)
#include "tst_tableau_verifie.moc"

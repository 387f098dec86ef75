// The game's language: French under a French locale, exactly the English texts under any other.
// Run once per locale; GLOMERIX_LANGUE says which one the test was started under ("fr" or "en").
#include "FenetresDuJeu.h"
#include "Form1.h"
#include "Grille.h"
#include "Langue.h"
#include "Module_fichier.h"
#include "formHighScore.h"
#include "formOptions.h"

#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QTranslator>
#include <QtTest>

#include "ConfigurationTemporaire.h"
#include "TexteEntier.h"

#include <map>
#include <memory>
#include <optional>

Q_DECLARE_METATYPE(std::optional<NomFenetre>)

namespace {

// Both lists are in sorted order, because textesDesBoutons sorts what it reads: "Cancel" before
// "OK", "Annuler" before "OK".
const QStringList boutonsAnglais{QStringLiteral("Cancel"), QStringLiteral("OK")};
const QStringList boutonsFrancais{QStringLiteral("Annuler"), QStringLiteral("OK")};

// Only the exact value "fr" means French; any other value means English, and initTestCase accepts
// only "fr" or "en".
bool enFrancais() {
    return qEnvironmentVariable("GLOMERIX_LANGUE") == QLatin1String("fr");
}

// The text the player should see: the French one under French, else the English one.
QString attendu(const char* anglais, const char* francais) {
    // The literals are UTF-8, so accented French texts such as "À propos de Glomerix" arrive
    // intact.
    return QString::fromUtf8(enFrancais() ? francais : anglais);
}

// The six windows that ouvrirTout opens and whose texts textesVisibles collects.
const NomFenetre toutesLesFenetres[] = {NomFenetre::Options,        NomFenetre::HighScore,
                                        NomFenetre::PartieTerminee, NomFenetre::SubmitHS,
                                        NomFenetre::About,          NomFenetre::Help};

// A main window with every secondary window open; "7x7" keeps no record, so the game-over
// window opens without asking a name.
void ouvrirTout(Form1& f) {
    // The windows are installed before any afficherFenetre call, as in every test here that opens
    // one.
    installerFenetres(f);
    f.options().gridSizeChoice = "7x7";
    // A failing QVERIFY returns from ouvrirTout only; the failure is still recorded, but the
    // caller carries on.
    for (const NomFenetre nom : toutesLesFenetres)
        QVERIFY(f.afficherFenetre(nom));
}

// Every text the player can read in the main window's menus and the secondary windows, by
// where it stands: window titles, labels, buttons, check boxes, list entries, field contents.
std::map<QString, QString> textesVisibles(Form1& f) {
    // Keys read "<place> <object name>"; the map keeps one value per key, so a later text with the
    // same key replaces an earlier one.
    std::map<QString, QString> textes;
    // Unnamed actions are skipped; menu titles are written after the actions, keyed by their menu
    // action's name, so "menu Game" ends up holding the menu's title.
    for (QAction* a : f.menuBar()->findChildren<QAction*>())
        if (!a->objectName().isEmpty())
            textes[QStringLiteral("menu ") + a->objectName()] = a->text();
    for (QMenu* m : f.menuBar()->findChildren<QMenu*>())
        textes[QStringLiteral("menu ") + m->menuAction()->objectName()] = m->title();
    // Each window's prefix is its object name and a space, giving keys such as "formAbout Label2";
    // the title gets the key "<window> title".
    for (FenetreGlomerix* w : f.findChildren<FenetreGlomerix*>()) {
        const QString fenetre = w->objectName() + u' ';
        textes[fenetre + QStringLiteral("title")] = w->windowTitle();
        // The casts are tried in order: labels, then any abstract button (push buttons and check
        // boxes alike), then only named line edits. Combo boxes and list widgets get one key per
        // item, the index appended, as in "formOptions NbColors 3".
        for (QWidget* c : w->findChildren<QWidget*>()) {
            const QString ici = fenetre + c->objectName();
            if (auto* l = qobject_cast<QLabel*>(c))
                textes[ici] = l->text();
            else if (auto* b = qobject_cast<QAbstractButton*>(c))
                textes[ici] = b->text();
            else if (auto* e = qobject_cast<QLineEdit*>(c); e && !c->objectName().isEmpty())
                textes[ici] = e->text();
            else if (auto* combo = qobject_cast<QComboBox*>(c))
                for (int i = 0; i < combo->count(); ++i)
                    textes[ici + u' ' + QString::number(i)] = combo->itemText(i);
            else if (auto* liste = qobject_cast<QListWidget*>(c))
                for (int i = 0; i < liste->count(); ++i)
                    textes[ici + u' ' + QString::number(i)] = liste->item(i)->text();
        }
    }
    return textes;
}

// Takes the installed translations away for as long as it lives.
class SansTraduction {
public:
    // Only translators that are direct children of the application object are found and removed;
    // with none installed, tr returns the English source texts.
    SansTraduction() : traductions_(qApp->findChildren<QTranslator*>(Qt::FindDirectChildrenOnly)) {
        for (QTranslator* t : traductions_)
            QCoreApplication::removeTranslator(t);
    }
    // Reinstalls the same translators when the guard is destroyed, so windows built after it are
    // translated again.
    ~SansTraduction() {
        for (QTranslator* t : traductions_)
            QCoreApplication::installTranslator(t);
    }
    // Copying is deleted so that the same translators are never reinstalled twice.
    SansTraduction(const SansTraduction&) = delete;
    SansTraduction& operator=(const SansTraduction&) = delete;

private:
    QList<QTranslator*> traductions_;
};

// Runs `regarder` on the next modal dialog, then closes that dialog with `repondre`.
template <class Dialogue> void auProchainDialogue(std::function<void(Dialogue*)> regarder) {
    // The zero-delay timer fires only once the event loop runs, which happens inside the modal
    // dialog's own loop. The caller must therefore arm it before the call that opens the dialog,
    // and regarder must close the dialog itself, or that call never returns.
    QTimer::singleShot(0, [regarder] {
        auto* d = qobject_cast<Dialogue*>(QApplication::activeModalWidget());
        QVERIFY2(d, "no dialog of the expected kind is open");
        regarder(d);
    });
}

// Sorting makes the comparison independent of the order in which the platform lays out the
// buttons.
QStringList textesDesBoutons(QDialogButtonBox* boutons) {
    QStringList textes;
    for (QAbstractButton* b : boutons->buttons())
        textes << b->text();
    textes.sort();
    return textes;
}

} // namespace

class TestLangue : public QObject {
    Q_OBJECT

    std::unique_ptr<ConfigurationTemporaire> configuration_;
    // The number of translators Langue::installer reported; -1 until initTestCase has run.
    int traductions_ = -1;

private slots:
    // Runs once before all tests: it refuses an unknown GLOMERIX_LANGUE, then installs the
    // translations once for every test.
    void initTestCase() {
        QVERIFY2(enFrancais() || qEnvironmentVariable("GLOMERIX_LANGUE") == QLatin1String("en"),
                 "GLOMERIX_LANGUE must say which language the test was started under");
        traductions_ = Langue::installer();
    }

    // Runs before each test: a new ConfigurationTemporaire replaces and destroys the previous one,
    // so values written by setValeur in one test do not reach the next.
    void init() {
        configuration_ = std::make_unique<ConfigurationTemporaire>();
        QVERIFY(configuration_->valide());
    }

    // The game's translation, and Qt's for the standard buttons, under French only.
    void translationsFollowTheSystemLanguage() {
        // The locale the system reports must agree with the language the test was told it runs
        // under.
        QCOMPARE(QLocale::system().language() == QLocale::French, enFrancais());
        // Two translators are expected under French, the game's and Qt's; none under any other
        // language.
        QCOMPARE(traductions_, enFrancais() ? 2 : 0);
    }

    // Each row pairs a textesVisibles key with the text expected in the current language, chosen
    // by attendu when the data is built.
    void textsOfMenusAndWindows_data() {
        QTest::addColumn<QString>("ou");
        QTest::addColumn<QString>("texte");
        const struct {
            const char* ou;
            const char* anglais;
            const char* francais;
        } textes[] = {
            {"menu Game", "&Game", "&Jeu"},
            {"menu Newgame", "New game", "Nouvelle partie"},
            {"menu Cancel_menu", "&Undo", "&Annuler"},
            {"menu HighScore2", "&High Score", "&Meilleurs scores"},
            {"menu Options", "&Options", "&Options"},
            {"menu Exit_menu", "&Exit", "&Quitter"},
            {"menu undo", "&Undo", "&Annuler"},
            {"menu PointInterrogation", "?", "?"},
            {"menu Help_menu", "&Help", "&Aide"},
            {"menu AboutGlomerix", "About Glomerix ...", "À propos de Glomerix ..."},
            {"formOptions title", "Options", "Options"},
            {"formOptions gridSizeLabel", "Grid size :", "Grille :"},
            {"formOptions NbColorsLabel", "Number of colors :", "Couleurs :"},
            {"formOptions CheckMegaShift", "Mega Shift", "Mega Shift"},
            {"formOptions CheckExtraBalls", "Extra-bubbles", "Bulles spéciales"},
            {"formOptions ok_button", "&Save and restart game", "&Enregistrer et rejouer"},
            {"formOptions btn_close", "&Cancel", "&Annuler"},
            {"formOptions gridSize 1", "10x10 (default)", "10x10 (par défaut)"},
            {"formOptions NbColors 0", "2 colors (??\?)", "2 couleurs (??\?)"},
            {"formOptions NbColors 3", "5 colors (default)", "5 couleurs (par défaut)"},
            {"formOptions NbColors 6", "8 colors", "8 couleurs"},
            {"formHighScore title", "High Score", "Meilleurs scores"},
            {"formHighScore Command1", "&Init all high score", "&Tout effacer"},
            {"formHighScore Command2", "Submit high score on internet !", "Envoyer sur internet !"},
            {"formHighScore btn_close", "&Close", "&Fermer"},
            {"formHighScore List1 0", "5x5 grid :", "Grille 5x5 :"},
            {"formHighScore List1 1", "            High score : NON_RENSEIGNE by NON_RENSEIGNE",
             "            Record : NON_RENSEIGNE par NON_RENSEIGNE"},
            {"formPartieTerminee title", "PartieTerminee", "Partie terminée"},
            {"formPartieTerminee Par", "Game Over !!", "Fin de partie !!"},
            {"formPartieTerminee btn_close", "&Close", "&Fermer"},
            {"formSubmitHS title", "SubmitHS Glomerix", "Envoi du record Glomerix"},
            {"formSubmitHS Label6",
             "You can submit your high score on 10x10 grid on the internet :",
             "Vous pouvez envoyer votre record en grille 10x10 sur internet :"},
            {"formSubmitHS Label1", "Name :", "Nom :"},
            {"formSubmitHS Label2", "Email :", "E-mail :"},
            {"formSubmitHS Label3", "Score :", "Score :"},
            {"formSubmitHS Label4", "Location :", "Lieu :"},
            {"formSubmitHS Label5", "Comments :", "Message :"},
            {"formSubmitHS location_Text", "Somewhere", "Quelque part"},
            {"formSubmitHS comments_Text", "I am the best", "Je suis le meilleur"},
            {"formSubmitHS btn_close", "&Close", "&Fermer"},
            {"formAbout title", "About Glomerix", "À propos de Glomerix"},
            {"formAbout Label3",
             "Get latest version on on web site :", "Dernière version sur le site web :"},
            {"formAbout btn_close", "&Close", "&Fermer"},
            {"formHelp title", "Help", "Aide"},
            {"formHelp btn_close", "&Close", "&Fermer"},
        };
        // The key itself names the row, so a failure reports where the text stands.
        for (const auto& t : textes)
            QTest::newRow(t.ou) << QString::fromLatin1(t.ou) << attendu(t.anglais, t.francais);
    }
    // Every row builds its own main window, so one row's windows cannot affect the next.
    void textsOfMenusAndWindows() {
        QFETCH(QString, ou);
        QFETCH(QString, texte);
        Form1 f;
        ouvrirTout(f);
        const std::map<QString, QString> textes = textesVisibles(f);
        const auto t = textes.find(ou);
        // A key that no longer exists fails with the key printed, instead of comparing against
        // nothing.
        QVERIFY2(t != textes.end(), qPrintable(ou));
        QCOMPARE(t->second, texte);
    }

    // Texts whose start or whole line is not in the table above.
    void submitButtonContactLineAndHelpText() {
        Form1 f;
        ouvrirTout(f);
        const std::map<QString, QString> textes = textesVisibles(f);
        // Only the start is compared, because the rest of the caption carries the web address.
        QVERIFY(textes.at(QStringLiteral("formSubmitHS Command1"))
                    .startsWith(attendu("Submit your score on \"http://",
                                        "Envoyer votre score sur \"http://")));
        QVERIFY(textes.at(QStringLiteral("formAbout Label2"))
                    .startsWith(attendu(" Contact us : ", " Nous contacter : ")));
        const QStringList lignes = textes.at(QStringLiteral("formHelp Label1")).split(u'\n');
        // Nine lines, each ending in a carriage return that became a line feed, split into ten
        // pieces, the tenth empty.
        QCOMPARE(lignes.size(), 10); // nine lines, each ended
        QCOMPARE(
            lignes.first(),
            attendu("The goal of this game is to group bubbles together, on order to destroy "
                    "them, and gain some points.",
                    "Le but du jeu est de regrouper des bulles pour les détruire et gagner des "
                    "points."));
        // Index 8 is the ninth and last line of text, the end of the sentence begun on the eighth.
        QCOMPARE(lignes[8], attendu("      current selection", "      sélection en cours"));
    }

    // Under French, no text of a menu or window is left in English, apart from those that read
    // the same in both languages; a text that forgot its translation shows up here.
    void nothingLeftInEnglishUnderFrench() {
        // The English pass below would compare English with English and find every text equal, so
        // the test runs only under French.
        if (!enFrancais())
            QSKIP("only under a French locale");
        // Texts that read the same in both languages and would otherwise be reported as
        // untranslated.
        static const QStringList memesEnFrancais = {QStringLiteral("&Options"),
                                                    QStringLiteral("Options"),
                                                    QStringLiteral("?"),
                                                    QStringLiteral("&Extras"),
                                                    QStringLiteral("Mega Shift"),
                                                    QStringLiteral("Score :"),
                                                    QStringLiteral("Glomerix v1.0.1 (03/05/2005)"),
                                                    QStringLiteral("5x5"),
                                                    QStringLiteral("15x15"),
                                                    QStringLiteral("20x20"),
                                                    QStringLiteral("25x25")};
        // One record, so that the high-score list has lines in both passes.
        for (const char* cle :
             {"HS_05x05_SCORE", "HS_15x15_SCORE", "HS_20x20_SCORE", "HS_30x30_SCORE"})
            setValeur(cle, "0");
        setValeur("HS_10x10_SCORE", "9900");
        setValeur("HS_10x10_USER", "Ann Lee");
        // The inner block destroys its Form1 before the SansTraduction guard, since they are
        // declared in the opposite order; the translations are back before the French window is
        // built.
        std::map<QString, QString> anglais;
        {
            SansTraduction sans;
            Form1 f;
            ouvrirTout(f);
            anglais = textesVisibles(f);
        }
        Form1 f;
        ouvrirTout(f);
        const std::map<QString, QString> francais = textesVisibles(f);
        // Both passes must have found the same number of texts; at() below also requires each
        // English key to exist in the French map.
        QCOMPARE(francais.size(), anglais.size());
        for (const auto& [ou, texte] : anglais) {
            // Addresses and the stored record hold no words of the game.
            if (texte.isEmpty() || texte.contains(u'@') ||
                texte.startsWith(QLatin1String("http")) || texte == QLatin1String("Ann Lee") ||
                texte == QLatin1String("9900") || memesEnFrancais.contains(texte))
                continue;
            QVERIFY2(francais.at(ou) != texte, qPrintable(ou + QStringLiteral(": ") + texte));
        }
    }

    // Within the menu bar and within each menu, every access letter leads to one entry only.
    void accessLettersAreUnambiguous() {
        Form1 f;
        // Returns the lowercased character after the first '&', e.g. "&Game" gives 'g'; a text
        // without '&', or ending in it, gives a null character and is skipped.
        const auto lettre = [](const QString& texte) {
            const qsizetype i = texte.indexOf(u'&');
            return i < 0 || i + 1 >= texte.size() ? QChar() : texte.at(i + 1).toLower();
        };
        // The first group is the menu bar's own entries, then one group per menu; letters are
        // checked within a group only, so two menus may reuse the same letter.
        std::vector<QList<QAction*>> groupes{f.menuBar()->actions()};
        for (QMenu* m : f.menuBar()->findChildren<QMenu*>())
            groupes.push_back(m->actions());
        for (const QList<QAction*>& actions : groupes) {
            QSet<QChar> vues;
            for (QAction* a : actions) {
                const QChar c = lettre(a->text());
                if (c.isNull())
                    continue;
                QVERIFY2(!vues.contains(c), qPrintable(a->text()));
                vues.insert(c);
            }
        }
    }

    // The game tells the preview and the score as numbers; the fields show them in the player's
    // language.
    void scoreFieldsSpeakThePlayersLanguage_data() {
        // A small command that the test parses: the method to call and its numbers.
        QTest::addColumn<QString>("nouvelle");
        QTest::addColumn<QString>("champ");
        QTest::addColumn<QString>("montre");
        QTest::newRow("preview") << "apercu 12 1"
                                 << "ScorePrev" << attendu("Next : 12", "Suivant : 12");
        QTest::newRow("preview with a factor")
            << "apercu 30 3"
            << "ScorePrev" << attendu("Next : 30 (x3)", "Suivant : 30 (x3)");
        QTest::newRow("after a move") << "efface"
                                      << "ScorePrev" << attendu("Next :", "Suivant :");
        // The score field reads the same in both languages, so it has one expected text.
        QTest::newRow("score") << "score 40"
                               << "ScoreGlomerix" << QStringLiteral("Score : 40");
    }
    void scoreFieldsSpeakThePlayersLanguage() {
        QFETCH(QString, nouvelle);
        QFETCH(QString, champ);
        QFETCH(QString, montre);
        Form1 f;
        // For example "apercu 30 3" splits into three words and calls apercu(30, 3), expected to
        // show "Next : 30 (x3)" under English.
        const QStringList mots = nouvelle.split(u' ');
        if (mots[0] == "apercu")
            f.apercu(mots[1].toInt(), mots[2].toInt());
        else if (mots[0] == "efface")
            f.apercuEfface();
        else
            f.score(mots[1].toInt());
        // The field is found by object name, which the data row gives.
        QCOMPARE(f.findChild<QLineEdit*>(champ)->text(), montre);
    }

    // The grid-size texts keep their meaning: what the list shows in either language, and the
    // game's own texts typed in, give the game the texts it compares.
    void gridSizeTextsKeepTheirMeaning_data() {
        QTest::addColumn<QString>("tape");
        // An empty value means the dialog must refuse the text; cote is then not checked.
        QTest::addColumn<QString>("choix"); // empty: refused
        QTest::addColumn<int>("cote");
        QTest::newRow("listed default")
            << attendu("10x10 (default)", "10x10 (par défaut)") << "10x10 (default)" << 10;
        QTest::newRow("listed 25x25") << "25x25"
                                      << "25x25" << 25;
        QTest::newRow("typed English") << "30x30 (rock'n roll !!)"
                                       << "30x30 (rock'n roll !!)" << 30;
        QTest::newRow("typed 7x7") << "7x7"
                                   << "7x7" << 7;
        QTest::newRow("English default") << "10x10 (default)"
                                         << "10x10 (default)" << 10;
        // The French text means nothing to an English game.
        QTest::newRow("French default")
            << "10x10 (par défaut)" << (enFrancais() ? "10x10 (default)" : "") << 10;
        QTest::newRow("unknown") << "10x10 (défaut)"
                                 << "" << 0;
    }
    void gridSizeTextsKeepTheirMeaning() {
        QFETCH(QString, tape);
        QFETCH(QString, choix);
        QFETCH(int, cote);
        Form1 f;
        installerFenetres(f);
        auto* options = qobject_cast<formOptions*>(f.afficherFenetre(NomFenetre::Options));
        QVERIFY(options);
        // Before any edit, the field shows the default in the player's language.
        QCOMPARE(options->gridSize->currentText(),
                 attendu("10x10 (default)", "10x10 (par défaut)"));
        options->gridSize->setEditText(tape);
        options->ok_button->click();
        // A refused text leaves the refusal label visible and the stored choice at the English
        // default.
        if (choix.isEmpty()) {
            QVERIFY(options->refusLabel->isVisible());
            QCOMPARE(f.options().gridSizeChoice, std::string("10x10 (default)"));
            return;
        }
        // The stored choice is always the game's English text, and the new game has the matching
        // side.
        QCOMPARE(QString::fromStdString(f.options().gridSizeChoice), choix);
        QCOMPARE(f.partie().cote(), cote);
        // Opened again, the dialog shows the choice in the player's language.
        options = qobject_cast<formOptions*>(f.afficherFenetre(NomFenetre::Options));
        // Reopened, the dialog shows formOptions::texteTaille of the stored choice.
        QCOMPARE(options->gridSize->currentText(), formOptions::texteTaille(choix.toStdString()));
    }

    // The high-score list with a record: heading and line, the holder's name untouched.
    void recordLines() {
        // The holder's name contains " by ", so a translation that replaced that word in the name
        // would show up as " par ".
        setValeur("HS_10x10_SCORE", "9900");
        setValeur("HS_10x10_USER", "Ann by Lee");
        for (const char* cle :
             {"HS_05x05_SCORE", "HS_15x15_SCORE", "HS_20x20_SCORE", "HS_30x30_SCORE"})
            setValeur(cle, "0");
        Form1 f;
        installerFenetres(f);
        auto* hs = qobject_cast<formHighScore*>(f.afficherFenetre(NomFenetre::HighScore));
        QVERIFY(hs);
        // Only 10x10 holds a score; the sizes set to "0" add no lines, leaving the heading and the
        // record line.
        QCOMPARE(hs->List1->count(), 2);
        QCOMPARE(hs->List1->item(0)->text(), attendu("10x10 grid :", "Grille 10x10 :"));
        QCOMPARE(hs->List1->item(1)->text(), attendu("            High score : 9900 by Ann by Lee",
                                                     "            Record : 9900 par Ann by Lee"));
    }

    // The real message box: its question and Qt's standard buttons in the player's language.
    void exitQuestionAndItsButtons() {
        Form1 f;
        QString texte, titre;
        QStringList boutons;
        // Armed before quitter, which opens the message box and blocks until it closes.
        auProchainDialogue<QMessageBox>([&](QMessageBox* m) {
            texte = m->text();
            titre = m->windowTitle();
            boutons = textesDesBoutons(m->findChild<QDialogButtonBox*>());
            // Clicking Cancel closes the box, and quitter must then answer false.
            m->button(QMessageBox::Cancel)->click();
        });
        QVERIFY(!f.quitter());
        QCOMPARE(texte, attendu("Exit Glomerix ?", "Quitter Glomerix ?"));
        // The title is the game's name, the same in both languages.
        QCOMPARE(titre, QStringLiteral("Glomerix"));
        QCOMPARE(boutons, enFrancais() ? boutonsFrancais : boutonsAnglais);
    }

    // The real input box of a new record: prompt, title, proposed name and buttons; the name
    // proposed in the player's language is the one stored when accepted.
    void recordNameBox() {
        // A stored score of 0 for 10x10, so the score of 50 set below beats it.
        setValeur("HS_10x10_SCORE", "0");
        Form1 f;
        installerFenetres(f);
        f.etat().score = 50;
        QString invite, titre, propose;
        QStringList boutons;
        // Armed before the game-over window opens, since that is when the input box appears and
        // blocks.
        auProchainDialogue<QInputDialog>([&](QInputDialog* d) {
            invite = d->labelText();
            titre = d->windowTitle();
            propose = d->textValue();
            boutons = textesDesBoutons(d->findChild<QDialogButtonBox*>());
            // Accepting keeps the proposed name, which is then what gets stored.
            d->accept();
        });
        f.afficherFenetre(NomFenetre::PartieTerminee);
        QCOMPARE(invite, attendu("You've achivied a high score !!!\nPlease enter your name :",
                                 "Vous avez battu le record !!!\nEntrez votre nom :"));
        QCOMPARE(titre, attendu("HIGH SCORE !", "RECORD !"));
        QCOMPARE(propose, attendu("My name is Joe", "Je m'appelle Joe"));
        QCOMPARE(boutons, enFrancais() ? boutonsFrancais : boutonsAnglais);
        // The name stored is exactly the proposed one in the player's language, and the score
        // beside it is the new one.
        QCOMPARE(QString::fromStdString(getValeur("HS_10x10_USER")), propose);
        QCOMPARE(getValeur("HS_10x10_SCORE"), std::string("50"));
    }

    // The options' lists show their whole text from its start: "10x10 (par défaut)" once lost
    // its beginning in the grid-size field, scrolled to its end.
    void theOptionsListsShowTheirWholeText() {
        Form1 f;
        installerFenetres(f);
        auto* options = qobject_cast<formOptions*>(f.afficherFenetre(NomFenetre::Options));
        QVERIFY(options);
        // Both lists must show their current text narrower than the field, with the cursor at
        // position 0, so the text's start is visible.
        for (QComboBox* liste : {options->gridSize, options->NbColors}) {
            const QLineEdit* champ = liste->lineEdit();
            const int largeur = QFontMetrics(liste->font()).horizontalAdvance(champ->text());
            QVERIFY2(largeur < champ->width(),
                     qPrintable(QStringLiteral("%1: %2 px of text in %3 px")
                                    .arg(champ->text())
                                    .arg(largeur)
                                    .arg(champ->width())));
            QCOMPARE(champ->cursorPosition(), 0);
        }
    }

    // Longer French texts still read whole in the boxes measured for the English ones.
    void everyTextFitsItsControl() {
        Form1 f;
        ouvrirTout(f);
        QString fautif;
        // textesEntiersDesFenetres writes into fautif a description of what failed, and it is
        // printed when the check fails.
        QVERIFY2(textesEntiersDesFenetres(f, fautif), qPrintable(fautif));
    }
};

// QTEST_MAIN creates a full application, which these tests need because they build and show
// windows and dialogs.
QTEST_MAIN(TestLangue)
#include "tst_langue.moc"

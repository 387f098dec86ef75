// Tests of the options dialog: layout, filling, applying, refusing unusable text, cancelling.
#include "Aleatoire.h"
#include "Form1.h"
#include "Grille.h"
#include "formOptions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "Disposition.h"

namespace {

// Installs a factory so the Options action builds a formOptions, triggers that action as the menu
// would, and returns the window the form then holds. The cast gives null if no window, or one of
// another type, is held, and the callers' checks then fail.
formOptions* ouvrir(Form1& f) {
    f.setFabrique(NomFenetre::Options, [](Form1& p) { return new formOptions(p); });
    f.action("Options")->trigger();
    return qobject_cast<formOptions*>(f.fenetre(NomFenetre::Options));
}

// Types into the combo box's field; text the key simulator cannot type is pasted instead.
void taper(QComboBox* c, const QString& texte) {
    // Clearing first makes the typed text replace the current entry instead of adding to it.
    c->lineEdit()->clear();
    // A single character at 128 or above sends the whole text through insert. For the "foreign
    // digits" row the first character already does this.
    bool ascii = true;
    for (const QChar ch : texte)
        ascii = ascii && ch.unicode() < 128;
    if (ascii)
        QTest::keyClicks(c->lineEdit(), texte);
    else
        c->lineEdit()->insert(texte);
}

// Collects the text of every list entry in order, so a whole list can be checked in one QCOMPARE.
QStringList entrees(const QComboBox* c) {
    QStringList l;
    for (int i = 0; i < c->count(); ++i)
        l << c->itemText(i);
    return l;
}

// The four options the dialog sets, with a defaulted equality, so one QCOMPARE checks them all
// together.
struct Options {
    std::string taille;
    int couleurs, mega, extra;
    friend bool operator==(const Options&, const Options&) = default;
};
// Copies the form's current options into that struct. The size is kept as its full text, so "10x10
// (default)" and "10x10" count as different.
Options options(Form1& f) {
    const OptionsJeu& o = f.options();
    return {o.gridSizeChoice, o.nbColors, o.megaShift, o.extraBalls};
}

} // namespace

class TestFormOptions : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs init before each test function, so each one starts from the same seed and draws
    // the same grids whatever order the tests run in.
    void init() { graineAleatoire(77); }

    void layoutAndListEntries() {
        Form1 f;
        formOptions* w = ouvrir(f);
        // The dialog is a top-level window of its own and is not modal, so the main window stays
        // usable while it is open.
        QVERIFY(w && w->isVisible() && w->isWindow() && !w->isModal());
        QCOMPARE(w->windowTitle(), QStringLiteral("Options"));
        QCOMPARE(w->size(), QSize(312, 213));
        // Each entry gives the control, its object name, its text (none for the two combo boxes)
        // and its geometry as x, y, width and height.
        const ControleAttendu attendus[] = {
            {w->gridSizeLabel, "gridSizeLabel", "Grid size :", {40, 32, 81, 17}},
            {w->gridSize, "gridSize", std::nullopt, {128, 32, 121, 21}},
            {w->NbColorsLabel, "NbColorsLabel", "Number of colors :", {40, 56, 81, 17}},
            {w->NbColors, "NbColors", std::nullopt, {128, 56, 121, 21}},
            {w->CheckMegaShift, "CheckMegaShift", "Mega Shift", {40, 104, 249, 17}},
            {w->CheckExtraBalls, "CheckExtraBalls", "Extra-bubbles", {40, 128, 241, 25}},
            {w->ok_button, "ok_button", "&Save and restart game", {24, 168, 169, 33}},
            {w->btn_close, "btn_close", "&Cancel", {208, 168, 81, 33}},
        };
        QVERIFY(dispositionConforme(attendus));
        QVERIFY(w->gridSize->isEditable() && w->NbColors->isEditable());
        // Because this is the default button, Return pressed from other controls applies, as
        // enterPressesTheFocusedButtonElseTheDefault checks.
        QVERIFY(w->ok_button->isDefault());
        // The refusal line stays hidden until some entered text is refused.
        QVERIFY(!w->refusLabel->isVisible());
        QCOMPARE(entrees(w->gridSize),
                 (QStringList{"5x5", "10x10 (default)", "15x15", "20x20", "25x25"}));
        QCOMPARE(entrees(w->NbColors),
                 (QStringList{"2 colors (??\?)", "3 colors", "4 colors", "5 colors (default)",
                              "6 colors", "7 colors", "8 colors"}));
    }

    void fillsFromTheGameOptions() {
        Form1 f;
        formOptions* w = ouvrir(f);
        // A fresh start.
        QCOMPARE(w->gridSize->currentText(), QStringLiteral("10x10 (default)"));
        // Filling writes the count as "N colors", not as the list entry. So 5 shows as "5 colors",
        // although the list holds "5 colors (default)".
        QCOMPARE(w->NbColors->currentText(), QStringLiteral("5 colors"));
        QVERIFY(w->CheckMegaShift->isChecked());
        QVERIFY(w->CheckExtraBalls->isChecked());
        // Cancel closes this dialog without applying, so the next opening starts from the options
        // set below.
        w->btn_close->click();
        // Every opening refills from the options as they are now.
        f.options() = OptionsJeu{"7x7", 3, 0, 1};
        w = ouvrir(f);
        QCOMPARE(w->gridSize->currentText(), QStringLiteral("7x7"));
        QCOMPARE(w->NbColors->currentText(), QStringLiteral("3 colors"));
        QVERIFY(!w->CheckMegaShift->isChecked());
        QVERIFY(w->CheckExtraBalls->isChecked());
    }

    // Each row gives the size text, the colour text, the side the new grid must have and the
    // colour count the options must then hold.
    void applyingSetsTheOptionsAndStartsAGame_data() {
        QTest::addColumn<QString>("taille");
        QTest::addColumn<QString>("couleurs");
        QTest::addColumn<int>("cote");
        QTest::addColumn<int>("nbColors");
        // List entries are picked from the list; other rows are typed.
        QTest::newRow("list 5x5") << "5x5"
                                  << "5 colors" << 5 << 5;
        QTest::newRow("list 10x10") << "10x10 (default)"
                                    << "5 colors" << 10 << 5;
        QTest::newRow("list 15x15") << "15x15"
                                    << "5 colors" << 15 << 5;
        QTest::newRow("list 20x20") << "20x20"
                                    << "5 colors" << 20 << 5;
        QTest::newRow("list 25x25") << "25x25"
                                    << "5 colors" << 25 << 5;
        QTest::newRow("typed 6x6") << "6x6"
                                   << "5 colors" << 6 << 5;
        QTest::newRow("typed 7x7") << "7x7"
                                   << "5 colors" << 7 << 5;
        // This row is typed because the list has no such entry. The game still knows this text and
        // gives it a side of 30.
        QTest::newRow("typed 30x30") << "30x30 (rock'n roll !!)"
                                     << "5 colors" << 30 << 5;
        QTest::newRow("list 2 colors") << "5x5"
                                       << "2 colors (??\?)" << 5 << 2;
        QTest::newRow("list 3 colors") << "5x5"
                                       << "3 colors" << 5 << 3;
        QTest::newRow("list 4 colors") << "5x5"
                                       << "4 colors" << 5 << 4;
        QTest::newRow("list 5 colors") << "5x5"
                                       << "5 colors (default)" << 5 << 5;
        QTest::newRow("list 6 colors") << "5x5"
                                       << "6 colors" << 5 << 6;
        QTest::newRow("list 7 colors") << "5x5"
                                       << "7 colors" << 5 << 7;
        QTest::newRow("list 8 colors") << "5x5"
                                       << "8 colors" << 5 << 8;
        // A colour text is read from its leading number. A bare "3" gives 3, and " 4 colours",
        // with a leading blank and another spelling, gives 4.
        QTest::newRow("typed bare number") << "5x5"
                                           << "3" << 5 << 3;
        QTest::newRow("typed blank first") << "5x5"
                                           << " 4 colours" << 5 << 4;
    }
    void applyingSetsTheOptionsAndStartsAGame() {
        QFETCH(QString, taille);
        QFETCH(QString, couleurs);
        QFETCH(int, cote);
        QFETCH(int, nbColors);
        Form1 f;
        formOptions* w = ouvrir(f);
        for (auto [combo, texte] :
             {std::pair{w->gridSize, taille}, std::pair{w->NbColors, couleurs}}) {
            // The match is exact and case-sensitive. So "5 colors" does not match the list's "5
            // colors (default)" and is typed, like any text that is not found.
            const int i = combo->findText(texte, Qt::MatchExactly | Qt::MatchCaseSensitive);
            if (i >= 0)
                combo->setCurrentIndex(i);
            else
                taper(combo, texte);
            // The field must show exactly the intended text before applying, so a later failure
            // points at applying, not at entry.
            QCOMPARE(combo->currentText(), texte);
        }
        // Only Mega Shift is switched off; Extra-bubbles keeps its default. That gives the 0 and 1
        // in the expected options.
        w->CheckMegaShift->setChecked(false);
        QTest::mouseClick(w->ok_button, Qt::LeftButton);
        // The size is stored as the text that was chosen or typed, not rewritten to a list entry.
        QCOMPARE(options(f), (Options{taille.toStdString(), nbColors, 0, 1}));
        QVERIFY(f.etat().partieEnCours);
        QCOMPARE(int(f.grilleCourante().xmax()), cote);
        QCOMPARE(int(f.grilleCourante().ymax()), cote);
        // Applying closes the dialog, and the form no longer holds it.
        QVERIFY(!f.fenetre(NomFenetre::Options));
        // The cursor is an arrow once the new game has started.
        QCOMPARE(f.cursor().shape(), Qt::ArrowCursor);
    }

    void twoColorsGiveOnlyTwoOrdinaryColours() {
        Form1 f;
        formOptions* w = ouvrir(f);
        // Index 0 is the "2 colors" entry, picked from the list rather than typed.
        w->NbColors->setCurrentIndex(0);
        w->ok_button->click();
        QCOMPARE(f.options().nbColors, std::int16_t{2});
        QSet<int> vues;
        // Only ordinary bubbles are counted; special ones are left out of the set.
        for (const bille& b : f.grilleCourante().billes())
            if (!b.special())
                vues.insert(b.couleur());
        // With two colours, every ordinary bubble has code 2 or 3. Both codes occur on the grid
        // drawn from init's seed.
        QCOMPARE(vues, (QSet<int>{2, 3}));
    }

    void unusableTextIsRefusedAndLosesNothing_data() {
        QTest::addColumn<QString>("taille");
        QTest::addColumn<QString>("couleurs");
        QTest::addColumn<QString>("message");
        // One message is for a refused size and one for refused colours. The last row shows the
        // single message given when both are refused.
        const QString tailleRefusee = QStringLiteral("Grid size : choose one from the list.");
        const QString couleursRefusees = QStringLiteral("Number of colors : 2 to 8.");
        // Case counts: the upper-case form of a size text the game knows is refused.
        QTest::newRow("30x30 other case") << "30X30 (ROCK'N ROLL !!)"
                                          << "5 colors" << tailleRefusee;
        // A size text must match a known text whole, so "10x10" without " (default)" is refused.
        QTest::newRow("10x10 alone") << "10x10"
                                     << "5 colors" << tailleRefusee;
        QTest::newRow("unknown size") << "12x12"
                                      << "5 colors" << tailleRefusee;
        // A leading blank is refused in the size field, although the colour field takes one (see
        // the row "typed blank first").
        QTest::newRow("blank before size") << " 5x5"
                                           << "5 colors" << tailleRefusee;
        QTest::newRow("empty size") << ""
                                    << "5 colors" << tailleRefusee;
        QTest::newRow("no number") << "5x5"
                                   << "colors" << couleursRefusees;
        QTest::newRow("empty colours") << "5x5"
                                       << "" << couleursRefusees;
        // A letter right after the number is refused, while "8 colors" with a blank is taken.
        QTest::newRow("letter second") << "5x5"
                                       << "8colors" << couleursRefusees;
        QTest::newRow("one colour") << "5x5"
                                    << "1 color" << couleursRefusees;
        // Counts past 8 are refused, two-digit ones included.
        QTest::newRow("nine colours") << "5x5"
                                      << "9 colors" << couleursRefusees;
        QTest::newRow("ten colours") << "5x5"
                                     << "10 colors" << couleursRefusees;
        // Zero here and a negative count below both fall short of the range of 2 to 8.
        QTest::newRow("zero") << "5x5"
                              << "0" << couleursRefusees;
        QTest::newRow("negative") << "5x5"
                                  << "-3 colors" << couleursRefusees;
        // A digit outside ASCII is not read as a number. taper pastes this text because it cannot
        // be key-clicked.
        QTest::newRow("foreign digits") << "5x5" << QStringLiteral("٥ colors") << couleursRefusees;
        QTest::newRow("both") << "big"
                              << "many"
                              << "Grid size from the list, 2 to 8 colors.";
    }
    void unusableTextIsRefusedAndLosesNothing() {
        QFETCH(QString, taille);
        QFETCH(QString, couleurs);
        QFETCH(QString, message);
        Form1 f;
        // A game is started and its grid's address kept. The check after the refusal then proves
        // the same grid object is still current, not a fresh one.
        f.btn_play_Click();
        const Grille* partie = &f.grilleCourante();
        // A score that a new game would reset; it is checked again after the refusal.
        f.etat().score = 40;
        const Options avant = options(f);
        formOptions* w = ouvrir(f);
        taper(w->gridSize, taille);
        taper(w->NbColors, couleurs);
        // A check box change made before the refusal. It must survive the refusal and be applied
        // later.
        w->CheckExtraBalls->setChecked(false);
        QTest::mouseClick(w->ok_button, Qt::LeftButton);
        // No game, no option changed, the dialog still open with what was typed, and a reason.
        QCOMPARE(options(f), avant);
        QCOMPARE(&f.grilleCourante(), partie);
        QCOMPARE(f.etat().score, 40);
        // The form still holds the same dialog, so a refusal neither closes nor replaces it.
        QCOMPARE(f.fenetre(NomFenetre::Options), w);
        QVERIFY(w->isVisible());
        QCOMPARE(w->gridSize->currentText(), taille);
        QCOMPARE(w->NbColors->currentText(), couleurs);
        QVERIFY(!w->CheckExtraBalls->isChecked());
        QVERIFY(w->refusLabel->isVisible());
        QCOMPARE(w->refusLabel->text(), message);
        // The cursor is left as an arrow after a refusal as well.
        QCOMPARE(w->cursor().shape(), Qt::ArrowCursor);
        // Put right, the same dialog applies everything else that was chosen.
        w->gridSize->setCurrentIndex(0);
        w->NbColors->setCurrentIndex(1);
        w->ok_button->click();
        // Mega Shift keeps its default of 1, while Extra-bubbles takes the 0 set before the
        // refusal.
        QCOMPARE(options(f), (Options{"5x5", 3, 1, 0}));
        QCOMPARE(f.grilleCourante().xmax(), std::int16_t{5});
    }

    // Three ways to leave without applying: the Cancel button, the Escape key and closing the
    // window itself.
    void cancellingLeavesOptionsAndGameUntouched_data() {
        QTest::addColumn<QString>("comment");
        QTest::newRow("Cancel button") << "button";
        QTest::newRow("Escape key") << "escape";
        QTest::newRow("frame") << "frame";
    }
    void cancellingLeavesOptionsAndGameUntouched() {
        QFETCH(QString, comment);
        Form1 f;
        f.btn_play_Click();
        const Grille* partie = &f.grilleCourante();
        f.etat().score = 12;
        formOptions* w = ouvrir(f);
        // Every control is changed first, so any change leaking into the options would show in the
        // checks below.
        w->gridSize->setCurrentIndex(0);
        w->NbColors->setCurrentIndex(0);
        w->CheckMegaShift->setChecked(false);
        w->CheckExtraBalls->setChecked(false);
        if (comment == "button") {
            QTest::mouseClick(w->btn_close, Qt::LeftButton);
        } else if (comment == "escape") {
            // Escape goes to the colours field's line edit, where the focus sits while typing.
            QTest::keyClick(w->NbColors->lineEdit(), Qt::Key_Escape);
        } else {
            w->close();
            // Delivers pending deferred deletions now, so any deleteLater queued by closing has
            // run before the form is asked for its window.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        QVERIFY(!f.fenetre(NomFenetre::Options));
        // These are the options of a fresh start, as fillsFromTheGameOptions shows.
        QCOMPARE(options(f), (Options{"10x10 (default)", 5, 1, 1}));
        QCOMPARE(&f.grilleCourante(), partie);
        QCOMPARE(f.etat().score, 12);
        // The game begun before the dialog was opened is still running.
        QVERIFY(f.etat().partieEnCours);
    }

    void applyingUnchangedStillStartsANewGame() {
        Form1 f;
        f.btn_play_Click();
        // The game has ended with points.
        f.etat().score = 90;
        // Marks the game as over with points still on the score, which a new game must clear.
        f.etat().partieEnCours = false;
        formOptions* w = ouvrir(f);
        // Nothing is changed before applying.
        w->ok_button->click();
        QVERIFY(f.etat().partieEnCours);
        QCOMPARE(f.etat().score, 0);
        // The score label is left holding a single blank.
        QCOMPARE(f.ScoreGlomerix().text(), QStringLiteral(" "));
        // The side comes from the unchanged "10x10 (default)".
        QCOMPARE(f.grilleCourante().xmax(), std::int16_t{10});
        QCOMPARE(options(f), (Options{"10x10 (default)", 5, 1, 1}));
    }

    // Each row gives the object name of the control that holds the focus, and whether Return then
    // applies.
    void enterPressesTheFocusedButtonElseTheDefault_data() {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<bool>("applique");
        QTest::newRow("in the grid-size field") << "gridSize" << true;
        QTest::newRow("on a check box") << "CheckMegaShift" << true;
        // With the focus on Cancel, Return presses that button instead of the default one. The
        // dialog closes and nothing is applied.
        QTest::newRow("on Cancel") << "btn_close" << false;
    }
    void enterPressesTheFocusedButtonElseTheDefault() {
        QFETCH(QString, focus);
        QFETCH(bool, applique);
        Form1 f;
        formOptions* w = ouvrir(f);
        // A changed size makes applying visible in gridSizeChoice.
        taper(w->gridSize, QStringLiteral("7x7"));
        QWidget* cible = w->findChild<QWidget*>(focus);
        // A combo box is typed into through its line edit, so the focus and the key go there.
        if (auto* c = qobject_cast<QComboBox*>(cible))
            cible = c->lineEdit();
        cible->setFocus();
        QTest::keyClick(cible, Qt::Key_Return);
        // Either button closes the dialog.
        QVERIFY(!f.fenetre(NomFenetre::Options));
        QCOMPARE(f.options().gridSizeChoice,
                 applique ? std::string("7x7") : std::string("10x10 (default)"));
        // Applying starts a game; cancelling on a fresh form leaves none running.
        QCOMPARE(f.etat().partieEnCours, applique);
    }
};

// QTEST_MAIN builds the application object that widgets need, unlike the replay tests, which run
// without one.
QTEST_MAIN(TestFormOptions)
#include "tst_formoptions.moc"

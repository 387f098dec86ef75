// Every control of every secondary window has a name a screen reader can say, no two objects of
// a window share one, each window is a dialog, and its keys close it or press its buttons.
#include "ConfigurationTemporaire.h"
#include "Fenetre.h"
#include "FenetresDuJeu.h"
#include "Form1.h"
#include "SansClavierSousWayland.h"
#include "SurfacePlateau.h"
#include "formOptions.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QtTest>

#include <memory>

namespace {

const NomFenetre toutes[] = {NomFenetre::Options,        NomFenetre::HighScore,
                             NomFenetre::PartieTerminee, NomFenetre::SubmitHS,
                             NomFenetre::About,          NomFenetre::Help};

// Every name in the tree under `i`, with where it was met.
void nommer(QAccessibleInterface* i, QMultiMap<QString, QString>& noms, const QString& chemin,
            int profondeur = 0) {
    if (!i || !i->isValid() || profondeur > 8)
        return;
    // A list's entries are values, not controls: an editable list is named by its text, which
    // is also one of its entries. A label that names its field is that field's name, not a
    // second object of that name (screen readers read it once, with the field).
    const bool entree = i->role() == QAccessible::ListItem;
    const bool etiquetteDeChamp = !i->relations(QAccessible::Labelled).isEmpty();
    const QString nom = entree || etiquetteDeChamp ? QString() : i->text(QAccessible::Name);
    if (!nom.isEmpty())
        noms.insert(nom, chemin);
    for (int k = 0; k < i->childCount(); ++k)
        nommer(i->child(k), noms, chemin + u'/' + QString::number(k), profondeur + 1);
}

void touche(QWidget* w, int cle) {
    QKeyEvent appui(QEvent::KeyPress, cle, Qt::NoModifier);
    QApplication::sendEvent(w, &appui);
}

} // namespace

class TestNomsAccessibles : public QObject {
    Q_OBJECT

    std::unique_ptr<ConfigurationTemporaire> configuration_;

private slots:
    void init() {
        configuration_ = std::make_unique<ConfigurationTemporaire>();
        QVERIFY(configuration_->valide());
    }

    void everyControlIsNamed() {
        Form1 f;
        installerFenetres(f);
        f.options().gridSizeChoice = "7x7"; // no record to ask for at game over
        for (const NomFenetre nom :
             {NomFenetre::Options, NomFenetre::HighScore, NomFenetre::PartieTerminee,
              NomFenetre::SubmitHS, NomFenetre::About, NomFenetre::Help})
            QVERIFY(f.afficherFenetre(nom));
        int vus = 0;
        for (FenetreGlomerix* fenetre : f.findChildren<FenetreGlomerix*>())
            for (QWidget* w :
                 fenetre->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
                const bool controle = qobject_cast<QAbstractButton*>(w) ||
                                      qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
                                      qobject_cast<QAbstractItemView*>(w);
                const auto* etiquette = qobject_cast<QLabel*>(w);
                if (!controle && !(etiquette && !etiquette->text().isEmpty()))
                    continue;
                ++vus;
                QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w);
                QVERIFY2(i && !i->text(QAccessible::Name).trimmed().isEmpty(),
                         qPrintable(fenetre->objectName() + u'.' + w->objectName()));
            }
        QVERIFY(vus >= 20);
    }

    // Screen readers announce a dialog that opens with its texts; a plain window is a "filler".
    void everyWindowIsADialogNamedByItsCaption() {
        Form1 f;
        installerFenetres(f);
        f.options().gridSizeChoice = "7x7";
        for (const NomFenetre nom : toutes) {
            FenetreGlomerix* fenetre = f.afficherFenetre(nom);
            QVERIFY(fenetre);
            QAccessibleInterface* i = QAccessible::queryAccessibleInterface(fenetre);
            QCOMPARE(i->role(), QAccessible::Dialog);
            QCOMPARE(i->text(QAccessible::Name), fenetre->windowTitle());
        }
    }

    // Within one window (the main one included) no two objects carry the same name.
    void noTwoObjectsOfAWindowShareAName() {
        Form1 f;
        installerFenetres(f);
        f.options().gridSizeChoice = "5x5";
        f.show();
        f.btn_play_Click();
        QList<QWidget*> fenetres{&f};
        for (const NomFenetre nom : toutes)
            fenetres << f.afficherFenetre(nom);
        for (QWidget* fenetre : fenetres) {
            QMultiMap<QString, QString> noms;
            nommer(QAccessible::queryAccessibleInterface(fenetre), noms, fenetre->objectName());
            // The one command the menus offer twice, under "Game" and on the bar itself, by the
            // same name: each is the only one of its menu.
            if (fenetre == &f)
                noms.remove(QStringLiteral("Undo"));
            for (const QString& nom : noms.uniqueKeys())
                QVERIFY2(noms.count(nom) == 1,
                         qPrintable(nom + QStringLiteral(" at ") + noms.values(nom).join(u' ')));
        }
    }

    // Each part of an editable list is named: the list, its text field and its drop-down list.
    void theListsPartsAreNamed() {
        Form1 f;
        installerFenetres(f);
        auto* options = qobject_cast<formOptions*>(f.afficherFenetre(NomFenetre::Options));
        QVERIFY(options);
        for (QComboBox* liste : {options->gridSize, options->NbColors})
            for (QWidget* partie :
                 {static_cast<QWidget*>(liste->lineEdit()), static_cast<QWidget*>(liste->view())}) {
                QAccessibleInterface* i = QAccessible::queryAccessibleInterface(partie);
                QVERIFY2(!i->text(QAccessible::Name).isEmpty(), qPrintable(liste->objectName()));
            }
    }

    // The additions' check item is a check box that says whether it is checked, has its place
    // in its menu (a screen reader drops an object without one) and can be toggled.
    void theColourBlindMarksItemIsACheckBoxInItsMenu() {
        Form1 f;
        installerFenetres(f);
        QAction* action = f.action("ColourBlindMarks");
        QVERIFY(action && action->isCheckable());
        QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(&f.menuExtras());
        const int place = static_cast<int>(f.menuExtras().actions().indexOf(action));
        QAccessibleInterface* item = menu->child(place);
        QVERIFY(item);
        QCOMPARE(item->role(), QAccessible::CheckBox);
        QCOMPARE(item->text(QAccessible::Name), QStringLiteral("Colour-blind marks"));
        QCOMPARE(item->parent()->indexOfChild(item), place);
        QCOMPARE(item->parent()->child(place), item);
        QCOMPARE(item->parent()->role(), menu->role());
        for (const bool coche : {true, false}) {
            action->setChecked(coche);
            QVERIFY(item->state().checkable);
            QCOMPARE(bool(item->state().checked), coche);
        }
        // The other entries keep Qt's own menu items.
        QAccessibleInterface* indice = menu->child(place == 0 ? 1 : 0);
        QCOMPARE(indice->role(), QAccessible::MenuItem);
        QCOMPARE(menu->indexOfChild(indice), place == 0 ? 1 : 0);
        // Toggling it through the screen reader is choosing the entry.
        item->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        QVERIFY(action->isChecked());
        QVERIFY(f.surface().marquesDaltonisme());
        item->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        QVERIFY(!f.surface().marquesDaltonisme());
    }

    // Escape presses the window's Close button and closes it; Return presses the button that
    // has the focus (Space already does).
    void escapeClosesAWindowAndReturnPressesTheFocusedButton_data() {
        QTest::addColumn<NomFenetre>("nom");
        QTest::newRow("Help") << NomFenetre::Help;
        QTest::newRow("About") << NomFenetre::About;
        QTest::newRow("High Score") << NomFenetre::HighScore;
        QTest::newRow("game over") << NomFenetre::PartieTerminee;
        QTest::newRow("submission") << NomFenetre::SubmitHS;
        QTest::newRow("Options") << NomFenetre::Options;
    }
    void escapeClosesAWindowAndReturnPressesTheFocusedButton() {
        QFETCH(NomFenetre, nom);
        Form1 f;
        installerFenetres(f);
        f.options().gridSizeChoice = "7x7";
        QPointer<FenetreGlomerix> fenetre = f.afficherFenetre(nom);
        QVERIFY(fenetre);
        touche(fenetre, Qt::Key_Escape);
        QVERIFY(!fenetre);
        QVERIFY(!f.fenetre(nom));

        // The focus is the active window's: on Wayland only the compositor activates one.
        SAUTER_SANS_CLAVIER_SOUS_WAYLAND();
        fenetre = f.afficherFenetre(nom);
        QVERIFY(QTest::qWaitForWindowActive(fenetre));
        auto* fermer = fenetre->findChild<QPushButton*>(QStringLiteral("btn_close"));
        QVERIFY(fermer);
        fermer->setFocus();
        QTRY_VERIFY(fermer->hasFocus());
        touche(fenetre, Qt::Key_Return);
        QVERIFY(!fenetre);
        // The focused button, not the window's default: the options' Cancel starts no game.
        QVERIFY(!f.etat().partieEnCours || nom == NomFenetre::PartieTerminee);
    }

    // Other keys go on as before: a letter typed in a field is typed.
    void otherKeysReachTheFocusedControl() {
        Form1 f;
        installerFenetres(f);
        FenetreGlomerix* soumission = f.afficherFenetre(NomFenetre::SubmitHS);
        auto* lieu = soumission->findChild<QLineEdit*>(QStringLiteral("location_Text"));
        SAUTER_SANS_CLAVIER_SOUS_WAYLAND();
        QVERIFY(QTest::qWaitForWindowActive(soumission));
        lieu->clear();
        lieu->setFocus();
        QTRY_VERIFY(lieu->hasFocus());
        QTest::keyClicks(lieu, QStringLiteral("Lyon"));
        touche(soumission, Qt::Key_Return); // in a field, Return presses no button
        QCOMPARE(lieu->text(), QStringLiteral("Lyon"));
        QVERIFY(f.fenetre(NomFenetre::SubmitHS));
    }

    // A field is labelled by its label; an editable list says its text as its name on Linux,
    // so it carries the label as a relation (and as its name elsewhere).
    void fieldsAreLabelledByTheirLabels() {
        Form1 f;
        installerFenetres(f);
        auto* options = qobject_cast<formOptions*>(f.afficherFenetre(NomFenetre::Options));
        QVERIFY(options);
        const auto etiquetteDe = [](QWidget* champ) {
            QAccessibleInterface* i = QAccessible::queryAccessibleInterface(champ);
            const auto relations = i->relations(QAccessible::Label);
            return relations.isEmpty() ? QString()
                                       : relations.first().first->text(QAccessible::Name);
        };
        QCOMPARE(etiquetteDe(options->gridSize), options->gridSizeLabel->text());
        QCOMPARE(etiquetteDe(options->NbColors), options->NbColorsLabel->text());
        QCOMPARE(options->gridSize->accessibleName(), QStringLiteral("Grid size"));
        FenetreGlomerix* soumission = f.afficherFenetre(NomFenetre::SubmitHS);
        auto* email = soumission->findChild<QLineEdit*>(QStringLiteral("email_text"));
        auto* etiquette = soumission->findChild<QLabel*>(QStringLiteral("Label2"));
        QCOMPARE(QAccessible::queryAccessibleInterface(email)->text(QAccessible::Name),
                 etiquette->text());
    }
};

QTEST_MAIN(TestNomsAccessibles)
#include "tst_nomsaccessibles.moc"

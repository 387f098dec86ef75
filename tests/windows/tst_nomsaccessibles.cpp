// Every control of every secondary window has a name a screen reader can say.
#include "ConfigurationTemporaire.h"
#include "Fenetre.h"
#include "FenetresDuJeu.h"
#include "Form1.h"
#include "formOptions.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include <memory>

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

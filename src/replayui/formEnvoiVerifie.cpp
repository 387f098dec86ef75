// The verified submission's window.
#include "formEnvoiVerifie.h"

#include "Adresses.h"
#include "EnvoiVerifie.h"
#include "NumeroPartie.h"
#include "OuvertureAdresse.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// A separate window over the main one, deleted on close; it sends the record it was given,
// whatever is played afterwards in the main window.
formEnvoiVerifie::formEnvoiVerifie(QWidget* parent, Rejeu rejeu)
    : QWidget(parent, Qt::Window), rejeu_(std::move(rejeu)) {
    setObjectName(QStringLiteral("formEnvoiVerifie"));
    setWindowTitle(tr("Send this game to the score board"));
    setAttribute(Qt::WA_DeleteOnClose);
    // The side length fills both halves of the "%2x%2" size.
    const int cote = tailleGrille(rejeu_.options.gridSizeChoice);
    partie_label = new QLabel(
        tr("Game %1, %2x%2, %3 colours, score %4. The score board plays the game again and "
           "scores it itself.")
            .arg(QString::fromStdString(formaterNumero(rejeu_.graine)))
            .arg(cote)
            .arg(rejeu_.options.nbColors)
            .arg(rejeu_.score.value_or(0)),
        this);
    partie_label->setObjectName(QStringLiteral("partie_label"));
    partie_label->setWordWrap(true);
    name_text = new QLineEdit(this);
    name_text->setObjectName(QStringLiteral("name_text"));
    comments_Text = new QLineEdit(this);
    comments_Text->setObjectName(QStringLiteral("comments_Text"));
    const QString racine = QString::fromStdString(Adresses::racineTableauScores());
    // The button shows the score board's root address, so the player sees where the game goes
    // before sending.
    btn_envoyer = new QPushButton(tr("Send to \"%1\"").arg(racine), this);
    btn_envoyer->setObjectName(QStringLiteral("btn_envoyer"));
    btn_close = new QPushButton(tr("&Close"), this);
    btn_close->setObjectName(QStringLiteral("btn_close"));

    auto* formulaire = new QFormLayout;
    formulaire->addRow(tr("Name :"), name_text);
    formulaire->addRow(tr("Comments :"), comments_Text);
    auto* colonne = new QVBoxLayout(this);
    colonne->addWidget(partie_label);
    colonne->addLayout(formulaire);
    colonne->addWidget(btn_envoyer);
    colonne->addWidget(btn_close, 0, Qt::AlignRight);
    connect(btn_envoyer, &QPushButton::clicked, this, [this] { envoyer(); });
    connect(btn_close, &QPushButton::clicked, this, &QWidget::close);
}

void formEnvoiVerifie::envoyer() {
    // The texts go as UTF-32; adresseEnvoiVerifie cleans, shortens and encodes them.
    const FicheEnvoiVerifie fiche{name_text->text().toStdU32String(),
                                  comments_Text->text().toStdU32String()};
    // The whole game goes in the address, which is handed to OuvertureAdresse to open.
    OuvertureAdresse::ouvrir(QByteArray::fromStdString(
        adresseEnvoiVerifie(rejeu_, fiche, Adresses::hoteTableauScores())));
}

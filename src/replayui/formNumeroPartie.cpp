// The "Game number" window.
#include "formNumeroPartie.h"

#include "NumeroPartie.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// A separate window, deleted on close; PartiesNumerotees builds a new one the next time it is
// needed.
formNumeroPartie::formNumeroPartie(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("formNumeroPartie"));
    setWindowTitle(tr("Game number"));
    setAttribute(Qt::WA_DeleteOnClose);
    numero_text = new QLineEdit(this);
    numero_text->setObjectName(QStringLiteral("numero_text"));
    // Read-only but still selectable, so the number can be copied.
    numero_text->setReadOnly(true);
    saisie_text = new QLineEdit(this);
    saisie_text->setObjectName(QStringLiteral("saisie_text"));
    // Caps what can be typed; lireNumero alone decides whether the text is a number.
    saisie_text->setMaxLength(40);
    btn_jouer = new QPushButton(tr("&Play"), this);
    btn_jouer->setObjectName(QStringLiteral("btn_jouer"));
    // As the default button, Play answers the Return key.
    btn_jouer->setDefault(true);
    erreur_label = new QLabel(this);
    erreur_label->setObjectName(QStringLiteral("erreur_label"));
    erreur_label->setWordWrap(true);
    erreur_label->setTextFormat(Qt::PlainText); // it quotes what was typed
    btn_close = new QPushButton(tr("&Close"), this);
    btn_close->setObjectName(QStringLiteral("btn_close"));

    auto* formulaire = new QFormLayout;
    formulaire->addRow(tr("This game's number:"), numero_text);
    auto* ligneSaisie = new QHBoxLayout;
    ligneSaisie->addWidget(saisie_text);
    ligneSaisie->addWidget(btn_jouer);
    formulaire->addRow(tr("Play the game of number:"), ligneSaisie);
    auto* colonne = new QVBoxLayout(this);
    colonne->addWidget(
        new QLabel(tr("The same number deals the same board, with the options in force."), this));
    colonne->addLayout(formulaire);
    colonne->addWidget(erreur_label);
    colonne->addWidget(btn_close, 0, Qt::AlignRight);

    connect(btn_jouer, &QPushButton::clicked, this, [this] { jouer(); });
    // Return in the field plays just as the button does.
    connect(saisie_text, &QLineEdit::returnPressed, this, [this] { jouer(); });
    connect(btn_close, &QPushButton::clicked, this, &QWidget::close);
    // No number until the caller passes one.
    setNumero(std::nullopt);
}

void formNumeroPartie::setNumero(std::optional<std::uint64_t> graine) {
    numero_text->setText(graine ? QString::fromStdString(formaterNumero(*graine)) : QString());
    // With no game, the field stays empty and shows the placeholder instead.
    numero_text->setPlaceholderText(graine ? QString() : tr("no game yet"));
}

void formNumeroPartie::jouer() {
    // lireNumero returns an empty optional for text that is no game number.
    const auto graine = lireNumero(saisie_text->text().toStdString());
    if (!graine) {
        erreur_label->setText(
            tr("\"%1\" is not a game number: use the digits 0 to 9 and the letters A to Z but U, "
               "at most 13 of them.")
                .arg(saisie_text->text()));
        // The bad text stays selected, so typing replaces it.
        saisie_text->selectAll();
        return;
    }
    erreur_label->clear();
    // The signal goes out before the window closes, and so before it is deleted.
    emit numeroChoisi(*graine);
    close();
}

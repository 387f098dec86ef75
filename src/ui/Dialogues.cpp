// Message box and input box, with an optional stand-in for tests.
#include "Dialogues.h"

#include <QInputDialog>
#include <QMessageBox>

namespace {
std::optional<Dialogues::Repondeur>& repondeur() {
    static std::optional<Dialogues::Repondeur> r;
    return r;
}
const QString titreApplication = QStringLiteral("Glomerix");

// The game's texts end their lines with a carriage return; Qt breaks lines at a line feed.
QString lignesAffichees(QString texte) {
    texte.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    texte.replace(u'\r', u'\n');
    return texte;
}
} // namespace

namespace Dialogues {

bool questionOkAnnuler(QWidget* parent, const QString& texte) {
    if (repondeur() && repondeur()->question)
        return repondeur()->question(texte);
    return QMessageBox::question(parent, titreApplication, lignesAffichees(texte),
                                 QMessageBox::Ok | QMessageBox::Cancel,
                                 QMessageBox::Ok) == QMessageBox::Ok;
}

QString boiteSaisie(QWidget* parent, const QString& invite, const QString& titre,
                    const QString& propose) {
    if (repondeur() && repondeur()->saisie)
        return repondeur()->saisie(invite, titre, propose);
    bool ok = false;
    const QString texte = QInputDialog::getText(parent, titre, lignesAffichees(invite),
                                                QLineEdit::Normal, propose, &ok);
    return ok ? texte : QString();
}

void installerRepondeur(std::optional<Repondeur> r) {
    repondeur() = std::move(r);
}

} // namespace Dialogues

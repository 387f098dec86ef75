// The two kinds of dialog box the game asks questions with, behind a seam that tests can answer.
#pragma once

#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace Dialogues {
// A message box with OK and Cancel under the caption "Glomerix": true for OK.
bool questionOkAnnuler(QWidget* parent, const QString& texte);
// An input box: the text typed, or the empty text when the player cancels.
QString boiteSaisie(QWidget* parent, const QString& invite, const QString& titre,
                    const QString& propose);

// Tests put answers here; while set they are used instead of real dialogs.
struct Repondeur {
    std::function<bool(const QString& texte)> question;
    std::function<QString(const QString& invite, const QString& titre, const QString& propose)>
        saisie;
};
void installerRepondeur(std::optional<Repondeur> repondeur);
} // namespace Dialogues

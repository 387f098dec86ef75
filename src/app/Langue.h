// The game's language: its translation and Qt's own, chosen from the system's language.
#pragma once

#include <QString>

namespace Langue {
// Installs, for the life of the application, the game's translation for the system's language
// and, with it, Qt's own for the standard buttons of message and input boxes. The game is
// written in English: under English or a language it has no translation for, nothing is
// installed, so that every text stays exactly the English one. Answers how many were installed.
int installer();

// Where the game's compiled translations are found.
inline const QString dossierTraductions = QStringLiteral(":/i18n");
} // namespace Langue

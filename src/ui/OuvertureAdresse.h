// Hands a web address to the desktop's opener exactly as the game built it.
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

namespace OuvertureAdresse {
// Starts the desktop's URL opener (xdg-open) with `adresse` as its one argument, byte for byte:
// the address is already encoded, so it must not pass through a URL object that would normalise
// it. A missing or failing opener is ignored; nothing waits for it.
void ouvrir(const QByteArray& adresse);

// The program started with the address: "xdg-open" unless tests name another.
void choisirProgramme(QString programme);
QString programme();

// Tests put a receiver here; while set (not empty) it gets every address instead of any program.
void installerRecepteur(std::function<void(const QByteArray& adresse)> recepteur);
} // namespace OuvertureAdresse

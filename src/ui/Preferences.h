// The player's display choices, kept between runs in a small INI file of their own.
#pragma once

#include <QString>

// The file lies beside the game's settings file and never in it: the settings file holds only the
// enciphered records. Nothing is cached; each read and write goes to the file. A missing, damaged
// or unwritable file never stops the game: reads then give the defaults.
class Preferences {
public:
    // The file "glomerix-preferences.ini" in the settings file's folder.
    Preferences();
    // Another file, for tests. An empty path reads the defaults and writes nothing.
    explicit Preferences(QString chemin);

    const QString& chemin() const { return chemin_; }

    // Off unless the file holds exactly "true".
    bool marquesDaltonisme() const;
    // False when the choice could not be written (it then lasts for this run only).
    bool setMarquesDaltonisme(bool marques);

private:
    QString chemin_;
};

// The preferences file: QSettings in INI format beside the settings file.
#include "Preferences.h"

#include "Module_fichier.h"

#include <QSettings>

namespace {
const char* const nomFichier = "glomerix-preferences.ini";
const char* const cleMarques = "Board/ColourBlindMarks";

QString cheminParDefaut() {
    const std::string repertoire = getRepertoireWindows();
    if (repertoire.empty())
        return {};
    return QString::fromStdString(repertoire) + QLatin1Char('/') + QLatin1String(nomFichier);
}
} // namespace

Preferences::Preferences() : chemin_(cheminParDefaut()) {}

Preferences::Preferences(QString chemin) : chemin_(std::move(chemin)) {}

bool Preferences::marquesDaltonisme() const {
    if (chemin_.isEmpty())
        return false;
    const QSettings fichier(chemin_, QSettings::IniFormat);
    // A hand-edited or damaged value is not a yes: QVariant would take any other text as true.
    return fichier.value(QLatin1String(cleMarques)).toString() == QLatin1String("true");
}

bool Preferences::setMarquesDaltonisme(bool marques) {
    if (chemin_.isEmpty())
        return false;
    QSettings fichier(chemin_, QSettings::IniFormat);
    fichier.setValue(QLatin1String(cleMarques), marques);
    fichier.sync();
    // A format error only says the old contents were damaged; they have been written over.
    return fichier.status() != QSettings::AccessError;
}

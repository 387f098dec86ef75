// Points the settings file at a fresh temporary folder, removed with this object.
#pragma once

#include <QTemporaryDir>
#include <QtGlobal>

// Tests never read or write the real home: every case starts as on a fresh system. The variable
// is not put back on destruction, so that replacing one fixture by the next (constructed first)
// leaves the new folder in force.
class ConfigurationTemporaire {
public:
    ConfigurationTemporaire() { qputenv("XDG_CONFIG_HOME", dossier_.path().toLocal8Bit()); }
    ConfigurationTemporaire(const ConfigurationTemporaire&) = delete;
    ConfigurationTemporaire& operator=(const ConfigurationTemporaire&) = delete;

    bool valide() const { return dossier_.isValid(); }
    QString chemin() const { return dossier_.path(); }

private:
    QTemporaryDir dossier_;
};

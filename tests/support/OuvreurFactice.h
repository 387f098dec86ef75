// A real program in place of the desktop's URL opener: it writes the arguments it was started
// with to a file, byte for byte, so tests see exactly what a browser would have been given.
#pragma once

#include "OuvertureAdresse.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class OuvreurFactice {
public:
    OuvreurFactice() {
        // Each run leaves one file, named after its process and completed by a rename, holding
        // every argument followed by a NUL.
        const QByteArray script = "#!/bin/sh\n"
                                  "f=\"$(dirname \"$0\")/recu.$$\"\n"
                                  "printf '%s\\0' \"$@\" > \"$f.part\" && mv \"$f.part\" \"$f\"\n";
        QFile f(dossier_.filePath(QStringLiteral("ouvreur")));
        if (f.open(QIODevice::WriteOnly) && f.write(script) == script.size()) {
            f.close();
            f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            OuvertureAdresse::choisirProgramme(f.fileName());
        }
    }
    ~OuvreurFactice() { OuvertureAdresse::choisirProgramme(QStringLiteral("xdg-open")); }
    OuvreurFactice(const OuvreurFactice&) = delete;
    OuvreurFactice& operator=(const OuvreurFactice&) = delete;

    bool pret() const { return OuvertureAdresse::programme() == dossier_.filePath("ouvreur"); }

    // The argument lists of the runs finished so far, each argument ending in a NUL.
    QList<QByteArray> recus() const {
        QList<QByteArray> r;
        for (const QString& nom : QDir(dossier_.path()).entryList({"recu.*"}, QDir::Files)) {
            if (nom.endsWith(QLatin1String(".part")))
                continue;
            QFile f(dossier_.filePath(nom));
            if (f.open(QIODevice::ReadOnly))
                r << f.readAll();
        }
        return r;
    }

private:
    QTemporaryDir dossier_;
};

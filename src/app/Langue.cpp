// The game's language: its translation and Qt's own, chosen from the system's language.
#include "Langue.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>

namespace {

// Loads one translation for the language and hands it to the application, which then owns it.
bool installerTraduction(const QLocale& langue, const QString& nom, const QString& dossier) {
    auto traduction = std::make_unique<QTranslator>();
    if (!traduction->load(langue, nom, QStringLiteral("_"), dossier))
        return false;
    traduction->setParent(QCoreApplication::instance());
    QCoreApplication::installTranslator(traduction.release());
    return true;
}

} // namespace

namespace Langue {

int installer() {
    const QLocale langue = QLocale::system();
    if (!installerTraduction(langue, QStringLiteral("glomerix"), dossierTraductions))
        return 0;
    // Qt's translation only beside the game's, or an English game would get foreign buttons.
    if (!installerTraduction(langue, QStringLiteral("qtbase"),
                             QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return 1;
    return 2;
}

} // namespace Langue

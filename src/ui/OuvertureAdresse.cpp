// The desktop's URL opener, started detached with the address as built.
#include "OuvertureAdresse.h"

#include <QProcess>

namespace {
QString& programmeChoisi() {
    static QString p = QStringLiteral("xdg-open");
    return p;
}
std::function<void(const QByteArray&)>& recepteur() {
    static std::function<void(const QByteArray&)> r;
    return r;
}
} // namespace

namespace OuvertureAdresse {

void ouvrir(const QByteArray& adresse) {
    if (recepteur()) {
        recepteur()(adresse);
        return;
    }
    // The game's addresses are ASCII (every other byte travels as %XX), so Latin-1 is exact.
    QProcess::startDetached(programmeChoisi(), {QString::fromLatin1(adresse)});
}

void choisirProgramme(QString p) {
    programmeChoisi() = std::move(p);
}

QString programme() {
    return programmeChoisi();
}

void installerRecepteur(std::function<void(const QByteArray&)> r) {
    recepteur() = std::move(r);
}

} // namespace OuvertureAdresse

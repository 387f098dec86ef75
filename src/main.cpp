// Glomerix: starts the application and its main window.
#include "ArretSurSignal.h"
#include "Demarrage.h"
#include "Form1.h"
#include "Langue.h"
#include "PartiesNumerotees.h"

#include <QApplication>
#include <QDirIterator>
#include <QIcon>

namespace {
// The icon theme's image of the game when the desktop has it (an installed game, or a theme that
// restyles it), else the same rendered sizes built into the program.
QIcon iconeApplication() {
    QIcon integree;
    QDirIterator tailles(QStringLiteral(":/icons"), {QStringLiteral("*.png")}, QDir::Files,
                         QDirIterator::Subdirectories);
    while (tailles.hasNext())
        integree.addFile(tailles.next());
    return QIcon::fromTheme(QStringLiteral(GLOMERIX_APP_ID), integree);
}
} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Glomerix"));
    QApplication::setApplicationVersion(QStringLiteral(GLOMERIX_VERSION));
    Langue::installer();
    // Lets the desktop match the window to its launcher (and gives it its Wayland app id).
    QGuiApplication::setDesktopFileName(QStringLiteral(GLOMERIX_APP_ID));
    const QIcon icone = iconeApplication();
    QApplication::setWindowIcon(icone);
    Form1 fenetre;
    fenetre.setWindowIcon(icone);
    demarrer(fenetre);
    fenetre.show();
    // "glomerix FILE.glomerix" (and a double-click on one) plays the replay back.
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() > 1)
        fenetre.findChild<PartiesNumerotees*>()->ouvrirRejeu(arguments.at(1));
    ArretSurSignal::installer();
    return QApplication::exec();
}

// Glomerix: starts the application and its main window.
#include "Form1.h"
#include "formAbout.h"
#include "formHelp.h"
#include "formHighScore.h"
#include "formOptions.h"
#include "formPartieTerminee.h"
#include "formSubmitHS.h"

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
    // Lets the desktop match the window to its launcher (and gives it its Wayland app id).
    QGuiApplication::setDesktopFileName(QStringLiteral(GLOMERIX_APP_ID));
    const QIcon icone = iconeApplication();
    QApplication::setWindowIcon(icone);
    Form1 fenetre;
    fenetre.setWindowIcon(icone);
    fenetre.setFabrique(NomFenetre::Options, [](Form1& f) { return new formOptions(f); });
    fenetre.setFabrique(NomFenetre::HighScore, [](Form1& f) { return new formHighScore(f); });
    fenetre.setFabrique(NomFenetre::PartieTerminee,
                        [](Form1& f) { return new formPartieTerminee(f); });
    fenetre.setFabrique(NomFenetre::SubmitHS, [](Form1& f) { return new formSubmitHS(f); });
    fenetre.setFabrique(NomFenetre::About, [](Form1& f) { return new formAbout(f); });
    fenetre.setFabrique(NomFenetre::Help, [](Form1& f) { return new formHelp(f); });
    fenetre.show();
    return QApplication::exec();
}

// The game as the program starts it, on a 5 x 5 board whose only move is the pair at (1, 1) and
// (2, 1): on a fresh settings folder, one double-click there ends the game in a record.
// Prints where the board's surface lies in the main window's client area, in pixels.
#include "Demarrage.h"
#include "Form1.h"
#include "SeulePaire.h"
#include "SurfacePlateau.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Glomerix"));
    Form1 fenetre;
    demarrer(fenetre);
    partieAUnePaire(fenetre);
    fenetre.show();
    const QPoint surface = fenetre.surface().mapTo(&fenetre, QPoint(0, 0));
    std::printf("surface %d %d\n", surface.x(), surface.y());
    std::fflush(stdout);
    return QApplication::exec();
}

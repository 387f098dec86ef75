// Starts as the program does, then prints the draw a submission makes for param1, and ends.
// Usage: premier_tirage [seed]; with a seed, graineAleatoire(seed) follows the start-up steps.
#include "Aleatoire.h"
#include "Demarrage.h"
#include "Form1.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    Form1 fenetre;
    demarrer(fenetre);
    if (argc > 1)
        graineAleatoire(std::strtoull(argv[1], nullptr, 10));
    std::printf("%d\n", nombreAleatoire(2, 9999999));
    return 0;
}

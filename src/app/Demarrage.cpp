// The program's start-up steps, shared by main() and the tests that start it.
#include "Demarrage.h"

#include "Aleatoire.h"
#include "FenetresDuJeu.h"

void demarrer(Form1& fenetre) {
    reseedAleatoire();
    installerFenetres(fenetre);
}

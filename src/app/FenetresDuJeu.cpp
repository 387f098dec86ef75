// The factories of the secondary windows, in one place for the program and its tests.
#include "FenetresDuJeu.h"

#include "Form1.h"
#include "PartiesNumerotees.h"
#include "formAbout.h"
#include "formHelp.h"
#include "formHighScore.h"
#include "formOptions.h"
#include "formPartieTerminee.h"
#include "formSubmitHS.h"

void installerFenetres(Form1& fenetre) {
    fenetre.setFabrique(NomFenetre::Options, [](Form1& f) { return new formOptions(f); });
    fenetre.setFabrique(NomFenetre::HighScore, [](Form1& f) { return new formHighScore(f); });
    fenetre.setFabrique(NomFenetre::PartieTerminee,
                        [](Form1& f) { return new formPartieTerminee(f); });
    fenetre.setFabrique(NomFenetre::SubmitHS, [](Form1& f) { return new formSubmitHS(f); });
    fenetre.setFabrique(NomFenetre::About, [](Form1& f) { return new formAbout(f); });
    fenetre.setFabrique(NomFenetre::Help, [](Form1& f) { return new formHelp(f); });
    new PartiesNumerotees(fenetre); // a child of the window: its Extras entries and replays
}

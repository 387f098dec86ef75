// What every start of the program does before its main window shows.
#pragma once

class Form1;

// Seeds the random generator from the time, once, so that what is drawn before the first game
// (a submission's check values) differs from one start to the next, then gives the main window
// its secondary windows. A later graineAleatoire still makes everything reproducible.
void demarrer(Form1& fenetre);

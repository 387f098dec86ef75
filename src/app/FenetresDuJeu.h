// Hands the main window the factories of every secondary window of the game.
#pragma once

class Form1;

// Options, high scores, game over, submission, about and help: what the program's menus open;
// and the numbered games and replays of the Extras menu.
void installerFenetres(Form1& fenetre);

// What screen readers see of the main window: the board as a table of named cells that follows
// the keyboard cursor, and the score fields by name.
#pragma once

#include <QString>

class Form1;
class QAccessibleEvent;
class SurfacePlateau;

namespace AccessiblePlateau {

// Gives the main window's board and fields their accessible names and makes the board a table
// whose focused cell is the keyboard cursor's. Costs nothing while no assistive technology listens.
void installer(Form1& fenetre);

// What a cell showing bubble code `code` (CodesBilles.h), marked or not, holds, as a screen
// reader says it: "blue, marked", "empty", "row bubble", "times 3"; empty for an unknown code.
QString contenu(int code, bool marquee);

// A cell as a screen reader says it: "Column 3, row 5: blue, marked".
QString nomCase(int x, int y, int code, bool marquee);

// Whether the board's notifications are wanted: an assistive technology listens through Qt,
// or a recorder is installed.
bool ecoute();

// Sends one notification to Qt's accessibility layer, or to the recorder when one is installed.
void notifier(QAccessibleEvent& evenement);

// Tells screen readers again that the keyboard cursor's cell holds the focus (when it is shown).
void focaliserCurseur(SurfacePlateau& surface);

// Sends the board's notifications to `recorder` instead of Qt's accessibility layer (which
// drops them while no assistive technology listens); nullptr gives them back to Qt. For tests.
void installerEnregistreur(void (*recorder)(QAccessibleEvent*));

// A special bubble's effect in words ("Takes its row."); empty for any other code.
QString effet(int code);

} // namespace AccessiblePlateau

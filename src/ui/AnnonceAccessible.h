// What the main window says to screen readers beyond its controls: spoken news of the game, and
// the hidden focus field kept out of their way.
#pragma once

#include <QString>

class QAccessibleInterface;
class QLineEdit;
class QWidget;

namespace AnnonceAccessible {

// The object whose appearance screen readers announce: a notification, child of the main
// window's surface `surface`, named by the last news. Made on first use; lives as long as the
// surface.
QAccessibleInterface* interfacePour(QWidget& surface);

// Tells screen readers `texte` at once, whatever holds the focus: the notification takes the text
// and shows itself again. Nothing is sent while no assistive technology listens.
void dire(QWidget& surface, const QString& texte);

// The last news said on `surface`, empty before the first; for tests.
QString derniere(QWidget& surface);

// The hidden field that holds the keyboard focus so that no visible field shows a caret: screen
// readers are told it is neither shown nor usable, so that taking the focus says nothing and
// they stay on the board's cell.
void masquerChampFocus(QLineEdit& champ);

} // namespace AnnonceAccessible

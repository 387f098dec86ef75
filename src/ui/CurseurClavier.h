// Keyboard play on the board: the keys that move a cursor over the cells and play the cell under
// it.
#pragma once

#include <QObject>
#include <QPoint>

class Form1;
class QKeyEvent;

// Watches the application's key events and takes those meant for the board of `fenetre` while it
// is the active window, whichever of its controls holds the focus (the hidden field does after a
// move): arrows move the cursor one cell, Home / End jump to the first / last column, Page Up /
// Page Down to the top / bottom row, Space or Return plays the cell as a click there. Any other
// key, a key with a modifier, and every key of a menu or another window goes on as before. The
// first key of a hidden cursor shows it on the last cell clicked, else the bottom-right cell, and
// plays nothing; only the jumps (Home, End, Page Up, Page Down) also move it at once.
class CurseurClavier : public QObject {
    Q_OBJECT
public:
    enum class Geste { Aucun, Deplacer, Jouer };

    // Installs itself on the application; `fenetre` owns it (Qt parent).
    explicit CurseurClavier(Form1& fenetre);
    ~CurseurClavier() override;

    // What a key does on the board; modifiers other than the keypad's make it no board key.
    static Geste geste(const QKeyEvent& touche);
    // Where a moving key takes the cursor from `depart` on a board of `cote` cells a side. The
    // arrows stop at the edges rather than wrap.
    static QPoint caseVisee(QPoint depart, int touche, int cote);

    // The board was replaced or put back (new game, undo): the cursor keeps its cell when the
    // board still has it, else the nearest one, and is announced again; it hides on an empty board.
    // While an assistive technology listens, a hidden cursor shows itself on its first cell.
    void plateauChange();

protected:
    bool eventFilter(QObject* cible, QEvent* evenement) override;

private:
    bool pourLePlateau(QObject* cible) const;
    int cote() const;
    QPoint caseDeDepart() const;
    void agir(Geste g, int touche);

    Form1& fenetre_;
};

// The Hint command: the solver's move for the board in play, marked as a first click marks it.
#pragma once

#include "Conseiller.h"

#include <QObject>

class Form1;
class QAction;

// Lives as the main window's child. Adds "Hint" (H) to the additions' menu and keeps H working
// while the hidden focus field, which would take the letter as typing, holds the keyboard focus.
class Indice : public QObject {
    Q_OBJECT
public:
    // The search's share of the 200 ms a hint may take on the largest board; reading the board
    // and marking the group take the rest.
    static constexpr int budgetMs = 150;

    explicit Indice(Form1& fenetre);

    QAction* action() const { return action_; }
    // On a running game with a move left, marks the suggested group through the rules' own click
    // (any other marked group is unmarked first) and answers true; otherwise changes nothing.
    // Never touches the score or the undo snapshot.
    bool montrer();

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    Form1& fenetre_;
    QAction* action_ = nullptr;
    Conseiller conseiller_; // continues its last line while the board is one it expected
};

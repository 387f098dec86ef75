// The game-over window, whose opening steps end the game and check the final score for a record.
#pragma once

#include "Fenetre.h"

class Form1;
class QLabel;
class QPushButton;

class formPartieTerminee : public FenetreGlomerix {
    Q_OBJECT
public:
    explicit formPartieTerminee(Form1& form1);

    // Ends the game; on a new record asks the player's name, stores score and name and opens
    // the submission window afresh.
    void Form_Load() override;

    QLabel* Par = nullptr;
    QPushButton* btn_close = nullptr;

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    // After the name box: keeps the keyboard for the window opened last (below).
    void garderLeClavierApresSaisie();

    Form1& form1_;
};

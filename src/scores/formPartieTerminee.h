// The game-over window, whose opening steps check the final score of the game for a record.
#pragma once

#include "Fenetre.h"

class Form1;
class QLabel;
class QPushButton;

class formPartieTerminee : public FenetreGlomerix {
    Q_OBJECT
public:
    explicit formPartieTerminee(Form1& form1);

    // On a new record asks the player's name, stores score and name and opens the submission
    // window afresh. Runs after the play that ended the game has returned.
    void Form_Load() override;

    QLabel* Par = nullptr;
    QPushButton* btn_close = nullptr;

private:
    Form1& form1_;
};

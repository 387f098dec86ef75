// "Send this game to the score board": the player's name and comments beside the finished game,
// and the button that opens the verified submission's address in the browser.
#pragma once

#include "Rejeu.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

class formEnvoiVerifie : public QWidget {
    Q_OBJECT
public:
    // The record of a finished game; the score shown is the game's, the server computes its own.
    formEnvoiVerifie(QWidget* parent, Rejeu rejeu);

    QLabel* partie_label = nullptr;
    QLineEdit* name_text = nullptr;
    QLineEdit* comments_Text = nullptr;
    QPushButton* btn_envoyer = nullptr;
    QPushButton* btn_close = nullptr;

private:
    void envoyer();

    Rejeu rejeu_;
};

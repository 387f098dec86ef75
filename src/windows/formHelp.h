// The help window: the rules and the options in a few lines.
#pragma once

#include "Fenetre.h"

class Form1;
class QLabel;
class QPushButton;

class formHelp : public FenetreGlomerix {
    Q_OBJECT
public:
    explicit formHelp(Form1& form1);

    // Writes the help text.
    void Form_Load() override;

    // The nine lines of help, each followed by a carriage return.
    static QString texteAide();

    QLabel* Label1 = nullptr;
    QPushButton* btn_close = nullptr;

private:
    Form1& form1_;
};

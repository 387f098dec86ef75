// The about window: version, the web site (opened in the browser) and the contact address.
#pragma once

#include "Fenetre.h"

class Form1;
class QLabel;
class QPushButton;

class formAbout : public FenetreGlomerix {
    Q_OBJECT
public:
    explicit formAbout(Form1& form1);

    // Writes the contact line.
    void Form_Load() override;

    // " Contact us : ", the address and a carriage return.
    static QString ligneContact();

    QLabel* Label1 = nullptr;
    QLabel* Label3 = nullptr;
    QPushButton* Command1 = nullptr; // the web site
    QLabel* Label2 = nullptr;
    QPushButton* btn_close = nullptr;

private:
    Form1& form1_;
};

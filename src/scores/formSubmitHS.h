// The submission window: offers the 10x10 record to the internet score board through the browser.
#pragma once

#include "Fenetre.h"

class Form1;
class QLabel;
class QLineEdit;
class QPushButton;

class formSubmitHS : public FenetreGlomerix {
    Q_OBJECT
public:
    explicit formSubmitHS(Form1& form1);

    // Fills the fields: the stored 10x10 record (not editable) and the sample details.
    void Form_Load() override;

    QLabel* Label6 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* name_text = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* email_text = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* score_text = nullptr;
    QLabel* Label4 = nullptr;
    QLineEdit* location_Text = nullptr;
    QLabel* Label5 = nullptr;
    QLineEdit* comments_Text = nullptr;
    QPushButton* Command1 = nullptr; // submit
    QPushButton* btn_close = nullptr;

private:
    // Hands the submission address to the user's browser; the game itself sends nothing.
    void Command1_Click();

    Form1& form1_;
};

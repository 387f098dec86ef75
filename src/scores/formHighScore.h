// The high-score window: the records per grid size, their reset and the way to the submission.
#pragma once

#include "Fenetre.h"

class Form1;
class QListWidget;
class QPushButton;

class formHighScore : public FenetreGlomerix {
    Q_OBJECT
public:
    explicit formHighScore(Form1& form1);

    void Form_Load() override;
    // Refills the list from the settings store.
    void initListeHS();

    QListWidget* List1 = nullptr;
    QPushButton* Command1 = nullptr; // reset
    QPushButton* Command2 = nullptr; // submission
    QPushButton* btn_close = nullptr;

protected:
    // The list is read again whenever the window comes to the front or takes the focus, so a
    // record made meanwhile shows without reopening it.
    bool event(QEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;

private:
    void Command1_Click();

    Form1& form1_;
};

// The high-score window.
#include "formHighScore.h"

#include "Dialogues.h"
#include "Form1.h"
#include "Records.h"

#include <QEvent>
#include <QListWidget>
#include <QPushButton>

formHighScore::formHighScore(Form1& form1)
    : FenetreGlomerix(&form1, tr("High Score"), 5535, 3975), form1_(form1) {
    setObjectName(QStringLiteral("formHighScore"));
    List1 = controle(new QListWidget(this), "List1", 360, 240, 4935, 2595);
    List1->setAccessibleName(tr("High scores"));
    Command1 = controle(new QPushButton(tr("&Init all high score"), this), "Command1", 360, 3240,
                        1455, 495);
    Command2 = controle(new QPushButton(tr("Submit high score on internet !"), this), "Command2",
                        2160, 3240, 1935, 495);
    btn_close = controle(new QPushButton(tr("&Close"), this), "btn_close", 4320, 3240, 1095, 495);
    // Opening the submission window and closing this one both go through Form1, which keeps track
    // of the windows.
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this,
            [this] { form1_.afficherFenetre(NomFenetre::SubmitHS); });
    connect(btn_close, &QPushButton::clicked, this,
            [this] { form1_.fermerFenetre(NomFenetre::HighScore); });
    ajusterTextes();
}

void formHighScore::Form_Load() {
    initListeHS();
}

void formHighScore::initListeHS() {
    // Without clearing, each refresh would add every line again.
    List1->clear();
    for (const std::string& ligne : lignesHighScore())
        List1->addItem(QString::fromStdString(ligne));
    ajusterListe(List1);
}

bool formHighScore::event(QEvent* e) {
    // The event goes on to the base class in every case, so its own handling still runs after the
    // refill.
    if (e->type() == QEvent::WindowActivate)
        initListeHS();
    return FenetreGlomerix::event(e);
}

void formHighScore::focusInEvent(QFocusEvent* e) {
    initListeHS();
    FenetreGlomerix::focusInEvent(e);
}

void formHighScore::Command1_Click() {
    // Cancelling leaves every record as it is.
    if (!Dialogues::questionOkAnnuler(this, tr("Are you sure ?")))
        return;
    reinitialiserRecords();
    // Zeroed scores drop out of the list, since lignesHighScore leaves out any score stored as
    // exactly "0".
    initListeHS();
}

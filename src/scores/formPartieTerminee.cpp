// The game-over window and the record check it runs when it opens.
#include "formPartieTerminee.h"

#include "Dialogues.h"
#include "Form1.h"
#include "Module_fichier.h"
#include "Records.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

formPartieTerminee::formPartieTerminee(Form1& form1)
    : FenetreGlomerix(&form1, tr("PartieTerminee"), 4635, 2250), form1_(form1) {
    setObjectName(QStringLiteral("formPartieTerminee"));
    Par = controle(new QLabel(tr("Game Over !!"), this), "Par", 600, 480, 3375, 615);
    Par->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QFont police(QStringLiteral("MS Sans Serif"), 18);
    police.setBold(true);
    Par->setFont(police);
    btn_close = controle(new QPushButton(tr("&Close"), this), "btn_close", 1440, 1560, 1695, 495);
    connect(btn_close, &QPushButton::clicked, this,
            [this] { form1_.fermerFenetre(NomFenetre::PartieTerminee); });
    ajusterTextes();
}

void formPartieTerminee::Form_Load() {
    initialiserRecords();
    const std::string cleScore = cleScoreGrille(form1_.partie().options().gridSizeChoice);
    const std::string cleJoueur = cleJoueurGrille(form1_.partie().options().gridSizeChoice);
    if (cleScore.empty())
        return;
    const std::int32_t score = form1_.partie().score();
    if (score <= meilleurScore(getValeur(cleScore)))
        return;
    QString nom = Dialogues::boiteSaisie(&form1_,
                                         tr("You've achivied a high score !!!") + QChar(u'\r') +
                                             tr("Please enter your name :"),
                                         tr("HIGH SCORE !"), tr("My name is Joe"));
    if (nom.trimmed().isEmpty())
        nom = QStringLiteral("---");
    setValeur(cleScore, std::to_string(score));
    setValeur(cleJoueur, nom.toStdString());
    form1_.fermerFenetre(NomFenetre::SubmitHS);
    form1_.afficherFenetre(NomFenetre::SubmitHS);
    garderLeClavierApresSaisie();
}

// The name box, a child of the main window, hands the activation back to it when it closes; a
// window manager may do that only after this window (opened last) was activated, leaving Enter
// and Alt+C to the main window. The first activation of the main window that comes before any
// input from the player is passed on to this window; any press or key of the player ends that.
void formPartieTerminee::garderLeClavierApresSaisie() {
    qApp->installEventFilter(this);
}

bool formPartieTerminee::eventFilter(QObject* objet, QEvent* evenement) {
    switch (evenement->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::KeyPress:
        qApp->removeEventFilter(this);
        break;
    case QEvent::WindowActivate:
        if (objet == &form1_) {
            qApp->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                raise();
                activateWindow();
            });
        }
        break;
    default:
        break;
    }
    return FenetreGlomerix::eventFilter(objet, evenement);
}

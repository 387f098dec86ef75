// The game-over window and the record check it runs when it opens.
#include "formPartieTerminee.h"

#include "Dialogues.h"
#include "Form1.h"
#include "Module_fichier.h"
#include "Records.h"

#include <QLabel>
#include <QPushButton>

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
    form1_.etat().partieEnCours = false;
    initialiserRecords();
    const std::string cleScore = cleScoreGrille(form1_.options().gridSizeChoice);
    const std::string cleJoueur = cleJoueurGrille(form1_.options().gridSizeChoice);
    if (cleScore.empty())
        return;
    const std::int32_t score = form1_.etat().score;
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
}

// The game-over window and the record check it runs when it opens.
#include "formPartieTerminee.h"

#include "Dialogues.h"
#include "Form1.h"
#include "Records.h"

#include <QEvent>
#include <QEventLoop>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace {

// How long the windows opened after the name box wait, at most, for the activation to come back.
constexpr int attenteActivationMs = 1000;

// Quits a loop when the watched window becomes the active one.
class GuetActivation : public QObject {
public:
    GuetActivation(QWidget& fenetre, QEventLoop& boucle) : fenetre_(fenetre), boucle_(boucle) {
        fenetre_.installEventFilter(this);
    }
    ~GuetActivation() override { fenetre_.removeEventFilter(this); }

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override {
        if (objet == &fenetre_ && evenement->type() == QEvent::WindowActivate)
            boucle_.quit();
        return false;
    }

private:
    QWidget& fenetre_;
    QEventLoop& boucle_;
};

// The name box hands the activation back to the main window, its parent, when it closes, and a
// window manager may do that a moment later. The windows opened next wait for it (a bounded
// while), so that their own activation comes after it and the window opened last keeps it.
void attendreLeRetourDeLActivation(QWidget& principale) {
    if (!principale.isVisible() || principale.isActiveWindow())
        return;
    QEventLoop boucle;
    const GuetActivation guet(principale, boucle);
    QTimer::singleShot(attenteActivationMs, &boucle, &QEventLoop::quit);
    boucle.exec();
}

} // namespace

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
    const Partie& partie = form1_.partie();
    const std::optional<NouveauRecord> record =
        verifierRecord(partie.options().gridSizeChoice, partie.score());
    if (!record)
        return;
    QString nom = Dialogues::boiteSaisie(&form1_,
                                         tr("You've achivied a high score !!!") + QChar(u'\r') +
                                             tr("Please enter your name :"),
                                         tr("HIGH SCORE !"), tr("My name is Joe"));
    if (nom.trimmed().isEmpty())
        nom = QStringLiteral("---");
    enregistrerRecord(*record, nom.toStdString());
    attendreLeRetourDeLActivation(form1_);
    form1_.fermerFenetre(NomFenetre::SubmitHS);
    form1_.afficherFenetre(NomFenetre::SubmitHS);
}

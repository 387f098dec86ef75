// The replay's control window.
#include "formLecteurRejeu.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

QString raison(RaisonRefus r) {
    // Each refusal reason in the player's language; a value outside the listed cases falls through
    // to the last line.
    switch (r) {
    case RaisonRefus::horsPlateau:
        return formLecteurRejeu::tr("off the board");
    case RaisonRefus::pasUnGroupe:
        return formLecteurRejeu::tr("not a group");
    case RaisonRefus::apresLaFin:
        return formLecteurRejeu::tr("after the end");
    case RaisonRefus::rienAAnnuler:
        return formLecteurRejeu::tr("nothing to undo");
    }
    return formLecteurRejeu::tr("not a group");
}

} // namespace

formLecteurRejeu::formLecteurRejeu(QWidget* parent, LecteurRejeu& lecteur, const QString& titre,
                                   std::optional<std::int32_t> scoreAnnonce)
    : QWidget(parent, Qt::Window), lecteur_(&lecteur), scoreAnnonce_(scoreAnnonce) {
    setObjectName(QStringLiteral("formLecteurRejeu"));
    setWindowTitle(tr("Replay: %1").arg(titre));
    setAttribute(Qt::WA_DeleteOnClose);
    etat_label = new QLabel(this);
    etat_label->setObjectName(QStringLiteral("etat_label"));
    etat_label->setTextFormat(Qt::PlainText);
    etat_label->setWordWrap(true);
    btn_pause = new QPushButton(tr("&Pause (P)"), this);
    btn_pause->setObjectName(QStringLiteral("btn_pause"));
    btn_pas = new QPushButton(tr("&Step (N)"), this);
    btn_pas->setObjectName(QStringLiteral("btn_pas"));
    btn_stop = new QPushButton(tr("S&top (Esc)"), this);
    btn_stop->setObjectName(QStringLiteral("btn_stop"));
    auto* boutons = new QHBoxLayout;
    for (QPushButton* b : {btn_pause, btn_pas, btn_stop})
        boutons->addWidget(b);
    auto* colonne = new QVBoxLayout(this);
    colonne->addWidget(etat_label);
    colonne->addLayout(boutons);

    // The buttons call the player directly; the labels follow the player's signals, not the
    // clicks.
    connect(btn_pause, &QPushButton::clicked, &lecteur, &LecteurRejeu::basculerPause);
    connect(btn_pas, &QPushButton::clicked, &lecteur, &LecteurRejeu::pas);
    connect(btn_stop, &QPushButton::clicked, this, &QWidget::close);
    // The keys act from this window and from the main window alike.
    for (QWidget* w : {static_cast<QWidget*>(this), parent}) {
        if (!w)
            continue;
        // Shortcuts default to the window context, so each one fires only while its own window is
        // active; in the main window the event filter of PartiesNumerotees keeps the focus field
        // from taking P and N as text.
        auto* p = new QShortcut(QKeySequence(Qt::Key_P), w);
        auto* n = new QShortcut(QKeySequence(Qt::Key_N), w);
        auto* e = new QShortcut(QKeySequence(Qt::Key_Escape), w);
        for (QShortcut* s : {p, n, e}) // the main window's go with this window
            connect(this, &QObject::destroyed, s, &QObject::deleteLater);
        connect(p, &QShortcut::activated, &lecteur, &LecteurRejeu::basculerPause);
        connect(n, &QShortcut::activated, &lecteur, &LecteurRejeu::pas);
        connect(e, &QShortcut::activated, this, &QWidget::close);
    }
    connect(&lecteur, &LecteurRejeu::avance, this, &formLecteurRejeu::montrerAvance);
    connect(&lecteur, &LecteurRejeu::termine, this, &formLecteurRejeu::montrerFin);
    connect(&lecteur, &LecteurRejeu::pauseChangee, this, &formLecteurRejeu::montrerPause);
    // Starts as "Event 0 of N" with the paused look; demarrer then reports the running state, or
    // the end for a record with no events.
    montrerAvance(0, lecteur.total());
    montrerPause(true);
}

// joues counts the events already played, so "Event 3 of 10" means the fourth is next.
void formLecteurRejeu::montrerAvance(int joues, int total) {
    etat_label->setText(tr("Event %1 of %2").arg(joues).arg(total));
}

void formLecteurRejeu::montrerPause(bool enPause) {
    btn_pause->setText(enPause ? tr("&Resume (P)") : tr("&Pause (P)"));
    // Step is enabled only while paused, matching pas(), which does nothing while the timer runs.
    btn_pas->setEnabled(enPause);
}

// evenement is either the refused event, numbered from 1, or the number played. Example: a refusal
// of the fourth event reads "Event 4 cannot be played".
void formLecteurRejeu::montrerFin(std::optional<RaisonRefus> refus, int evenement) {
    // Once the replay has ended, only closing remains.
    btn_pause->setEnabled(false);
    btn_pas->setEnabled(false);
    btn_stop->setText(tr("&Close"));
    if (refus) {
        etat_label->setText(tr("Event %1 cannot be played: %2. The replay stops here.")
                                .arg(evenement)
                                .arg(raison(*refus)));
        return;
    }
    // The score is read from the game in the main window; with no callback it counts as 0.
    const std::int32_t score = scoreFinal ? scoreFinal() : 0;
    QString texte = tr("Replay finished: %1 events, score %2.").arg(evenement).arg(score);
    // The file's score is mentioned only when it has one and it differs: a file saying 120 over a
    // game scoring 118 shows both.
    if (scoreAnnonce_ && *scoreAnnonce_ != score)
        texte += ' ' + tr("The file says score %1.").arg(*scoreAnnonce_);
    etat_label->setText(texte);
}

void formLecteurRejeu::closeEvent(QCloseEvent* event) {
    // The player stops before this window is deleted, whether it closes through Escape, the Stop
    // button or the menu's replay stop, so no later event plays.
    if (lecteur_)
        lecteur_->arreter();
    event->accept();
}

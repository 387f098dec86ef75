// The replay's small control window: where the replay stands, pause, step and stop.
#pragma once

#include "LecteurRejeu.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;

// P pauses and resumes, N plays the next event while paused, Escape stops; the same keys work in
// the main window while the replay runs (they are free there). Closing the window stops the replay.
class formLecteurRejeu : public QWidget {
    Q_OBJECT
public:
    formLecteurRejeu(QWidget* parent, LecteurRejeu& lecteur, const QString& titre,
                     std::optional<std::int32_t> scoreAnnonce);

    QLabel* etat_label = nullptr;
    QPushButton* btn_pause = nullptr;
    QPushButton* btn_pas = nullptr;
    QPushButton* btn_stop = nullptr;

    // Called with the game's score once the replay has ended.
    std::function<std::int32_t()> scoreFinal;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void montrerAvance(int joues, int total);
    void montrerFin(std::optional<RaisonRefus> refus, int evenement);
    void montrerPause(bool enPause);

    QPointer<LecteurRejeu> lecteur_;
    std::optional<std::int32_t> scoreAnnonce_;
};

// What the game says to a player who plays by ear: each play, hint, undo, new game and end told
// in words, through the screen reader's notification.
#pragma once

#include "Partie.h"

#include <QObject>
#include <QString>
#include <cstdint>

class Form1;

// Lives as the main window's child. The window calls it after each play, undo, new game and at
// the end; it reads the game's state and says what happened. It says nothing, and costs nothing,
// while no assistive technology listens.
class Commentateur : public QObject {
    Q_OBJECT
public:
    explicit Commentateur(Form1& fenetre);

    // The texts, from plain values. `code` is a colour code (2 to 9 ordinary, 100 to 107
    // special); `facteur` 1 means no multiplier.
    static QString groupe(int nombre, int code, std::int32_t points, int facteur);
    static QString eclatement(std::int32_t points, std::int32_t score);
    static QString annulation(std::int32_t score);
    static QString rienAAnnuler();
    static QString finDePartie(std::int32_t score);
    static QString nouvellePartie(int cote);
    static QString indice(const QString& groupe);
    static QString aucunIndice();

    // After a play on the board (click, key, screen reader's press) that gave `resultat`, the
    // score having been `scoreAvant`: the group marked with its points, or the points won and
    // the new score.
    void apresCoup(ResultatCoup resultat, std::int32_t scoreAvant);
    // After F8: the burst undone and the score, or that there was nothing to undo.
    void apresAnnulation(bool annule);
    void apresNouvellePartie();
    // The game has just ended, before its window opens: the last burst and "Game over".
    void partieTerminee();
    // The hint marked a group.
    void apresIndice();
    // The hint found nothing to mark: no game running, or no move left.
    void sansIndice();
    // The preview the game just showed: the points and factor said with the next group.
    void noterApercu(std::int32_t points, int facteur) { apercu_ = {points, facteur}; }

    // The last text said; for tests.
    QString dernier() const { return dernier_; }

private:
    // The group just marked (or the lone bubble) as words: its size and colour from the cell it
    // grew from, its points and factor as the preview showed them.
    QString groupeMarque() const;
    void dire(const QString& texte);

    Form1& fenetre_;
    QString dernier_;
    struct Apercu {
        std::int32_t points = 0;
        int facteur = 1;
    };
    Apercu apercu_;
};

// Numbered games and replays in the main window: the Extras entries "Game number…", "Today's
// game", "Save replay…", "Open replay…" and "Send this game to the score board", and the replay
// played back on the game in view.
#pragma once

#include "LecteurRejeu.h"
#include "formLecteurRejeu.h"
#include "formNumeroPartie.h"

#include <QObject>
#include <QPointer>
#include <functional>

class Form1;
class QAction;

// Lives as the main window's child.
class PartiesNumerotees : public QObject {
    Q_OBJECT
public:
    explicit PartiesNumerotees(Form1& fenetre);

    QAction* action(const char* nom) const;

    // Deals the game of this number with the player's options.
    void jouerNumero(std::uint64_t graine);
    // Deals the day's game (UTC) with the default options; the player's stay as they are.
    void partieDuJour();
    // Writes the game in play's record; false (after saying why) when it cannot.
    bool enregistrerRejeu(const QString& chemin);
    // Deals the record's game and plays its events back at a steady pace in the main window, with
    // the replay's control window; false (after saying why) for a file that is not a replay.
    bool ouvrirRejeu(const QString& chemin);
    // The replay being played back, if any.
    LecteurRejeu* lecteur() const { return lecteur_; }
    formLecteurRejeu* controle() const { return controle_; }
    formNumeroPartie* fenetreNumero() const { return numero_; }

    // Seams for the tests: the file dialogs and the warning box.
    static std::function<QString(QWidget* parent, bool enregistrer, const QString& propose)>
        choisirFichier;
    static std::function<void(QWidget* parent, const QString& texte)> avertir;

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    void construireMenu();
    void montrerNumero();
    void envoyer();
    std::optional<RaisonRefus> jouerRejeu(const EvenementPartie& e);
    void arreterRejeu();

    Form1& fenetre_;
    QPointer<LecteurRejeu> lecteur_;
    QPointer<formLecteurRejeu> controle_;
    QPointer<formNumeroPartie> numero_;
    std::size_t attendus_ = 0; // events the game should hold while the replay plays
};

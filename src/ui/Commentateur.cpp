// The words said for each event of the game, and when they are said.
#include "Commentateur.h"

#include "AccessiblePlateau.h"
#include "AnnonceAccessible.h"
#include "CodesBilles.h"
#include "Form1.h"
#include "Grille.h"
#include "SurfacePlateau.h"

#include <QLineEdit>

namespace {

// The colour a group is said with: its first ordinary bubble's, else its first bubble's.
int couleurDuGroupe(const Grille& grille, const Selection& sel) {
    const auto code = [&grille](std::uint32_t c) -> int {
        return grille
            .getBille(static_cast<int>(c / grille.ymax()) + 1,
                      static_cast<int>(c % grille.ymax()) + 1)
            .couleur();
    };
    for (const std::uint32_t c : sel.cellules())
        if (genreDe(code(c)) == GenreCode::ordinaire)
            return code(c);
    return sel.count() > 0 ? code(sel.cellule(0)) : 0;
}

} // namespace

Commentateur::Commentateur(Form1& fenetre) : QObject(&fenetre), fenetre_(fenetre) {}

QString Commentateur::groupe(int nombre, int code, std::int32_t points, int facteur) {
    const bool ordinaire = genreDe(code) == GenreCode::ordinaire;
    const QString nom = AccessiblePlateau::contenu(code, false);
    QString texte;
    if (nombre == 1 && code == Couleur::vide) // the preview shows 0 points for an empty cell too
        texte = tr("Empty cell, %1 points").arg(points);
    else if (nombre == 1) // a lone bubble is not marked: the preview shows 0 points
        texte = ordinaire ? tr("1 %1 bubble alone, %2 points").arg(nom).arg(points)
                          : tr("%1 alone, %2 points").arg(nom).arg(points);
    else if (ordinaire)
        texte = tr("%1 %2 bubbles, %3 points").arg(nombre).arg(nom).arg(points);
    else
        texte = tr("%1 special bubbles, %2 points").arg(nombre).arg(points);
    if (facteur != 1)
        texte = tr("%1, times %2").arg(texte).arg(facteur);
    return texte;
}

QString Commentateur::eclatement(std::int32_t points, std::int32_t score) {
    return tr("%1 points won, score %2").arg(points).arg(score);
}

QString Commentateur::annulation(std::int32_t score) {
    return tr("Last burst undone, score %1").arg(score);
}

QString Commentateur::rienAAnnuler() {
    return tr("Nothing to undo");
}

QString Commentateur::finDePartie(std::int32_t score) {
    return tr("Game over, score %1").arg(score);
}

QString Commentateur::nouvellePartie(int cote) {
    return tr("New game, %1 by %1").arg(cote);
}

QString Commentateur::indice(const QString& groupe) {
    return tr("Hint: %1").arg(groupe);
}

QString Commentateur::aucunIndice() {
    return tr("No hint: no game in play");
}

QString Commentateur::groupeMarque() const {
    Grille& grille = fenetre_.grilleCourante();
    const PositionCase depart = fenetre_.etat().premierClic;
    if (depart.x < 1 || depart.x > grille.xmax() || depart.y < 1 || depart.y > grille.ymax())
        return {};
    const Selection sel = grille.getSelection(depart.x, depart.y, false);
    return groupe(static_cast<int>(sel.count()), couleurDuGroupe(grille, sel), apercu_.points,
                  apercu_.facteur);
}

void Commentateur::apresCoup(ResultatCoup resultat, std::int32_t scoreAvant) {
    if (!AccessiblePlateau::ecoute())
        return;
    const std::int32_t score = fenetre_.partie().score();
    switch (resultat) {
    case ResultatCoup::marque:
    case ResultatCoup::sansEffet: // a lone bubble: the preview shows its 0 points
        dire(groupeMarque());
        break;
    case ResultatCoup::detruit:
        dire(eclatement(score - scoreAvant, score));
        break;
    case ResultatCoup::partieTerminee: // said with the end, before the game-over window
    case ResultatCoup::horsPlateau:
        break;
    }
}

void Commentateur::apresAnnulation(bool annule) {
    if (AccessiblePlateau::ecoute())
        dire(annule ? annulation(fenetre_.partie().score()) : rienAAnnuler());
}

void Commentateur::apresNouvellePartie() {
    if (!AccessiblePlateau::ecoute())
        return;
    // The score fields change at every play; while one holds the window's keyboard focus (as
    // when the window first opens), a screen reader follows it there instead of the board. The
    // window's own focus: a new game may come from the options window.
    QWidget* focus = fenetre_.focusWidget();
    if (focus == &fenetre_.ScorePrev() || focus == &fenetre_.ScoreGlomerix())
        fenetre_.TextFocus().setFocus();
    QString texte = nouvellePartie(fenetre_.partie().cote());
    const SurfacePlateau& surface = fenetre_.surface();
    const QPoint c = surface.curseur();
    if (surface.curseurVisible())
        if (const auto e = surface.etatCase(c.x(), c.y()))
            texte += QStringLiteral(". ") +
                     AccessiblePlateau::nomCase(c.x(), c.y(), e->code, e->marquee);
    dire(texte);
}

void Commentateur::partieTerminee() {
    if (!AccessiblePlateau::ecoute())
        return;
    const EtatJeu& etat = fenetre_.etat();
    // The last snapshot is the state before the burst that ended the game.
    const std::int32_t avant = etat.historique.empty() ? etat.score : etat.historique.back().score;
    dire(eclatement(etat.score - avant, etat.score) + QStringLiteral(". ") +
         finDePartie(etat.score));
}

void Commentateur::apresIndice() {
    if (AccessiblePlateau::ecoute())
        dire(indice(groupeMarque()));
}

void Commentateur::sansIndice() {
    if (AccessiblePlateau::ecoute())
        dire(aucunIndice());
}

void Commentateur::dire(const QString& texte) {
    dernier_ = texte;
    AnnonceAccessible::dire(fenetre_.surface(), texte);
}

// The board of one game and its rules: selection and scoring, collapse and refill, special
// bubbles, end of game.
#include "Grille.h"

#include "Generateur.h"
#include "Module1.h"
#include "NouvellesPartie.h"
#include "Partie.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <stdexcept>

namespace {

// The largest score a game can hold; points beyond it are not counted rather than wrapping.
std::int32_t plafonner(std::int64_t valeur) {
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(valeur, std::numeric_limits<std::int32_t>::min(),
                                 std::numeric_limits<std::int32_t>::max()));
}

bool estBilleLigne(const bille& b) {
    return b.special() && genreDe(b.couleur()) == GenreCode::ligne;
}

} // namespace

Grille::Grille(EtatJeu& etat, const OptionsJeu& options, NouvellesPartie& nouvelles,
               Generateur& generateur)
    : etat_(etat), options_(options), nouvelles_(nouvelles), generateur_(generateur) {
    etat_.score = 0;
}

std::int32_t Grille::score() const {
    return etat_.score;
}
void Grille::setScore(std::int32_t vNewValue) {
    etat_.score = vNewValue;
}

std::string Grille::getNomBille(int x, int y) {
    std::string nom;
    ecrireNomBille(nom, x, y);
    return nom;
}

void Grille::ecrireNomBille(std::string& nom, int x, int y) {
    // Each number keeps the last five characters of "00000" and its decimal text, so a negative
    // one keeps its sign inside them.
    const auto cinq = [&nom](int v) {
        char chiffres[24] = "00000";
        const char* fin = std::to_chars(chiffres + 5, chiffres + sizeof chiffres, v).ptr;
        nom.append(fin - 5, 5);
    };
    nom.assign("BILLE_");
    cinq(x);
    nom.push_back('_');
    cinq(y);
}

void Grille::celluleAbsente(std::size_t c) {
    throw std::out_of_range("no bubble in cell " + std::to_string(c));
}

void Grille::horsDeLaGrille(int x, int y) {
    throw std::out_of_range("no bubble at " + getNomBille(x, y));
}

std::vector<std::string> Grille::noms(const Selection& sel) const {
    std::vector<std::string> resultat;
    resultat.reserve(sel.count());
    for (const std::uint32_t c : sel.cellules())
        resultat.push_back(billeDeCellule(c).nom());
    return resultat;
}

void Grille::initialiser() {
    const std::int16_t largeur = xmax_;
    const std::int16_t hauteur = ymax_;
    billes_.clear();
    billes_.reserve(static_cast<std::size_t>(std::max<int>(largeur, 0)) *
                    std::max<int>(hauteur, 0));
    for (std::int16_t x = 1; x <= largeur; ++x) {
        for (std::int16_t y = 1; y <= hauteur; ++y) {
            bille& b = billes_.emplace_back();
            b.setPos_X(x);
            b.setPos_Y(y);
            b.init(options_, generateur_);
            montrer(b);
        }
    }
}

void Grille::montrer(const bille& b) {
    nouvelles_.caseChangee(b.pos_X(), b.pos_Y(), b.couleur(), b.selected());
}

std::vector<ContenuBille> Grille::contenus() const {
    std::vector<ContenuBille> v;
    v.reserve(billes_.size());
    for (const bille& b : billes_)
        v.push_back(b.contenu());
    return v;
}

void Grille::restaurer(const std::vector<ContenuBille>& contenus) {
    const std::size_t n = std::min(contenus.size(), billes_.size());
    for (std::size_t i = 0; i < n; ++i) {
        bille& b = billes_[i];
        b.setContenu(ContenuBille{});
        // Through the setters: a bubble kept present with colour 1 comes back empty.
        b.setActive(contenus[i].active);
        b.setCouleur(contenus[i].couleur);
        b.setSelected(contenus[i].selected);
        b.setSpecial(contenus[i].special);
        montrer(b);
    }
}

bool Grille::cleExiste(const std::string& cle, const std::vector<std::string>& col) {
    return std::find(col.begin(), col.end(), cle) != col.end();
}

std::int32_t Grille::calculerScore(std::int32_t nb) {
    return plafonner(std::int64_t{nb - 1} * nb);
}

// ---- Selection and scoring -------------------------------------------------------------

bool Grille::selectionner(std::int16_t x, std::int16_t y) {
    etat_.premierClic = {x, y};
    deselectionner();
    const Selection& sel = grouper(x, y, true);
    const std::int32_t base = calculerScore(static_cast<std::int32_t>(sel.count()));
    const std::int16_t facteur = calculerMultiplicateur(*this, sel);
    nouvelles_.apercu(plafonner(std::int64_t{base} * facteur), facteur);
    return getBille(x, y).selected();
}

void Grille::detruire() {
    etat_.annulationPossible = true;
    // The group is recomputed from the cell clicked first, whichever marked bubble was clicked.
    const Selection& sel = grouper(etat_.premierClic.x, etat_.premierClic.y, true);
    // Kept with the destroyed group still marked: undo brings the mark back.
    Instantane& avant = etat_.nouvelInstantane();
    avant.contenus.resize(billes_.size());
    std::transform(billes_.begin(), billes_.end(), avant.contenus.begin(),
                   [](const bille& b) { return b.contenu(); });
    avant.score = etat_.score;
    avant.premierClic = etat_.premierClic;
    const std::int64_t points =
        std::int64_t{calculerScore(static_cast<std::int32_t>(sel.count()))} *
        calculerMultiplicateur(*this, sel);
    etat_.score = plafonner(std::int64_t{etat_.score} + points);
    nouvelles_.score(etat_.score);
    nouvelles_.apercuEfface();
    for (const std::uint32_t c : sel.cellules()) {
        bille& b = billeDeCellule(c);
        b.setActive(false);
        montrer(b);
    }
    tomberLesBilles();
    if (options_.megaShift == 1) {
        decalerDroiteBilles();
        remplirColonnesVides();
        decalerDroiteBilles();
    } else {
        decalerColonnesVersDroite();
    }
    deselectionner();
}

Selection Grille::getSelection(std::int16_t x, std::int16_t y, bool selectBille) {
    return grouper(x, y, selectBille);
}

const Selection& Grille::grouper(std::int16_t x, std::int16_t y, bool selectBille) {
    // Looked up first: a cell outside the board is refused before anything is written for it.
    const bille& depart = getBille(x, y);
    Selection& sel = selection_;
    sel.vider(nombreDeCases());
    sel.ajouter(cellule(x, y));
    if (depart.special()) {
        if (depart.jouable())
            getSelectionBilleSpecialeRecursif(depart, sel);
    } else if (depart.jouable()) {
        // Breadth-first growth: names enter in the order of the layer-by-layer search, each layer
        // examining its cells in order and their neighbours right, left, below, above.
        // Every member is present and coloured (the first is, and a neighbour joins only when
        // present and of a member's colour or a multiplier), so of the neighbour test only the
        // second cell's half is left to ask. Cells are numbered column by column: the right
        // neighbour is one column (ymax cells) on, the one below is the next cell.
        const bille* cases = billes_.data();
        const auto haut = static_cast<std::ptrdiff_t>(ymax_);
        const auto joint = [&](std::size_t c, std::int16_t couleur) {
            const bille& voisin = cases[c];
            if (!sel.contient(c) && voisin.active() &&
                (voisin.couleur() == couleur || isBilleMultiplicatrice(voisin)))
                sel.ajouter(c);
        };
        for (std::size_t i = 0; i < sel.count(); ++i) {
            const std::size_t c = sel.cellule(i);
            const bille& b = cases[c];
            const std::int16_t couleur = b.couleur();
            if (b.pos_X() < xmax_)
                joint(c + static_cast<std::size_t>(haut), couleur);
            if (b.pos_X() > 1)
                joint(c - static_cast<std::size_t>(haut), couleur);
            if (b.pos_Y() < ymax_)
                joint(c + 1, couleur);
            if (b.pos_Y() > 1)
                joint(c - 1, couleur);
        }
    }
    // A lone line bubble is playable on its own (for no base points), so that a board whose only
    // moves are such bubbles can still be played to its end; a lone ordinary bubble never is.
    const bool marquable =
        sel.count() >= 2 || (sel.count() == 1 && estBilleLigne(depart) && depart.active());
    if (selectBille && marquable) {
        for (const std::uint32_t c : sel.cellules()) {
            bille& b = billeDeCellule(c);
            // Marking again the group a destroy recomputes changes nothing on screen.
            if (!b.selected()) {
                b.setSelected(true);
                montrer(b);
            }
        }
    }
    return sel;
}

bool Grille::compareBille(int x1, int y1, int x2, int y2) const {
    if (!dansLaGrille(x1, y1) || !dansLaGrille(x2, y2))
        return false;
    const bille& b1 = getBille(x1, y1);
    const bille& b2 = getBille(x2, y2);
    if (!b1.active() || !b2.active())
        return false;
    if (b1.couleur() == Couleur::vide)
        return false;
    return isBilleMultiplicatrice(b2) || b1.couleur() == b2.couleur();
}

void Grille::deselectionner() {
    for (bille& b : billes_) {
        if (b.selected()) {
            b.setSelected(false);
            montrer(b);
        }
    }
}

// ---- Special bubbles -------------------------------------------------------------------

void Grille::ajouterSiJouable(int x, int y, Selection& sel) const {
    const std::size_t c = cellule(x, y);
    if (billeDeCellule(c).jouable())
        sel.ajouter(c);
}

// A row, a column and each diagonal, once taken whole, hold nothing more to take: every playable
// cell of it is in the selection, the firing bubble's own cell included.
struct Grille::LignesPrises {
    explicit LignesPrises(int xmax, int ymax)
        : rangees(static_cast<std::size_t>(ymax) + 1), colonnes(static_cast<std::size_t>(xmax) + 1),
          descendantes(static_cast<std::size_t>(xmax + ymax) + 1),
          montantes(static_cast<std::size_t>(xmax + ymax) + 1), decalage(ymax) {}
    // Marks a line taken; false when it already was.
    static bool prendre(std::vector<std::uint8_t>& lignes, std::size_t i) {
        if (lignes[i])
            return false;
        lignes[i] = 1;
        return true;
    }
    std::vector<std::uint8_t> rangees, colonnes, descendantes, montantes;
    int decalage;
};

void Grille::getSelectionHorizontal(int x, int y, Selection& sel) const {
    getSelectionHorizontal(x, y, sel, nullptr);
}
void Grille::getSelectionVertical(int x, int y, Selection& sel) const {
    getSelectionVertical(x, y, sel, nullptr);
}
void Grille::getSelectionDiagonales(int x, int y, Selection& sel) const {
    getSelectionDiagonales(x, y, sel, nullptr);
}
void Grille::getSelectionBilleSpeciale(const bille& b, Selection& sel) const {
    getSelectionBilleSpeciale(b, sel, nullptr);
}

void Grille::getSelectionHorizontal(int x, int y, Selection& sel, LignesPrises* prises) const {
    if (prises && !LignesPrises::prendre(prises->rangees, static_cast<std::size_t>(y)))
        return;
    for (int i = 1; i <= xmax_; ++i)
        if (i != x)
            ajouterSiJouable(i, y, sel);
}

void Grille::getSelectionVertical(int x, int y, Selection& sel, LignesPrises* prises) const {
    if (prises && !LignesPrises::prendre(prises->colonnes, static_cast<std::size_t>(x)))
        return;
    for (int j = 1; j <= ymax_; ++j)
        if (j != y)
            ajouterSiJouable(x, j, sel);
}

void Grille::getSelectionDiagonales(int x, int y, Selection& sel, LignesPrises* prises) const {
    // The diagonal running down to the right keeps x - y; the one running up keeps x + y.
    bool descendante = true;
    bool montante = true;
    if (prises) {
        descendante = LignesPrises::prendre(prises->descendantes,
                                            static_cast<std::size_t>(x - y + prises->decalage));
        montante = LignesPrises::prendre(prises->montantes, static_cast<std::size_t>(x + y));
    }
    // Column by column, and within a column from the top: the two diagonal cells of column i
    // lie d rows above and below row y, where d is the column distance.
    for (int i = 1; i <= xmax_; ++i) {
        const int d = x - i;
        if (d == 0)
            continue;
        const int haut = y - std::abs(d);
        const int bas = y + std::abs(d);
        // Left of the bubble the upper cell is on the descending diagonal; right of it, the lower.
        const bool hautPris = d > 0 ? descendante : montante;
        const bool basPris = d > 0 ? montante : descendante;
        if (hautPris && haut >= 1 && haut <= ymax_)
            ajouterSiJouable(i, haut, sel);
        if (basPris && bas >= 1 && bas <= ymax_)
            ajouterSiJouable(i, bas, sel);
    }
}

void Grille::getSelectionBilleSpeciale(const bille& b, Selection& sel, LignesPrises* prises) const {
    // Row, then column, then diagonals: the order the cells enter the selection is part of the
    // rules.
    const int x = b.pos_X();
    const int y = b.pos_Y();
    const std::uint8_t lignes = lignesDe(b.couleur());
    if (lignes & Lignes::rangee)
        getSelectionHorizontal(x, y, sel, prises);
    if (lignes & Lignes::colonne)
        getSelectionVertical(x, y, sel, prises);
    if (lignes & Lignes::diagonales)
        getSelectionDiagonales(x, y, sel, prises);
}

void Grille::getSelectionBilleSpecialeRecursif(const bille& b, Selection& sel) const {
    // Every name that enters the selection is expanded once, in the order it entered: a line
    // bubble caught on another's line fires in turn. Re-expanding a name could add nothing.
    std::vector<std::uint8_t> deplie(nombreDeCases(), 0);
    LignesPrises prises(xmax_, ymax_);
    // A line counts as taken only when the bubble that took it is itself in the selection.
    const bool departDansSelection = sel.contient(cellule(b.pos_X(), b.pos_Y()));
    getSelectionBilleSpeciale(b, sel, departDansSelection ? &prises : nullptr);
    deplie[cellule(b.pos_X(), b.pos_Y())] = 1;
    for (std::size_t i = 0; i < sel.count(); ++i) {
        const std::size_t c = sel.cellule(i);
        if (!deplie[c]) {
            deplie[c] = 1;
            getSelectionBilleSpeciale(billeDeCellule(c), sel, &prises);
        }
    }
}

// ---- Collapse and refill ---------------------------------------------------------------

void Grille::intervertir(bille& bille1, bille& bille2) {
    const ContenuBille t = bille1.contenu();
    bille1.setCouleur(bille2.couleur());
    bille1.setActive(bille2.active());
    bille1.setSelected(bille2.selected());
    bille1.setSpecial(bille2.special());
    bille2.setCouleur(t.couleur);
    bille2.setActive(t.active);
    bille2.setSelected(t.selected);
    bille2.setSpecial(t.special);
}

void Grille::ecrireContenus(const std::vector<std::size_t>& cellules,
                            const std::vector<ContenuBille>& contenus) {
    for (std::size_t i = 0; i < cellules.size(); ++i) {
        bille& b = billeDeCellule(cellules[i]);
        if (!(b.contenu() == contenus[i])) {
            b.setContenu(contenus[i]);
            montrer(b);
        }
    }
}

// Moving a bubble only ever exchanges it with the empty cell just past it, so bubbles keep their
// order, emptied cells keep theirs, and the line ends as a stable partition. That gives in one
// sweep what the repeated neighbour swaps give after all their passes.
void Grille::tasser(std::size_t debut, std::size_t pas, std::size_t n) {
    bille* cases = billes_.data() + debut;
    // Most lines after a move are already packed: leave them without building anything.
    bool bulleVue = false;
    bool dejaTassee = true;
    for (std::size_t i = 0; i < n && dejaTassee; ++i) {
        const bool active = cases[i * pas].active();
        dejaTassee = !(bulleVue && !active);
        bulleVue = bulleVue || active;
    }
    if (dejaTassee)
        return;
    ligne_.clear();
    for (std::size_t i = 0; i < n; ++i)
        if (!cases[i * pas].active())
            ligne_.push_back(cases[i * pas].contenu());
    for (std::size_t i = 0; i < n; ++i)
        if (cases[i * pas].active())
            ligne_.push_back(cases[i * pas].contenu());
    for (std::size_t i = 0; i < n; ++i) {
        bille& b = cases[i * pas];
        if (!(b.contenu() == ligne_[i])) {
            b.setContenu(ligne_[i]);
            montrer(b);
        }
    }
}

void Grille::tomberLesBilles() {
    const auto hauteur = static_cast<std::size_t>(std::max<int>(ymax_, 0));
    for (int x = 1; x <= xmax_; ++x)
        tasser(cellule(x, 1), 1, hauteur);
}

void Grille::decalerDroiteBilles() {
    const auto largeur = static_cast<std::size_t>(std::max<int>(xmax_, 0));
    for (int y = 1; y <= ymax_; ++y)
        tasser(cellule(1, y), static_cast<std::size_t>(ymax_), largeur);
}

bool Grille::isColonneVide(int x) const {
    for (int y = ymax_; y >= 1; --y)
        if (getBille(x, y).active())
            return false;
    return true;
}

void Grille::decalerColonneDroite(int x) {
    if (x >= xmax_ || x < 1)
        return;
    for (int y = 1; y <= ymax_; ++y) {
        bille& gauche = getBille(x, y);
        bille& droite = getBille(x + 1, y);
        if (gauche.active() && !droite.active()) {
            intervertir(gauche, droite);
            montrer(gauche);
            montrer(droite);
        }
    }
}

// Whole columns move right into empty ones, so the non-empty columns end packed at the right in
// their order; within each row a bubble only ever swaps with the empty cell to its right, so the
// emptied cells of a row keep their left-to-right order in the places the bubbles leave.
void Grille::decalerColonnesVersDroite() {
    std::vector<int> pleines;
    for (int x = 1; x <= xmax_; ++x)
        if (!isColonneVide(x))
            pleines.push_back(x);
    const int decalage = xmax_ - static_cast<int>(pleines.size());
    bool dejaSerrees = true;
    for (std::size_t i = 0; i < pleines.size(); ++i)
        dejaSerrees = dejaSerrees && pleines[i] == decalage + 1 + static_cast<int>(i);
    if (dejaSerrees)
        return;
    std::vector<std::size_t> rangee(static_cast<std::size_t>(xmax_));
    std::vector<ContenuBille> contenus(static_cast<std::size_t>(xmax_));
    std::vector<std::uint8_t> occupee(static_cast<std::size_t>(xmax_));
    for (int y = 1; y <= ymax_; ++y) {
        std::fill(occupee.begin(), occupee.end(), 0);
        for (int x = 1; x <= xmax_; ++x)
            rangee[x - 1] = cellule(x, y);
        for (std::size_t i = 0; i < pleines.size(); ++i) {
            const bille& b = getBille(pleines[i], y);
            if (b.active()) {
                const std::size_t cible = static_cast<std::size_t>(decalage) + i;
                contenus[cible] = b.contenu();
                occupee[cible] = 1;
            }
        }
        std::size_t libre = 0;
        for (int x = 1; x <= xmax_; ++x) {
            const bille& b = getBille(x, y);
            if (b.active())
                continue;
            while (occupee[libre])
                ++libre;
            contenus[libre++] = b.contenu();
        }
        ecrireContenus(rangee, contenus);
    }
}

void Grille::remplirColonnesVides() {
    // Drawn once per call, before any column is looked at, even when none is empty.
    const int taille = generateur_.tirer(1, ymax_);
    for (int x = 1; x <= xmax_; ++x) {
        if (isColonneVide(x)) {
            etat_.annulationPossible = false;
            remplirColonne(x, options_.megaShift != 1, taille);
        }
    }
}

void Grille::remplirColonne(int x, bool colonneComplete, int taille) {
    const int haut = colonneComplete ? 1 : taille;
    for (int y = ymax_; y >= haut; --y) {
        bille& b = getBille(x, y);
        b.init(options_, generateur_);
        montrer(b);
    }
}

// ---- End of game -----------------------------------------------------------------------

bool Grille::isPartieTerminee() const {
    for (int x = xmax_; x >= 1; --x)
        for (int y = ymax_; y >= 1; --y)
            if (isSelectionPossible(x, y))
                return false;
    return true;
}

bool Grille::isSelectionPossible(int x, int y) const {
    const bille& b = getBille(x, y);
    if (!b.jouable())
        return false;
    // A multiplier never starts a selection of its own: a click on it selects it alone.
    if (isBilleMultiplicatrice(b))
        return false;
    if (b.special())
        return true; // a line bubble is playable whatever its neighbours
    return compareBille(x, y, x + 1, y) || compareBille(x, y, x - 1, y) ||
           compareBille(x, y, x, y + 1) || compareBille(x, y, x, y - 1);
}

// The board surface: a table of named display cells painted from the image holders.
#include "SurfacePlateau.h"

#include "AccessiblePlateau.h"
#include "BubbleArt.h"
#include "Twips.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <stdexcept>

namespace {
constexpr int cotePixels = 32;
}

SurfacePlateau::SurfacePlateau(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
}

SurfacePlateau::CaseAffichee& SurfacePlateau::cellule(FenetreJeu::Case c) {
    if (c < 0 || static_cast<std::size_t>(c) >= cases_.size() || !cases_[c].utilisee)
        throw std::out_of_range("no display cell " + std::to_string(c));
    return cases_[static_cast<std::size_t>(c)];
}

void SurfacePlateau::marquer(const CaseAffichee& c) {
    if (!c.visible)
        return;
    update(QRect(c.position, QSize(cotePixels, cotePixels)));
    if (AccessiblePlateau::ecoute())
        emit caseRedessinee(c.position.x() / cotePixels, c.position.y() / cotePixels);
}

FenetreJeu::Case SurfacePlateau::trouverCase(std::string_view nom) const {
    return index_.trouver(nom);
}

FenetreJeu::Case SurfacePlateau::creerCase(std::string_view nom) {
    FenetreJeu::Case c;
    if (!libres_.empty()) {
        c = libres_.back();
        libres_.pop_back();
    } else {
        c = static_cast<FenetreJeu::Case>(cases_.size());
        cases_.emplace_back();
    }
    CaseAffichee& e = cases_[static_cast<std::size_t>(c)];
    e = CaseAffichee{};
    e.nom = std::string(nom);
    e.utilisee = true;
    index_.inserer(e.nom, c);
    return c;
}

void SurfacePlateau::supprimerCase(std::string_view nom) {
    const FenetreJeu::Case c = trouverCase(nom);
    if (c == FenetreJeu::aucune)
        throw std::out_of_range("no display cell named " + std::string(nom));
    CaseAffichee& e = cellule(c);
    marquer(e);
    index_.retirer(e.nom);
    e.utilisee = false;
    e.visible = false;
    libres_.push_back(c);
}

void SurfacePlateau::configurerCase(FenetreJeu::Case c, const ReglagesCase& reglages) {
    cellule(c).reglages = reglages;
}

void SurfacePlateau::donnerImage(FenetreJeu::Case c, std::string_view nomSupport) {
    CaseAffichee& e = cellule(c);
    const int support = supports_.trouver(nomSupport);
    if (support < 0)
        throw std::logic_error("no image holder named " + std::string(nomSupport));
    if (support != e.support) {
        e.support = support;
        marquer(e);
    }
}

void SurfacePlateau::placerCase(FenetreJeu::Case c, int gaucheTwips, int hautTwips) {
    CaseAffichee& e = cellule(c);
    const QPoint p(Twips::enPixels(gaucheTwips), Twips::enPixels(hautTwips));
    if (p != e.position) {
        marquer(e);
        e.position = p;
        marquer(e);
    }
}

void SurfacePlateau::montrerCase(FenetreJeu::Case c) {
    CaseAffichee& e = cellule(c);
    if (!e.visible) {
        e.visible = true;
        marquer(e);
    }
}

std::optional<SurfacePlateau::EtatCase> SurfacePlateau::etatCase(std::string_view nom) const {
    const FenetreJeu::Case c = trouverCase(nom);
    if (c == FenetreJeu::aucune)
        return std::nullopt;
    const CaseAffichee& e = cases_[static_cast<std::size_t>(c)];
    EtatCase r;
    if (e.support >= 0)
        r.support = supports_.noms()[static_cast<std::size_t>(e.support)];
    r.rectPixels = QRect(e.position, QSize(cotePixels, cotePixels));
    r.visible = e.visible;
    r.reglages = e.reglages;
    return r;
}

QRect SurfacePlateau::rectCurseur() const {
    // Column x, row y is the square of 32 pixels whose corner is (32 x, 32 y).
    return QRect(curseur_ * cotePixels, QSize(cotePixels, cotePixels));
}

void SurfacePlateau::placerCurseur(int x, int y) {
    if (x < 1 || y < 1) {
        cacherCurseur();
        return;
    }
    if (curseurVisible())
        update(rectCurseur());
    curseur_ = QPoint(x, y);
    update(rectCurseur());
    emit curseurDeplace(x, y);
}

void SurfacePlateau::cacherCurseur() {
    if (!curseurVisible())
        return;
    update(rectCurseur());
    curseur_ = QPoint(0, 0);
    emit curseurDeplace(0, 0);
}

void SurfacePlateau::setMarquesDaltonisme(bool marques) {
    if (marques == supports_.marquesDaltonisme())
        return;
    supports_.setMarquesDaltonisme(marques);
    update();
}

void SurfacePlateau::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    const QRect zone = event->rect();
    const qreal dpr = devicePixelRatioF();
    for (const CaseAffichee& e : cases_) {
        if (!e.utilisee || !e.visible || e.support < 0)
            continue;
        const QRect r(e.position, QSize(cotePixels, cotePixels));
        if (zone.intersects(r))
            p.drawPixmap(e.position, supports_.image(e.support, dpr));
    }
    if (curseurVisible() && zone.intersects(rectCurseur())) {
        if (anneau_.isNull() || anneau_.devicePixelRatio() != dpr)
            anneau_ = BubbleArt::cursorRing(dpr);
        p.drawPixmap(rectCurseur().topLeft(), anneau_);
    }
}

void SurfacePlateau::mouseMoveEvent(QMouseEvent* event) {
    // The pointer takes over from the keyboard, but only when it really moved: the toolkit also
    // reports the pointer where it stands, for instance when the window grows under it.
    const QPointF ici = event->globalPosition();
    if (dernierPointeur_ && *dernierPointeur_ != ici)
        cacherCurseur();
    dernierPointeur_ = ici;
    if (surDeplacement)
        surDeplacement(event->position().x() * Twips::parPixel, event->position().y() * Twips::parPixel);
}

// Every press starts a new gesture. The release of the one before may never have come: a box
// that opens during a double-click (the record's name box is modal) takes it.
void SurfacePlateau::mousePressEvent(QMouseEvent*) {
    presse_ = true;
    doubleClicEnCours_ = false;
}

// A click is a press and a release over the surface. A double-click arrives as press, release
// (a click), double-click, release: the last release must not raise a third play.
void SurfacePlateau::mouseReleaseEvent(QMouseEvent* event) {
    const bool clic = presse_ && !doubleClicEnCours_ && rect().contains(event->position().toPoint());
    presse_ = false;
    doubleClicEnCours_ = false;
    if (clic && surClic)
        surClic();
}

void SurfacePlateau::mouseDoubleClickEvent(QMouseEvent*) {
    presse_ = true;
    doubleClicEnCours_ = true;
    if (surDoubleClic)
        surDoubleClic();
}

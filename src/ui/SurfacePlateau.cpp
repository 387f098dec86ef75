// The board surface: a table of named display cells painted from the image holders.
#include "SurfacePlateau.h"

#include "AccessiblePlateau.h"
#include "BubbleArt.h"
#include "Twips.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <stdexcept>

namespace {
constexpr int cotePixels = 32;
}

SurfacePlateau::SurfacePlateau(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
}

QRect SurfacePlateau::rectCase(int x, int y) const {
    // Column x, row y is the square of 32 pixels whose corner is (32 x, 32 y).
    return QRect(QPoint(x, y) * cotePixels, QSize(cotePixels, cotePixels));
}

void SurfacePlateau::marquer(int x, int y) {
    update(rectCase(x, y));
    if (AccessiblePlateau::ecoute())
        emit caseRedessinee(x, y);
}

void SurfacePlateau::dimensionner(int cote) {
    for (int x = 1; x <= cote_; ++x)
        for (int y = 1; y <= cote_; ++y)
            if (cases_[static_cast<std::size_t>((x - 1) * cote_ + (y - 1))].visible)
                marquer(x, y);
    cote_ = std::max(cote, 0);
    cases_.assign(static_cast<std::size_t>(cote_) * cote_, CaseAffichee{});
}

void SurfacePlateau::montrerCase(int x, int y, std::int16_t code, bool marquee) {
    if (x < 1 || y < 1 || x > cote_ || y > cote_)
        throw std::out_of_range("no display cell at " + std::to_string(x) + ", " +
                                std::to_string(y));
    const int support = supports_.trouver(code, marquee);
    if (support < 0)
        throw std::logic_error("no image for code " + std::to_string(code));
    CaseAffichee& e = cases_[static_cast<std::size_t>((x - 1) * cote_ + (y - 1))];
    if (support != e.support || !e.visible) {
        e.support = support;
        e.visible = true;
        marquer(x, y);
    }
}

std::optional<SurfacePlateau::EtatCase> SurfacePlateau::etatCase(int x, int y) const {
    if (x < 1 || y < 1 || x > cote_ || y > cote_)
        return std::nullopt;
    const CaseAffichee& e = cases_[static_cast<std::size_t>((x - 1) * cote_ + (y - 1))];
    EtatCase r;
    if (e.support >= 0) {
        const auto i = static_cast<std::size_t>(e.support);
        r.support = supports_.noms()[i];
        r.code = static_cast<std::int16_t>(supports_.code(e.support));
        r.marquee = supports_.marquee(e.support);
    }
    r.rectPixels = rectCase(x, y);
    r.visible = e.visible;
    return r;
}

QRect SurfacePlateau::rectCurseur() const {
    return rectCase(curseur_.x(), curseur_.y());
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
    for (int x = 1; x <= cote_; ++x) {
        for (int y = 1; y <= cote_; ++y) {
            const CaseAffichee& e = cases_[static_cast<std::size_t>((x - 1) * cote_ + (y - 1))];
            const QRect r = rectCase(x, y);
            if (e.visible && e.support >= 0 && zone.intersects(r))
                p.drawPixmap(r.topLeft(), supports_.image(e.support, dpr));
        }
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
        surDeplacement(event->position().x() * Twips::parPixel,
                       event->position().y() * Twips::parPixel);
}

// Every press starts a new gesture.
void SurfacePlateau::mousePressEvent(QMouseEvent*) {
    presse_ = true;
    doubleClicEnCours_ = false;
}

// A click is a press and a release over the surface. A double-click arrives as press, release
// (a click), double-click, release: the last release must not raise a third play.
void SurfacePlateau::mouseReleaseEvent(QMouseEvent* event) {
    const bool clic =
        presse_ && !doubleClicEnCours_ && rect().contains(event->position().toPoint());
    const bool geste = presse_;
    presse_ = false;
    doubleClicEnCours_ = false;
    if (clic && surClic)
        surClic();
    if (geste)
        emit gesteTermine();
}

void SurfacePlateau::mouseDoubleClickEvent(QMouseEvent*) {
    presse_ = true;
    doubleClicEnCours_ = true;
    if (surDoubleClic)
        surDoubleClic();
}

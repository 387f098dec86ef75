// Base of the game's secondary windows and the window routines.
#include "Fenetre.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>
#include <algorithm>

namespace {

// Width of the widest line of a control's text ("&" only marks the access key).
int largeurTexte(const QFont& police, QString texte) {
    texte.remove(u'&');
    const QFontMetrics mesure(police);
    int largeur = 0;
    for (const QString& ligne : texte.split(u'\n'))
        largeur = std::max(largeur, mesure.horizontalAdvance(ligne));
    return largeur;
}

bool deborde(QWidget* w) {
    if (auto* l = qobject_cast<QLabel*>(w)) {
        if (l->text().isEmpty())
            return false;
        if (l->wordWrap())
            return l->heightForWidth(l->width()) > l->height();
        return largeurTexte(l->font(), l->text()) > l->contentsRect().width();
    }
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        if (b->text().isEmpty())
            return false;
        const QStyle* s = b->style();
        const int marge = qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b)
                              ? s->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, b) +
                                    s->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, b)
                              : 2 * (s->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b) +
                                     s->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b));
        return largeurTexte(b->font(), b->text()) + marge > b->width();
    }
    return false;
}

} // namespace

FenetreGlomerix::FenetreGlomerix(QWidget* parent, const QString& titre, int largeurTwips,
                                 int hauteurTwips)
    : QWidget(parent, Qt::Window) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(titre);
    setFixedSize(Twips::taille(largeurTwips, hauteurTwips));
}

void FenetreGlomerix::ajusterTextes() {
    constexpr qreal plusPetite = 6;
    for (QWidget* w : findChildren<QWidget*>()) {
        w->ensurePolished();
        QFont police = w->font();
        while (deborde(w) && police.pointSizeF() > plusPetite) {
            police.setPointSizeF(police.pointSizeF() - 0.5);
            w->setFont(police);
        }
    }
}

FenetreGlomerix* afficherFenetre(QPointer<FenetreGlomerix>& fenetre, const FabriqueFenetre& creer) {
    if (!fenetre) {
        fenetre = creer();
        if (!fenetre)
            return nullptr;
        fenetre->Form_Load();
        // The opening steps may close the window again (or open others); respect that.
        if (!fenetre)
            return nullptr;
    }
    fenetre->show();
    fenetre->raise();
    fenetre->activateWindow();
    return fenetre;
}

void fermerFenetre(QPointer<FenetreGlomerix>& fenetre) {
    delete fenetre.data(); // QPointer clears itself
}

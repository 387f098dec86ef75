// Base of the game's secondary windows and the window routines.
#include "Fenetre.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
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
    if (auto* liste = qobject_cast<QListWidget*>(w)) {
        int largeur = 0;
        for (int i = 0; i < liste->count(); ++i)
            largeur = std::max(largeur, largeurTexte(liste->font(), liste->item(i)->text()));
        if (largeur == 0)
            return false;
        const QStyle* s = liste->style();
        // Item views leave this margin on either side of an item's text.
        const int marge = 2 * (s->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, liste) + 1 +
                               liste->spacing());
        int place = liste->contentsRect().width();
        if (liste->count() * liste->sizeHintForRow(0) > liste->contentsRect().height())
            place -= s->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, liste);
        return largeur + marge > place;
    }
    if (auto* liste = qobject_cast<QComboBox*>(w); liste && liste->isEditable()) {
        const QLineEdit* champ = liste->lineEdit();
        if (champ == nullptr || champ->text().isEmpty())
            return false;
        // A text field keeps a margin of a few pixels on either side of its text.
        constexpr int marge = 6;
        return largeurTexte(liste->font(), champ->text()) + marge > champ->width();
    }
    return false;
}

constexpr qreal plusPetite = 6;

void abaisserPolice(QWidget* w) {
    w->ensurePolished();
    QFont police = w->font();
    while (deborde(w) && police.pointSizeF() > plusPetite) {
        police.setPointSizeF(police.pointSizeF() - 0.5);
        w->setFont(police);
    }
}

// The window as a dialog: a plain top-level widget would be a "filler", whose opening screen
// readers do not announce with its texts.
QAccessibleInterface* fabriqueDialogue(const QString& classe, QObject* objet) {
    if (classe == QLatin1String("FenetreGlomerix"))
        if (auto* w = qobject_cast<QWidget*>(objet))
            return new QAccessibleWidget(w, QAccessible::Dialog);
    return nullptr;
}

} // namespace

FenetreGlomerix::FenetreGlomerix(QWidget* parent, const QString& titre, int largeurTwips,
                                 int hauteurTwips)
    : QWidget(parent, Qt::Window) {
    static const bool fabriqueInstallee = (QAccessible::installFactory(fabriqueDialogue), true);
    Q_UNUSED(fabriqueInstallee);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(titre);
    setFixedSize(Twips::taille(largeurTwips, hauteurTwips));
}

void FenetreGlomerix::keyPressEvent(QKeyEvent* evenement) {
    const Qt::KeyboardModifiers m = evenement->modifiers() & ~Qt::KeypadModifier;
    const int touche = evenement->key();
    if (m == Qt::NoModifier && touche == Qt::Key_Escape) {
        if (auto* fermer = findChild<QPushButton*>(QStringLiteral("btn_close"))) {
            fermer->click();
            return;
        }
    }
    if (m == Qt::NoModifier && (touche == Qt::Key_Return || touche == Qt::Key_Enter)) {
        if (auto* bouton = qobject_cast<QPushButton*>(focusWidget());
            bouton && bouton->isEnabled()) {
            bouton->click();
            return;
        }
    }
    QWidget::keyPressEvent(evenement);
}

void FenetreGlomerix::ajusterTextes() {
    for (QWidget* w : findChildren<QWidget*>())
        abaisserPolice(w);
}

void FenetreGlomerix::ajusterListe(QListWidget* liste) {
    // From the window's font again: the lines may have become shorter since the last fill.
    liste->setFont(font());
    for (int i = 0; i < liste->count(); ++i)
        liste->item(i)->setToolTip(liste->item(i)->text());
    abaisserPolice(liste);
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

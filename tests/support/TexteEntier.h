// Whether the texts of labels and buttons can be read whole in their boxes.
#pragma once

#include "Form1.h"
#include "formOptions.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QString>

#include <algorithm>

// Whether the text of a label or button can be read whole in its box.
inline bool texteEntier(QWidget* w, QString& texte) {
    if (auto* l = qobject_cast<QLabel*>(w)) {
        texte = l->text();
        if (l->wordWrap())
            return l->heightForWidth(l->width()) <= l->height();
        int largeur = 0;
        for (const QString& ligne : texte.split(u'\n'))
            largeur = std::max(largeur, l->fontMetrics().horizontalAdvance(ligne));
        return largeur <= l->width();
    }
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        texte = b->text();
        const int indicateur = qobject_cast<QCheckBox*>(b) ? 16 : 0;
        return b->fontMetrics().horizontalAdvance(QString(texte).remove(u'&')) + indicateur <=
               b->width();
    }
    return true;
}

// Has the open options dialog show the line it shows when it refuses a text, then answers
// whether every label and button of every open secondary window reads whole; `fautif` names
// the first that does not.
inline bool textesEntiersDesFenetres(Form1& f, QString& fautif) {
    auto* options = qobject_cast<formOptions*>(f.fenetre(NomFenetre::Options));
    if (!options) {
        fautif = QStringLiteral("the options dialog is not open");
        return false;
    }
    options->gridSize->setEditText(QStringLiteral("big"));
    options->NbColors->setEditText(QStringLiteral("many"));
    options->ok_button->click();
    if (!options->refusLabel->isVisible()) {
        fautif = QStringLiteral("the options dialog refused nothing");
        return false;
    }
    for (FenetreGlomerix* fenetre : f.findChildren<FenetreGlomerix*>())
        for (QWidget* w : fenetre->findChildren<QWidget*>()) {
            QString texte;
            if (!texteEntier(w, texte)) {
                fautif = w->objectName() + QStringLiteral(": ") + texte;
                return false;
            }
        }
    return true;
}

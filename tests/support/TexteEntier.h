// Whether the text of a label or button can be read whole in its box.
#pragma once

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QString>

#include <algorithm>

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

// The help window.
#include "formHelp.h"

#include "Form1.h"
#include "TexteAffiche.h"

#include <QLabel>
#include <QPushButton>

// The window is a child of form1, and the reference to it is kept so that closing goes through the
// main window by name.
formHelp::formHelp(Form1& form1) : FenetreGlomerix(&form1, tr("Help"), 9285, 3825), form1_(form1) {
    setObjectName(QStringLiteral("formHelp"));
    Label1 = controle(new QLabel(this), "Label1", 120, 120, 8895, 2775);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Each help line is one long sentence, so word wrap keeps it within the label's width instead
    // of widening the label.
    Label1->setWordWrap(true);
    btn_close = controle(new QPushButton(tr("&Close"), this), "btn_close", 3720, 3240, 1695, 495);
    connect(btn_close, &QPushButton::clicked, this,
            [this] { form1_.fermerFenetre(NomFenetre::Help); });
}

QString formHelp::texteAide() {
    // QT_TR_NOOP only marks the strings for extraction; they are translated at run time by
    // tr(ligne) in the loop below, so the static table still follows whatever translator is
    // installed when texteAide runs. The last two entries are one sentence split over two lines.
    static const char* const lignes[] = {
        QT_TR_NOOP("The goal of this game is to group bubbles together, on order to destroy them, "
                   "and gain "
                   "some points."),
        QT_TR_NOOP("The more you can group bubbles together, and the more you get some points : if "
                   "you group "
                   "n bubbles, "
                   "you'll get n*(n-1) points."),
        QT_TR_NOOP("So that 's why it's more interesting to group for example 4 bubbles (12 "
                   "points) than to "
                   "group 2 bubbles 2 "
                   "times (2*2=4 points)"),
        QT_TR_NOOP("You can also modify options in 'Game/Options' menu :"),
        QT_TR_NOOP("    - grid size"),
        QT_TR_NOOP("    - numbers of colors"),
        QT_TR_NOOP(
            "    - megashift : it means that if you delete a column, bubbles move to the left, and "
            "you'll get new balls"),
        QT_TR_NOOP("    - extra-bubbles : you play with special bubbles that delete lines or raws, "
                   "and other "
                   "that multiplicate "
                   "the score of the "),
        QT_TR_NOOP("      current selection"),
    };
    QString texte;
    // Every line, the last included, gets a carriage return: nine lines give nine breaks, so
    // splitting the shown text on line feeds yields ten pieces, the last one empty.
    for (const char* ligne : lignes)
        texte += tr(ligne) + u'\r';
    return texte;
}

void formHelp::Form_Load() {
    // Carriage returns become line feeds first, since the label breaks lines at line feeds only;
    // ajusterTextes runs once the text is in place.
    Label1->setText(TexteAffiche::avecSautsDeLigne(texteAide()));
    ajusterTextes();
}

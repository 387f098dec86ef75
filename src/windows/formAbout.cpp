// The about window.
#include "formAbout.h"

#include "Adresses.h"
#include "Form1.h"
#include "OuvertureAdresse.h"
#include "TexteAffiche.h"

#include <QLabel>
#include <QPushButton>

// The four numbers after each control's name go to controle as left, top, width and height, as the
// centre lambda's parameter names show; the window is created as a child of form1 and keeps a
// reference to it for closing.
formAbout::formAbout(Form1& form1)
    : FenetreGlomerix(&form1, tr("About Glomerix"), 4740, 3645), form1_(form1) {
    setObjectName(QStringLiteral("formAbout"));
    // Registers the label through controle, then centres its text horizontally at the top, and
    // returns the same label so each member can be assigned in one statement.
    const auto centre = [this](QLabel* l, const char* nom, int gauche, int haut, int largeur,
                               int hauteur) {
        controle(l, nom, gauche, haut, largeur, hauteur);
        l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        return l;
    };
    Label1 =
        centre(new QLabel(tr("Glomerix v1.0.1 (03/05/2005)"), this), "Label1", 240, 240, 4215, 375);
    Label3 = centre(new QLabel(tr("Get latest version on on web site :"), this), "Label3", 240, 840,
                    4215, 255);
    const QString site = QString::fromUtf8(Adresses::siteWeb());
    Command1 = controle(new QPushButton(site, this), "Command1", 120, 1200, 4455, 375);
    // Label2 starts empty; its contact text is written only in Form_Load.
    Label2 = centre(new QLabel(this), "Label2", 120, 1800, 4335, 615);
    btn_close = controle(new QPushButton(tr("&Close"), this), "btn_close", 1440, 2880, 1695, 495);
    // The button's caption and the address it opens both come from Adresses::siteWeb, so they
    // always agree; the lambda captures nothing.
    connect(Command1, &QPushButton::clicked, this,
            [] { OuvertureAdresse::ouvrir(QByteArray(Adresses::siteWeb())); });
    // Closing goes through the main window by name rather than closing this widget directly.
    connect(btn_close, &QPushButton::clicked, this,
            [this] { form1_.fermerFenetre(NomFenetre::About); });
}

QString formAbout::ligneContact() {
    // Only the prefix is translated; the address is appended as it is, and the trailing carriage
    // return becomes a line break in Form_Load.
    return tr(" Contact us : ") + QString::fromUtf8(Adresses::emailContact()) + u'\r';
}

void formAbout::Form_Load() {
    // The carriage return is turned into a line feed before the label gets the text, and
    // ajusterTextes runs after it.
    Label2->setText(TexteAffiche::avecSautsDeLigne(ligneContact()));
    ajusterTextes();
}

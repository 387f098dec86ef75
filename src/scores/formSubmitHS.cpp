// The submission window.
#include "formSubmitHS.h"

#include "Adresses.h"
#include "Form1.h"
#include "Module_fichier.h"
#include "OuvertureAdresse.h"
#include "Soumission.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <utility>

namespace {

// What the e-mail field proposes; the player types their own over it.
const QString emailExemple = QStringLiteral("joe@mail.example");

} // namespace

formSubmitHS::formSubmitHS(Form1& form1)
    : FenetreGlomerix(&form1, tr("SubmitHS Glomerix"), 5085, 4935), form1_(form1) {
    setObjectName(QStringLiteral("formSubmitHS"));
    // One place sets the top-left alignment shared by all labels.
    const auto etiquette = [this](const char* nom, const QString& texte, int gauche, int haut,
                                  int largeur, int hauteur) {
        QLabel* l = controle(new QLabel(texte, this), nom, gauche, haut, largeur, hauteur);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return l;
    };
    Label6 =
        etiquette("Label6", tr("You can submit your high score on 10x10 grid on the internet :"),
                  240, 120, 4095, 375);
    // The sentence is wider than its label, so it wraps onto a second line.
    Label6->setWordWrap(true);
    Label1 = etiquette("Label1", tr("Name :"), 240, 720, 855, 255);
    name_text = controle(new QLineEdit(this), "name_text", 1320, 720, 3015, 285);
    Label2 = etiquette("Label2", tr("Email :"), 240, 1200, 855, 255);
    email_text = controle(new QLineEdit(this), "email_text", 1320, 1200, 3015, 285);
    Label3 = etiquette("Label3", tr("Score :"), 240, 1680, 855, 255);
    score_text = controle(new QLineEdit(this), "score_text", 1320, 1680, 3015, 285);
    Label4 = etiquette("Label4", tr("Location :"), 240, 2160, 855, 255);
    location_Text = controle(new QLineEdit(this), "location_Text", 1320, 2160, 3015, 285);
    Label5 = etiquette("Label5", tr("Comments :"), 240, 2640, 855, 255);
    comments_Text = controle(new QLineEdit(this), "comments_Text", 1320, 2640, 3015, 525);
    // The labels name their fields for screen readers.
    for (const auto& [etiquette, champ] :
         {std::pair{Label1, name_text}, std::pair{Label2, email_text},
          std::pair{Label3, score_text}, std::pair{Label4, location_Text},
          std::pair{Label5, comments_Text}})
        etiquette->setBuddy(champ);
    // The score board's root is shown in the button text, so the player sees where the browser
    // will go.
    const QString racine = QString::fromStdString(Adresses::racineTableauScores());
    Command1 = controle(new QPushButton(tr("Submit your score on \"%1\"").arg(racine), this),
                        "Command1", 240, 3480, 4455, 495);
    btn_close = controle(new QPushButton(tr("&Close"), this), "btn_close", 3000, 4200, 1695, 495);
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(btn_close, &QPushButton::clicked, this,
            [this] { form1_.fermerFenetre(NomFenetre::SubmitHS); });
    ajusterTextes();
}

void formSubmitHS::Form_Load() {
    // Only the 10x10 entries are read; records of other sizes are never offered here.
    name_text->setText(QString::fromStdString(getValeur("HS_10x10_USER")));
    score_text->setText(QString::fromStdString(getValeur("HS_10x10_SCORE")));
    // Both fields are disabled, so the score and name sent are the stored ones and cannot be typed
    // over.
    score_text->setEnabled(false);
    name_text->setEnabled(false);
    // The sample texts are set at each Form_Load, replacing anything typed on an earlier visit.
    email_text->setText(emailExemple);
    location_Text->setText(tr("Somewhere"));
    comments_Text->setText(tr("I am the best"));
}

void formSubmitHS::Command1_Click() {
    // The wait cursor covers drawing identifiers and a check value, which can take several draws.
    setCursor(Qt::WaitCursor);
    // The order follows FicheSoumission (name, score, location, email, comments), not the window's
    // order, where email comes second.
    const FicheSoumission fiche{
        name_text->text().toStdU32String(), score_text->text().toStdU32String(),
        location_Text->text().toStdU32String(), email_text->text().toStdU32String(),
        comments_Text->text().toStdU32String()};
    // No stored record, or a score that is not plain digits: there is nothing to offer.
    if (const auto adresse = adresseSoumission(fiche, maintenant(), Adresses::hoteTableauScores()))
        OuvertureAdresse::ouvrir(QByteArray::fromStdString(*adresse));
    // Reached on both paths, so the cursor is always put back.
    unsetCursor();
}

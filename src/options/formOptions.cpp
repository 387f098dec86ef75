// The options dialog.
#include "formOptions.h"

#include "Form1.h"
#include "Partie.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

QComboBox* listeModifiable(QWidget* parent) {
    auto* c = new QComboBox(parent);
    c->setEditable(true);
    // The field holds exactly what was typed: no completion that could change it, and Enter
    // applies the dialog instead of adding the text to the list.
    c->setCompleter(nullptr);
    c->setInsertPolicy(QComboBox::NoInsert);
    return c;
}

// The grid-size texts as the game compares them. The list shows them in the player's language;
// what is picked or typed is turned back before the game sees it, and the game's own text is
// understood in any language.
constexpr const char* taillesConnues[] = {
    QT_TRANSLATE_NOOP("formOptions", "5x5"),
    QT_TRANSLATE_NOOP("formOptions", "6x6"),
    QT_TRANSLATE_NOOP("formOptions", "7x7"),
    QT_TRANSLATE_NOOP("formOptions", "10x10 (default)"),
    QT_TRANSLATE_NOOP("formOptions", "15x15"),
    QT_TRANSLATE_NOOP("formOptions", "20x20"),
    QT_TRANSLATE_NOOP("formOptions", "25x25"),
    QT_TRANSLATE_NOOP("formOptions", "30x30 (rock'n roll !!)"),
};

QString tailleAffichee(const char* taille) {
    return QCoreApplication::translate("formOptions", taille);
}

} // namespace

// Turns a game text into what the size list shows. Only an exact match in taillesConnues is
// translated, so "15x15" shows as its translation, while any other text, such as "12x12", passes
// through unchanged and is later refused by ok_button_Click.
QString formOptions::texteTaille(const std::string& choix) {
    for (const char* taille : taillesConnues)
        if (choix == taille)
            return tailleAffichee(taille);
    return QString::fromStdString(choix);
}

// The reverse of texteTaille. The first entry whose translation equals the shown text wins. A text
// matching no translation is kept as typed, which is how an untranslated "15x15" typed into a
// translated dialog still reaches tailleGrille intact.
std::string formOptions::choixTaille(const QString& texte) {
    for (const char* taille : taillesConnues)
        if (texte == tailleAffichee(taille))
            return taille;
    return texte.toStdString();
}

// Builds every control and wires the two buttons, but reads no option. Form_Load fills the fields
// from the game's options each time the dialog is shown.
formOptions::formOptions(Form1& form1)
    : FenetreGlomerix(&form1, tr("Options"), 4680, 3195), form1_(form1) {
    setObjectName(QStringLiteral("formOptions"));
    gridSizeLabel =
        controle(new QLabel(tr("Grid size :"), this), "gridSizeLabel", 600, 480, 1215, 255);
    gridSize = controle(listeModifiable(this), "gridSize", 1920, 480, 1815, 315);
    NbColorsLabel =
        controle(new QLabel(tr("Number of colors :"), this), "NbColorsLabel", 600, 840, 1215, 255);
    NbColors = controle(listeModifiable(this), "NbColors", 1920, 840, 1815, 315);
    // Screen readers find a field's label through its buddy; some name it directly.
    gridSizeLabel->setBuddy(gridSize);
    NbColorsLabel->setBuddy(NbColors);
    gridSize->setAccessibleName(tr("Grid size"));
    NbColors->setAccessibleName(tr("Number of colors"));
    // Each part of a list has a name of its own, so that no two objects of the window share one.
    gridSize->lineEdit()->setAccessibleName(tr("Grid size, typed"));
    gridSize->view()->setAccessibleName(tr("Grid sizes"));
    NbColors->lineEdit()->setAccessibleName(tr("Number of colors, typed"));
    NbColors->view()->setAccessibleName(tr("Numbers of colors"));
    // Stays hidden until ok_button_Click refuses a value, and then holds the reason.
    refusLabel = controle(new QLabel(this), "refusLabel", 600, 1200, 3735, 315);
    refusLabel->setWordWrap(true);
    refusLabel->hide();
    CheckMegaShift =
        controle(new QCheckBox(tr("Mega Shift"), this), "CheckMegaShift", 600, 1560, 3735, 255);
    CheckExtraBalls =
        controle(new QCheckBox(tr("Extra-bubbles"), this), "CheckExtraBalls", 600, 1920, 3615, 375);
    ok_button = controle(new QPushButton(tr("&Save and restart game"), this), "ok_button", 360,
                         2520, 2535, 495);
    ok_button->setDefault(true);
    btn_close = controle(new QPushButton(tr("&Cancel"), this), "btn_close", 3120, 2520, 1215, 495);
    connect(ok_button, &QPushButton::clicked, this, [this] { ok_button_Click(); });
    connect(btn_close, &QPushButton::clicked, this,
            [this] { form1_.fermerFenetre(NomFenetre::Options); });
    ajusterTextes();
}

// Refills both lists on each load; clearing first keeps repeated loads from piling up items. The
// list offers five of the eight sizes tailleGrille knows; 6x6, 7x7 and the 30x30 text are still
// accepted when typed.
void formOptions::Form_Load() {
    const OptionsJeu& options = form1_.options();
    gridSize->clear();
    for (const char* taille : {"5x5", "10x10 (default)", "15x15", "20x20", "25x25"})
        gridSize->addItem(texteTaille(taille));
    gridSize->setEditText(texteTaille(options.gridSizeChoice));
    NbColors->clear();
    NbColors->addItems({tr("2 colors (??\?)"), tr("3 colors"), tr("4 colors"),
                        tr("5 colors (default)"), tr("6 colors"), tr("7 colors"), tr("8 colors")});
    // The edit text is built from the current number, for example 5 gives "5 colors", so
    // lireNbColors can read it back. It need not equal any list item, such as "5 colors
    // (default)".
    NbColors->setEditText(tr("%1 colors").arg(options.nbColors));
    CheckMegaShift->setChecked(options.megaShift == 1);
    CheckExtraBalls->setChecked(options.extraBalls == 1);
    // A text longer than its field (a translated "10x10 (default)") is shown from its start.
    ajusterTextes();
    for (QComboBox* liste : {gridSize, NbColors})
        liste->lineEdit()->setCursorPosition(0);
}

// Reads only the first two characters and drops spaces from them; what remains must be all digits
// from 2 to 8. "5 colors" gives "5", then 5. "12 colors" gives 12 and is refused. "x5", an empty
// text and a label starting with a word are all refused.
std::optional<std::int16_t> formOptions::lireNbColors(const QString& texte) {
    QString nombre;
    for (const QChar c : texte.left(2))
        if (!c.isSpace())
            nombre += c;
    if (nombre.isEmpty())
        return std::nullopt;
    for (const QChar c : nombre)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    const int n = nombre.toInt();
    if (n < 2 || n > 8)
        return std::nullopt;
    return static_cast<std::int16_t>(n);
}

// Both fields are checked before any option is written, so a refusal leaves the options as they
// were and the dialog open. The wait cursor is cleared on both paths.
void formOptions::ok_button_Click() {
    setCursor(Qt::WaitCursor);
    const std::string choix = choixTaille(gridSize->currentText());
    const bool tailleConnue = tailleGrille(choix) != 0;
    const std::optional<std::int16_t> nbColors = lireNbColors(NbColors->currentText());
    if (!tailleConnue || !nbColors) {
        if (!tailleConnue && !nbColors)
            refusLabel->setText(tr("Grid size from the list, 2 to 8 colors."));
        else if (!tailleConnue)
            refusLabel->setText(tr("Grid size : choose one from the list."));
        else
            refusLabel->setText(tr("Number of colors : 2 to 8."));
        refusLabel->show();
        ajusterTextes();
        unsetCursor();
        return;
    }
    // All four options are written before btn_play_Click, so the game it starts sees the new
    // values.
    OptionsJeu& options = form1_.options();
    options.gridSizeChoice = choix;
    options.nbColors = *nbColors;
    options.megaShift = CheckMegaShift->isChecked() ? 1 : 0;
    options.extraBalls = CheckExtraBalls->isChecked() ? 1 : 0;
    form1_.btn_play_Click();
    unsetCursor();
    form1_.fermerFenetre(NomFenetre::Options);
}

// Keypad Enter carries KeypadModifier, so it is let through alongside a bare key. Enter clicks the
// focused push button, falling back to ok_button, so Enter on Cancel cancels. Escape always clicks
// Cancel, and every other key, or any modified key, goes to the base window.
void formOptions::keyPressEvent(QKeyEvent* e) {
    if (e->modifiers() == Qt::NoModifier || e->modifiers() == Qt::KeypadModifier) {
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            auto* focusBouton = qobject_cast<QPushButton*>(focusWidget());
            (focusBouton ? focusBouton : ok_button)->click();
            return;
        }
        if (e->key() == Qt::Key_Escape) {
            btn_close->click();
            return;
        }
    }
    FenetreGlomerix::keyPressEvent(e);
}

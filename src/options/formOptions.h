// The options dialog: grid size, number of colours, Mega Shift and Extra-bubbles.
#pragma once

#include "Fenetre.h"

#include <cstdint>
#include <optional>
#include <string>

class Form1;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

class formOptions : public FenetreGlomerix {
    Q_OBJECT
public:
    explicit formOptions(Form1& form1);

    // Fills the fields from the game options.
    void Form_Load() override;

    // The number of colours a colour text stands for: its first two characters, blanks
    // ignored, must be a number from 2 to 8.
    static std::optional<std::int16_t> lireNbColors(const QString& texte);

    // A grid-size text of the game as the list shows it in the player's language, and back:
    // a text that is no known size is left as it is.
    static QString texteTaille(const std::string& choix);
    static std::string choixTaille(const QString& texte);

    QLabel* gridSizeLabel = nullptr;
    QComboBox* gridSize = nullptr;
    QLabel* NbColorsLabel = nullptr;
    QComboBox* NbColors = nullptr;
    // Says what the dialog accepts after a refused "Save and restart game"; hidden otherwise.
    QLabel* refusLabel = nullptr;
    QCheckBox* CheckMegaShift = nullptr;
    QCheckBox* CheckExtraBalls = nullptr;
    QPushButton* ok_button = nullptr; // default (Enter)
    QPushButton* btn_close = nullptr; // cancel (Escape)

protected:
    // Enter presses the focused button, else the default one; Escape cancels.
    void keyPressEvent(QKeyEvent* e) override;

private:
    // Applies the fields and starts a new game; with a text the game cannot use, changes
    // nothing and says what is accepted.
    void ok_button_Click();

    Form1& form1_;
};

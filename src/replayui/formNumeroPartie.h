// The "Game number" window: the number of the game in play, to copy, and a field to play any
// number.
#pragma once

#include <QWidget>

#include <cstdint>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

class formNumeroPartie : public QWidget {
    Q_OBJECT
public:
    explicit formNumeroPartie(QWidget* parent);

    // The number of the game in play; none before the first game.
    void setNumero(std::optional<std::uint64_t> graine);

    QLineEdit* numero_text = nullptr; // read-only, selectable
    QLineEdit* saisie_text = nullptr;
    QPushButton* btn_jouer = nullptr;
    QLabel* erreur_label = nullptr;
    QPushButton* btn_close = nullptr;

signals:
    // A valid number was typed and "Play" pressed; the window has closed.
    void numeroChoisi(std::uint64_t graine);

private:
    void jouer();
};

// The main window's client area: one surface that draws the board from a table of cells.
#pragma once

#include "SupportsImages.h"

#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// Display cells are entries of a table indexed by column and row, not widgets: a change marks
// only that cell's square for repainting, so one click paints once however many cells it
// changed. Pointer input anywhere on the surface goes to the window's handlers.
class SurfacePlateau : public QWidget {
    Q_OBJECT
public:
    explicit SurfacePlateau(QWidget* parent = nullptr);

    // A board of `cote` cells a side, every cell hidden until it is first shown.
    void dimensionner(int cote);
    int cote() const { return cote_; }
    // The cell of (column, row), both from 1, shows the image of `code`, marked or not. A cell
    // outside the board is refused (std::out_of_range), and so is a code without an image.
    void montrerCase(int x, int y, std::int16_t code, bool marquee);

    // What a cell shows, for tests, screenshots and assistive technologies.
    struct EtatCase {
        std::string
            support; // name of the image holder it copies from, empty before the first image
        std::int16_t code = 0;
        bool marquee = false;
        QRect rectPixels;
        bool visible = false;
    };
    // Nothing outside the board.
    std::optional<EtatCase> etatCase(int x, int y) const;
    std::size_t nombreDeCases() const { return cases_.size(); }

    // The keyboard cursor's ring over the cell of (column, row), both from 1. Placing it, even
    // where it already stands, announces it again: the cell may hold something new.
    void placerCurseur(int x, int y);
    void cacherCurseur();
    // The cursor's cell, or (0, 0) while it is hidden.
    QPoint curseur() const { return curseur_; }
    bool curseurVisible() const { return curseur_ != QPoint(0, 0); }

    // A button pressed on the surface is still down.
    bool gesteEnCours() const { return presse_; }

    // Colour-blind marks on the ordinary bubbles; the whole board is repainted in the new look.
    void setMarquesDaltonisme(bool marques);
    bool marquesDaltonisme() const { return supports_.marquesDaltonisme(); }

    std::function<void(double xTwips, double yTwips)> surDeplacement;
    std::function<void()> surClic;
    std::function<void()> surDoubleClic;

signals:
    // The keyboard cursor now stands on (column, row) of the board, both from 1; (0, 0) once it
    // is hidden. Assistive technologies follow it as the focused cell.
    void curseurDeplace(int x, int y);
    // The square of (column, row) now shows something else; raised only while an assistive
    // technology listens, so that it can be told what changed.
    void caseRedessinee(int x, int y);
    // The pointer button pressed on the surface was released: the gesture is over.
    void gesteTermine();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    struct CaseAffichee {
        int support = -1;
        bool visible = false;
    };
    QRect rectCase(int x, int y) const;
    void marquer(int x, int y);
    QRect rectCurseur() const;

    SupportsImages supports_;
    std::vector<CaseAffichee> cases_; // column by column
    int cote_ = 0;
    QPoint curseur_; // (0, 0): hidden
    QPixmap anneau_; // the ring, painted at the last device-pixel ratio seen
    std::optional<QPointF> dernierPointeur_; // global position of the last pointer move
    bool presse_ = false;
    bool doubleClicEnCours_ = false;
};

// The main window's client area: one surface that draws the board from a table of named cells.
#pragma once

#include "FenetreJeu.h"
#include "SupportsImages.h"
#include "TableDesNoms.h"

#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// Display cells are entries of a table, not widgets: creating or removing one is a table
// operation, and a change marks only that cell's square for repainting, so one click paints
// once however many cells it changed. Pointer input anywhere on the surface (the cells are
// disabled) goes to the window's handlers.
class SurfacePlateau : public QWidget {
    Q_OBJECT
public:
    explicit SurfacePlateau(QWidget* parent = nullptr);

    FenetreJeu::Case trouverCase(std::string_view nom) const;
    FenetreJeu::Case creerCase(std::string_view nom);
    void supprimerCase(std::string_view nom);
    void configurerCase(FenetreJeu::Case c, const ReglagesCase& reglages);
    void donnerImage(FenetreJeu::Case c, std::string_view nomSupport);
    void placerCase(FenetreJeu::Case c, int gaucheTwips, int hautTwips);
    void montrerCase(FenetreJeu::Case c);

    // What a cell shows, for tests and screenshots.
    struct EtatCase {
        std::string support; // holder name, empty before the first image
        QRect rectPixels;
        bool visible = false;
        ReglagesCase reglages;
    };
    std::optional<EtatCase> etatCase(std::string_view nom) const;
    std::size_t nombreDeCases() const { return index_.size(); }

    // The keyboard cursor's ring over the cell of (column, row), both from 1. Placing it, even
    // where it already stands, announces it again: the cell may hold something new.
    void placerCurseur(int x, int y);
    void cacherCurseur();
    // The cursor's cell, or (0, 0) while it is hidden.
    QPoint curseur() const { return curseur_; }
    bool curseurVisible() const { return curseur_ != QPoint(0, 0); }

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

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    struct CaseAffichee {
        std::string nom;
        int support = -1;
        QPoint position; // logical pixels
        bool visible = false;
        bool utilisee = false;
        ReglagesCase reglages;
    };
    CaseAffichee& cellule(FenetreJeu::Case c);
    void marquer(const CaseAffichee& c);
    QRect rectCurseur() const;

    SupportsImages supports_;
    std::vector<CaseAffichee> cases_;
    std::vector<FenetreJeu::Case> libres_;
    TableDesNoms index_;
    QPoint curseur_; // (0, 0): hidden
    QPixmap anneau_; // the ring, painted at the last device-pixel ratio seen
    std::optional<QPointF> dernierPointeur_; // global position of the last pointer move
    bool presse_ = false;
    bool doubleClicEnCours_ = false;
};

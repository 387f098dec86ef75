// The main window: start-up, new game, undo, exit, the board's window side, menus and pointer.
#include "Form1.h"

#include "AccessiblePlateau.h"
#include "Aleatoire.h"
#include "BubbleArt.h"
#include "Commentateur.h"
#include "CurseurClavier.h"
#include "Dialogues.h"
#include "EntreeACocher.h"
#include "Grille.h"
#include "Indice.h"
#include "SurfacePlateau.h"
#include "Twips.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QTimer>
#include <cmath>

namespace {

// The logo picture, painted at the screen's own density.
class Logo : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        const qreal dpr = devicePixelRatioF();
        if (image_.isNull() || image_.devicePixelRatio() != dpr)
            image_ = BubbleArt::logo(dpr);
        QPainter(this).drawPixmap(0, 0, image_);
    }

private:
    QPixmap image_;
};

template <class W>
W* placer(W* w, const char* nom, int gauche, int haut, int largeur, int hauteur) {
    w->setObjectName(QString::fromLatin1(nom));
    w->setGeometry(Twips::rect(gauche, haut, largeur, hauteur));
    return w;
}

// Outer size of the main window for a board of n cells a side: the board, its margins and the
// window's frame, title and menu bars.
constexpr int largeurExterieure(int n) {
    return n * twipsParCase + 1104;
}
constexpr int hauteurExterieure(int n) {
    return n * twipsParCase + 1680;
}

} // namespace

Form1::Form1(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Glomerix"));
    surface_ = new SurfacePlateau(this);
    surface_->setObjectName(QStringLiteral("client"));
    setCentralWidget(surface_);

    ScorePrev_ = placer(new QLineEdit(surface_), "ScorePrev", 720, 0, 2295, 375);
    ScoreGlomerix_ = placer(new QLineEdit(surface_), "ScoreGlomerix", 3600, 0, 2295, 375);
    QFont police(QStringLiteral("Arial"), 12);
    police.setBold(true);
    ScoreGlomerix_->setFont(police);
    for (QLineEdit* champ : {ScorePrev_, ScoreGlomerix_})
        champ->setReadOnly(true);
    // Takes the keyboard focus so that no visible field shows a caret; kept out of sight.
    TextFocus_ =
        placer(new QLineEdit(QStringLiteral("  "), surface_), "TextFocus", 6120, 0, 345, 390);
    glomerix_ = placer(new Logo(surface_), "glomerix", 480, 240, 5385, 1455);
    AccessiblePlateau::installer(*this);

    surface_->surDeplacement = [this](double x, double y) { Form_MouseMove(x, y); };
    surface_->surClic = [this] { Form_Click(); };
    surface_->surDoubleClic = [this] { Form_DblClick(); };

    curseur_ = new CurseurClavier(*this);
    commentateur_ = new Commentateur(*this);
    construireMenus();
    setMarquesDaltonisme(preferences_.marquesDaltonisme());
    new Indice(*this); // a child of the window
    resize(Twips::enPixels(6090), Twips::enPixels(5085) + menuBar()->sizeHint().height());
}

Form1::~Form1() {
    // Secondary windows are children; they go first, while the game they look at still exists.
    for (auto& f : fenetres_)
        delete f.data();
}

void Form1::construireMenus() {
    const auto entree = [this](QMenu* menu, const char* nom, const QString& texte,
                               QKeySequence touche, auto&& commande) {
        QAction* a = menu ? menu->addAction(texte) : menuBar()->addAction(texte);
        a->setObjectName(QString::fromLatin1(nom));
        if (!touche.isEmpty())
            a->setShortcut(touche);
        connect(a, &QAction::triggered, this, commande);
        return a;
    };
    QMenu* jeu = menuBar()->addMenu(tr("&Game"));
    jeu->menuAction()->setObjectName(QStringLiteral("Game"));
    entree(jeu, "Newgame", tr("New game"), QKeySequence(Qt::Key_F2), [this] {
        sablier(true);
        btn_play_Click();
        sablier(false);
    });
    entree(jeu, "Cancel_menu", tr("&Undo"), QKeySequence(Qt::Key_F8), [this] { annuler(); });
    entree(jeu, "HighScore2", tr("&High Score"), {},
           [this] { afficherFenetre(NomFenetre::HighScore); });
    entree(jeu, "Options", tr("&Options"), {}, [this] { afficherFenetre(NomFenetre::Options); });
    entree(jeu, "Exit_menu", tr("&Exit"), {}, [this] { quitter(); });
    entree(nullptr, "undo", tr("&Undo"), {}, [this] { annuler(); });
    // Everything the game offers beyond its own menus lives here, so that those stay as they are.
    extras_ = menuBar()->addMenu(tr("&Extras"));
    extras_->menuAction()->setObjectName(QStringLiteral("Extras"));
    marquesDaltonisme_ =
        entree(extras_, "ColourBlindMarks", tr("Colour-blind marks"), {}, [this](bool coche) {
            setMarquesDaltonisme(coche);
            preferences_.setMarquesDaltonisme(coche);
        });
    marquesDaltonisme_->setCheckable(true);
    EntreeACocher::installer();
    QMenu* aide = menuBar()->addMenu(tr("?"));
    aide->menuAction()->setObjectName(QStringLiteral("PointInterrogation"));
    entree(aide, "Help_menu", tr("&Help"), QKeySequence(Qt::Key_F1),
           [this] { afficherFenetre(NomFenetre::Help); });
    entree(aide, "AboutGlomerix", tr("About Glomerix ..."), {},
           [this] { afficherFenetre(NomFenetre::About); });
}

QAction* Form1::action(const char* nomControle) const {
    return findChild<QAction*>(QString::fromLatin1(nomControle));
}

void Form1::btn_play_Click() {
    nouvellePartie(graineDePartie());
}

void Form1::nouvellePartie(std::uint64_t graine) {
    const OptionsJeu joueur = options();
    optionsJoueur_.reset();
    distribuer(joueur, graine);
}

void Form1::nouvellePartie(const OptionsJeu& imposees, std::uint64_t graine) {
    if (!optionsJoueur_)
        optionsJoueur_ = options();
    distribuer(imposees, graine);
}

void Form1::distribuer(const OptionsJeu& options, std::uint64_t graine) {
    sansRecord_ = false;
    ScorePrev_->setText(QStringLiteral(" "));
    ScoreGlomerix_->setText(QStringLiteral(" "));
    glomerix_->hide();
    const int cote = tailleGrille(options.gridSizeChoice);
    dimensionnerFenetre(largeurExterieure(cote), hauteurExterieure(cote));
    TextFocus_->move(Twips::enPixels(cote * twipsParCase + 1680), TextFocus_->y());
    surface_->dimensionner(cote);
    partie_.nouvellePartie(options, graine);
    curseur_->plateauChange();
    commentateur_->apresNouvellePartie();
}

void Form1::dimensionnerFenetre(int largeurTwips, int hauteurTwips) {
    largeurTwips_ = largeurTwips;
    hauteurTwips_ = hauteurTwips;
    // The size is the outer one, frame included; a window that is not shown yet has no frame.
    QSize cadre(0, 0);
    if (isVisible())
        cadre = frameGeometry().size() - geometry().size();
    resize(Twips::taille(largeurTwips, hauteurTwips) - cadre);
}

void Form1::closeEvent(QCloseEvent* event) {
    event->accept();
    QCoreApplication::quit();
}

void Form1::annuler() {
    const bool annule = partie_.annuler();
    if (annule)
        curseur_->plateauChange();
    commentateur_->apresAnnulation(annule);
}

void Form1::setMarquesDaltonisme(bool marques) {
    marquesDaltonisme_->setChecked(marques);
    surface_->setMarquesDaltonisme(marques);
}

bool Form1::quitter() {
    if (!Dialogues::questionOkAnnuler(this, tr("Exit Glomerix ?")))
        return false;
    QApplication::closeAllWindows();
    QCoreApplication::quit();
    return true;
}

void Form1::setFabrique(NomFenetre nom, std::function<FenetreGlomerix*(Form1&)> fabrique) {
    fabriques_[static_cast<std::size_t>(nom)] = std::move(fabrique);
}

FenetreGlomerix* Form1::afficherFenetre(NomFenetre nom) {
    const auto i = static_cast<std::size_t>(nom);
    if (!fabriques_[i])
        return nullptr; // a window this build does not have
    return ::afficherFenetre(fenetres_[i], [this, i] { return fabriques_[i](*this); });
}

void Form1::fermerFenetre(NomFenetre nom) {
    ::fermerFenetre(fenetres_[static_cast<std::size_t>(nom)]);
}

FenetreGlomerix* Form1::fenetre(NomFenetre nom) const {
    return fenetres_[static_cast<std::size_t>(nom)];
}

void Form1::Form_MouseMove(double x, double y) {
    dernierX_ = x;
    dernierY_ = y;
}

void Form1::Form_Click() {
    const auto x = static_cast<std::int16_t>(std::floor(dernierX_ / twipsParCase));
    const auto y = static_cast<std::int16_t>(std::floor(dernierY_ / twipsParCase));
    jouerCase(x, y);
}

ResultatCoup Form1::jouerCase(int x, int y) {
    if (!partie_.dansLePlateau(x, y))
        return ResultatCoup::horsPlateau;
    derniereCase_ = {static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
    const std::int32_t avant = partie_.score();
    const ResultatCoup r = partie_.jouer(x, y);
    commentateur_->apresCoup(r, avant);
    return r;
}

ResultatCoup Form1::marquerCase(int x, int y) {
    if (!partie_.dansLePlateau(x, y))
        return ResultatCoup::horsPlateau;
    derniereCase_ = {static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
    return partie_.marquer(x, y);
}

void Form1::Form_DblClick() {
    Form_Click();
}

// ---- What the game tells the window ----------------------------------------------------

void Form1::ecrireChamp(QLineEdit* champ, const QString& texte) {
    champ->setText(texte);
    champ->repaint();
}

void Form1::caseChangee(int x, int y, std::int16_t code, bool marquee) {
    surface_->montrerCase(x, y, code, marquee);
}

void Form1::apercu(std::int32_t points, int facteur) {
    QString texte = tr("Next :") + QStringLiteral(" %1").arg(points);
    if (facteur != 1)
        texte += QStringLiteral(" (x%1)").arg(facteur);
    ecrireChamp(ScorePrev_, texte);
    commentateur_->noterApercu(points, facteur);
}

void Form1::apercuEfface() {
    ecrireChamp(ScorePrev_, tr("Next :"));
}

void Form1::score(std::int32_t total) {
    ecrireChamp(ScoreGlomerix_, tr("Score :") + QStringLiteral(" %1").arg(total));
    // After a destroy or an undo the keyboard goes back to the hidden field, so that no visible
    // field shows a caret.
    TextFocus_->setFocus();
}

void Form1::occupe(bool occupe) {
    sablier(occupe);
}

void Form1::partieTerminee() {
    commentateur_->partieTerminee();
    if (sansRecord_)
        return; // a game played back from a file makes no record
    // Not inside the play that ended the game: the game-over window, its record check and name
    // box come once the input that made the play has been handled to its end, the release of a
    // double-click included, so that the board sees every release and the next click plays.
    const auto ouvrir = [this] { QTimer::singleShot(0, this, [this] { ouvrirPartieTerminee(); }); };
    if (surface_->gesteEnCours())
        connect(surface_, &SurfacePlateau::gesteTermine, this, ouvrir, Qt::SingleShotConnection);
    else
        ouvrir();
}

void Form1::sablier(bool occupe) {
    if (occupe)
        setCursor(Qt::WaitCursor);
    else
        unsetCursor();
}

void Form1::ouvrirPartieTerminee() {
    fermerFenetre(NomFenetre::PartieTerminee);
    afficherFenetre(NomFenetre::PartieTerminee);
}

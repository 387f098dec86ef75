// The board for screen readers: the surface as a container of its fields and of one table, the
// table's cells read from the display table, and the object that keeps them in step.
#include "AccessiblePlateau.h"

#include "AnnonceAccessible.h"
#include "CodesBilles.h"
#include "Form1.h"
#include "SurfacePlateau.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <functional>
#include <map>
#include <optional>
#include <utility>

namespace {

struct Textes {
    Q_DECLARE_TR_FUNCTIONS(AccessiblePlateau)
};

constexpr int cotePixels = 32;

void (*enregistreur)(QAccessibleEvent*) = nullptr;

using AccessiblePlateau::notifier;

// The names follow the painted images: code 7 is an orange-brown ball, 8 teal, 9 cyan.
QString nomCode(int code) {
    switch (code) {
    case 1:
        return Textes::tr("empty");
    case 2:
        return Textes::tr("blue");
    case 3:
        return Textes::tr("yellow");
    case 4:
        return Textes::tr("magenta");
    case 5:
        return Textes::tr("dark red");
    case 6:
        return Textes::tr("green");
    case 7:
        return Textes::tr("orange");
    case 8:
        return Textes::tr("teal");
    case 9:
        return Textes::tr("cyan");
    case 100:
        return Textes::tr("diagonals bubble");
    case 101:
        return Textes::tr("star bubble");
    case 102:
        return Textes::tr("cross bubble");
    case 103:
        return Textes::tr("column bubble");
    case 104:
        return Textes::tr("row bubble");
    case 105:
        return Textes::tr("times 2");
    case 106:
        return Textes::tr("times 3");
    case 107:
        return Textes::tr("times 5");
    default:
        return {};
    }
}

class Suivi;

// One cell of the board, known by its column and row from 1; everything else is read from the
// display table when asked, so a cell is never stale.
class InterfaceCase : public QAccessibleInterface,
                      public QAccessibleTableCellInterface,
                      public QAccessibleActionInterface {
public:
    InterfaceCase(Suivi& suivi, int x, int y) : suivi_(suivi), x_(x), y_(y) {}
    int x() const { return x_; }
    int y() const { return y_; }

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface*>(this);
        if (t == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    // Pressing a cell plays it as a click there: mark its group, then destroy it.
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& action) override;
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    bool isSelected() const override;
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return x_ - 1; }
    int rowIndex() const override { return y_ - 1; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override;

private:
    std::optional<SurfacePlateau::EtatCase> etat() const;

    Suivi& suivi_;
    const int x_;
    const int y_;
};

// The board: rows and columns as the player sees them, cell (0, 0) at the top left. It offers the
// table interface but is a grouping, not a table: Orca reads the whole row of a table's cell at
// each move to another row, and a player moving by ear wants the new cell alone.
class InterfaceTable : public QAccessibleInterface, public QAccessibleTableInterface {
public:
    explicit InterfaceTable(Suivi& suivi) : suivi_(suivi) {}

    bool isValid() const override { return true; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* focusChild() const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface* enfant) const override;
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::Grouping; }
    QAccessible::State state() const override { return {}; }
    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return nullptr;
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override;
    int selectedCellCount() const override { return static_cast<int>(selectedCells().size()); }
    QList<QAccessibleInterface*> selectedCells() const override;
    QString columnDescription(int column) const override {
        return Textes::tr("Column %1").arg(column + 1);
    }
    QString rowDescription(int row) const override { return Textes::tr("Row %1").arg(row + 1); }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override;
    int rowCount() const override { return columnCount(); }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    // Marking is the game's own: a click, not a screen reader's selection.
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent* event) override;

private:
    Suivi& suivi_;
};

// Lives as a child of the surface: owns the table and the cells handed out so far (registered
// with Qt's accessibility cache, which refers to them by number), remembers the keyboard cursor,
// and gathers the squares redrawn during one turn of the event loop into one notification.
class Suivi : public QObject {
    Q_OBJECT
public:
    explicit Suivi(SurfacePlateau& surface) : QObject(&surface), surface_(surface) {
        connect(&surface, &SurfacePlateau::curseurDeplace, this,
                [this](int x, int y) { deplacerCurseur(x, y); });
        connect(&surface, &SurfacePlateau::caseRedessinee, this,
                [this](int x, int y) { noterChangement(x, y); });
        // The hidden focus field says nothing to screen readers; the board's cell keeps their
        // focus when the field takes the keyboard's (after a burst, an undo, a return to the
        // window).
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* maintenant) {
            // After Qt's own focus event for the field, which follows this signal.
            if (maintenant && maintenant->property("glomerixChampSilencieux").toBool() &&
                maintenant->parent() == &surface_)
                QMetaObject::invokeMethod(
                    this, [this] { focaliserCurseur(); }, Qt::QueuedConnection);
        });
    }
    ~Suivi() override {
        for (const auto& [position, id] : cases_)
            oublier(id);
        oublier(tableId_);
    }

    // What pressing a cell does: the window's click on (column, row).
    std::function<void(int x, int y)> jouer;

    SurfacePlateau& surface() const { return surface_; }
    QPoint curseur() const { return curseur_; }

    int cote() const { return surface_.cote(); }
    bool surLePlateau(int x, int y) const {
        const int n = cote();
        return x >= 1 && x <= n && y >= 1 && y <= n;
    }

    InterfaceTable* table() {
        if (tableId_ == 0) {
            auto* t = new InterfaceTable(*this);
            tableId_ = QAccessible::registerAccessibleInterface(t);
        }
        return static_cast<InterfaceTable*>(QAccessible::accessibleInterface(tableId_));
    }

    // The same interface for the same cell for as long as the cell is on the board.
    InterfaceCase* cellule(int x, int y) {
        if (!surLePlateau(x, y))
            return nullptr;
        auto [it, nouvelle] = cases_.try_emplace({x, y}, 0);
        if (nouvelle)
            it->second = QAccessible::registerAccessibleInterface(new InterfaceCase(*this, x, y));
        return static_cast<InterfaceCase*>(QAccessible::accessibleInterface(it->second));
    }

    // Tells screen readers again that the cursor's cell holds the focus.
    void focaliserCurseur() {
        if (!AccessiblePlateau::ecoute())
            return;
        if (InterfaceCase* c = cellule(curseur_.x(), curseur_.y())) {
            QAccessibleEvent focus(c, QAccessible::Focus);
            notifier(focus);
        }
    }

    // After a smaller board, the cells beyond it go.
    void oublierHors(int n) {
        for (auto it = cases_.begin(); it != cases_.end();) {
            const auto [x, y] = it->first;
            if (x > n || y > n) {
                oublier(it->second);
                it = cases_.erase(it);
            } else {
                ++it;
            }
        }
    }

private:
    static void oublier(QAccessible::Id id) {
        if (id != 0 && QAccessible::accessibleInterface(id))
            QAccessible::deleteAccessibleInterface(id);
    }

    void deplacerCurseur(int x, int y) {
        const QPoint avant = curseur_;
        curseur_ = QPoint(x, y);
        if (!AccessiblePlateau::ecoute() || avant == curseur_)
            return;
        if (InterfaceCase* c = cellule(x, y)) {
            QAccessibleEvent focus(c, QAccessible::Focus);
            notifier(focus);
        } else if (InterfaceCase* ancienne = cellule(avant.x(), avant.y())) {
            QAccessible::State change;
            change.focused = true;
            QAccessibleStateChangeEvent perte(ancienne, change);
            notifier(perte);
        }
    }

    void noterChangement(int x, int y) {
        changees_ |= QRect(x, y, 1, 1);
        if (!annoncePrevue_) {
            annoncePrevue_ = true;
            QMetaObject::invokeMethod(
                this, [this] { annoncer(); }, Qt::QueuedConnection);
        }
    }

    // One event for everything one click (or one new game) changed: a new board size resets
    // the table, otherwise its changed range is named; the cursor's cell, if it changed, is
    // named again so that it is read out.
    void annoncer() {
        annoncePrevue_ = false;
        const QRect changees = std::exchange(changees_, QRect());
        if (!AccessiblePlateau::ecoute())
            return;
        InterfaceTable* t = table();
        if (!t)
            return;
        const int n = cote();
        if (n != coteAnnonce_) {
            coteAnnonce_ = n;
            oublierHors(n);
            QAccessibleTableModelChangeEvent reinit(t,
                                                    QAccessibleTableModelChangeEvent::ModelReset);
            notifier(reinit);
            return;
        }
        const QRect zone = changees & QRect(1, 1, n, n);
        if (zone.isEmpty())
            return;
        QAccessibleTableModelChangeEvent donnees(t, QAccessibleTableModelChangeEvent::DataChanged);
        donnees.setFirstRow(zone.top() - 1);
        donnees.setLastRow(zone.bottom() - 1);
        donnees.setFirstColumn(zone.left() - 1);
        donnees.setLastColumn(zone.right() - 1);
        notifier(donnees);
        if (zone.contains(curseur_)) {
            QAccessibleEvent nom(cellule(curseur_.x(), curseur_.y()), QAccessible::NameChanged);
            notifier(nom);
        }
    }

    SurfacePlateau& surface_;
    QPoint curseur_;
    QRect changees_;
    bool annoncePrevue_ = false;
    int coteAnnonce_ = 0;
    QAccessible::Id tableId_ = 0;
    std::map<std::pair<int, int>, QAccessible::Id> cases_;
};

// The surface as its widget children (score fields, logo, focus field) and, after them, the
// board table.
class InterfaceSurface : public QAccessibleWidget {
public:
    explicit InterfaceSurface(SurfacePlateau* surface)
        : QAccessibleWidget(surface, QAccessible::Client) {}

    // After the widgets: the board, then the object that carries spoken news.
    int childCount() const override { return QAccessibleWidget::childCount() + (suivi() ? 2 : 0); }
    QAccessibleInterface* child(int index) const override {
        Suivi* s = suivi();
        const int widgets = QAccessibleWidget::childCount();
        if (s && index == widgets)
            return s->table();
        if (s && index == widgets + 1)
            return AnnonceAccessible::interfacePour(s->surface());
        return QAccessibleWidget::child(index);
    }
    int indexOfChild(const QAccessibleInterface* enfant) const override {
        Suivi* s = suivi();
        if (s && enfant == s->table())
            return QAccessibleWidget::childCount();
        if (s && enfant == AnnonceAccessible::interfacePour(s->surface()))
            return QAccessibleWidget::childCount() + 1;
        return QAccessibleWidget::indexOfChild(enfant);
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        Suivi* s = suivi();
        InterfaceTable* table = s && s->cote() > 0 ? s->table() : nullptr;
        if (table && table->rect().contains(x, y))
            return table;
        return QAccessibleWidget::childAt(x, y);
    }

private:
    Suivi* suivi() const {
        return widget()->findChild<Suivi*>(QString(), Qt::FindDirectChildrenOnly);
    }
};

QAccessibleInterface* fabrique(const QString& classe, QObject* objet) {
    if (classe == QLatin1String("SurfacePlateau"))
        if (auto* surface = qobject_cast<SurfacePlateau*>(objet))
            return new InterfaceSurface(surface);
    return nullptr;
}

QWindow* fenetreDe(const SurfacePlateau& surface) {
    return surface.window()->windowHandle();
}

// ---- Cell --------------------------------------------------------------------------------

std::optional<SurfacePlateau::EtatCase> InterfaceCase::etat() const {
    if (!suivi_.surLePlateau(x_, y_))
        return std::nullopt;
    return suivi_.surface().etatCase(x_, y_);
}

bool InterfaceCase::isValid() const {
    return suivi_.surLePlateau(x_, y_);
}
QWindow* InterfaceCase::window() const {
    return fenetreDe(suivi_.surface());
}
QAccessibleInterface* InterfaceCase::parent() const {
    return suivi_.table();
}
QAccessibleInterface* InterfaceCase::table() const {
    return suivi_.table();
}

QString InterfaceCase::text(QAccessible::Text t) const {
    const auto e = etat();
    const int code = e ? e->code : 0;
    switch (t) {
    case QAccessible::Name:
        return AccessiblePlateau::nomCase(x_, y_, code, e && e->marquee);
    case QAccessible::Description:
        return AccessiblePlateau::effet(code);
    default:
        return {};
    }
}

void InterfaceCase::doAction(const QString& action) {
    if (action == pressAction() && suivi_.jouer && isValid())
        suivi_.jouer(x_, y_);
}

QRect InterfaceCase::rect() const {
    const auto e = etat();
    if (!e)
        return {};
    return {suivi_.surface().mapToGlobal(e->rectPixels.topLeft()), e->rectPixels.size()};
}

bool InterfaceCase::isSelected() const {
    const auto e = etat();
    return e && e->marquee && e->code != Couleur::vide;
}

QAccessible::State InterfaceCase::state() const {
    QAccessible::State s;
    s.focusable = true;
    s.selectable = true;
    const auto e = etat();
    s.invisible = !e || !e->visible;
    s.selected = isSelected();
    s.focused = suivi_.curseur() == QPoint(x_, y_);
    return s;
}

// ---- Table -------------------------------------------------------------------------------

QWindow* InterfaceTable::window() const {
    return fenetreDe(suivi_.surface());
}

QAccessibleInterface* InterfaceTable::focusChild() const {
    return suivi_.cellule(suivi_.curseur().x(), suivi_.curseur().y());
}

QAccessibleInterface* InterfaceTable::childAt(int x, int y) const {
    const QPoint p = suivi_.surface().mapFromGlobal(QPoint(x, y));
    if (p.x() < 0 || p.y() < 0)
        return nullptr;
    return suivi_.cellule(p.x() / cotePixels, p.y() / cotePixels);
}

QAccessibleInterface* InterfaceTable::parent() const {
    return QAccessible::queryAccessibleInterface(&suivi_.surface());
}

QAccessibleInterface* InterfaceTable::child(int index) const {
    const int n = columnCount();
    if (index < 0 || index >= n * n)
        return nullptr;
    return suivi_.cellule(index % n + 1, index / n + 1);
}

int InterfaceTable::childCount() const {
    return columnCount() * columnCount();
}

int InterfaceTable::indexOfChild(const QAccessibleInterface* enfant) const {
    const auto* c = dynamic_cast<const InterfaceCase*>(enfant);
    if (!c || !suivi_.surLePlateau(c->x(), c->y()))
        return -1;
    return (c->y() - 1) * columnCount() + c->x() - 1;
}

QString InterfaceTable::text(QAccessible::Text t) const {
    if (t == QAccessible::Name)
        return Textes::tr("Board");
    return {};
}

QRect InterfaceTable::rect() const {
    const int n = columnCount();
    const QPoint origine = suivi_.surface().mapToGlobal(QPoint(cotePixels, cotePixels));
    return {origine, QSize(n * cotePixels, n * cotePixels)};
}

QAccessibleInterface* InterfaceTable::cellAt(int row, int column) const {
    return suivi_.cellule(column + 1, row + 1);
}

QList<QAccessibleInterface*> InterfaceTable::selectedCells() const {
    QList<QAccessibleInterface*> marquees;
    const int n = columnCount();
    for (int y = 1; y <= n; ++y)
        for (int x = 1; x <= n; ++x)
            if (InterfaceCase* c = suivi_.cellule(x, y); c && c->isSelected())
                marquees.append(c);
    return marquees;
}

int InterfaceTable::columnCount() const {
    return suivi_.cote();
}

void InterfaceTable::modelChange(QAccessibleTableModelChangeEvent* event) {
    if (event->modelChangeType() == QAccessibleTableModelChangeEvent::ModelReset)
        suivi_.oublierHors(columnCount());
}

} // namespace

namespace AccessiblePlateau {

void installer(Form1& fenetre) {
    static const bool fabriqueInstallee = (QAccessible::installFactory(fabrique), true);
    Q_UNUSED(fabriqueInstallee);
    auto* suivi = new Suivi(fenetre.surface());
    suivi->jouer = [&fenetre](int x, int y) { fenetre.jouerCase(x, y); };
    fenetre.ScorePrev().setAccessibleName(Textes::tr("Preview"));
    fenetre.ScoreGlomerix().setAccessibleName(Textes::tr("Score"));
    fenetre.glomerix().setAccessibleName(Textes::tr("Glomerix logo"));
    // The field only holds the keyboard focus for the window; it says where the keys go, under a
    // name of its own (the board is "Board").
    AnnonceAccessible::masquerChampFocus(fenetre.TextFocus());
    fenetre.TextFocus().setAccessibleName(Textes::tr("Board keys"));
    fenetre.TextFocus().setAccessibleDescription(
        Textes::tr("The arrow keys move over the board; Space or Return plays the cell."));
}

void notifier(QAccessibleEvent& e) {
    if (enregistreur)
        enregistreur(&e);
    else
        QAccessible::updateAccessibility(&e);
}

void focaliserCurseur(SurfacePlateau& surface) {
    if (auto* suivi = surface.findChild<Suivi*>(QString(), Qt::FindDirectChildrenOnly))
        suivi->focaliserCurseur();
}

QString nomCase(int x, int y, int code, bool marquee) {
    return Textes::tr("Column %1, row %2: %3").arg(x).arg(y).arg(contenu(code, marquee));
}

bool ecoute() {
    return enregistreur || QAccessible::isActive();
}

void installerEnregistreur(void (*recorder)(QAccessibleEvent*)) {
    enregistreur = recorder;
}

QString contenu(int code, bool marquee) {
    const QString nom = nomCode(code);
    if (nom.isEmpty() || !marquee || code == Couleur::vide)
        return nom;
    return Textes::tr("%1, marked").arg(nom);
}

namespace {
QString multiplie(int facteur) {
    return Textes::tr("Joins any neighbouring group and multiplies its points by %1.").arg(facteur);
}
} // namespace

QString effet(int code) {
    if (genreDe(code) == GenreCode::multiplicateur)
        return multiplie(facteurDe(code));
    if (genreDe(code) != GenreCode::ligne)
        return {};
    switch (lignesDe(code)) {
    case Lignes::diagonales:
        return Textes::tr("Takes both diagonals.");
    case Lignes::rangee | Lignes::colonne | Lignes::diagonales:
        return Textes::tr("Takes its row, its column and both diagonals.");
    case Lignes::rangee | Lignes::colonne:
        return Textes::tr("Takes its row and its column.");
    case Lignes::colonne:
        return Textes::tr("Takes its column.");
    case Lignes::rangee:
        return Textes::tr("Takes its row.");
    default:
        return {};
    }
}

} // namespace AccessiblePlateau

#include "AccessiblePlateau.moc"

// Checkable menu entries as check boxes for screen readers.
#include "EntreeACocher.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QWindow>

namespace {

// The first menu the action has been added to, found among the widgets it is associated with; null
// when no associated object is a QMenu, so such an entry gets no check-box description.
QMenu* menuDe(QAction* action) {
    for (QObject* o : action->associatedObjects())
        if (auto* menu = qobject_cast<QMenu*>(o))
            return menu;
    return nullptr;
}

// The menu as the parent of a check-box entry. Qt's own menu finds among its children only
// entries of the menu-item role, so it would place the entry nowhere (index -1), and Orca takes an
// object without a place for a dead one. This stand-in answers as the menu does, but finds every
// entry by its action.
class InterfaceMenu : public QAccessibleInterface {
public:
    explicit InterfaceMenu(QMenu* menu) : menu_(menu) {}

    bool isValid() const override { return reel() != nullptr; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return reel() ? reel()->window() : nullptr; }
    QAccessibleInterface* parent() const override { return reel() ? reel()->parent() : nullptr; }
    QAccessibleInterface* child(int i) const override {
        return reel() ? reel()->child(i) : nullptr;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        return reel() ? reel()->childAt(x, y) : nullptr;
    }
    int childCount() const override { return reel() ? reel()->childCount() : 0; }
    // The entry's place is its action's position in the menu's action list: an entry whose action
    // comes third answers 2. A child without an action, or a menu already destroyed, gives -1.
    int indexOfChild(const QAccessibleInterface* enfant) const override {
        auto* action = enfant ? qobject_cast<QAction*>(enfant->object()) : nullptr;
        return menu_ && action ? static_cast<int>(menu_->actions().indexOf(action)) : -1;
    }
    QString text(QAccessible::Text t) const override {
        return reel() ? reel()->text(t) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return reel() ? reel()->rect() : QRect(); }
    // Fixed, so the parent is always reported as a popup menu, even once the menu is gone.
    QAccessible::Role role() const override { return QAccessible::PopupMenu; }
    QAccessible::State state() const override {
        return reel() ? reel()->state() : QAccessible::State();
    }

private:
    QAccessibleInterface* reel() const {
        return menu_ ? QAccessible::queryAccessibleInterface(menu_.data()) : nullptr;
    }
    QPointer<QMenu> menu_;
};

// The entry `action` of `menu`: its text, place and states read from them whenever asked.
class InterfaceEntree : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    InterfaceEntree(QMenu* menu, QAction* action) : menu_(menu), action_(action) {}

    // The QPointers clear themselves when the menu or action is destroyed, which makes every later
    // answer empty instead of reaching a deleted object.
    bool isValid() const override { return menu_ && action_; }
    QObject* object() const override { return action_; }
    QWindow* window() const override { return menu_ ? menu_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override {
        if (!menu_)
            return nullptr;
        if (parentId_ == 0)
            parentId_ = QAccessible::registerAccessibleInterface(new InterfaceMenu(menu_));
        return QAccessible::accessibleInterface(parentId_);
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override {
        if (!action_)
            return {};
        // Access-key marks are dropped, so "&Undo" is read as "Undo".
        if (t == QAccessible::Name)
            return action_->text().remove(u'&');
        if (t == QAccessible::Accelerator)
            return action_->shortcut().toString(QKeySequence::NativeText);
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!isValid())
            return {};
        // The menu gives the entry's box in its own coordinates; screen readers expect screen
        // coordinates, so the top-left corner is mapped to the screen.
        const QRect r = menu_->actionGeometry(action_);
        return {menu_->mapToGlobal(r.topLeft()), r.size()};
    }
    QAccessible::Role role() const override { return QAccessible::CheckBox; }
    QAccessible::State state() const override {
        QAccessible::State s;
        if (!isValid())
            return s;
        s.focusable = true;
        // Focused only while the menu is open and this entry is the highlighted one.
        s.focused = menu_->isVisible() && menu_->activeAction() == action_;
        s.checkable = true;
        s.checked = action_->isChecked();
        s.disabled = !action_->isEnabled();
        // A closed menu hides all its entries, even visible ones.
        s.invisible = !action_->isVisible() || !menu_->isVisible();
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType t) override {
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                 : nullptr;
    }

    QStringList actionNames() const override { return {toggleAction()}; }
    // Triggering a checkable action flips its checked state and emits triggered, so the press from
    // a screen reader acts like a click on the entry.
    void doAction(const QString& nom) override {
        if (nom == toggleAction() && isValid())
            action_->trigger();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<QMenu> menu_;
    QPointer<QAction> action_;
    mutable QAccessible::Id parentId_ = 0; // Qt's cache owns the stand-in
};

// Actions that cannot be checked, or that belong to no menu, get nullptr here, so Qt's own
// description applies to them.
QAccessibleInterface* fabrique(const QString& classe, QObject* objet) {
    if (classe != QLatin1String("QAction"))
        return nullptr;
    auto* action = static_cast<QAction*>(objet);
    QMenu* menu = action->isCheckable() ? menuDe(action) : nullptr;
    return menu ? new InterfaceEntree(menu, action) : nullptr;
}

} // namespace

namespace EntreeACocher {

void installer() {
    // A function-local static is initialised only once, so calling installer again never adds the
    // factory a second time.
    static const bool installee = (QAccessible::installFactory(fabrique), true);
    Q_UNUSED(installee);
}

} // namespace EntreeACocher

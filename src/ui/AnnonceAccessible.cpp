// Spoken news as a notification object, and the silent focus field.
#include "AnnonceAccessible.h"

#include "AccessiblePlateau.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLineEdit>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace {

// Qt 6.4 has no announcement event. Of what Orca 43 hears, only a notification that appears is
// spoken whatever holds the focus and without moving it: a change of name or description of the
// focused table cell is dropped (or, for the description, sent by Qt without its text).
class InterfaceAnnonce : public QAccessibleInterface {
public:
    explicit InterfaceAnnonce(QWidget& surface) : surface_(&surface) {}

    QString texte;

    bool isValid() const override { return !surface_.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override {
        return surface_ ? surface_->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override {
        return surface_ ? QAccessible::queryAccessibleInterface(surface_.data()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? texte : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    // Shown and enabled: Orca drops the events of an object with no state at all.
    QAccessible::State state() const override { return {}; }

private:
    QPointer<QWidget> surface_;
};

// Kept as a property of the surface, so that each surface has its own and forgets it with itself.
constexpr const char* propriete = "glomerixAnnonce";

InterfaceAnnonce* annonce(QWidget& surface) {
    const auto id = surface.property(propriete).value<QAccessible::Id>();
    if (id != 0)
        if (auto* i = QAccessible::accessibleInterface(id))
            return static_cast<InterfaceAnnonce*>(i);
    auto* i = new InterfaceAnnonce(surface);
    const QAccessible::Id nouveau = QAccessible::registerAccessibleInterface(i);
    surface.setProperty(propriete, QVariant::fromValue(nouveau));
    QObject::connect(&surface, &QObject::destroyed, [nouveau] {
        if (QAccessible::accessibleInterface(nouveau))
            QAccessible::deleteAccessibleInterface(nouveau);
    });
    return i;
}

// The focus field as screen readers see it: no object at all. Qt then sends its focus events
// without a source, which Orca drops; any object it could see (even one without any state, once
// Orca has cached the focused state from the event itself) would take Orca's focus off the
// board and have it say "Board keys, text" after every burst.
class InterfaceChampFocus : public QAccessibleWidget {
public:
    explicit InterfaceChampFocus(QWidget* w) : QAccessibleWidget(w, QAccessible::EditableText) {}
    bool isValid() const override { return false; }
};

constexpr const char* champSilencieux = "glomerixChampSilencieux";

QAccessibleInterface* fabrique(const QString& classe, QObject* objet) {
    if (classe == QLatin1String("QLineEdit") && objet->property(champSilencieux).toBool())
        return new InterfaceChampFocus(static_cast<QWidget*>(objet));
    return nullptr;
}

} // namespace

namespace AnnonceAccessible {

QAccessibleInterface* interfacePour(QWidget& surface) {
    return annonce(surface);
}

void dire(QWidget& surface, const QString& texte) {
    InterfaceAnnonce* i = annonce(surface);
    i->texte = texte;
    if (!AccessiblePlateau::ecoute() || texte.isEmpty())
        return;
    QAccessibleEvent apparition(i, QAccessible::ObjectShow);
    AccessiblePlateau::notifier(apparition);
}

QString derniere(QWidget& surface) {
    return annonce(surface)->texte;
}

void masquerChampFocus(QLineEdit& champ) {
    static const bool fabriqueInstallee = (QAccessible::installFactory(fabrique), true);
    Q_UNUSED(fabriqueInstallee);
    champ.setProperty(champSilencieux, true);
}

} // namespace AnnonceAccessible

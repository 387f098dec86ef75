// Checks a window's controls against their expected names, geometry (pixels) and texts.
#pragma once

#include <QRect>
#include <QString>
#include <QWidget>
#include <QtTest>

#include <optional>
#include <span>

struct ControleAttendu {
    QWidget* controle;
    const char* nom;
    std::optional<QString> texte; // none: the text is not looked at
    QRect geometrie;
};

// Reports the first difference as a failed comparison and answers false; use inside QVERIFY.
inline bool dispositionConforme(std::span<const ControleAttendu> attendus) {
    for (const ControleAttendu& a : attendus) {
        if (!QTest::qCompare(a.controle->objectName(), QString::fromLatin1(a.nom), "objectName",
                             a.nom, __FILE__, __LINE__))
            return false;
        if (!QTest::qCompare(a.controle->geometry(), a.geometrie, "geometry", a.nom, __FILE__,
                             __LINE__))
            return false;
        if (a.texte && !QTest::qCompare(a.controle->property("text").toString(), *a.texte, "text",
                                        a.nom, __FILE__, __LINE__))
            return false;
    }
    return true;
}

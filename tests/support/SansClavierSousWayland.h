// Skips a test that needs the window to hold the keyboard when it runs on Wayland.
#pragma once

#include <QGuiApplication>
#include <QtTest>

// On Wayland the compositor alone activates windows and gives the keyboard, and the headless one
// the tests run on has no keyboard at all: a test of activation or of focus-driven keys skips.
#define SAUTER_SANS_CLAVIER_SOUS_WAYLAND()                                                         \
    do {                                                                                           \
        if (QGuiApplication::platformName() == QLatin1String("wayland"))                           \
            QSKIP("On Wayland the compositor gives the keyboard and activates windows; the "       \
                  "headless one has no keyboard");                                                 \
    } while (false)

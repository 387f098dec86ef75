// Stands in for the browser in tests: keeps every address the game asks the desktop to open.
#pragma once

#include "OuvertureAdresse.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QUrl>
#include <QWidget>

class Navigateur : public QObject {
    Q_OBJECT
public:
    // Takes the addresses of these schemes for as long as it lives; others are dropped.
    explicit Navigateur(QStringList schemas = {QStringLiteral("http")})
        : schemas_(std::move(schemas)) {
        OuvertureAdresse::installerRecepteur(
            [this](const QByteArray& adresse) { ouvrir(adresse); });
    }
    ~Navigateur() override { OuvertureAdresse::installerRecepteur({}); }

    QList<QByteArray> textes;  // each address exactly as handed over
    QList<QUrl> ouvertes;      // the same, read as URLs
    QPointer<QWidget> fenetre; // whose pointer shape is noted when an address arrives
    QList<Qt::CursorShape> pointeurs;

private:
    void ouvrir(const QByteArray& adresse) {
        const QUrl url = QUrl::fromEncoded(adresse, QUrl::StrictMode);
        if (!schemas_.contains(url.scheme()))
            return;
        textes << adresse;
        ouvertes << url;
        if (fenetre)
            pointeurs << fenetre->cursor().shape();
    }

    QStringList schemas_;
};

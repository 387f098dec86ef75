// Stands in for the browser in tests: keeps every address the game asks the desktop to open.
#pragma once

#include <QDesktopServices>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QUrl>
#include <QWidget>

class Navigateur : public QObject {
    Q_OBJECT
public:
    // Takes the addresses of these schemes for as long as it lives.
    explicit Navigateur(QStringList schemas = {QStringLiteral("http")}) : schemas_(std::move(schemas)) {
        for (const QString& s : schemas_)
            QDesktopServices::setUrlHandler(s, this, "ouvrir");
    }
    ~Navigateur() override {
        for (const QString& s : schemas_)
            QDesktopServices::unsetUrlHandler(s);
    }

    QList<QUrl> ouvertes;
    QPointer<QWidget> fenetre; // whose pointer shape is noted when an address arrives
    QList<Qt::CursorShape> pointeurs;

public slots:
    void ouvrir(const QUrl& url) {
        ouvertes << url;
        if (fenetre)
            pointeurs << fenetre->cursor().shape();
    }

private:
    QStringList schemas_;
};

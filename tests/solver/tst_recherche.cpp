// Tests of the search and of the board reader.
#include "LecturePlateau.h"
#include "Recherche.h"

#include <QtTest>

#include <sstream>

class TestRecherche : public QObject {
    Q_OBJECT

private slots:
    void placeholder() {}
};

QTEST_APPLESS_MAIN(TestRecherche)
#include "tst_recherche.moc"

// "glomerix-scoreboard remove ID" as an operator runs it, on SQLite and on a real PostgreSQL
// started by the test: the entry leaves the board with a log line naming it, the ranks close
// up, and a wrong command line or an unknown entry is a clear failure that changes nothing.
#include "ServeurPostgres.h"
#include "Stockage.h"

#include <QProcess>
#include <QtTest>

#include <memory>

namespace {

enum class Moteur { sqlite, postgres };

Entree entree(const std::string& id, std::int32_t score, const std::string& nom) {
    Entree e;
    e.id = id;
    e.cle = "29999999";
    e.nom = nom;
    e.score = score;
    e.date = "2026-06-15";
    e.lieu = "Somewhere";
    e.email = "ann@mail example";
    e.commentaires = "I am the best";
    e.param1 = 2;
    e.param2 = 3;
    return e;
}

struct Sortie {
    int code = -1;
    QString erreurs;
};

Sortie lancer(const QStringList& arguments) {
    QProcess programme;
    programme.start(GLOMERIX_SCOREBOARD, arguments);
    if (!programme.waitForFinished(30000)) {
        programme.kill();
        programme.waitForFinished(5000);
        return {};
    }
    return {programme.exitStatus() == QProcess::NormalExit ? programme.exitCode() : -1,
            QString::fromUtf8(programme.readAllStandardError())};
}

} // namespace

class TestRetrait : public QObject {
    Q_OBJECT

public:
    explicit TestRetrait(Moteur moteur) : moteur_(moteur) {}

private:
    Moteur moteur_;
    std::unique_ptr<ServeurPostgres> postgres_;
    QTemporaryDir dossier_;
    std::string adresse_;

private slots:
    void initTestCase() {
        qInfo("engine: %s", moteur_ == Moteur::sqlite ? "SQLite" : "PostgreSQL");
        if (moteur_ == Moteur::postgres) {
            postgres_ = std::make_unique<ServeurPostgres>();
            if (!postgres_->demarre())
                QSKIP(qPrintable("PostgreSQL engine not tested: " + postgres_->raison()));
        }
    }

    void init() {
        static int numero = 0;
        adresse_ =
            moteur_ == Moteur::sqlite
                ? "sqlite:" + dossier_.filePath(QString("b%1.sqlite").arg(++numero)).toStdString()
                : postgres_->nouvelleBase();
        QVERIFY(!adresse_.empty());
        const auto stockage = ouvrirStockage(adresse_);
        stockage->enregistrer(entree("2026061512000090000001", 900, "Ann Lee"));
        stockage->enregistrer(entree("2026061512000090000002", 700, "Bob\x01Ray"));
        stockage->enregistrer(entree("2026061512000090000003", 500, "Cy Dee"));
    }

    void removedEntryLeavesTheBoardWithALogLine() {
        const Sortie sortie = lancer(
            {"remove", "2026061512000090000002", "--database", QString::fromStdString(adresse_)});
        QCOMPARE(sortie.code, 0);
        QVERIFY2(sortie.erreurs.contains("removed entry 2026061512000090000002: rank 2, score 700, "
                                         "name \"Bob?Ray\""),
                 qPrintable(sortie.erreurs));
        const auto stockage = ouvrirStockage(adresse_);
        QCOMPARE(stockage->nombre(), 2);
        QVERIFY(!stockage->trouver("2026061512000090000002"));
        QCOMPARE(stockage->trouver("2026061512000090000003")->rang, 2);
        QCOMPARE(stockage->meilleurs(100).size(), 2u);
        // The player's page reloaded does not bring it back.
        QCOMPARE(stockage->enregistrer(entree("2026061512000090000002", 700, "Bob\x01Ray")).issue,
                 Issue::conflit);
    }

    void wrongRemovalChangesNothing_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown entry") << QStringList{"remove", "2026061512000099999999"} << 1
                                       << "no entry with id 2026061512000099999999";
        QTest::newRow("no id") << QStringList{"remove"} << 2 << "remove needs the id";
        QTest::newRow("two ids") << QStringList{"remove", "2026061512000090000001",
                                                "2026061512000090000003"}
                                 << 2 << "one entry's id";
        QTest::newRow("unknown option")
            << QStringList{"remove", "2026061512000090000001", "--force"} << 2
            << "unknown option --force";
    }

    void wrongRemovalChangesNothing() {
        QFETCH(QStringList, arguments);
        QFETCH(int, code);
        QFETCH(QString, message);
        const Sortie sortie =
            lancer(arguments + QStringList{"--database", QString::fromStdString(adresse_)});
        QCOMPARE(sortie.code, code);
        QVERIFY2(sortie.erreurs.contains(message), qPrintable(sortie.erreurs));
        QCOMPARE(ouvrirStockage(adresse_)->nombre(), 3);
    }
};

int main(int argc, char** argv) {
    int echecs = 0;
    for (const Moteur moteur : {Moteur::sqlite, Moteur::postgres}) {
        TestRetrait test(moteur);
        echecs += QTest::qExec(&test, argc, argv);
    }
    return echecs;
}

#include "tst_retrait.moc"

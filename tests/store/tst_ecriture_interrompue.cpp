// Kills a process that is writing records, at random moments and many times over, and checks
// after every kill that the settings file is whole and each record holds its old or new value.
// The moments come from a seed that is logged, so that a failure can be replayed: run the test
// again with GLOMERIX_KILL_SEED set to that seed.
#include "Module_fichier.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <chrono>
#include <cstdint>
#include <optional>
#include <random>
#include <thread>
#include <vector>

namespace {

constexpr int nombreCles = 10;
constexpr int nombreMorts = 200;
constexpr const char* variableGraine = "GLOMERIX_KILL_SEED";

// The seed of the kill delays: the one given to replay a run, else a fresh one; nothing when
// the one given is not a number.
std::optional<std::uint32_t> graineDesMorts() {
    const QByteArray donnee = qgetenv(variableGraine);
    if (donnee.isEmpty())
        return QRandomGenerator::system()->generate();
    bool ok = false;
    const uint graine = donnee.toUInt(&ok);
    return ok ? std::optional<std::uint32_t>(graine) : std::nullopt;
}

// How long after its first write each writer is killed, under 20 ms. The engine and the
// reduction are fully specified by the standard, so a seed gives the same delays everywhere.
std::vector<std::chrono::microseconds> delaisDeMort(std::uint32_t graine) {
    std::mt19937 hasard(graine);
    std::vector<std::chrono::microseconds> delais;
    for (int i = 0; i < nombreMorts; ++i)
        delais.emplace_back(hasard() % 20000);
    return delais;
}

QByteArray lire(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The file split in the lines of section [Sub1] and all the others, in order.
struct Decoupe {
    QList<QByteArray> sub1;
    QList<QByteArray> autres;
};

Decoupe decouper(const QByteArray& contenu) {
    Decoupe d;
    bool dansSub1 = false;
    for (const QByteArray& ligne : contenu.split('\n')) {
        if (ligne.startsWith('['))
            dansSub1 = ligne == "[Sub1]\r";
        (dansSub1 ? d.sub1 : d.autres) << ligne;
    }
    return d;
}

} // namespace

class TestEcritureInterrompue : public QObject {
    Q_OBJECT

private slots:
    void killedWriterLeavesOldOrNewValues();
};

void TestEcritureInterrompue::killedWriterLeavesOldOrNewValues() {
    const std::optional<std::uint32_t> graine = graineDesMorts();
    QVERIFY2(graine, qPrintable(QString("%1=%2 is not a seed: give a number from 0 to 4294967295")
                                    .arg(variableGraine, qgetenv(variableGraine))));
    const std::vector<std::chrono::microseconds> delais = delaisDeMort(*graine);
    qInfo(
        "kill delays drawn from seed %u (replay with %s=%u); first kill delays: %lld %lld %lld us",
        *graine, variableGraine, *graine, static_cast<long long>(delais[0].count()),
        static_cast<long long>(delais[1].count()), static_cast<long long>(delais[2].count()));

    QTemporaryDir dossier;
    QVERIFY(dossier.isValid());
    qputenv("XDG_CONFIG_HOME", dossier.filePath("config").toUtf8());
    const QString repertoire = QString::fromStdString(getRepertoireWindows());
    const QString fichier = QString::fromStdString(getCheminFichier());

    // Other sections around ours, and enough bulk that a write takes a moment.
    QVERIFY(QDir().mkpath(repertoire));
    QByteArray depart = "; written by hand\r\n[Autre]\r\nX=1\r\n[Sub1]\r\n[Remplissage]\r\n";
    for (int i = 0; i < 600; ++i)
        depart += "L" + QByteArray::number(i) + "=" + QByteArray(40, 'a' + i % 26) + "\r\n";
    {
        QFile f(fichier);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(depart);
    }
    for (int k = 0; k < nombreCles; ++k)
        setValeur(qPrintable(QString("K%1").arg(k)), "0:0");
    const QList<QByteArray> autresAttendues = decouper(lire(fichier)).autres;

    // What each key held before the current kill: its stored text and what it deciphers to.
    QList<QByteArray> stockeesAvant;
    QStringList avant;
    for (int k = 0; k < nombreCles; ++k) {
        stockeesAvant << decouper(lire(fichier)).sub1[k + 1];
        avant << QString::fromStdString(getValeur(qPrintable(QString("K%1").arg(k))));
        QCOMPARE(avant.back(), QString("0:0"));
    }

    int tuesEnEcrivant = 0;
    int anciennesGardees = 0;
    for (int generation = 1; generation <= nombreMorts; ++generation) {
        QProcess ecrivain;
        ecrivain.start(QStringLiteral(GLOMERIX_ECRIVAIN),
                       {"boucle", QString::number(generation), QString::number(nombreCles)});
        QVERIFY(ecrivain.waitForStarted());
        QVERIFY2(ecrivain.waitForReadyRead(30000), "the writer never started writing");
        std::this_thread::sleep_for(delais[static_cast<std::size_t>(generation - 1)]);
        ecrivain.kill(); // SIGKILL: no chance to clean up
        QVERIFY(ecrivain.waitForFinished());
        QCOMPARE(ecrivain.exitStatus(), QProcess::CrashExit);

        if (!QDir(repertoire).entryList({"msjvb.dsx.tmp.*"}, QDir::Files).isEmpty())
            ++tuesEnEcrivant;

        const QByteArray contenu = lire(fichier);
        QVERIFY2(contenu.endsWith("\r\n"),
                 qPrintable(QString("kill %1: file cut short").arg(generation)));
        const Decoupe apres = decouper(contenu);
        QCOMPARE(apres.autres, autresAttendues);
        QCOMPARE(apres.sub1.size(), nombreCles + 1);
        const QString prefixe = QString::number(generation) + ":";
        for (int k = 0; k < nombreCles; ++k) {
            const QByteArray& ligne = apres.sub1[k + 1];
            QVERIFY(ligne.startsWith(QString("K%1=").arg(k).toLatin1()));
            if (ligne == stockeesAvant[k]) {
                ++anciennesGardees; // untouched since the last kill: the old value, no need to
                                    // decipher
                continue;
            }
            const QString valeur =
                QString::fromStdString(getValeur(qPrintable(QString("K%1").arg(k))));
            QVERIFY2(valeur.startsWith(prefixe),
                     qPrintable(QString("kill %1: K%2 holds \"%3\", neither \"%4\" nor a new value")
                                    .arg(generation)
                                    .arg(k)
                                    .arg(valeur, avant[k])));
            stockeesAvant[k] = ligne;
            avant[k] = valeur;
        }
    }
    qInfo("%d kills, %d of them mid-write (temporary file left), %d record readings still old",
          nombreMorts, tuesEnEcrivant, anciennesGardees);
    // Kills spread over the whole write cycle, or the test proves little.
    QVERIFY(tuesEnEcrivant > 0);

    // The next write sweeps away what the killed writers left behind.
    setValeur("K0", "fin");
    QCOMPARE(QDir(repertoire).entryList({"msjvb.dsx.tmp.*"}, QDir::Files), QStringList());
    QCOMPARE(getValeur("K0"), std::string("fin"));
}

QTEST_GUILESS_MAIN(TestEcritureInterrompue)
#include "tst_ecriture_interrompue.moc"

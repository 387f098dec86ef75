// Starts the program's start-up steps in two separate processes and compares their first draws.
#include <QProcess>
#include <QtTest>

namespace {

// Runs the helper program at the path given by GLOMERIX_PREMIER_TIRAGE and waits up to 60 seconds.
// A timeout, a crash or a nonzero exit code yields a text beginning with '<' that holds the error
// output, which the tests reject, so a failed run is never taken for a draw.
QByteArray premierTirage(const QStringList& arguments) {
    QProcess p;
    p.start(QStringLiteral(GLOMERIX_PREMIER_TIRAGE), arguments);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return "<failed: " + p.readAllStandardError() + ">";
    return p.readAllStandardOutput().trimmed();
}

} // namespace

class TestDemarrage : public QObject {
    Q_OBJECT

private slots:
    // With no seed, two separate starts must draw different numbers; equal outputs would mean each
    // start seeds the generator the same way.
    void twoStartsDrawDifferently() {
        const QByteArray premier = premierTirage({});
        const QByteArray second = premierTirage({});
        QVERIFY2(!premier.startsWith('<'), premier.constData());
        QVERIFY2(!second.startsWith('<'), second.constData());
        QVERIFY(premier != second);
    }

    // The same seed, 2005, given to both runs must give the same first draw.
    void aSeedStillMakesTheDrawsRepeat() {
        const QByteArray premier = premierTirage({QStringLiteral("2005")});
        QVERIFY2(!premier.startsWith('<'), premier.constData());
        QCOMPARE(premierTirage({QStringLiteral("2005")}), premier);
    }
};

QTEST_GUILESS_MAIN(TestDemarrage)
#include "tst_demarrage.moc"

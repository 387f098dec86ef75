// Checks what the desktop's URL opener receives from the game: a real stand-in program records
// its arguments, so every byte of the address the game built must arrive unchanged.
#include "Adresses.h"
#include "Form1.h"
#include "Module_fichier.h"
#include "OuvertureAdresse.h"
#include "formAbout.h"
#include "formSubmitHS.h"

#include <QDate>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

#include "ConfigurationTemporaire.h"
#include "OuvreurFactice.h"

namespace {

// Registers W's factory under nom and shows the window through afficherFenetre. Returns it cast to
// W, or null if the cast fails.
template <class W> W* ouvrir(Form1& f, NomFenetre nom) {
    f.setFabrique(nom, [](Form1& p) { return new W(p); });
    return qobject_cast<W*>(f.afficherFenetre(nom));
}

// The one argument of the opener's one run.
QByteArray argumentUnique(const OuvreurFactice& ouvreur) {
    // Waits up to 20 seconds for the recording program to report a run. The marker strings
    // returned on failure can never equal an expected address, so QCOMPARE prints the cause.
    if (!QTest::qWaitFor([&] { return !ouvreur.recus().isEmpty(); }, 20000))
        return "<opener never ran>";
    const QList<QByteArray> recus = ouvreur.recus();
    // Accepts only a single recorded run whose data holds exactly one NUL, at its end. chopped(1)
    // then drops that NUL, leaving the argument itself.
    if (recus.size() != 1 || !recus[0].endsWith('\0') || recus[0].count('\0') != 1)
        return "<not one run with one argument>";
    return recus[0].chopped(1);
}

} // namespace

class TestOuvreur : public QObject {
    Q_OBJECT

private slots:
    void openerGetsTheTextAsBuilt_data() {
        QTest::addColumn<QByteArray>("adresse");
        // Rows mix upper- and lower-case escapes, escaped reserved characters, Latin-1 bytes and
        // shell metacharacters. Each must arrive exactly as written, neither decoded, re-encoded
        // nor interpreted.
        QTest::newRow("escaped hyphen, underscore and accents")
            << QByteArray("http://h.example/hs/hs.php?act=insert&user=Jean%2DLuc+%E9%5F%E7"
                          "&d=12%2D13%2D2026&email=a%40b+c");
        QTest::newRow("lower-case escapes and escaped reserved characters")
            << QByteArray("http://h.example/a%2fb?x=%3d%26&y=%7E%20");
        QTest::newRow("characters a shell would read")
            << QByteArray("http://h.example/?a=1;b=$(id)&c=`x`'\"|*");
        QTest::newRow("web site") << QByteArray(Adresses::siteWeb());
    }
    void openerGetsTheTextAsBuilt() {
        QFETCH(QByteArray, adresse);
        OuvreurFactice ouvreur;
        QVERIFY(ouvreur.pret());
        // The address is handed over as raw bytes. The comparison below is byte for byte.
        OuvertureAdresse::ouvrir(adresse);
        QCOMPARE(argumentUnique(ouvreur), adresse);
    }

    void submissionTravelsByteForByte() {
        ConfigurationTemporaire configuration;
        QVERIFY(configuration.valide());
        // The stored holder has a hyphen, an underscore and accents. The expected pattern shows
        // them sent as %2D, %5F, %E9 and %E7.
        setValeur("HS_10x10_SCORE", "9900");
        setValeur("HS_10x10_USER", "Jean-Luc é_ç");
        OuvreurFactice ouvreur;
        QVERIFY(ouvreur.pret());
        Form1 f;
        auto* w = ouvrir<formSubmitHS>(f, NomFenetre::SubmitHS);
        // The date is read before and after the click, so a change of day during the click still
        // matches one of the two.
        const QDate avant = QDate::currentDate();
        QTest::mouseClick(w->Command1, Qt::LeftButton);
        const QDate apres = QDate::currentDate();
        // fromLatin1 maps each byte to one character, so the pattern sees escapes such as %E9
        // exactly as they were sent.
        const QString recu = QString::fromLatin1(argumentUnique(ouvreur));
        // Every field is fixed except the digits of id, cle, param1, param2 and the date. The date
        // is month first, with its hyphens escaped.
        const QRegularExpression forme(
            "^" +
            QRegularExpression::escape(QString::fromStdString(Adresses::racineTableauScores())) +
            "/hs/hs\\.php\\?act=insert&id=\\d{22}&cle=\\d{8}&user=Jean%2DLuc\\+%E9%5F%E7"
            "&score=9900&d=(\\d\\d%2D\\d\\d%2D\\d{4})&location=Somewhere&email=joe%40mail\\+example"
            "&comments=I\\+am\\+the\\+best&param1=\\d+&param2=\\d+$");
        const QRegularExpressionMatch m = forme.match(recu);
        QVERIFY2(m.hasMatch(), qPrintable(recu));
        const QString date = m.captured(1);
        QVERIFY2(date == avant.toString("MM%2Ddd%2Dyyyy") ||
                     date == apres.toString("MM%2Ddd%2Dyyyy"),
                 qPrintable(date));
    }

    void aboutWindowOpensTheSite() {
        OuvreurFactice ouvreur;
        QVERIFY(ouvreur.pret());
        Form1 f;
        auto* w = ouvrir<formAbout>(f, NomFenetre::About);
        // The About window's Command1 must send exactly the site's address.
        QTest::mouseClick(w->Command1, Qt::LeftButton);
        QCOMPARE(argumentUnique(ouvreur), QByteArray(Adresses::siteWeb()));
    }

    // No opener installed: the click does nothing visible and the windows carry on.
    void missingOpenerIsIgnored() {
        ConfigurationTemporaire configuration;
        QVERIFY(configuration.valide());
        setValeur("HS_10x10_SCORE", "9900");
        // Points the opener at a path inside the temporary folder that does not exist.
        OuvertureAdresse::choisirProgramme(configuration.chemin() + "/no-such-opener");
        Form1 f;
        auto* soumission = ouvrir<formSubmitHS>(f, NomFenetre::SubmitHS);
        auto* apropos = ouvrir<formAbout>(f, NomFenetre::About);
        QTest::mouseClick(soumission->Command1, Qt::LeftButton);
        QTest::mouseClick(apropos->Command1, Qt::LeftButton);
        // Puts "xdg-open" back before the checks, so that a failing check does not leave the
        // missing program chosen.
        OuvertureAdresse::choisirProgramme(QStringLiteral("xdg-open"));
        QVERIFY(soumission->isVisible() && apropos->isVisible());
        // After the failed launch, the pointer must be back to the ordinary arrow.
        QCOMPARE(soumission->cursor().shape(), Qt::ArrowCursor);
        QVERIFY(f.fenetre(NomFenetre::SubmitHS) && f.fenetre(NomFenetre::About));
    }
};

QTEST_MAIN(TestOuvreur)
#include "tst_ouvreur.moc"

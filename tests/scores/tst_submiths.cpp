// Tests of the submission window: its fields and the address it hands to the browser.
#include "Adresses.h"
#include "Form1.h"
#include "Module_fichier.h"
#include "Soumission.h"
#include "formSubmitHS.h"

#include <QDate>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUrlQuery>
#include <QtTest>

#include "ConfigurationTemporaire.h"
#include "Disposition.h"
#include "Navigateur.h"

#include <memory>

namespace {

// Registers a factory that builds formSubmitHS on this Form1 and then asks the form to show that
// window, so each test gets the window the form itself created. The cast yields null when
// afficherFenetre returns no formSubmitHS; only the layout test checks for that.
formSubmitHS* ouvrir(Form1& f) {
    f.setFabrique(NomFenetre::SubmitHS, [](Form1& p) { return new formSubmitHS(p); });
    return qobject_cast<formSubmitHS*>(f.afficherFenetre(NomFenetre::SubmitHS));
}

// The query's values as they travel, in the order they come.
QList<QPair<QString, QString>> parametres(const QUrl& url) {
    // Both the query and its items are read FullyEncoded, so keys and values keep the escapes the
    // window chose. The list keeps query order, which the key-order check in
    // submitHandsTheAddressToTheBrowser depends on.
    return QUrlQuery(url.query(QUrl::FullyEncoded)).queryItems(QUrl::FullyEncoded);
}

QString valeur(const QUrl& url, const QString& cle) {
    // Returns the still-encoded value of the first item named cle, or an empty string when no such
    // key exists. For example, a user "Zoé Lee" reads back as "Zo%E9+Lee", not decoded.
    return QUrlQuery(url.query(QUrl::FullyEncoded)).queryItemValue(cle, QUrl::FullyEncoded);
}

} // namespace

// The window and Form1 are rebuilt inside each test, while navigateur_ lives for the whole run.
// The tests read its ouvertes as the addresses a click produced and its pointeurs as the cursor
// shapes set meanwhile.
class TestSubmitHS : public QObject {
    Q_OBJECT

    std::unique_ptr<ConfigurationTemporaire> configuration_;
    Navigateur navigateur_;

private slots:
    // Runs before every test slot. Resetting the unique_ptr destroys the previous temporary
    // configuration, and clearing both lists makes counts such as ouvertes.size() == 1 hold for
    // the current test only.
    void init() {
        configuration_ = std::make_unique<ConfigurationTemporaire>();
        QVERIFY(configuration_->valide());
        navigateur_.ouvertes.clear();
        navigateur_.pointeurs.clear();
    }

    // On a system with nothing stored, the name and score fields show NON_RENSEIGNE. Only email,
    // location and comments can be edited.
    void layoutAndFieldsOnAFreshSystem() {
        Form1 f;
        formSubmitHS* w = ouvrir(f);
        QVERIFY(w && w->isVisible() && w->isWindow() && !w->isModal());
        QCOMPARE(w->windowTitle(), QStringLiteral("SubmitHS Glomerix"));
        QCOMPARE(w->size(), QSize(339, 329));
        const QString bouton = QStringLiteral("Submit your score on \"http://") +
                               QString::fromLatin1(Adresses::hoteTableauScores()) + u'"';
        const ControleAttendu attendus[] = {
            {w->Label6,
             "Label6",
             "You can submit your high score on 10x10 grid on the internet :",
             {16, 8, 273, 25}},
            {w->Label1, "Label1", "Name :", {16, 48, 57, 17}},
            {w->name_text, "name_text", "NON_RENSEIGNE", {88, 48, 201, 19}},
            {w->Label2, "Label2", "Email :", {16, 80, 57, 17}},
            {w->email_text, "email_text", "joe@mail.example", {88, 80, 201, 19}},
            {w->Label3, "Label3", "Score :", {16, 112, 57, 17}},
            {w->score_text, "score_text", "NON_RENSEIGNE", {88, 112, 201, 19}},
            {w->Label4, "Label4", "Location :", {16, 144, 57, 17}},
            {w->location_Text, "location_Text", "Somewhere", {88, 144, 201, 19}},
            {w->Label5, "Label5", "Comments :", {16, 176, 57, 17}},
            {w->comments_Text, "comments_Text", "I am the best", {88, 176, 201, 35}},
            {w->Command1, "Command1", bouton, {16, 232, 297, 33}},
            {w->btn_close, "btn_close", "&Close", {200, 280, 113, 33}},
        };
        QVERIFY(dispositionConforme(attendus));
        QVERIFY(!w->name_text->isEnabled());
        QVERIFY(!w->score_text->isEnabled());
        QVERIFY(w->email_text->isEnabled() && w->location_Text->isEnabled() &&
                w->comments_Text->isEnabled());
        QVERIFY(Adresses::racineTableauScores() ==
                std::string("http://") + Adresses::hoteTableauScores());
    }

    void submitHandsTheAddressToTheBrowser() {
        // The values are stored before Form1 is built, so the window shows them as soon as it
        // opens (checked just below).
        setValeur("HS_10x10_SCORE", "9900");
        setValeur("HS_10x10_USER", "Zoé Lee");
        Form1 f;
        formSubmitHS* w = ouvrir(f);
        QCOMPARE(w->name_text->text(), QStringLiteral("Zoé Lee"));
        QCOMPARE(w->score_text->text(), QStringLiteral("9900"));
        w->email_text->setText(QStringLiteral("zoe.lee@mail.example"));
        w->location_Text->setText(QStringLiteral("Montréal/Québec"));
        // The comment is 151 characters long, but the check on "comments" expects 150, so the
        // window cuts comments to 150 characters.
        w->comments_Text->setText(QString(151, u'c'));
        navigateur_.fenetre = w;
        // The date is read before and after the click, so the test still passes when midnight
        // falls between the two reads.
        const QDate avant = QDate::currentDate();
        QTest::mouseClick(w->Command1, Qt::LeftButton);
        const QDate apres = QDate::currentDate();
        QCOMPARE(navigateur_.ouvertes.size(), 1);
        const QUrl url = navigateur_.ouvertes[0];
        QCOMPARE(url.scheme(), QStringLiteral("http"));
        // QUrl lowercases the host, so the expected host is lowercased too.
        QCOMPARE(url.authority(), QString::fromLatin1(Adresses::hoteTableauScores()).toLower());
        QCOMPARE(url.path(), QStringLiteral("/hs/hs.php"));
        QStringList cles;
        for (const auto& p : parametres(url))
            cles << p.first;
        QCOMPARE(cles, (QStringList{"act", "id", "cle", "user", "score", "d", "location", "email",
                                    "comments", "param1", "param2"}));
        QCOMPARE(valeur(url, "act"), QStringLiteral("insert"));
        QCOMPARE(valeur(url, "user"), QStringLiteral("Zo%E9+Lee"));
        QCOMPARE(valeur(url, "score"), QStringLiteral("9900"));
        QCOMPARE(valeur(url, "email"), QStringLiteral("zoe+lee%40mail+example"));
        QCOMPARE(valeur(url, "location"), QStringLiteral("Montr%E9al+Qu%E9bec"));
        QCOMPARE(valeur(url, "comments"), QString(150, u'c'));
        // QUrl turns "%2D" into the equivalent "-" on its way to the browser; compare decoded.
        const QString d = QUrl::fromPercentEncoding(valeur(url, "d").toLatin1());
        // The date is accepted as MM-dd-yyyy for either day read around the click.
        QVERIFY2(d == avant.toString("MM-dd-yyyy") || d == apres.toString("MM-dd-yyyy"),
                 qPrintable(d));
        const QString id = valeur(url, "id");
        // The id is 22 characters long and begins with the yyyyMMdd date of the click.
        QCOMPARE(id.size(), 22);
        QVERIFY(id.startsWith(avant.toString("yyyyMMdd")) ||
                id.startsWith(apres.toString("yyyyMMdd")));
        QCOMPARE(reduireChiffres9(id.toStdString()), 5);
        // cle is checked only through this sum over id, the stored score and cle, joined in that
        // order. A fixed value would not work, because every submit draws a new cle.
        QCOMPARE(reduireChiffres99((id + "9900" + valeur(url, "cle")).toStdString()), 12);
        // The wait cursor was set exactly once while the address was handed over, and the arrow is
        // back afterwards. The window stays open after a submit.
        QCOMPARE(navigateur_.pointeurs, QList<Qt::CursorShape>{Qt::WaitCursor});
        QCOMPARE(w->cursor().shape(), Qt::ArrowCursor);
        QVERIFY(w->isVisible());
    }

    // Two clicks on one window must give different id, cle, param1 and param2, even with the same
    // stored score and name.
    void everySubmitDrawsFreshValues() {
        setValeur("HS_10x10_SCORE", "120");
        setValeur("HS_10x10_USER", "Ann");
        Form1 f;
        formSubmitHS* w = ouvrir(f);
        w->Command1->click();
        w->Command1->click();
        QCOMPARE(navigateur_.ouvertes.size(), 2);
        for (const char* cle : {"id", "cle", "param1", "param2"})
            QVERIFY2(valeur(navigateur_.ouvertes[0], cle) != valeur(navigateur_.ouvertes[1], cle),
                     cle);
    }

    void nothingOpensWithoutAStoredRecord_data() {
        QTest::addColumn<QString>("score"); // empty: nothing stored
        QTest::newRow("fresh system") << "";
        // Covers a stored score that is not all digits, and one made only of a space.
        QTest::newRow("damaged by hand") << "12a";
        QTest::newRow("blank") << " ";
    }
    void nothingOpensWithoutAStoredRecord() {
        QFETCH(QString, score);
        // The "fresh system" row stores nothing, so the score stays as init left the
        // configuration.
        if (!score.isEmpty())
            setValeur("HS_10x10_SCORE", score.toStdString());
        Form1 f;
        formSubmitHS* w = ouvrir(f);
        w->Command1->click();
        // Without a usable stored score, the click hands nothing to the browser. It leaves the
        // arrow cursor in place and keeps the window open.
        QVERIFY(navigateur_.ouvertes.isEmpty());
        QCOMPARE(w->cursor().shape(), Qt::ArrowCursor);
        QVERIFY(w->isVisible());
    }

    void closeButtonAndFrameClose_data() {
        QTest::addColumn<bool>("parLeCadre");
        QTest::newRow("button") << false;
        QTest::newRow("frame") << true;
    }
    // Both the close button and closing the frame must leave Form1 with no SubmitHS window on
    // record.
    void closeButtonAndFrameClose() {
        QFETCH(bool, parLeCadre);
        Form1 f;
        formSubmitHS* w = ouvrir(f);
        if (parLeCadre) {
            w->close();
            // Delivers pending DeferredDelete events, so any deletion scheduled by close() has
            // happened before f.fenetre is asked.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        } else {
            QTest::mouseClick(w->btn_close, Qt::LeftButton);
        }
        QVERIFY(!f.fenetre(NomFenetre::SubmitHS));
    }
};

// QTEST_MAIN builds a full GUI application, which the widgets need, and runs every private slot in
// turn, with init before each one.
QTEST_MAIN(TestSubmitHS)
#include "tst_submiths.moc"

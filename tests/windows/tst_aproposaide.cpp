// Tests of the about and help windows: texts, layout, the web-site button and the contact line.
#include "Adresses.h"
#include "Form1.h"
#include "formAbout.h"
#include "formHelp.h"

#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "Disposition.h"
#include "Navigateur.h"

namespace {

// Opens the about and help windows through Form1 and checks their titles, sizes, control geometry
// and texts. ouvrir registers a factory for the wanted class with setFabrique, then shows the
// window by name and casts the result. The Navigateur member, set up for http and https, records
// each URL the web-site button asks to open; init empties that record, so every test counts from
// zero. Closing the about window and opening it again must write the contact line anew. The help
// text must be nine lines, each ended by a carriage return, and it is shown with those returns
// turned into line breaks.
template <class W> W* ouvrir(Form1& f, NomFenetre nom) {
    f.setFabrique(nom, [](Form1& p) { return new W(p); });
    return qobject_cast<W*>(f.afficherFenetre(nom));
}

} // namespace

class TestAProposAide : public QObject {
    Q_OBJECT

    Navigateur navigateur_{{QStringLiteral("http"), QStringLiteral("https")}};

private slots:
    void init() { navigateur_.ouvertes.clear(); }

    void aboutLayoutAndTexts() {
        Form1 f;
        auto* w = ouvrir<formAbout>(f, NomFenetre::About);
        // The window is a separate top-level window and does not block the main one.
        QVERIFY(w && w->isVisible() && w->isWindow() && !w->isModal());
        QCOMPARE(w->windowTitle(), QStringLiteral("About Glomerix"));
        QCOMPARE(w->size(), QSize(316, 243));
        // Each row pairs a widget with its expected object name, text and geometry;
        // dispositionConforme checks them together.
        const ControleAttendu attendus[] = {
            {w->Label1, "Label1", "Glomerix v1.0.1 (03/05/2005)", {16, 16, 281, 25}},
            {w->Label3, "Label3", "Get latest version on on web site :", {16, 56, 281, 17}},
            {w->Command1, "Command1", QString::fromLatin1(Adresses::siteWeb()), {8, 80, 297, 25}},
            {w->Label2,
             "Label2",
             QStringLiteral(" Contact us : ") + Adresses::emailContact() + u'\n',
             {8, 120, 289, 41}},
            {w->btn_close, "btn_close", "&Close", {96, 192, 113, 33}},
        };
        QVERIFY(dispositionConforme(attendus));
        for (QLabel* l : {w->Label1, w->Label3, w->Label2})
            QVERIFY(l->alignment() & Qt::AlignHCenter);
        // ligneContact ends with a carriage return, whereas the label shows the same text ending
        // with a line feed.
        QCOMPARE(formAbout::ligneContact(),
                 QStringLiteral(" Contact us : ") + Adresses::emailContact() + u'\r');
    }

    void webSiteButtonAsksTheBrowserEveryTime() {
        Form1 f;
        auto* w = ouvrir<formAbout>(f, NomFenetre::About);
        QTest::mouseClick(w->Command1, Qt::LeftButton);
        // Two clicks must reach the browser twice: an earlier opening does not stop the next one.
        QTest::mouseClick(w->Command1, Qt::LeftButton);
        QCOMPARE(navigateur_.ouvertes.size(), 2);
        for (const QUrl& u : navigateur_.ouvertes)
            QCOMPARE(u, QUrl(QString::fromLatin1(Adresses::siteWeb())));
        // Opening the link leaves the about window open.
        QVERIFY(w->isVisible());
    }

    void contactLineIsWrittenAgainOnReopening() {
        Form1 f;
        auto* w = ouvrir<formAbout>(f, NomFenetre::About);
        // Cleared so that finding the text after reopening proves it was written again and not
        // kept.
        w->Label2->clear();
        QTest::mouseClick(w->btn_close, Qt::LeftButton);
        // The close button destroys the window, so Form1 no longer returns one for that name.
        QVERIFY(!f.fenetre(NomFenetre::About));
        // Reopens through the factory that ouvrir registered.
        w = qobject_cast<formAbout*>(f.afficherFenetre(NomFenetre::About));
        QCOMPARE(w->Label2->text(),
                 QStringLiteral(" Contact us : ") + Adresses::emailContact() + u'\n');
    }

    void helpTextIsNineLinesEachEndedByACarriageReturn() {
        const QString texte = formHelp::texteAide();
        QCOMPARE(texte.count(u'\r'), 9);
        QVERIFY(texte.endsWith(QStringLiteral("      current selection\r")));
        const QStringList lignes = texte.split(u'\r');
        // Nine returns split the text into ten pieces, and the last is empty because the text ends
        // with a return.
        QCOMPARE(lignes.size(), 10);
        QCOMPARE(lignes.last(), QString());
        const QStringList attendues{
            "The goal of this game is to group bubbles together, on order to destroy them, and "
            "gain some points.",
            "The more you can group bubbles together, and the more you get some points : if you "
            "group n bubbles, "
            "you'll get n*(n-1) points.",
            "So that 's why it's more interesting to group for example 4 bubbles (12 points) than "
            "to group 2 bubbles "
            "2 times (2*2=4 points)",
            "You can also modify options in 'Game/Options' menu :",
            "    - grid size",
            "    - numbers of colors",
            "    - megashift : it means that if you delete a column, bubbles move to the left, and "
            "you'll get new "
            "balls",
            "    - extra-bubbles : you play with special bubbles that delete lines or raws, and "
            "other that "
            "multiplicate the score of the ",
            "      current selection",
        };
        QCOMPARE(lignes.mid(0, 9), attendues);
    }

    void helpLayoutShowsTheTextLineByLine() {
        Form1 f;
        auto* w = ouvrir<formHelp>(f, NomFenetre::Help);
        QVERIFY(w && w->isVisible() && w->isWindow() && !w->isModal());
        QCOMPARE(w->windowTitle(), QStringLiteral("Help"));
        QCOMPARE(w->size(), QSize(619, 255));
        QCOMPARE(w->Label1->objectName(), QStringLiteral("Label1"));
        QCOMPARE(w->Label1->geometry(), QRect(8, 8, 593, 185));
        QVERIFY(w->Label1->wordWrap());
        QVERIFY(w->Label1->alignment() & Qt::AlignLeft);
        // The label shows the help text with every carriage return replaced by a line feed.
        QCOMPARE(w->Label1->text(), QString(formHelp::texteAide()).replace(u'\r', u'\n'));
        QCOMPARE(w->btn_close->objectName(), QStringLiteral("btn_close"));
        QCOMPARE(w->btn_close->text(), QStringLiteral("&Close"));
        QCOMPARE(w->btn_close->geometry(), QRect(248, 216, 113, 33));
    }
};

QTEST_MAIN(TestAProposAide)
#include "tst_aproposaide.moc"

// Checks lireProfil and ecrireProfil on hand-written INI files: the private-profile reading rules,
// and that a write changes the one value and keeps every other byte.
#include "Module_fichier.h"
#include "ProfilPrive.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Each test lays down profil.ini in a fresh temporary directory and calls the profile functions on
// it directly, without going through the settings folder.
class TestProfilPrive : public QObject {
    Q_OBJECT

private slots:
    void init();
    void reading_data();
    void reading();
    void missingFileGivesDefault();
    void listsOnlyKeysThatRead();
    void writing_data();
    void writing();
    void refusedWritesChangeNothing_data();
    void refusedWritesChangeNothing();

private:
    QString chemin() const { return dossier_->filePath("profil.ini"); }
    void poser(const QByteArray& contenu) const;
    // Returns "<missing>" when the file cannot be opened, the same marker the "creates file" row
    // uses to mean that no file is laid down.
    QByteArray contenu() const;

    std::unique_ptr<QTemporaryDir> dossier_;
};

void TestProfilPrive::init() {
    dossier_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dossier_->isValid());
}

void TestProfilPrive::poser(const QByteArray& contenu) const {
    QFile f(chemin());
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(contenu), contenu.size());
}

QByteArray TestProfilPrive::contenu() const {
    QFile f(chemin());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void TestProfilPrive::reading_data() {
    // Every row reads section Sub1 with the default DEFAUT; rows expecting def check that the
    // default comes back.
    QTest::addColumn<QByteArray>("fichier");
    QTest::addColumn<QByteArray>("cle");
    QTest::addColumn<QByteArray>("attendu");
    const QByteArray def = "DEFAUT";

    QTest::newRow("plain") << QByteArray("[Sub1]\r\nK=v\r\n") << QByteArray("K") << QByteArray("v");
    // Section and key names match whatever their case.
    QTest::newRow("names ignore case") << QByteArray("[sUB1]\r\nhs_10X10_score=v\r\n")
                                       << QByteArray("HS_10x10_SCORE") << QByteArray("v");
    // Blanks inside the brackets and around the name and the value are dropped, while the blank
    // inside "v w" stays.
    QTest::newRow("blanks around names and value")
        << QByteArray(" [ Sub1 ] \r\n \t K \t= \t v w \t\r\n") << QByteArray("K")
        << QByteArray("v w");
    QTest::newRow("LF line ends") << QByteArray("[Sub1]\nA=1\nK=v\n") << QByteArray("K")
                                  << QByteArray("v");
    QTest::newRow("no final line end")
        << QByteArray("[Sub1]\r\nK=v") << QByteArray("K") << QByteArray("v");
    // After trimming, one matching pair of quotes is removed and the blanks inside it are kept.
    QTest::newRow("double quotes")
        << QByteArray("[Sub1]\r\nK=\" v \"\r\n") << QByteArray("K") << QByteArray(" v ");
    QTest::newRow("single quotes")
        << QByteArray("[Sub1]\r\nK='v'\r\n") << QByteArray("K") << QByteArray("v");
    QTest::newRow("unmatched quotes kept")
        << QByteArray("[Sub1]\r\nK=\"v'\r\n") << QByteArray("K") << QByteArray("\"v'");
    QTest::newRow("lone quote kept")
        << QByteArray("[Sub1]\r\nK=\"\r\n") << QByteArray("K") << QByteArray("\"");
    QTest::newRow("only one pair removed")
        << QByteArray("[Sub1]\r\nK=\"\"v\"\"\r\n") << QByteArray("K") << QByteArray("\"v\"");
    QTest::newRow("inner quotes kept")
        << QByteArray("[Sub1]\r\nK=a\"b\"\r\n") << QByteArray("K") << QByteArray("a\"b\"");
    QTest::newRow("equals sign in value")
        << QByteArray("[Sub1]\r\nK=a=b\r\n") << QByteArray("K") << QByteArray("a=b");
    // Of two lines naming the same key, whatever their case, the first one is read.
    QTest::newRow("first duplicate wins") << QByteArray("[Sub1]\r\nk=first\r\nK=second\r\n")
                                          << QByteArray("K") << QByteArray("first");
    // Only the first [Sub1] section is searched; K lies in the second one, written [SUB1], so the
    // default comes back.
    QTest::newRow("first duplicate section wins")
        << QByteArray("[Sub1]\r\nA=1\r\n[SUB1]\r\nK=v\r\n") << QByteArray("K") << def;
    QTest::newRow("comment is no key")
        << QByteArray("[Sub1]\r\n;K=hidden\r\n") << QByteArray("K") << def;
    // A comment marker after leading blanks still makes a comment, so K=v below it is found.
    QTest::newRow("indented comment is no key")
        << QByteArray("[Sub1]\r\n  ; K=hidden\r\nK=v\r\n") << QByteArray("K") << QByteArray("v");
    QTest::newRow("line without equals reads as missing")
        << QByteArray("[Sub1]\r\nK\r\n") << QByteArray("K") << def;
    // A bare "k" line stops the search for K, so the full line after it is never reached and the
    // default comes back.
    QTest::newRow("bare key before a full one hides it")
        << QByteArray("[Sub1]\r\n  k \r\nK=v\r\n") << QByteArray("K") << def;
    QTest::newRow("bare key after a full one")
        << QByteArray("[Sub1]\r\nK=v\r\nK\r\n") << QByteArray("K") << QByteArray("v");
    QTest::newRow("bare line of another key")
        << QByteArray("[Sub1]\r\nK2\r\nK=v\r\n") << QByteArray("K") << QByteArray("v");
    QTest::newRow("key of another section")
        << QByteArray("[Other]\r\nK=v\r\n[Sub1]\r\nA=1\r\n") << QByteArray("K") << def;
    QTest::newRow("key before any section")
        << QByteArray("K=v\r\n[Sub1]\r\n") << QByteArray("K") << def;
    QTest::newRow("no such section") << QByteArray("[Other]\r\nK=v\r\n") << QByteArray("K") << def;
    QTest::newRow("empty value is a value")
        << QByteArray("[Sub1]\r\nK=\r\n") << QByteArray("K") << QByteArray("");
    QTest::newRow("blank value") << QByteArray("[Sub1]\r\nK=   \r\n") << QByteArray("K")
                                 << QByteArray("");
    // A longer value is cut to its first 254 bytes.
    QTest::newRow("value cut to 254") << "[Sub1]\r\nK=" + QByteArray(300, 'x') + "\r\n"
                                      << QByteArray("K") << QByteArray(254, 'x');
    QTest::newRow("254 characters whole") << "[Sub1]\r\nK=" + QByteArray(254, 'y') + "\r\n"
                                          << QByteArray("K") << QByteArray(254, 'y');
    // The file is single-byte: what follows the cut never moves it.
    for (const char suivant : {'\x80', '\xBF', '\xC3', '\xE9'})
        QTest::addRow("cut to 254 before byte %02X", static_cast<unsigned char>(suivant))
            << "[Sub1]\r\nK=" + QByteArray(254, 'z') + suivant + "AB\r\n"
            << QByteArray("K") << QByteArray(254, 'z');
    // The explicit length 17 keeps the NUL and what follows; a plain literal would already stop at
    // the NUL.
    QTest::newRow("value stops at NUL")
        << QByteArray("[Sub1]\r\nK=ab\0cd\r\n", 17) << QByteArray("K") << QByteArray("ab");
    // The UTF-8 byte order mark before the first header is skipped.
    QTest::newRow("UTF-8 byte order mark")
        << QByteArray("\xEF\xBB\xBF[Sub1]\r\nK=v\r\n") << QByteArray("K") << QByteArray("v");
    // Text after the closing bracket does not stop the header from counting.
    QTest::newRow("text after header")
        << QByteArray("[Sub1] ; scores\r\nK=v\r\n") << QByteArray("K") << QByteArray("v");
    QTest::newRow("empty file") << QByteArray() << QByteArray("K") << def;
}

void TestProfilPrive::reading() {
    QFETCH(QByteArray, fichier);
    QFETCH(QByteArray, cle);
    QFETCH(QByteArray, attendu);
    poser(fichier);
    QCOMPARE(QByteArray::fromStdString(
                 lireProfil("Sub1", cle.toStdString(), chemin().toStdString(), "DEFAUT")),
             attendu);
}

void TestProfilPrive::missingFileGivesDefault() {
    QCOMPARE(lireProfil("Sub1", "K", chemin().toStdString(), "DEFAUT"), std::string("DEFAUT"));
    // A read must not create the file.
    QVERIFY(!QFile::exists(chemin()));
}

// The listing promises keys that read back: a bare line hides its key, later lines included.
void TestProfilPrive::listsOnlyKeysThatRead() {
    using Paires = std::vector<std::pair<std::string, std::string>>;
    // Traced: A=1 is listed; the bare B line hides b=2; C= is listed with its empty value; D is
    // listed under Other.
    const std::string fichier = "[Sub1]\r\nA=1\r\nB\r\nb=2\r\nC=\r\n[Other]\r\nD=4\r\n";
    QCOMPARE(listerClesProfil(fichier), (Paires{{"Sub1", "A"}, {"Sub1", "C"}, {"Other", "D"}}));
    // Every listed pair must read back.
    for (const auto& [section, cle] : listerClesProfil(fichier))
        QVERIFY(lireValeurProfil(fichier, section, cle).has_value());
    QVERIFY(!lireValeurProfil(fichier, "Sub1", "B").has_value());
}

void TestProfilPrive::writing_data() {
    QTest::addColumn<QByteArray>("avant");
    QTest::addColumn<QByteArray>("cle");
    QTest::addColumn<QByteArray>("apres");

    // The "<missing>" marker means no file is laid down, so the write creates it.
    QTest::newRow("creates file") << QByteArray("<missing>") << QByteArray("K")
                                  << QByteArray("[Sub1]\r\nK=new\r\n");
    QTest::newRow("empty file") << QByteArray() << QByteArray("K")
                                << QByteArray("[Sub1]\r\nK=new\r\n");
    QTest::newRow("replaces in place")
        << QByteArray("; top\r\n[Sub1]\r\nA=1\r\nK=old\r\nB=2\r\n") << QByteArray("K")
        << QByteArray("; top\r\n[Sub1]\r\nA=1\r\nK=new\r\nB=2\r\n");
    // Only what follows "=" is replaced: the spelling of the name and the blanks before "=" stay,
    // while the blanks around the old value go.
    QTest::newRow("keeps spelling and spacing of the name")
        << QByteArray("[Sub1]\r\n  k\t =  old  \r\n") << QByteArray("K")
        << QByteArray("[Sub1]\r\n  k\t =new\r\n");
    QTest::newRow("replaces a bare key line")
        << QByteArray("[Sub1]\r\nA=1\r\nK\r\nB=2\r\n") << QByteArray("K")
        << QByteArray("[Sub1]\r\nA=1\r\nK=new\r\nB=2\r\n");
    // A bare key on an unfinished last line gets "=new" and a CRLF appended.
    QTest::newRow("bare key keeps its spelling, last line")
        << QByteArray("[Sub1]\r\n  k \t") << QByteArray("K")
        << QByteArray("[Sub1]\r\n  k \t=new\r\n");
    QTest::newRow("replaces first duplicate only")
        << QByteArray("[Sub1]\r\nK=1\r\nK=2\r\n") << QByteArray("K")
        << QByteArray("[Sub1]\r\nK=new\r\nK=2\r\n");
    // Only the rewritten line gets a CRLF; the other lines keep their LF.
    QTest::newRow("LF lines elsewhere kept")
        << QByteArray("[Sub1]\nA=1\nK=old\nB=2\n") << QByteArray("K")
        << QByteArray("[Sub1]\nA=1\nK=new\r\nB=2\n");
    // A new key goes after the last line of the section that is not blank, so the blank line
    // before [Other] stays in front of that header.
    QTest::newRow("appends at end of section")
        << QByteArray("[Sub1]\r\nA=1\r\n\r\n[Other]\r\nK=9\r\n") << QByteArray("K")
        << QByteArray("[Sub1]\r\nA=1\r\nK=new\r\n\r\n[Other]\r\nK=9\r\n");
    // Comments and unknown lines count as lines of the section, so the new key goes after "; end"
    // and before the blank line.
    QTest::newRow("comments and unknown lines kept")
        << QByteArray("[Sub1]\r\n; note\r\ngarbage line\r\nZ=1\r\n; end\r\n\r\n") << QByteArray("K")
        << QByteArray("[Sub1]\r\n; note\r\ngarbage line\r\nZ=1\r\n; end\r\nK=new\r\n\r\n");
    QTest::newRow("empty section") << QByteArray("[Sub1]\r\n[Other]\r\n") << QByteArray("K")
                                   << QByteArray("[Sub1]\r\nK=new\r\n[Other]\r\n");
    QTest::newRow("appends section") << QByteArray("[Other]\r\nX=9\r\n") << QByteArray("K")
                                     << QByteArray("[Other]\r\nX=9\r\n[Sub1]\r\nK=new\r\n");
    // An unfinished last line is ended with CRLF before the new section is appended.
    QTest::newRow("ends unfinished last line")
        << QByteArray("[Other]\r\nX=9") << QByteArray("K")
        << QByteArray("[Other]\r\nX=9\r\n[Sub1]\r\nK=new\r\n");
    QTest::newRow("ends unfinished last line of section")
        << QByteArray("[Sub1]\r\nA=1") << QByteArray("K")
        << QByteArray("[Sub1]\r\nA=1\r\nK=new\r\n");
    // K above any section and K under [Other] are different keys and stay untouched.
    QTest::newRow("same key elsewhere untouched")
        << QByteArray("K=0\r\n[Other]\r\nK=1\r\n[Sub1]\r\n") << QByteArray("K")
        << QByteArray("K=0\r\n[Other]\r\nK=1\r\n[Sub1]\r\nK=new\r\n");
    // Only the first [Sub1] section receives the key; the later [sub1] keeps its K=2.
    QTest::newRow("first of duplicate sections")
        << QByteArray("[Sub1]\r\nA=1\r\n[Other]\r\n[sub1]\r\nK=2\r\n") << QByteArray("K")
        << QByteArray("[Sub1]\r\nA=1\r\nK=new\r\n[Other]\r\n[sub1]\r\nK=2\r\n");
    QTest::newRow("byte order mark kept")
        << QByteArray("\xEF\xBB\xBF[Sub1]\r\nK=old\r\n") << QByteArray("K")
        << QByteArray("\xEF\xBB\xBF[Sub1]\r\nK=new\r\n");
    // The name given is trimmed, so " K " replaces the line of K.
    QTest::newRow("blanks around the name given")
        << QByteArray("[Sub1]\r\nK=old\r\n") << QByteArray(" K ")
        << QByteArray("[Sub1]\r\nK=new\r\n");
}

void TestProfilPrive::writing() {
    QFETCH(QByteArray, avant);
    QFETCH(QByteArray, cle);
    QFETCH(QByteArray, apres);
    if (avant != "<missing>")
        poser(avant);
    // A nonzero return means success; refused writes return 0.
    QVERIFY(ecrireProfil("Sub1", cle.toStdString(), "new", chemin().toStdString()) != 0);
    QCOMPARE(contenu(), apres);
    // Every written value must read back through lireProfil.
    QCOMPARE(lireProfil("Sub1", cle.toStdString(), chemin().toStdString(), "DEFAUT"),
             std::string("new"));
}

// Names and values that cannot stand on one line of the file are refused, not mangled.
void TestProfilPrive::refusedWritesChangeNothing_data() {
    QTest::addColumn<QByteArray>("section");
    QTest::addColumn<QByteArray>("cle");
    QTest::addColumn<QByteArray>("valeur");
    QTest::newRow("empty key") << QByteArray("Sub1") << QByteArray("") << QByteArray("v");
    QTest::newRow("blank key") << QByteArray("Sub1") << QByteArray("  ") << QByteArray("v");
    QTest::newRow("equals in key") << QByteArray("Sub1") << QByteArray("A=B") << QByteArray("v");
    QTest::newRow("comment key") << QByteArray("Sub1") << QByteArray(";A") << QByteArray("v");
    QTest::newRow("line break in value")
        << QByteArray("Sub1") << QByteArray("K") << QByteArray("v\r\nX=1");
    // A lone LF breaks a line just as CRLF does.
    QTest::newRow("LF in key") << QByteArray("Sub1") << QByteArray("K\nX") << QByteArray("v");
    // The explicit length keeps the NUL inside the value.
    QTest::newRow("NUL in value") << QByteArray("Sub1") << QByteArray("K") << QByteArray("a\0b", 3);
    // A "]" would close the section header early.
    QTest::newRow("bracket in section")
        << QByteArray("Su]b1") << QByteArray("K") << QByteArray("v");
    QTest::newRow("empty section") << QByteArray("") << QByteArray("K") << QByteArray("v");
}

void TestProfilPrive::refusedWritesChangeNothing() {
    QFETCH(QByteArray, section);
    QFETCH(QByteArray, cle);
    QFETCH(QByteArray, valeur);
    // A refused write must leave these bytes unchanged, comment line included.
    const QByteArray avant("; mine\r\n[Sub1]\r\nK=old\r\n");
    poser(avant);
    QCOMPARE(ecrireProfil(section.toStdString(), cle.toStdString(), valeur.toStdString(),
                          chemin().toStdString()),
             0);
    QCOMPARE(contenu(), avant);
}

QTEST_GUILESS_MAIN(TestProfilPrive)
#include "tst_profilprive.moc"

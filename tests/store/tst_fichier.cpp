// Checks the settings file as the game uses it: where it lies, what setValeur writes and getValeur
// reads back, and that damaged files, links, read-only places, a full disk and two running
// copies of the game never cost a record.
#include "Module_cryptage.h"
#include "Module_fichier.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Used twice: as the identity the writer child switches to, and as owner of the settings folder
// and file, so that permission bits bind even when the tests run as root.
constexpr uid_t utilisateurOrdinaire = 65534; // nobody, for runs as root

// Stored form of a value as crypter produces it, so expected file bytes are built from the cipher
// itself instead of hard-coded digits.
QByteArray chiffre(const char* texte) {
    return QByteArray::fromStdString(crypter(texte));
}

// An unopenable file yields a marker instead of empty bytes, so a missing file never compares
// equal to an expected empty content.
QByteArray lire(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// QVERIFY and QCOMPARE inside a helper only return from the helper: a failed check still fails the
// test, but the calling test function carries on past the call.
void poser(const QString& chemin, const QByteArray& contenu) {
    QFile f(chemin);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(contenu), contenu.size());
}

QString valeur(const char* cle) {
    return QString::fromStdString(getValeur(cle));
}

// Hidden and System widen the listing to dot-files and to entries that are not regular files, such
// as pipes or dangling links, so any temporary left by a write is caught whatever its kind.
QStringList temporairesRestants(const QString& dossier) {
    return QDir(dossier).entryList({"*.tmp.*"}, QDir::Files | QDir::Hidden | QDir::System);
}

} // namespace

// Each test function runs in its own temporary directory, which init makes the XDG_CONFIG_HOME of
// the process, so the store resolves its folder to config/Glomerix inside it.
class TestFichier : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void location_data();
    void location();
    void freshSystemReadsAbsentAndCreatesNothing();
    void scoreRoundTripWritesOneExactLine();
    void twoWritesLeaveOneLine();
    void truncatedLineIsTheKey();
    void valuesComeBack_data();
    void valuesComeBack();
    void storedText_data();
    void storedText();
    void unusableKeysAreHarmless();
    void spaceInFolderNameIsKept_data();
    void spaceInFolderNameIsKept();

    void damagedFiles_data();
    void damagedFiles();
    void notARegularFile_data();
    void notARegularFile();
    void symbolicLinkIsWrittenThrough_data();
    void symbolicLinkIsWrittenThrough();
    void symbolicLinkLoop();
    void readOnlyPlaces_data();
    void readOnlyPlaces();
    void fullDisk_data();
    void fullDisk();
    void concurrentGamesKeepEveryRecord();

private:
    QString configuration() const { return dossier_->filePath("config"); }
    // Mirrors the rule checked by location(): $XDG_CONFIG_HOME/Glomerix.
    QString repertoire() const { return configuration() + "/Glomerix"; }
    QString fichier() const { return repertoire() + "/msjvb.dsx"; }
    // Starts the helper program without waiting; the caller waits for it and reads its output.
    QProcess* lancerEcrivain(const QStringList& arguments, bool utilisateurSansPrivilege = false);

    // Recreated by init for every test function and destroyed by cleanup, so no test sees
    // another's files.
    std::unique_ptr<QTemporaryDir> dossier_;
    // Saved once because location and spaceInFolderNameIsKept change HOME; cleanup puts it back
    // after each test.
    QByteArray homeOriginal_;
};

void TestFichier::initTestCase() {
    homeOriginal_ = qgetenv("HOME");
}

void TestFichier::init() {
    dossier_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dossier_->isValid());
    // The config folder itself is not created here; freshSystemReadsAbsentAndCreatesNothing relies
    // on it being absent.
    qputenv("XDG_CONFIG_HOME", configuration().toUtf8());
}

void TestFichier::cleanup() {
    // XDG_CONFIG_HOME is not restored here because the next init sets it again before any test
    // code runs.
    qputenv("HOME", homeOriginal_);
    // Undo any read-only folder so QTemporaryDir can remove everything.
    QProcess::execute("chmod", {"-R", "u+rwx", dossier_->path()});
    dossier_.reset();
}

QProcess* TestFichier::lancerEcrivain(const QStringList& arguments, bool utilisateurSansPrivilege) {
    // Parented to the test object, so the process object lives until the whole test case ends, not
    // just the current test function.
    auto* processus = new QProcess(this);
    processus->setProgram(QStringLiteral(GLOMERIX_ECRIVAIN));
    processus->setArguments(arguments);
    if (utilisateurSansPrivilege) {
        // The modifier runs in the child after fork and before exec. Groups go first, then the
        // group id, then the user id, because once setuid succeeds the child may no longer change
        // its groups; any failure exits with 99, which the caller sees as a nonzero exit code.
        processus->setChildProcessModifier([] {
            if (::setgroups(0, nullptr) != 0 || ::setgid(utilisateurOrdinaire) != 0 ||
                ::setuid(utilisateurOrdinaire) != 0)
                ::_exit(99);
        });
    }
    processus->start();
    return processus;
}

void TestFichier::location_data() {
    // Rows with an empty or relative XDG_CONFIG_HOME expect the same fallback as an unset one:
    // $HOME/.config/Glomerix.
    QTest::addColumn<QByteArray>("xdg"); // "<unset>" removes the variable
    QTest::addColumn<QByteArray>("home");
    QTest::addColumn<QString>("attendu");
    QTest::newRow("XDG_CONFIG_HOME")
        << QByteArray("/x/conf") << QByteArray("/h") << "/x/conf/Glomerix";
    // The trailing slash must not produce a doubled slash before Glomerix.
    QTest::newRow("trailing slash")
        << QByteArray("/x/conf/") << QByteArray("/h") << "/x/conf/Glomerix";
    QTest::newRow("unset") << QByteArray("<unset>") << QByteArray("/home/ann")
                           << "/home/ann/.config/Glomerix";
    QTest::newRow("empty") << QByteArray("") << QByteArray("/home/ann")
                           << "/home/ann/.config/Glomerix";
    QTest::newRow("relative is ignored")
        << QByteArray("conf") << QByteArray("/home/ann") << "/home/ann/.config/Glomerix";
    QTest::newRow("spaces kept") << QByteArray("<unset>") << QByteArray("/home/Ann Lee")
                                 << "/home/Ann Lee/.config/Glomerix";
}

void TestFichier::location() {
    QFETCH(QByteArray, xdg);
    QFETCH(QByteArray, home);
    QFETCH(QString, attendu);
    if (xdg == "<unset>")
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", xdg);
    qputenv("HOME", home);
    // The folder and the file path are checked separately, and the file always sits directly in
    // the folder under the name msjvb.dsx.
    QCOMPARE(QString::fromStdString(getRepertoireWindows()), attendu);
    QCOMPARE(QString::fromStdString(getCheminFichier()), attendu + "/msjvb.dsx");
}

// Reading absent keys must leave the disk untouched: not even the config folder may appear.
void TestFichier::freshSystemReadsAbsentAndCreatesNothing() {
    for (const char* cle : {"HS_05x05_SCORE", "HS_10x10_SCORE", "HS_10x10_USER", "HS_30x30_USER"})
        QCOMPARE(valeur(cle), QString(NON_RENSEIGNE));
    QVERIFY(!QFileInfo::exists(configuration()));
}

void TestFichier::scoreRoundTripWritesOneExactLine() {
    setValeur("HS_10x10_SCORE", "0");
    QCOMPARE(valeur("HS_10x10_SCORE"), QString("0"));
    const QByteArray contenu = lire(fichier());
    // The whole file is one CRLF header and one CRLF key line; the regular expression further pins
    // the stored text of a one-character value to 16 upper-case hexadecimal digits.
    QCOMPARE(contenu, "[Sub1]\r\nHS_10x10_SCORE=" + chiffre("0") + "\r\n");
    QVERIFY(QRegularExpression("^\\[Sub1\\]\r\nHS_10x10_SCORE=[0-9A-F]{16}\r\n$")
                .match(QString(contenu))
                .hasMatch());
}

// Rewriting an existing key replaces its line in place and keeps the order of first writes (USER
// before SCORE) instead of appending a second SCORE line.
void TestFichier::twoWritesLeaveOneLine() {
    setValeur("HS_10x10_USER", "Ann");
    setValeur("HS_10x10_SCORE", "10");
    setValeur("HS_10x10_SCORE", "20");
    QCOMPARE(lire(fichier()), "[Sub1]\r\nHS_10x10_USER=" + chiffre("Ann") +
                                  "\r\nHS_10x10_SCORE=" + chiffre("20") + "\r\n");
    QCOMPARE(valeur("HS_10x10_SCORE"), QString("20"));
}

// A file cut short can leave a key without its "=": it reads as missing, and a write mends its
// line.
void TestFichier::truncatedLineIsTheKey() {
    QVERIFY(QDir().mkpath(repertoire()));
    const QByteArray score = "HS_25x25_SCORE=" + chiffre("40") + "\r\n";
    // The USER line has no "=", as a write cut short can leave it.
    poser(fichier(), "[Sub1]\r\nHS_25x25_USER\r\n" + score);
    QCOMPARE(valeur("HS_25x25_USER"), QString(NON_RENSEIGNE));
    setValeur("HS_25x25_USER", "Ann");
    // The bare line is replaced where it stood, and the SCORE line after it is kept byte for byte.
    QCOMPARE(lire(fichier()), "[Sub1]\r\nHS_25x25_USER=" + chiffre("Ann") + "\r\n" + score);
    QCOMPARE(valeur("HS_25x25_USER"), QString("Ann"));
    QCOMPARE(valeur("HS_25x25_SCORE"), QString("40"));
}

// The file is read through a 254-character buffer: 15 whole blocks, so 120 bytes of text.
void TestFichier::valuesComeBack_data() {
    QTest::addColumn<QString>("ecrite");
    QTest::addColumn<QString>("lue");
    QTest::newRow("score") << "1234567"
                           << "1234567";
    QTest::newRow("name") << "Ann Lee"
                          << "Ann Lee";
    QTest::newRow("accents") << "Zoë Œ €"
                             << "Zoë Œ €";
    // A character the code page lacks comes back as "?".
    QTest::newRow("outside the code page") << "李"
                                           << "?";
    QTest::newRow("119 characters") << QString(119, 'a') << QString(119, 'a');
    QTest::newRow("120 characters") << QString(120, 'b') << QString(120, 'b');
    // Traced: 121 characters are written, but only the first 120 fit in the 15 blocks read, so the
    // trailing "d" is lost.
    QTest::newRow("121 characters") << QString(120, 'c') + "d" << QString(120, 'c');
    QTest::newRow("200 characters") << QString(200, 'e') << QString(200, 'e').left(120);
    // é meets the same 120 cap as ASCII, so each é takes one byte of stored text.
    QTest::newRow("150 accented") << QString(150, QChar(0xE9)) << QString(120, QChar(0xE9));
}

void TestFichier::valuesComeBack() {
    QFETCH(QString, ecrite);
    QFETCH(QString, lue);
    setValeur("HS_10x10_USER", ecrite.toStdString());
    QCOMPARE(valeur("HS_10x10_USER"), lue);
}

// Values as a hand-edited file may hold them.
void TestFichier::storedText_data() {
    QTest::addColumn<QByteArray>("stockee");
    QTest::addColumn<QString>("lue");
    QTest::newRow("upper case") << chiffre("42") << "42";
    // Hexadecimal digits are read without regard to case.
    QTest::newRow("lower case") << chiffre("42").toLower() << "42";
    // The quote pair and the surrounding blanks are removed by the profile reading before the
    // digits are deciphered.
    QTest::newRow("quoted") << "\"" + chiffre("42") + "\""
                            << "42";
    QTest::newRow("blanks around") << "   " + chiffre("42") + "\t "
                                   << "42";
    // An empty value reads as absent, not as an empty string.
    QTest::newRow("nothing after equals") << QByteArray() << NON_RENSEIGNE;
    QTest::newRow("absent marker itself") << QByteArray(NON_RENSEIGNE) << NON_RENSEIGNE;
    // Two digits short of the 16 of a block, the value is refused as a whole rather than partly
    // deciphered.
    QTest::newRow("fourteen digits") << chiffre("42").left(14) << NON_RENSEIGNE;
    QTest::newRow("not hexadecimal") << QByteArray("Hello, world! 1234") << NON_RENSEIGNE;
    // A damaged long value: the 254 digits before the foreign byte are 15 whole blocks.
    for (const char octet : {'\x80', '\xBF'}) {
        QByteArray longue = chiffre(QByteArray(130, 'f').constData());
        // Index 254 is the first digit past the read buffer, so the foreign byte never reaches the
        // decipherer and 120 "f" still come back.
        longue[254] = octet;
        QTest::addRow("byte %02X after the 254th digit", static_cast<unsigned char>(octet))
            << longue << QString(120, 'f');
    }
}

// The stored text goes straight into the file, bypassing setValeur, to mimic a hand edit.
void TestFichier::storedText() {
    QFETCH(QByteArray, stockee);
    QFETCH(QString, lue);
    QVERIFY(QDir().mkpath(repertoire()));
    poser(fichier(), "[Sub1]\r\nHS_10x10_SCORE=" + stockee + "\r\n");
    QCOMPARE(valeur("HS_10x10_SCORE"), lue);
}

// Keys that cannot stand as a name on one line are refused by setValeur. The final byte comparison
// proves that none of the five writes touched the file, and each reads back as absent.
void TestFichier::unusableKeysAreHarmless() {
    setValeur("HS_10x10_SCORE", "1");
    const QByteArray avant = lire(fichier());
    for (const char* cle : {"", "A=B", "A\r\nB", ";A", "[A"}) {
        setValeur(cle, "2");
        QCOMPARE(valeur(cle), QString(NON_RENSEIGNE));
    }
    QCOMPARE(lire(fichier()), avant);
}

void TestFichier::spaceInFolderNameIsKept_data() {
    QTest::addColumn<bool>("parXdg"); // the space in $XDG_CONFIG_HOME, else in $HOME
    QTest::newRow("XDG_CONFIG_HOME") << true;
    QTest::newRow("HOME") << false;
}

void TestFichier::spaceInFolderNameIsKept() {
    QFETCH(bool, parXdg);
    // A home path with a space in it, inside the temporary directory.
    const QString maison = dossier_->filePath("Ann Lee");
    const QString attendu = maison + "/.config/Glomerix/msjvb.dsx";
    if (parXdg) {
        qputenv("XDG_CONFIG_HOME", (maison + "/.config").toUtf8());
    } else {
        qunsetenv("XDG_CONFIG_HOME");
        qputenv("HOME", maison.toUtf8());
    }
    QCOMPARE(QString::fromStdString(getCheminFichier()), attendu);
    setValeur("HS_10x10_USER", "Ann Lee");
    QCOMPARE(valeur("HS_10x10_USER"), QString("Ann Lee"));
    QVERIFY(QFileInfo(attendu).isFile());
    // Catches a path that was split or squeezed at the space.
    QVERIFY(!QFileInfo::exists(dossier_->filePath("AnnLee")));
}

void TestFichier::damagedFiles_data() {
    QTest::addColumn<QByteArray>("contenu");
    // When false, the row only checks that the damaged file neither breaks reads nor loses bytes.
    QTest::addColumn<bool>("avecBonneCle"); // holds HS_05x05_SCORE = 5000 in [Sub1]
    QTest::addColumn<bool>("avecSection");

    const QByteArray bonne = "[Sub1]\r\nHS_05x05_SCORE=" + chiffre("5000") + "\r\n";
    // A fixed seed gives the same noise on every run, so a failing row can be replayed.
    QRandomGenerator hasard(7);
    QByteArray bruit(4096, '\0');
    for (char& c : bruit)
        c = static_cast<char>(hasard.bounded(256));

    QTest::newRow("value cut short")
        << bonne + "HS_10x10_SCORE=" + chiffre("99").left(9) << true << true;
    QTest::newRow("header cut short") << bonne + "[Su" << true << true;
    QTest::newRow("only a cut header") << QByteArray("[Sub") << false << false;
    QTest::newRow("binary garbage before") << bruit + "\r\n" + bonne << true << true;
    QTest::newRow("binary garbage only") << bruit << false << false;
    // 10 << 20 is 10,485,760 bytes, far past any line buffer of the reader.
    QTest::newRow("10 MB line") << bonne + "JUNK=" + QByteArray(10 << 20, 'A') + "\r\n"
                                << true << true;
    QTest::newRow("10 MB value") << bonne + "HS_10x10_SCORE=" + QByteArray(10 << 20, 'Z') + "\r\n"
                                 << true << true;
    QTest::newRow("no section") << "HS_10x10_SCORE=" + chiffre("99") + "\r\n" << false << false;
}

void TestFichier::damagedFiles() {
    QFETCH(QByteArray, contenu);
    QFETCH(bool, avecBonneCle);
    QFETCH(bool, avecSection);
    QVERIFY(QDir().mkpath(repertoire()));
    poser(fichier(), contenu);

    // HS_10x10_SCORE is cut, absent or oversized in every row, so it must always read as absent.
    QCOMPARE(valeur("HS_10x10_SCORE"), QString(NON_RENSEIGNE));
    if (avecBonneCle)
        QCOMPARE(valeur("HS_05x05_SCORE"), QString("5000"));

    // A write into the damaged file must succeed and must not disturb the good key.
    setValeur("HS_NEW", "7");
    QCOMPARE(valeur("HS_NEW"), QString("7"));
    if (avecBonneCle)
        QCOMPARE(valeur("HS_05x05_SCORE"), QString("5000"));

    // Every old byte is still there: taking out what the write added gives the old file back,
    // with at most a line end to finish its last line.
    QByteArray reste = lire(fichier());
    const QByteArray ajout = "HS_NEW=" + chiffre("7") + "\r\n";
    const qsizetype position = reste.indexOf(ajout);
    QVERIFY(position >= 0);
    reste.remove(position, ajout.size());
    // With no [Sub1] in the old file, the write appends one after the old bytes; chopping those 8
    // bytes ("[Sub1]\r\n") leaves the old file.
    if (!avecSection) {
        QVERIFY(reste.endsWith("[Sub1]\r\n"));
        reste.chop(8);
    }
    // The writer may add a CRLF only when the old file lacked a final LF.
    QVERIFY(reste == contenu || (!contenu.endsWith('\n') && reste == contenu + "\r\n"));
}

void TestFichier::notARegularFile_data() {
    QTest::addColumn<bool>("tube");
    QTest::newRow("directory") << false;
    QTest::newRow("named pipe") << true;
}

// Whether the settings path is taken by a folder or a pipe, reads give absent, the write fails
// without replacing it, and no temporary is left.
void TestFichier::notARegularFile() {
    QFETCH(bool, tube);
    QVERIFY(QDir().mkpath(repertoire()));
    if (tube) {
        // Opening a named pipe for reading normally blocks until a writer appears, so the reads
        // below would stall the test if the store opened it like a plain file.
        QCOMPARE(::mkfifo(fichier().toUtf8().constData(), 0600), 0);
    } else {
        QVERIFY(QDir().mkpath(fichier()));
        poser(fichier() + "/keep.txt", "kept");
    }
    QCOMPARE(valeur("HS_10x10_SCORE"), QString(NON_RENSEIGNE));
    setValeur("HS_10x10_SCORE", "1");
    QCOMPARE(valeur("HS_10x10_SCORE"), QString(NON_RENSEIGNE));
    if (tube) {
        struct stat etat {};
        // lstat, not stat, so the pipe itself is examined and not what a link might point to.
        QCOMPARE(::lstat(fichier().toUtf8().constData(), &etat), 0);
        QVERIFY(S_ISFIFO(etat.st_mode));
    } else {
        QCOMPARE(lire(fichier() + "/keep.txt"), QByteArray("kept"));
    }
    QCOMPARE(temporairesRestants(repertoire()), QStringList());
}

// A settings file that is a link (to a synchronised folder, say) stays a link: the write
// replaces the file it points to.
void TestFichier::symbolicLinkIsWrittenThrough_data() {
    QTest::addColumn<QString>("lien"); // what the link at the settings path says
    QTest::addColumn<bool>("cibleExiste");
    QTest::addColumn<bool>("enChaine"); // through a second link
    // "<abs>" stands for the absolute path of the target and is replaced in the test.
    QTest::newRow("absolute") << "<abs>" << true << false;
    // Resolved from the link's folder: config/Glomerix/../../ailleurs/vrai.dsx is the same file as
    // the absolute target.
    QTest::newRow("relative") << "../../ailleurs/vrai.dsx" << true << false;
    // The settings path links to intermediaire, which links to the target; the lien column is not
    // used for this row.
    QTest::newRow("chain of links") << "<abs>" << true << true;
    // The write creates the missing target through the link, holding only a fresh [Sub1] section.
    QTest::newRow("target not yet created") << "<abs>" << false << false;
}

void TestFichier::symbolicLinkIsWrittenThrough() {
    QFETCH(QString, lien);
    QFETCH(bool, cibleExiste);
    QFETCH(bool, enChaine);
    const QString cible = dossier_->filePath("ailleurs/vrai.dsx");
    QVERIFY(QDir().mkpath(repertoire()));
    QVERIFY(QDir().mkpath(dossier_->filePath("ailleurs")));
    const QByteArray avant =
        "; synced\r\n[Other]\r\nX=1\r\n[Sub1]\r\nHS_05x05_SCORE=" + chiffre("5000") + "\r\n";
    if (cibleExiste)
        poser(cible, avant);
    const QString vise = lien == "<abs>" ? cible : lien;
    if (enChaine) {
        // QFile::link takes the target first and the name of the new link second.
        QVERIFY(QFile::link(cible, dossier_->filePath("intermediaire")));
        QVERIFY(QFile::link(dossier_->filePath("intermediaire"), fichier()));
    } else {
        QCOMPARE(::symlink(vise.toUtf8().constData(), fichier().toUtf8().constData()), 0);
    }

    setValeur("HS_10x10_SCORE", "123");

    // The settings path is still a link after the write, so only the target's bytes changed.
    QVERIFY(QFileInfo(fichier()).isSymLink());
    QCOMPARE(valeur("HS_10x10_SCORE"), QString("123"));
    const QByteArray ajout = "HS_10x10_SCORE=" + chiffre("123") + "\r\n";
    QCOMPARE(lire(cible), cibleExiste ? avant + ajout : "[Sub1]\r\n" + ajout);
    if (cibleExiste)
        QCOMPARE(valeur("HS_05x05_SCORE"), QString("5000"));
}

// Two links that point at each other: resolving either one fails, so the write stores nothing and
// both links are left as they were.
void TestFichier::symbolicLinkLoop() {
    QVERIFY(QDir().mkpath(repertoire()));
    const QString autre = repertoire() + "/boucle";
    QCOMPARE(::symlink(autre.toUtf8().constData(), fichier().toUtf8().constData()), 0);
    QCOMPARE(::symlink(fichier().toUtf8().constData(), autre.toUtf8().constData()), 0);
    setValeur("HS_10x10_SCORE", "1");
    QCOMPARE(valeur("HS_10x10_SCORE"), QString(NON_RENSEIGNE));
    QVERIFY(QFileInfo(fichier()).isSymLink());
    QVERIFY(QFileInfo(autre).isSymLink());
}

// A folder or file the user made read-only is respected: the write fails and the old records
// stay readable. Root ignores permissions, so as root the writer runs as "nobody", owner of
// the folder.
void TestFichier::readOnlyPlaces_data() {
    QTest::addColumn<int>("modeDossier");
    QTest::addColumn<int>("modeFichier");
    QTest::addColumn<bool>("ecrit");
    // The control row proves the unprivileged writer can write when nothing forbids it.
    QTest::newRow("writable (control)") << 0755 << 0644 << true;
    QTest::newRow("read-only folder") << 0555 << 0644 << false;
    QTest::newRow("read-only file") << 0755 << 0444 << false;
}

void TestFichier::readOnlyPlaces() {
    QFETCH(int, modeDossier);
    QFETCH(int, modeFichier);
    QFETCH(bool, ecrit);
    const bool root = ::geteuid() == 0;
    QVERIFY(QDir().mkpath(repertoire()));
    const QByteArray avant = "[Sub1]\r\nHS_05x05_SCORE=" + chiffre("5000") + "\r\n";
    poser(fichier(), avant);
    // QTemporaryDir creates its folder readable by its owner only; opening it and config lets
    // "nobody" reach the settings folder when the tests run as root.
    for (const QString& d : {dossier_->path(), configuration()})
        QCOMPARE(::chmod(d.toUtf8().constData(), 0755), 0);
    if (root) {
        QCOMPARE(
            ::chown(repertoire().toUtf8().constData(), utilisateurOrdinaire, utilisateurOrdinaire),
            0);
        QCOMPARE(
            ::chown(fichier().toUtf8().constData(), utilisateurOrdinaire, utilisateurOrdinaire), 0);
    }
    QCOMPARE(::chmod(fichier().toUtf8().constData(), static_cast<mode_t>(modeFichier)), 0);
    QCOMPARE(::chmod(repertoire().toUtf8().constData(), static_cast<mode_t>(modeDossier)), 0);

    // The helper writes and then prints what it reads back; it exits with 0 whether or not the
    // write was allowed, so the printed value tells the outcome.
    QProcess* ecrivain = lancerEcrivain({"ecrire", "HS_NEW", "7"}, root);
    QVERIFY(ecrivain->waitForFinished(30000));
    QCOMPARE(ecrivain->exitCode(), 0);
    // trimmed drops the line end after the printed value.
    QCOMPARE(ecrivain->readAllStandardOutput().trimmed(),
             ecrit ? QByteArray("7") : QByteArray(NON_RENSEIGNE));

    if (ecrit) {
        QCOMPARE(lire(fichier()), avant + "HS_NEW=" + chiffre("7") + "\r\n");
    } else {
        QCOMPARE(lire(fichier()), avant);
    }
    QCOMPARE(valeur("HS_05x05_SCORE"), QString("5000"));
    QCOMPARE(temporairesRestants(repertoire()), QStringList());
}

// A disk that fills up in the middle of the write: the helper's files are capped in size.
void TestFichier::fullDisk_data() {
    QTest::addColumn<int>("limite");
    QTest::addColumn<bool>("ecrit");
    // 1 << 20 is 1 MiB, well above the file, so the write fits.
    QTest::newRow("room enough (control)") << (1 << 20) << true;
    // 4096 bytes is below the size of the old file alone, so writing the whole new file must hit
    // the cap partway.
    QTest::newRow("full mid-write") << 4096 << false;
}

void TestFichier::fullDisk() {
    QFETCH(int, limite);
    QFETCH(bool, ecrit);
    QVERIFY(QDir().mkpath(repertoire()));
    QByteArray avant = "[Sub1]\r\nHS_05x05_SCORE=" + chiffre("5000") + "\r\n[Notes]\r\n";
    for (int i = 0; i < 200; ++i)
        avant += "; note " + QByteArray::number(i) + " ............................\r\n";
    // Guards the premise of the "full mid-write" row.
    QVERIFY(avant.size() > 4096);
    poser(fichier(), avant);

    QProcess* ecrivain = lancerEcrivain({"ecrire", "HS_NEW", "7", QString::number(limite)});
    QVERIFY(ecrivain->waitForFinished(30000));
    QCOMPARE(ecrivain->exitCode(), 0);
    QCOMPARE(ecrivain->readAllStandardOutput().trimmed(),
             ecrit ? QByteArray("7") : QByteArray(NON_RENSEIGNE));
    // Only a failed write must leave the file byte for byte; after a successful one the readback
    // above is the proof.
    if (!ecrit)
        QCOMPARE(lire(fichier()), avant);
    QCOMPARE(valeur("HS_05x05_SCORE"), QString("5000"));
    QCOMPARE(temporairesRestants(repertoire()), QStringList());
}

void TestFichier::concurrentGamesKeepEveryRecord() {
    // Without the lock, one copy's read-modify-write overwrites another's fresh record.
    const int copies = 4;
    const int parCopie = 25;
    QList<QProcess*> ecrivains;
    // All four copies start at once; each writes parCopie keys P<c>_<j> holding v<j>, so they race
    // on the same file.
    for (int c = 0; c < copies; ++c)
        ecrivains << lancerEcrivain({"serie", "P" + QString::number(c), QString::number(parCopie)});
    for (QProcess* e : ecrivains) {
        // Every copy must end normally with exit code 0 before the records are checked.
        QVERIFY(e->waitForFinished(60000));
        QCOMPARE(e->exitStatus(), QProcess::NormalExit);
        QCOMPARE(e->exitCode(), 0);
    }
    // All 4 × 25 = 100 records must be present; a lost update shows as an absent or wrong value.
    for (int c = 0; c < copies; ++c) {
        for (int j = 0; j < parCopie; ++j) {
            const QString cle = QString("P%1_%2").arg(c).arg(j);
            QCOMPARE(valeur(qPrintable(cle)), QString("v%1").arg(j));
        }
    }
    // Four concurrent writers must leave no temporary file behind.
    QCOMPARE(temporairesRestants(repertoire()), QStringList());
}

QTEST_GUILESS_MAIN(TestFichier)
#include "tst_fichier.moc"

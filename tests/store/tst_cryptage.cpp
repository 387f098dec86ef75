// Checks crypter and decrypter (padding, hexadecimal, failures) and the Windows-1252 conversion,
// and compares crypter with an independent Blowfish implementation.
#include "Blowfish.h"
#include "Module_cryptage.h"
#include "Module_fichier.h"
#include "Windows1252.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QtTest>

namespace {

// Deciphers nothing of ours: builds the ciphertext of raw blocks, padding left to the caller.
std::string chiffrerBrut(const QByteArray& clair) {
    Q_ASSERT(clair.size() % 8 == 0);
    // paddingRemoval hands this output to decrypter and expects its own bytes back, so it relies
    // on decrypter being keyed with these same six bytes; the key is given as a span of exactly
    // six bytes, with no terminator.
    const Blowfish bf(std::span(reinterpret_cast<const std::uint8_t*>("507KTW"), 6));
    QByteArray octets = clair;
    // Each eight-byte block is enciphered in place on its own, with nothing carried from one block
    // to the next. The assert above is needed because every step takes a full eight bytes.
    for (qsizetype i = 0; i < octets.size(); i += 8)
        bf.chiffrerBloc(
            std::span<std::uint8_t, 8>(reinterpret_cast<std::uint8_t*>(octets.data() + i), 8));
    // Upper-case hex with two digits per byte, the form crypter returns: sixteen digits per block.
    return octets.toHex().toUpper().toStdString();
}

} // namespace

class TestCryptage : public QObject {
    Q_OBJECT

private slots:
    void knownCiphertexts_data();
    void knownCiphertexts();
    void roundTrip_data();
    void roundTrip();
    void charactersOutsideCodePageBecomeQuestionMarks_data();
    void charactersOutsideCodePageBecomeQuestionMarks();
    void decipherFailures_data();
    void decipherFailures();
    void lowerCaseHexIsAccepted();
    void oddLengthReadsWithLeadingZero();
    void trailingDigits_data();
    void trailingDigits();
    void equalBlocksGiveEqualGroups();
    void paddingRemoval_data();
    void paddingRemoval();
    void windows1252Table_data();
    void windows1252Table();
    void windows1252EveryByteRoundTrips();
    void agreesWithIndependentBlowfish();
};

// Pinned from an independent implementation; they also fix the lengths: one block per started
// eight bytes plus one, so the empty text takes a whole block of padding.
void TestCryptage::knownCiphertexts_data() {
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QString>("chiffre");
    // The empty text's digits are also the second block of the eight-character row. Eight bytes
    // need a whole extra block of padding, as the empty text does, and equal blocks encipher
    // alike.
    QTest::newRow("empty") << ""
                           << "2D7A1E2F62124C7A";
    QTest::newRow("one character") << "0"
                                   << "C33B0F8647294787";
    QTest::newRow("eight characters") << "Anne Lee"
                                      << "1B41A0E38B8720472D7A1E2F62124C7A";
}

void TestCryptage::knownCiphertexts() {
    QFETCH(QString, texte);
    QFETCH(QString, chiffre);
    // Both directions are pinned: decrypter must give back exactly the text, with the padding
    // stripped.
    QCOMPARE(QString::fromStdString(crypter(texte.toStdString())), chiffre);
    QCOMPARE(QString::fromStdString(decrypter(chiffre.toStdString())), texte);
}

void TestCryptage::roundTrip_data() {
    QTest::addColumn<QString>("texte");
    QTest::newRow("score") << "1234567";
    QTest::newRow("seven bytes") << "ABCDEFG";
    QTest::newRow("sixteen bytes") << "0123456789abcdef";
    QTest::newRow("accents and euro") << "Zoë Œuvre 100 €";
    // fromLatin1 is given the length, so the NUL and what follows it are kept.
    QTest::newRow("control and NUL") << QString::fromLatin1("a\0b\x01\x08", 5);
    // The last byte could pass for padding, but eight bytes get a whole added block, and only that
    // block is removed.
    QTest::newRow("last byte 8 or less") << QString::fromLatin1("abcdefg\x08", 8);
    QTest::newRow("119 characters") << QString(119, QChar('x'));
    // é is two bytes in UTF-8 but one in Windows-1252: the length check in roundTrip must use the
    // converted size.
    QTest::newRow("long text") << QString(1000, QChar(0xE9));
}

void TestCryptage::roundTrip() {
    QFETCH(QString, texte);
    const std::string utf8 = texte.toStdString();
    const std::string chiffre = crypter(utf8);
    // Sizes are counted after conversion. For example, 7 bytes give 16*(0+1)=16 digits and 16
    // bytes give 16*(2+1)=48 digits, so a size that is a multiple of eight still gets one more
    // block.
    const std::size_t octets = versWindows1252(utf8).size();
    QCOMPARE(chiffre.size(), 16 * (octets / 8 + 1));
    QVERIFY(chiffre.find_first_not_of("0123456789ABCDEF") == std::string::npos);
    QCOMPARE(decrypter(chiffre), utf8);
}

void TestCryptage::charactersOutsideCodePageBecomeQuestionMarks_data() {
    QTest::addColumn<QByteArray>("texte");
    QTest::addColumn<QByteArray>("attendu");
    QTest::newRow("CJK") << QByteArray("A中B") << QByteArray("A?B");
    QTest::newRow("Greek") << QByteArray("Ω") << QByteArray("?");
    QTest::newRow("outside the BMP") << QByteArray("x😀y") << QByteArray("x?y");
    // Each bad byte is replaced by its own question mark: 0xFF and the lead byte 0xC3, which has
    // no continuation, give two.
    QTest::newRow("malformed UTF-8") << QByteArray("a\xFF\xC3z") << QByteArray("a??z");
    // The overlong form is not read as a slash; each of its two bytes becomes a question mark.
    QTest::newRow("overlong slash") << QByteArray("\xC0\xAF") << QByteArray("??");
    // An encoded surrogate is rejected byte by byte, which gives three question marks.
    QTest::newRow("surrogate") << QByteArray("\xED\xA0\x80") << QByteArray("???");
}

void TestCryptage::charactersOutsideCodePageBecomeQuestionMarks() {
    QFETCH(QByteArray, texte);
    QFETCH(QByteArray, attendu);
    QCOMPARE(QByteArray::fromStdString(decrypter(crypter(texte.toStdString()))), attendu);
}

void TestCryptage::decipherFailures_data() {
    QTest::addColumn<QString>("hex");
    // Four bytes pad to one block, so this is a valid 16-digit ciphertext. Each row below changes
    // one thing in it.
    const QString bon = QString::fromStdString(crypter("Anne"));
    QTest::newRow("empty") << "";
    QTest::newRow("four digits") << "0A1B";
    // Fourteen digits are seven bytes, less than a block.
    QTest::newRow("fourteen digits") << bon.left(14);
    QTest::newRow("absent marker") << NON_RENSEIGNE;
    QTest::newRow("non-hex pair") << "ZZ" + bon.mid(2);
    // Length stays 16; only the sixth digit stops being hex.
    QTest::newRow("one bad digit") << bon.left(5) + "G" + bon.mid(6);
    QTest::newRow("blank inside") << bon.left(8) + " " + bon.mid(9);
    // The prefix makes the first pair "0x", which is not hex.
    QTest::newRow("0x prefix") << "0x" + bon;
    // Every pair is read before blocks are counted, so a bad pair in the ignored tail fails too.
    QTest::newRow("bad pair in tail") << bon + "QQ";
    // é is two bytes in UTF-8, so the length is 16 digits but the last pair is not hex.
    QTest::newRow("non-ASCII") << bon.left(14) + "é";
}

void TestCryptage::decipherFailures() {
    QFETCH(QString, hex);
    // Every failure yields the NON_RENSEIGNE marker, never a partial text.
    QCOMPARE(decrypter(hex.toStdString()), std::string(NON_RENSEIGNE));
}

void TestCryptage::lowerCaseHexIsAccepted() {
    const QString chiffre = QString::fromStdString(crypter("Anne Lee")).toLower();
    QCOMPARE(decrypter(chiffre.toStdString()), std::string("Anne Lee"));
}

void TestCryptage::oddLengthReadsWithLeadingZero() {
    // Find a text whose ciphertext starts with "0": its last 15 digits must decipher to it.
    for (int i = 0; i < 1000; ++i) {
        std::string texte = "n";
        texte += std::to_string(i);
        const std::string chiffre = crypter(texte);
        if (chiffre.front() != '0')
            continue;
        QCOMPARE(decrypter(chiffre.substr(1)), texte);
        return;
    }
    QFAIL("no ciphertext starting with 0 among 1000 texts");
}

void TestCryptage::trailingDigits_data() {
    QTest::addColumn<QString>("suite");
    QTest::addColumn<bool>("ignoree");
    // An even tail under 16 digits adds fewer than eight bytes, not a block, so it is dropped: 2
    // digits is one byte, 14 digits is seven.
    QTest::newRow("2 digits") << "AB" << true;
    QTest::newRow("8 digits") << "0123ABCD" << true;
    QTest::newRow("14 digits") << "0123456789ABCD" << true;
    QTest::newRow("1 digit") << "A" << false;
    QTest::newRow("13 digits") << "0123456789ABC" << false;
}

void TestCryptage::trailingDigits() {
    QFETCH(QString, suite);
    QFETCH(bool, ignoree);
    // Thirteen bytes give one full block, five bytes and three of padding: 32 digits.
    const std::string texte = "Anne Lee, 123";
    const std::string lu = decrypter(crypter(texte) + suite.toStdString());
    // An odd tail shifts every pair by the implied leading "0": a different text, not the old one.
    QCOMPARE(lu == texte, ignoree);
}

void TestCryptage::equalBlocksGiveEqualGroups() {
    // Sixteen bytes make two equal text blocks and a block of padding, 48 digits. Equal blocks
    // encipher to equal groups, and the padding group differs.
    const std::string chiffre = crypter("ABCDEFGHABCDEFGH");
    QCOMPARE(chiffre.size(), std::size_t{48});
    QCOMPARE(chiffre.substr(0, 16), chiffre.substr(16, 16));
    QVERIFY(chiffre.substr(32, 16) != chiffre.substr(0, 16));
}

// Only the last byte is examined; above 8 it is text, not padding.
void TestCryptage::paddingRemoval_data() {
    QTest::addColumn<QByteArray>("clair");
    QTest::addColumn<QByteArray>("attendu");
    // A last byte of 8 removes all eight bytes, leaving nothing.
    QTest::newRow("whole block of padding") << QByteArray(8, '\x08') << QByteArray();
    QTest::newRow("three bytes") << QByteArray("abcde\x03\x03\x03") << QByteArray("abcde");
    // Only the last byte, 3, decides: three bytes go, whatever 0x07 and 0x01 are.
    QTest::newRow("other bytes unchecked")
        << QByteArray("abcde\x07\x01\x03") << QByteArray("abcde");
    QTest::newRow("last byte above 8") << QByteArray("ABCDEFGH") << QByteArray("ABCDEFGH");
    QTest::newRow("last byte 9") << QByteArray("ABCDEFG\x09") << QByteArray("ABCDEFG\x09");
    // Zero is not taken as a padding length, so nothing is removed.
    QTest::newRow("last byte 0") << QByteArray("ABCDEFG\0", 8) << QByteArray("ABCDEFG\0", 8);
    // Padding is looked for at the end of the whole text, here in the second block.
    QTest::newRow("padding across blocks")
        << QByteArray("abcdefgh\x08\x08\x08\x08\x08\x08\x08\x08") << QByteArray("abcdefgh");
}

void TestCryptage::paddingRemoval() {
    QFETCH(QByteArray, clair);
    QFETCH(QByteArray, attendu);
    QCOMPARE(QByteArray::fromStdString(decrypter(chiffrerBrut(clair))), attendu);
}

void TestCryptage::windows1252Table_data() {
    QTest::addColumn<QString>("caractere");
    QTest::addColumn<int>("octet");
    QTest::newRow("ASCII") << "A" << 0x41;
    QTest::newRow("euro") << "€" << 0x80;
    QTest::newRow("low quote") << "‚" << 0x82;
    QTest::newRow("OE") << "Œ" << 0x8C;
    QTest::newRow("Z caron") << "Ž" << 0x8E;
    QTest::newRow("trade mark") << "™" << 0x99;
    QTest::newRow("Y diaeresis") << "Ÿ" << 0x9F;
    QTest::newRow("no-break space") << "\u00A0" << 0xA0;
    QTest::newRow("e acute") << "é" << 0xE9;
    QTest::newRow("y diaeresis") << "ÿ" << 0xFF;
    // Bytes without a character in the code page map to the code point of the same value and back,
    // not to a question mark.
    QTest::newRow("unassigned 0x81 kept") << QString(QChar(0x81)) << 0x81;
    QTest::newRow("unassigned 0x9D kept") << QString(QChar(0x9D)) << 0x9D;
}

void TestCryptage::windows1252Table() {
    QFETCH(QString, caractere);
    QFETCH(int, octet);
    const std::string utf8 = caractere.toStdString();
    // Each row is checked both ways: character to byte and byte to character.
    QCOMPARE(versWindows1252(utf8), std::string(1, static_cast<char>(octet)));
    QCOMPARE(depuisWindows1252(std::string(1, static_cast<char>(octet))), utf8);
}

void TestCryptage::windows1252EveryByteRoundTrips() {
    std::string tous;
    // All 256 byte values, the unassigned ones included, must convert to UTF-8 and back unchanged.
    for (int i = 0; i < 256; ++i)
        tous += static_cast<char>(i);
    const std::string utf8 = depuisWindows1252(tous);
    // Decoding into QString replaces invalid sequences, so the bytes come back equal only if they
    // were valid.
    QVERIFY(QString::fromStdString(utf8).toStdString() == utf8); // valid UTF-8
    QCOMPARE(versWindows1252(utf8), tous);
}

void TestCryptage::agreesWithIndependentBlowfish() {
    // Random texts over the whole code page, a few characters it lacks mixed in. Python's
    // cp1252 codec has no character for the five unassigned bytes, which we carry through as
    // Windows does, so those are left out here.
    QList<char32_t> alphabet;
    for (char32_t c = 0; c < 0x80; ++c)
        alphabet << c;
    for (char32_t c = 0xA0; c <= 0xFF; ++c)
        alphabet << c;
    // From 0x80 to 0x9F, each byte is converted to learn its character, so the alphabet gets the
    // code page's characters there, not the C1 controls.
    for (int b = 0x80; b < 0xA0; ++b) {
        if (b != 0x81 && b != 0x8D && b != 0x8F && b != 0x90 && b != 0x9D)
            alphabet << QString::fromStdString(
                            depuisWindows1252(std::string(1, static_cast<char>(b))))
                            .toUcs4()
                            .front();
    }
    // These code points are absent from the code page. U+0080 is one of them, since byte 0x80
    // stands for the euro sign; about one character in twenty is drawn from this list.
    const QList<char32_t> absents = {0x4E2D, 0x03A9, 0x1F600, 0x0080, 0xFFFD, 0x0151};

    // The seed is fixed, so every run builds the same 300 texts and a mismatch can be replayed.
    QRandomGenerator hasard(20261212);
    QList<std::string> textes;
    for (int n = 0; n < 300; ++n) {
        // Lengths run from 0 to 47, so empty texts and texts of whole blocks both come up.
        const int longueur = static_cast<int>(hasard.bounded(48));
        QList<char32_t> points;
        for (int i = 0; i < longueur; ++i)
            points << (hasard.bounded(20) == 0 ? absents[hasard.bounded(absents.size())]
                                               : alphabet[hasard.bounded(alphabet.size())]);
        textes << QString::fromUcs4(points.constData(), points.size()).toStdString();
    }

    QProcess python;
    python.start("/usr/bin/python3", {QStringLiteral(GLOMERIX_PEER_SCRIPT)});
    if (!python.waitForStarted())
        QSKIP("/usr/bin/python3 is missing, so python3-pycryptodome is too (scripts/deps installs "
              "it)");
    // The peer is sent one hex-encoded UTF-8 text per line and must answer with one ciphertext per
    // line, in the same order.
    for (const std::string& texte : textes)
        python.write(QByteArray::fromStdString(texte).toHex() + '\n');
    // Closing the write channel ends the peer's input so that it can finish; it then has 60
    // seconds.
    python.closeWriteChannel();
    QVERIFY(python.waitForFinished(60000));
    // Exit code 77 from the peer turns into a skip, not a failure; its standard error gives the
    // reason.
    if (python.exitCode() == 77)
        QSKIP(qPrintable("/usr/bin/python3 lacks Cryptodome: " + python.readAllStandardError()));
    QVERIFY2(python.exitCode() == 0, python.readAllStandardError().constData());

    const QList<QByteArray> lignes = python.readAllStandardOutput().split('\n');
    // The last ciphertext ends with a newline, so the split leaves one empty element after it,
    // hence the plus one.
    QCOMPARE(lignes.size(), textes.size() + 1);
    for (qsizetype i = 0; i < textes.size(); ++i) {
        const QByteArray nous = QByteArray::fromStdString(crypter(textes[i]));
        // The bytes are compared exactly, so the peer must also print upper-case hex.
        if (nous != lignes[i])
            QFAIL(qPrintable(QString("text %1 (UTF-8 %2): we give %3, the peer %4")
                                 .arg(i)
                                 .arg(QString(QByteArray::fromStdString(textes[i]).toHex()),
                                      QString(nous), QString(lignes[i]))));
    }
}

QTEST_APPLESS_MAIN(TestCryptage)
#include "tst_cryptage.moc"

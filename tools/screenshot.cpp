// Renders the main window of a fixed 10 x 10 game, a few moves in with a group marked, to a PNG for
// the README; with --colour-blind-marks, the same position with the colour-blind marks on.
#include "Aleatoire.h"
#include "Bille.h"
#include "Form1.h"
#include "Grille.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QLineEdit>
#include <QPixmap>
#include <QStyle>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>
#include <vector>

namespace {

constexpr std::uint64_t graine = 20261212;
constexpr int coupsJoues = 3;
const char* const dossierLiberation = "/usr/share/fonts/truetype/liberation";

// Fontconfig sees the Liberation fonts and nothing else, with fixed rendering settings, so the
// text comes out the same whatever fonts and font settings the machine has. Arial, which the
// score field asks for, is Liberation Sans.
QString configurationPolices(const QString& dossier) {
    return QStringLiteral(R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>%1</dir>
  <cachedir>%2/cache</cachedir>
  <alias binding="same"><family>Arial</family><prefer><family>Liberation Sans</family></prefer></alias>
  <alias><family>sans-serif</family><prefer><family>Liberation Sans</family></prefer></alias>
  <alias><family>Sans Serif</family><prefer><family>Liberation Sans</family></prefer></alias>
  <match target="font">
    <edit name="antialias" mode="assign"><bool>true</bool></edit>
    <edit name="hinting" mode="assign"><bool>true</bool></edit>
    <edit name="hintstyle" mode="assign"><const>hintslight</const></edit>
    <edit name="rgba" mode="assign"><const>none</const></edit>
    <edit name="embeddedbitmap" mode="assign"><bool>false</bool></edit>
  </match>
</fontconfig>
)")
        .arg(QString::fromLatin1(dossierLiberation), dossier);
}

struct Cellule {
    int x;
    int y;
};

// The largest group of same-coloured ordinary bubbles joined by their sides: the move a player
// after a big score would look for.
std::vector<Cellule> plusGrandGroupe(const Grille& g) {
    const int n = g.xmax();
    std::vector<char> vu(static_cast<std::size_t>(n * n), 0);
    std::vector<Cellule> meilleur;
    const auto ordinaire = [&g](int x, int y) {
        const bille& b = g.getBille(x, y);
        return b.jouable() && !b.special();
    };
    for (int x = 1; x <= n; ++x)
        for (int y = 1; y <= n; ++y) {
            if (vu[static_cast<std::size_t>((x - 1) * n + y - 1)] || !ordinaire(x, y))
                continue;
            const int couleur = g.getBille(x, y).couleur();
            std::vector<Cellule> groupe{{x, y}};
            vu[static_cast<std::size_t>((x - 1) * n + y - 1)] = 1;
            for (std::size_t i = 0; i < groupe.size(); ++i) {
                const Cellule c = groupe[i];
                for (const Cellule d :
                     {Cellule{1, 0}, Cellule{-1, 0}, Cellule{0, 1}, Cellule{0, -1}}) {
                    const int vx = c.x + d.x;
                    const int vy = c.y + d.y;
                    if (vx < 1 || vx > n || vy < 1 || vy > n)
                        continue;
                    auto& marque = vu[static_cast<std::size_t>((vx - 1) * n + vy - 1)];
                    if (marque || !ordinaire(vx, vy) || g.getBille(vx, vy).couleur() != couleur)
                        continue;
                    marque = 1;
                    groupe.push_back({vx, vy});
                }
            }
            if (groupe.size() > meilleur.size())
                meilleur = groupe;
        }
    return meilleur;
}

// A click in the middle of a cell, through the window's own pointer handlers.
void cliquer(Form1& f, Cellule c) {
    f.Form_MouseMove(c.x * twipsParCase + twipsParCase / 2, c.y * twipsParCase + twipsParCase / 2);
    f.Form_Click();
    QApplication::processEvents();
}

} // namespace

int main(int argc, char* argv[]) {
    QTextStream err(stderr);
    const bool marques = argc == 3 && QByteArray(argv[1]) == "--colour-blind-marks";
    if (argc != 2 && !marques) {
        err << "usage: glomerix_screenshot [--colour-blind-marks] <output.png>\n";
        return 2;
    }
    const char* const sortie = argv[argc - 1];
    if (!QFileInfo(QString::fromLatin1(dossierLiberation)).isDir()) {
        err << "glomerix_screenshot: " << dossierLiberation
            << " is missing (Debian package fonts-liberation)\n";
        return 1;
    }
    QTemporaryDir temporaire;
    QFile conf(temporaire.filePath(QStringLiteral("fonts.conf")));
    if (!temporaire.isValid() || !conf.open(QIODevice::WriteOnly) ||
        conf.write(configurationPolices(temporaire.path()).toUtf8()) < 0) {
        err << "glomerix_screenshot: cannot write a font configuration in " << QDir::tempPath()
            << "\n";
        return 1;
    }
    conf.close();

    // Every setting that changes pixels is fixed here rather than taken from the environment.
    qputenv("FONTCONFIG_FILE", QFile::encodeName(conf.fileName()));
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_SCALE_FACTOR", "1");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(temporaire.path()));
    // The player's own preferences stay out of the picture.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(temporaire.path()));
    for (const char* variable :
         {"QT_SCREEN_SCALE_FACTORS", "QT_ENABLE_HIGHDPI_SCALING", "QT_FONT_DPI",
          "QT_QPA_PLATFORMTHEME", "QT_STYLE_OVERRIDE", "QT_USE_PHYSICAL_DPI"})
        qunsetenv(variable);

    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication::setPalette(QApplication::style()->standardPalette());
    QApplication::setFont(QFont(QStringLiteral("Liberation Sans"), 9));

    graineAleatoire(graine);
    Form1 fenetre;
    fenetre.show();
    fenetre.btn_play_Click();
    QApplication::processEvents();

    for (int coup = 0; coup < coupsJoues; ++coup) {
        const std::vector<Cellule> groupe = plusGrandGroupe(fenetre.grilleCourante());
        if (groupe.size() < 2) {
            err << "glomerix_screenshot: no group left to play at move " << coup + 1 << "\n";
            return 1;
        }
        cliquer(fenetre, groupe.front());
        cliquer(fenetre, groupe.front());
    }
    const std::vector<Cellule> marque = plusGrandGroupe(fenetre.grilleCourante());
    if (marque.size() < 2) {
        err << "glomerix_screenshot: no group left to mark\n";
        return 1;
    }
    cliquer(fenetre, marque.front());

    // The picture must show what it claims: a marked group and its points.
    const Cellule c = marque.front();
    if (!fenetre.grilleCourante().getBille(c.x, c.y).selected() ||
        !fenetre.ScorePrev().text().startsWith(QStringLiteral("Next : ")) ||
        !fenetre.ScoreGlomerix().text().startsWith(QStringLiteral("Score : "))) {
        err << "glomerix_screenshot: the game did not reach the expected position\n";
        return 1;
    }

    if (marques) {
        fenetre.action("ColourBlindMarks")->trigger();
        QApplication::processEvents();
    }

    const QPixmap image = fenetre.grab();
    if (!image.save(QString::fromLocal8Bit(sortie), "PNG")) {
        err << "glomerix_screenshot: cannot write " << sortie << "\n";
        return 1;
    }
    QTextStream(stdout) << sortie << ": " << image.width() << " x " << image.height() << ", "
                        << fenetre.ScoreGlomerix().text() << ", " << fenetre.ScorePrev().text()
                        << "\n";
    return 0;
}

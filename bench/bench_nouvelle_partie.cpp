// Times a new 30 x 30 game: the grid, its display cells and the first paint of the board,
// offscreen.
#include "Aleatoire.h"
#include "Form1.h"
#include "Grille.h"
#include "SurfacePlateau.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

void nouvellePartie30(benchmark::State& state) {
    Form1 f;
    f.options().gridSizeChoice = "30x30 (rock'n roll !!)";
    f.show();
    // The generator is seeded once, before the loop, so each iteration deals the next board of the
    // stream rather than the same one.
    graineAleatoire(7);
    for (auto _ : state) {
        f.btn_play_Click();
        benchmark::DoNotOptimize(f.grilleCourante().billes().size());
    }
}
BENCHMARK(nouvellePartie30)->Unit(benchmark::kMicrosecond);

void nouvellePartie30EtPremierAffichage(benchmark::State& state) {
    Form1 f;
    f.options().gridSizeChoice = "30x30 (rock'n roll !!)";
    f.show();
    graineAleatoire(7);
    // The image is sized to the board and made once, outside the timed loop.
    QImage image(f.surface().size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        f.btn_play_Click();
        // A painter is made on each iteration and ended at the end of the loop body, so each paint
        // finishes before the next game starts.
        QPainter p(&image);
        f.surface().render(&p);
    }
}
BENCHMARK(nouvellePartie30EtPremierAffichage)->Unit(benchmark::kMicrosecond);

} // namespace

// Entry point of the benchmarks: a Qt application on the offscreen platform, then Google Benchmark,
// whose figures are also printed as ratios to a floor measured in the same run.
#include <QApplication>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

// A run named "plancher/<case>" is the floor of every other run named "<name>/<case>": at the end,
// each such run is printed as its CPU time over the floor's, so that the load of a shared machine
// cancels out.
class RapportAvecPlancher : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.run_type != Run::RT_Iteration || r.iterations == 0)
                continue;
            const std::string nom = r.benchmark_name();
            const auto barre = nom.find('/');
            if (barre == std::string::npos)
                continue;
            const std::string cas = nom.substr(barre + 1);
            const double temps = r.GetAdjustedCPUTime();
            if (nom.compare(0, barre, "plancher") == 0)
                planchers_[cas] = temps;
            else
                mesures_.emplace_back(nom, std::make_pair(cas, temps));
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        bool titre = false;
        for (const auto& [nom, mesure] : mesures_) {
            const auto p = planchers_.find(mesure.first);
            // A floor too small to read (a case whose group is one cell) gives no ratio.
            if (p == planchers_.end() || p->second < 0.05)
                continue;
            if (!titre)
                std::printf("\n%-44s %10s\n", "CPU time over the floor of the same case", "ratio");
            titre = true;
            std::printf("%-44s %9.2fx\n", nom.c_str(), mesure.second / p->second);
        }
    }

private:
    std::map<std::string, double> planchers_;
    std::vector<std::pair<std::string, std::pair<std::string, double>>> mesures_;
};

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RapportAvecPlancher rapport;
    benchmark::RunSpecifiedBenchmarks(&rapport);
    benchmark::Shutdown();
    return 0;
}

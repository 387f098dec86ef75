// The floor of the score board benchmark: the same HTTP transport as glomerix-scoreboard, with
// the same threads, answering every request with one fixed body of the given size, built once.
// No server on this library can answer a page of that size faster.
//
// Usage: bench_plancher_http PORT BYTES   (listens on 127.0.0.1 until SIGTERM or SIGINT)
#include "ServeurHttp.h"

#include <csignal>
#include <cstdio>
#include <string>
#include <thread>

#include <pthread.h>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: bench_plancher_http PORT BYTES\n", stderr);
        return 2;
    }
    sigset_t signaux;
    sigemptyset(&signaux);
    sigaddset(&signaux, SIGTERM);
    sigaddset(&signaux, SIGINT);
    pthread_sigmask(SIG_BLOCK, &signaux, nullptr);

    auto page = std::make_shared<ReponseHttp>();
    page->type = "text/html; charset=utf-8";
    page->corps.assign(std::stoul(argv[2]), 'x');
    const std::shared_ptr<const ReponseHttp> fixe = page;
    ServeurHttp serveur(
        LimitesHttp{}, [fixe](const RequeteHttp&) { return fixe; }, [](const std::string&) {});
    if (serveur.lier("127.0.0.1", std::stoi(argv[1])) < 0) {
        std::perror("bench_plancher_http: bind");
        return 1;
    }
    std::thread gardien([&] {
        int signal = 0;
        sigwait(&signaux, &signal);
        serveur.arreter();
    });
    const bool servi = serveur.ecouter();
    gardien.join();
    return servi ? 0 : 1;
}

// Folders, ports and child processes for the score board benchmark.
#include "Systeme.h"

#include "ClientHttp.h"

#include <arpa/inet.h>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <netinet/in.h>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace fs = std::filesystem;

DossierTemporaire::DossierTemporaire(const std::string& prefixe) {
    // mkdtemp fills in the six X's in place, so the string's own buffer is passed.
    std::string modele = (fs::temp_directory_path() / (prefixe + ".XXXXXX")).string();
    if (!mkdtemp(modele.data()))
        throw std::runtime_error("cannot create a temporary folder " + modele);
    chemin_ = modele;
}

DossierTemporaire::~DossierTemporaire() {
    std::error_code ignoree;
    // Errors are dropped so that the destructor never throws.
    fs::remove_all(chemin_, ignoree);
}

int portLibre() {
    // Binding port 0 (a{} zeroes sin_port) lets the kernel choose a free port, which getsockname
    // then reads back; the socket is closed before returning.
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t taille = sizeof a;
    if (s < 0 || bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
        getsockname(s, reinterpret_cast<sockaddr*>(&a), &taille) != 0)
        throw std::runtime_error("no free port on 127.0.0.1");
    close(s);
    return ntohs(a.sin_port);
}

bool attendreReponse(int port, const std::string& chemin, double secondes) {
    const auto fin = std::chrono::steady_clock::now() + std::chrono::duration<double>(secondes);
    while (std::chrono::steady_clock::now() < fin) {
        // Any status other than 200, or no answer, means another try 50 ms later.
        if (clienthttp::demander(port, chemin, {}, "GET", 1).statut == 200)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

namespace {

// Runs in the forked child; _exit keeps the child from running the parent's exit handlers or
// flushing its copied stdio buffers, and 127 matches the shell's status for a program that cannot
// start.
[[noreturn]] void lancer(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const auto& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    std::perror(argv[0]);
    _exit(127);
}

int statutDeSortie(int statut) {
    // For example, a program ended by SIGKILL (9) gives 137.
    return WIFEXITED(statut) ? WEXITSTATUS(statut) : 128 + WTERMSIG(statut);
}

} // namespace

Processus::Processus(const std::vector<std::string>& arguments, const fs::path& journal) {
    // O_CLOEXEC closes this descriptor at exec, while its dup2 copies on the standard output and
    // error stay open; O_APPEND lets a restart add to the same log.
    const int fd = open(journal.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0)
        throw std::runtime_error("cannot write " + journal.string());
    pid_ = fork();
    if (pid_ == 0) {
        dup2(fd, STDOUT_FILENO);
        dup2(fd, STDERR_FILENO);
        lancer(arguments);
    }
    close(fd);
    if (pid_ < 0)
        throw std::runtime_error("cannot start " + arguments.front());
}

// The moved-from object gets -1, so its destructor kills nothing.
Processus::Processus(Processus&& autre) noexcept : pid_(std::exchange(autre.pid_, -1)) {}

Processus::~Processus() {
    tuer();
}

void Processus::tuer() {
    // pid_ is -1 after a wait or a move, so a second call does nothing.
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        attendre();
    }
}

int Processus::terminer() {
    if (pid_ <= 0)
        return -1;
    kill(pid_, SIGTERM);
    // 200 tries 50 ms apart give the 10 s before SIGKILL.
    for (int i = 0; i < 200; ++i) {
        int statut = 0;
        // With WNOHANG, waitpid returns 0 while the program is still running.
        if (waitpid(pid_, &statut, WNOHANG) == pid_) {
            pid_ = -1;
            return statutDeSortie(statut);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    kill(pid_, SIGKILL);
    return attendre();
}

int Processus::attendre() {
    int statut = 0;
    // Waiting also reaps the child, so no zombie stays behind.
    waitpid(pid_, &statut, 0);
    pid_ = -1;
    return statutDeSortie(statut);
}

int executer(const std::vector<std::string>& arguments, std::string* sortie) {
    int tube[2];
    if (pipe2(tube, O_CLOEXEC) != 0)
        return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(tube[1], STDOUT_FILENO);
        dup2(tube[1], STDERR_FILENO);
        lancer(arguments);
    }
    // The parent must close its write end, or read would never see end of file.
    close(tube[1]);
    std::string texte;
    char bloc[4096];
    // Reading everything before waiting keeps the child from blocking on a full pipe.
    for (ssize_t n; (n = read(tube[0], bloc, sizeof bloc)) > 0;)
        texte.append(bloc, static_cast<std::size_t>(n));
    close(tube[0]);
    int statut = 0;
    // When fork fails, the read above ends at once, because the only write end is closed, and
    // `sortie` is left untouched.
    if (pid < 0 || waitpid(pid, &statut, 0) != pid)
        return -1;
    if (sortie)
        *sortie = std::move(texte);
    return statutDeSortie(statut);
}

// What the score board benchmark needs from the system: a throw-away folder, a free loopback
// port, a child process it can kill outright, and a wait for an HTTP answer.
#pragma once

#include <filesystem>
#include <string>
#include <sys/types.h>
#include <vector>

// A fresh folder under the system's temporary folder, removed with everything in it.
class DossierTemporaire {
public:
    explicit DossierTemporaire(const std::string& prefixe);
    ~DossierTemporaire();
    DossierTemporaire(const DossierTemporaire&) = delete;
    DossierTemporaire& operator=(const DossierTemporaire&) = delete;
    const std::filesystem::path& chemin() const { return chemin_; }

private:
    std::filesystem::path chemin_;
};

// A port of 127.0.0.1 that nobody listens on right now.
int portLibre();

// True once GET `chemin` on 127.0.0.1:`port` answers 200, false after `secondes`.
bool attendreReponse(int port, const std::string& chemin, double secondes);

// A program started with its standard output and error in `journal`; killed when dropped.
class Processus {
public:
    Processus(const std::vector<std::string>& arguments, const std::filesystem::path& journal);
    ~Processus();
    Processus(Processus&& autre) noexcept;
    Processus(const Processus&) = delete;
    Processus& operator=(const Processus&) = delete;
    Processus& operator=(Processus&&) = delete;

    // SIGKILL: the program gets no chance to tidy up.
    void tuer();
    // SIGTERM, then the exit status (128 + signal when a signal ended it; SIGKILL after 10 s).
    int terminer();

private:
    int attendre();
    pid_t pid_ = -1;
};

// Runs a command (no shell) and gives its exit status, its output in `sortie`.
int executer(const std::vector<std::string>& arguments, std::string* sortie = nullptr);

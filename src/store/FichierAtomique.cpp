// Crash-safe replacement of small files on POSIX systems.
//
// A write never touches the file in place. The new content goes to a temporary file beside it,
// which is flushed to disk and then renamed over the old one, so a crash, a kill or a full disk
// at any moment leaves either the old file or the new one. The read-modify-write runs under an
// exclusive flock on "<file>.lock": the data file itself cannot carry the lock because every
// write replaces it by another inode. Two copies of the game therefore never lose each other's
// records. The lock file stays in place; removing it would let a third writer lock a new inode
// while a second still holds the old one.
//
// When the path is a symbolic link, the write goes through to the link's final target, which is
// replaced atomically there, and the lock file sits beside that target; the link stays a link.
// Replacing the link by a regular file would silently cut it from the file the player chose to
// point it at.
//
// A file the user made read-only is left alone, as is a file in a folder we cannot write in
// (there is nowhere to put the temporary file); both make the write fail with nothing changed.
#include "FichierAtomique.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <thread>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A lock held longer than this belongs to a hung process; giving up the write beats freezing
// the game, and the player loses only this one record.
constexpr auto delaiVerrou = std::chrono::seconds(5);
constexpr int maxLiensSuivis = 40;

class Descripteur {
public:
    explicit Descripteur(int fd = -1) : fd_(fd) {}
    ~Descripteur() { fermer(); }
    Descripteur(const Descripteur&) = delete;
    Descripteur& operator=(const Descripteur&) = delete;

    int get() const { return fd_; }
    bool valide() const { return fd_ >= 0; }
    bool fermer() {
        if (fd_ < 0)
            return true;
        const int resultat = ::close(fd_);
        fd_ = -1;
        return resultat == 0;
    }

private:
    int fd_;
};

std::string repertoireDe(const std::string& chemin) {
    const std::size_t barre = chemin.rfind('/');
    if (barre == std::string::npos)
        return ".";
    return barre == 0 ? "/" : chemin.substr(0, barre);
}

std::string nomDe(const std::string& chemin) {
    const std::size_t barre = chemin.rfind('/');
    return barre == std::string::npos ? chemin : chemin.substr(barre + 1);
}

// The path that a write must replace: the end of the chain of symbolic links, which need not
// exist yet. Nothing for a loop or a link that cannot be read.
std::optional<std::string> cibleDesLiens(std::string chemin) {
    for (int saut = 0; saut <= maxLiensSuivis; ++saut) {
        struct stat etat {};
        if (::lstat(chemin.c_str(), &etat) != 0)
            return errno == ENOENT ? std::optional(chemin) : std::nullopt;
        if (!S_ISLNK(etat.st_mode))
            return chemin;
        std::string cible(static_cast<std::size_t>(etat.st_size > 0 ? etat.st_size : 255) + 1,
                          '\0');
        const ssize_t longueur = ::readlink(chemin.c_str(), cible.data(), cible.size());
        if (longueur <= 0 || static_cast<std::size_t>(longueur) >= cible.size())
            return std::nullopt;
        cible.resize(static_cast<std::size_t>(longueur));
        chemin = cible.front() == '/' ? cible : repertoireDe(chemin) + "/" + cible;
    }
    return std::nullopt;
}

enum class EtatVerrou { tenu, sansVerrou, echec };

EtatVerrou verrouiller(const Descripteur& fichierVerrou) {
    const auto limite = std::chrono::steady_clock::now() + delaiVerrou;
    while (::flock(fichierVerrou.get(), LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR)
            continue;
        // Some network file systems have no flock; the atomic rename alone still keeps the
        // file whole there, only concurrent writers may lose a record.
        if (errno == ENOLCK || errno == EOPNOTSUPP || errno == ENOSYS)
            return EtatVerrou::sansVerrou;
        if (errno != EWOULDBLOCK || std::chrono::steady_clock::now() >= limite)
            return EtatVerrou::echec;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return EtatVerrou::tenu;
}

bool toutEcrire(int fd, const std::string& contenu) {
    std::size_t ecrit = 0;
    while (ecrit < contenu.size()) {
        const ssize_t n = ::write(fd, contenu.data() + ecrit, contenu.size() - ecrit);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        ecrit += static_cast<std::size_t>(n);
    }
    return true;
}

// Temporary files of writers that were killed mid-write. Only called under the lock, when no
// other writer can have one in progress.
void supprimerTemporairesAbandonnes(const std::string& repertoire, const std::string& prefixe) {
    DIR* dossier = ::opendir(repertoire.c_str());
    if (dossier == nullptr)
        return;
    while (const dirent* entree = ::readdir(dossier)) {
        const std::string_view nom(entree->d_name);
        if (nom.starts_with(prefixe))
            ::unlinkat(::dirfd(dossier), entree->d_name, 0);
    }
    ::closedir(dossier);
}

std::string nomTemporaire(const std::string& cible) {
    static std::atomic<unsigned> compteur{0};
    return cible + ".tmp." + std::to_string(::getpid()) + "." + std::to_string(compteur++);
}

bool remplacer(const std::string& cible, const std::string& contenu, const struct stat* ancien) {
    const std::string temporaire = nomTemporaire(cible);
    // A new file gets the usual 0666 less umask; a replaced one keeps its mode and owner.
    Descripteur fd(::open(temporaire.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
                          ancien ? 0600 : 0666));
    if (!fd.valide())
        return false;
    bool reussi = true;
    if (ancien) {
        [[maybe_unused]] const int proprietaire =
            ::fchown(fd.get(), ancien->st_uid, ancien->st_gid);
        reussi = ::fchmod(fd.get(), ancien->st_mode & 07777) == 0;
    }
    reussi = reussi && toutEcrire(fd.get(), contenu) && ::fsync(fd.get()) == 0;
    reussi = fd.fermer() && reussi;
    reussi = reussi && ::rename(temporaire.c_str(), cible.c_str()) == 0;
    if (!reussi) {
        ::unlink(temporaire.c_str());
        return false;
    }
    // The rename itself must reach the disk before we call the record saved.
    Descripteur dossier(::open(repertoireDe(cible).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dossier.valide())
        ::fsync(dossier.get());
    return true;
}

} // namespace

LectureFichier lireFichier(const std::string& chemin) {
    LectureFichier lecture;
    // O_NONBLOCK: opening a FIFO planted at the path must not hang the game.
    Descripteur fd(::open(chemin.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!fd.valide()) {
        lecture.etat =
            errno == ENOENT || errno == ENOTDIR ? EtatLecture::absent : EtatLecture::illisible;
        return lecture;
    }
    struct stat etat {};
    if (::fstat(fd.get(), &etat) != 0 || !S_ISREG(etat.st_mode) ||
        static_cast<std::size_t>(etat.st_size) > tailleMaxFichier) {
        lecture.etat = EtatLecture::illisible;
        return lecture;
    }
    lecture.contenu.reserve(static_cast<std::size_t>(etat.st_size));
    char tampon[65536];
    for (;;) {
        const ssize_t n = ::read(fd.get(), tampon, sizeof tampon);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 || lecture.contenu.size() + static_cast<std::size_t>(n) > tailleMaxFichier) {
            lecture.contenu.clear();
            lecture.etat = EtatLecture::illisible;
            return lecture;
        }
        if (n == 0)
            break;
        lecture.contenu.append(tampon, static_cast<std::size_t>(n));
    }
    lecture.etat = EtatLecture::lu;
    return lecture;
}

bool modifierFichier(const std::string& chemin, const Modification& modifier) {
    const std::optional<std::string> cible = cibleDesLiens(chemin);
    if (!cible)
        return false;

    Descripteur fichierVerrou(
        ::open((*cible + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (!fichierVerrou.valide())
        return false;
    const EtatVerrou verrou = verrouiller(fichierVerrou);
    if (verrou == EtatVerrou::echec)
        return false;

    // Read under the lock: what another copy of the game wrote a moment ago must be kept.
    const LectureFichier lecture = lireFichier(*cible);
    if (lecture.etat == EtatLecture::illisible)
        return false;
    struct stat ancien {};
    const bool existe = lecture.etat == EtatLecture::lu;
    if (existe && (::stat(cible->c_str(), &ancien) != 0 ||
                   ::faccessat(AT_FDCWD, cible->c_str(), W_OK, AT_EACCESS) != 0))
        return false;

    const std::optional<std::string> nouveau = modifier(lecture.contenu);
    if (!nouveau)
        return false;
    if (existe && *nouveau == lecture.contenu)
        return true;

    if (verrou == EtatVerrou::tenu)
        supprimerTemporairesAbandonnes(repertoireDe(*cible), nomDe(*cible) + ".tmp.");
    return remplacer(*cible, *nouveau, existe ? &ancien : nullptr);
    // The lock goes with fichierVerrou's descriptor, after the rename.
}

bool creerRepertoires(const std::string& chemin) {
    if (chemin.empty())
        return false;
    std::size_t pos = 0;
    while (pos != std::string::npos) {
        pos = chemin.find('/', pos + 1);
        const std::string partie = chemin.substr(0, pos);
        // An existing folder may answer EACCES rather than EEXIST: look before giving up.
        struct stat etat {};
        if (::mkdir(partie.c_str(), 0700) != 0 && errno != EEXIST &&
            !(::stat(partie.c_str(), &etat) == 0 && S_ISDIR(etat.st_mode)))
            return false;
    }
    struct stat etat {};
    return ::stat(chemin.c_str(), &etat) == 0 && S_ISDIR(etat.st_mode);
}

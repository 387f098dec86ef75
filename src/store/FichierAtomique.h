// Whole-file reads, and read-modify-write cycles that replace a file atomically under a lock.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

// Settings files are a few kilobytes; anything past this is not ours to load into memory.
inline constexpr std::size_t tailleMaxFichier = 64 * 1024 * 1024;

enum class EtatLecture { lu, absent, illisible };

struct LectureFichier {
    EtatLecture etat = EtatLecture::absent;
    std::string contenu;
};

// Follows symbolic links. A directory, a device, a pipe or an oversized file is "illisible".
LectureFichier lireFichier(const std::string& chemin);

// Computes the file's new content from its current one ("" when it does not exist yet) and
// replaces it, or changes nothing and returns false when any step fails or `modifier` gives
// nothing. See FichierAtomique.cpp for the guarantees.
using Modification = std::function<std::optional<std::string>(const std::string& ancien)>;
bool modifierFichier(const std::string& chemin, const Modification& modifier);

// mkdir -p, new folders private to the user. True when the folder exists afterwards.
bool creerRepertoires(const std::string& chemin);

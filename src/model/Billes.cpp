// The keyed collection of bubbles.
#include "Billes.h"

#include "HachageNom.h"

#include <algorithm>
#include <functional>
#include <stdexcept>

namespace {
// Revisions are drawn from one counter for all collections, so that a grid whose collection is
// replaced by another (or by a copy) never mistakes the new items for the ones it had looked up.
std::size_t nouvelleRevision() {
    // A single counter shared by every collection, so each call returns a value no earlier call
    // gave; the first is 1, which keeps it apart from the 0 a default-built collection starts
    // with.
    static std::size_t derniere = 0;
    return ++derniere;
}
} // namespace

Billes::Billes(const Billes& autre)
    : elements_(autre.elements_), cles_(autre.cles_), hachages_(autre.hachages_), taille_(autre.taille_), revision_(nouvelleRevision()),
      index_(autre.index_) {}

Billes& Billes::operator=(const Billes& autre) {
    elements_ = autre.elements_;
    cles_ = autre.cles_;
    hachages_ = autre.hachages_;
    taille_ = autre.taille_;
    index_ = autre.index_;
    revision_ = nouvelleRevision();
    return *this;
}

// Linear probing that wraps with the mask, so index_ must be non-empty with a power-of-two size
// and at least one free slot, or the loop never ends. Example: size 16, h = 37 starts at slot 5,
// then tries 6, 7, and after 15 goes to 0.
std::size_t Billes::chercher(std::string_view cle, std::uint64_t h) const {
    const std::size_t masque = index_.size() - 1;
    std::size_t i = h & masque;
    while (index_[i] != libre && !(hachages_[index_[i]] == h && nomsEgaux(cles_[index_[i]], cle)))
        i = (i + 1) & masque;
    return i;
}

void Billes::agrandirIndex() {
    std::size_t capacite = 16;
    // Smallest power of two, at least 16, that is at least twice taille_ + 1. For taille_ = 7 that
    // is 16; for taille_ = 8 it is 18, rounded up to 32.
    while (capacite < 2 * (taille_ + 1))
        capacite *= 2;
    if (capacite <= index_.size())
        return;
    // Rebuilt from scratch, because slots depend on the mask; each kept position is probed in
    // again.
    index_.assign(capacite, libre);
    for (std::size_t p = 0; p < taille_; ++p)
        index_[chercher(cles_[p], hachages_[p])] = static_cast<std::uint32_t>(p);
}

std::size_t Billes::position(std::string_view cle) const {
    // Also guards chercher, which would compute its mask from an empty index.
    if (taille_ == 0)
        return 0;
    const std::uint32_t p = index_[chercher(cle, hacherNom(cle))];
    return p == libre ? 0 : p + 1;
}

std::size_t Billes::indice(std::size_t position) const {
    if (position == 0 || position > taille_)
        throw std::out_of_range("no bubble at position " + std::to_string(position));
    return position - 1;
}

bool Billes::contient(std::string_view cle) const { return position(cle) != 0; }

bille& Billes::item(std::string_view cle) {
    const std::size_t p = position(cle);
    if (p == 0)
        throw std::out_of_range("no bubble under key " + std::string(cle));
    return elements_[p - 1];
}

const bille& Billes::item(std::string_view cle) const {
    return const_cast<Billes*>(this)->item(cle);
}

bille& Billes::add(const bille& b, const std::string& cle) {
    agrandirIndex();
    const std::uint64_t h = hacherNom(cle);
    const std::size_t slot = chercher(cle, h);
    // Checked before anything is written, so a duplicate key leaves items and keys unchanged.
    if (index_[slot] != libre)
        throw std::invalid_argument("key already present: " + cle);
    if (taille_ < elements_.size()) {
        elements_[taille_] = b; // assignment reuses the slot's string storage
        cles_[taille_] = cle;
        hachages_[taille_] = h;
    } else {
        elements_.push_back(b);
        cles_.push_back(cle);
        hachages_.push_back(h);
    }
    // The slot found above is still free, since nothing has touched the index since the probe.
    index_[slot] = static_cast<std::uint32_t>(taille_);
    ++taille_;
    revision_ = nouvelleRevision();
    return elements_[taille_ - 1];
}

void Billes::copierDepuis(const Billes& source) {
    if (&source == this)
        return;
    const std::size_t n = source.taille_;
    // Element-wise assignment keeps each slot's string storage; no allocation once sizes match.
    if (elements_.size() < n) {
        elements_.resize(n);
        cles_.resize(n);
        hachages_.resize(n);
    }
    std::copy_n(source.elements_.begin(), n, elements_.begin());
    std::copy_n(source.cles_.begin(), n, cles_.begin());
    std::copy_n(source.hachages_.begin(), n, hachages_.begin());
    // The source's index holds only positions below n, and those line up with the slots copied
    // above.
    index_ = source.index_;
    taille_ = n;
    revision_ = nouvelleRevision();
}

void Billes::clear() {
    taille_ = 0;
    revision_ = nouvelleRevision();
    // Stale positions would otherwise still be found by key once taille_ is reset.
    std::fill(index_.begin(), index_.end(), libre);
}

void Billes::reserve(std::size_t n) {
    // The index is left alone; add grows it as keys arrive.
    elements_.reserve(n);
    cles_.reserve(n);
    hachages_.reserve(n);
}

// The keyed collection of bubbles: insertion order, positional and by-key access in O(1).
#pragma once

#include "Bille.h"

#include <cstddef>
#include <string>
#include <cstdint>
#include <string_view>
#include <vector>

// Positions count from 1, as the rules walk collections. A key is fixed when its item is added,
// whatever the item's name becomes later. Emptying keeps the storage, so that refilling a
// collection of the same size (the undo snapshot at every destroy) allocates nothing.
class Billes {
public:
    Billes() = default;
    // A copy is a new collection: it gets a revision of its own (see revision()).
    Billes(const Billes& autre);
    Billes& operator=(const Billes& autre);

    std::size_t count() const { return taille_; }
    bool empty() const { return taille_ == 0; }

    // Throws std::out_of_range for a position outside 1..count(), even where a slot is kept for reuse.
    bille& item(std::size_t position) { return elements_[indice(position)]; }
    const bille& item(std::size_t position) const { return elements_[indice(position)]; }
    // Throws std::out_of_range for a key that is not present.
    bille& item(std::string_view cle);
    const bille& item(std::string_view cle) const;
    bool contient(std::string_view cle) const;
    // The position (from 1) of a key, 0 when absent.
    std::size_t position(std::string_view cle) const;

    // Adds a copy of b under cle; throws std::invalid_argument when the key is already present.
    bille& add(const bille& b, const std::string& cle);
    void clear();
    void reserve(std::size_t n);
    // Makes this collection hold copies of the source's items under the source's keys, reusing
    // the storage it already has.
    void copierDepuis(const Billes& source);
    // The key an item was added under.
    const std::string& cle(std::size_t position) const { return cles_[indice(position)]; }

    // Changes whenever items are added or removed, and is never shared by two collections that
    // have held items (copies included); lets a holder cache positions safely.
    std::size_t revision() const { return revision_; }

    auto begin() { return elements_.begin(); }
    auto end() { return elements_.begin() + static_cast<std::ptrdiff_t>(taille_); }
    auto begin() const { return elements_.begin(); }
    auto end() const { return elements_.begin() + static_cast<std::ptrdiff_t>(taille_); }

private:
    static constexpr std::uint32_t libre = UINT32_MAX;
    std::size_t indice(std::size_t position) const; // position - 1, once checked against count()
    // Slot of cle (whose hash is h), or the free slot it would take.
    std::size_t chercher(std::string_view cle, std::uint64_t h) const;
    void agrandirIndex();

    std::vector<bille> elements_; // slots beyond taille_ are kept for reuse
    std::vector<std::string> cles_;
    std::vector<std::uint64_t> hachages_; // of cles_, so that probes compare names only on a match
    std::size_t taille_ = 0;
    std::size_t revision_ = 0;
    // Open-addressing table of positions, at most half full; no allocation per key.
    std::vector<std::uint32_t> index_;
};

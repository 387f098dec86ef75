// A selection: the cells of a group in the order they were found, with constant-time membership.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Cells are numbered as the grid stores them (column by column, from 0). The order of the
// numbers is the order in which the names entered the selection; that order decides which cells
// are marked, emptied and drawn first, so it is part of the rules.
class Selection {
public:
    explicit Selection(std::size_t nombreDeCases) : presentes_(nombreDeCases, 0) {}

    // Adds a cell at the end; false (and nothing changes) when it is already there.
    bool ajouter(std::size_t cellule) {
        if (presentes_[cellule])
            return false;
        presentes_[cellule] = 1;
        ordre_.push_back(static_cast<std::uint32_t>(cellule));
        return true;
    }
    bool contient(std::size_t cellule) const { return presentes_[cellule] != 0; }
    // Empties the selection for a board of `nombreDeCases` cells, keeping its storage.
    void vider(std::size_t nombreDeCases) {
        if (presentes_.size() != nombreDeCases) {
            presentes_.assign(nombreDeCases, 0);
        } else {
            for (const std::uint32_t c : ordre_)
                presentes_[c] = 0;
        }
        ordre_.clear();
        ordre_.reserve(nombreDeCases);
    }
    std::size_t count() const { return ordre_.size(); }
    std::size_t cellule(std::size_t i) const { return ordre_[i]; } // i from 0
    const std::vector<std::uint32_t>& cellules() const { return ordre_; }

private:
    std::vector<std::uint32_t> ordre_;
    std::vector<std::uint8_t> presentes_;
};

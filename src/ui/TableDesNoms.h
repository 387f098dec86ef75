// A table from control names to handles, searched thousands of times per click.
#pragma once

#include "HachageNom.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Open addressing with linear probing, at most half full, each slot keeping its name's hash so
// that a probe compares names only when the hashes agree. Removal shifts the following slots
// back, so there are no tombstones and a table emptied and refilled at every new game stays fast.
class TableDesNoms {
public:
    static constexpr int absent = -1;

    int trouver(std::string_view nom) const {
        if (slots_.empty())
            return absent;
        const std::uint64_t h = hacher(nom);
        for (std::size_t i = h & masque(); slots_[i].valeur != absent; i = (i + 1) & masque())
            if (slots_[i].hash == h && nomsEgaux(slots_[i].nom, nom))
                return slots_[i].valeur;
        return absent;
    }

    // The name must not be in the table yet.
    void inserer(std::string_view nom, int valeur) {
        if (2 * (taille_ + 1) > slots_.size())
            agrandir();
        placer(Slot{hacher(nom), valeur, std::string(nom)});
        ++taille_;
    }

    bool retirer(std::string_view nom) {
        if (slots_.empty())
            return false;
        const std::uint64_t h = hacher(nom);
        std::size_t i = h & masque();
        while (slots_[i].valeur != absent && !(slots_[i].hash == h && nomsEgaux(slots_[i].nom, nom)))
            i = (i + 1) & masque();
        if (slots_[i].valeur == absent)
            return false;
        // Backward shift: pull later slots of the same run into the hole when their home allows.
        std::size_t trou = i;
        for (std::size_t j = (i + 1) & masque(); slots_[j].valeur != absent; j = (j + 1) & masque()) {
            const std::size_t maison = slots_[j].hash & masque();
            if (((j - maison) & masque()) >= ((j - trou) & masque())) {
                slots_[trou] = std::move(slots_[j]);
                trou = j;
            }
        }
        slots_[trou].valeur = absent;
        --taille_;
        return true;
    }

    std::size_t size() const { return taille_; }

private:
    struct Slot {
        std::uint64_t hash = 0;
        int valeur = absent;
        std::string nom;
    };

    static std::uint64_t hacher(std::string_view s) { return hacherNom(s); }
    std::size_t masque() const { return slots_.size() - 1; }
    void placer(Slot s) {
        std::size_t i = s.hash & masque();
        while (slots_[i].valeur != absent)
            i = (i + 1) & masque();
        slots_[i] = std::move(s);
    }
    void agrandir() {
        std::vector<Slot> anciens(slots_.empty() ? 64 : slots_.size() * 2);
        anciens.swap(slots_);
        for (Slot& s : anciens)
            if (s.valeur != absent)
                placer(std::move(s));
    }

    std::vector<Slot> slots_;
    std::size_t taille_ = 0;
};

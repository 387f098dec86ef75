// Blowfish as its designer published it; the tables come from the generated BlowfishTables.cpp.
#include "Blowfish.h"

#include "BlowfishTables.h"

#include <utility>

namespace {

// Packs four bytes as one big-endian word: bytes 01 02 03 04 give 0x01020304.
std::uint32_t lireMot(const std::uint8_t* octets) {
    return (std::uint32_t{octets[0]} << 24) | (std::uint32_t{octets[1]} << 16) |
           (std::uint32_t{octets[2]} << 8) | std::uint32_t{octets[3]};
}

void ecrireMot(std::uint32_t mot, std::uint8_t* octets) {
    octets[0] = static_cast<std::uint8_t>(mot >> 24);
    octets[1] = static_cast<std::uint8_t>(mot >> 16);
    octets[2] = static_cast<std::uint8_t>(mot >> 8);
    octets[3] = static_cast<std::uint8_t>(mot);
}

} // namespace

Blowfish::Blowfish(std::span<const std::uint8_t> cle)
    : p_(blowfishPInitial), s_(blowfishSInitiales) {
    if (!cle.empty()) {
        std::size_t position = 0;
        for (auto& mot : p_) {
            std::uint32_t donnee = 0;
            // Key bytes are taken cyclically. With a 6-byte key, p_[0] takes bytes 0 to 3, p_[1]
            // takes bytes 4, 5, 0, 1 and p_[2] takes bytes 2 to 5.
            for (int i = 0; i < 4; ++i) {
                donnee = (donnee << 8) | cle[position];
                position = (position + 1) % cle.size();
            }
            mot ^= donnee;
        }
    }
    // Starts from an all-zero block and feeds each output into the next encryption. Every entry
    // therefore depends on all the entries replaced before it, so P must be filled before S and in
    // index order.
    std::uint32_t gauche = 0;
    std::uint32_t droite = 0;
    // The 18 entries of p_ take 9 encryptions of two words each; each 256-entry box then takes
    // 128.
    for (std::size_t i = 0; i < p_.size(); i += 2) {
        chiffrer(gauche, droite);
        p_[i] = gauche;
        p_[i + 1] = droite;
    }
    for (auto& boite : s_) {
        for (std::size_t j = 0; j < boite.size(); j += 2) {
            chiffrer(gauche, droite);
            boite[j] = gauche;
            boite[j + 1] = droite;
        }
    }
}

std::uint32_t Blowfish::f(std::uint32_t x) const {
    // The top byte indexes box 0 and the lowest byte box 3; the additions wrap modulo 2^32.
    return ((s_[0][x >> 24] + s_[1][(x >> 16) & 0xFF]) ^ s_[2][(x >> 8) & 0xFF]) + s_[3][x & 0xFF];
}

void Blowfish::chiffrer(std::uint32_t& gauche, std::uint32_t& droite) const {
    std::uint32_t l = gauche;
    std::uint32_t r = droite;
    for (std::size_t i = 0; i < 16; ++i) {
        l ^= p_[i];
        r ^= f(l);
        std::swap(l, r);
    }
    // Undoes the last round's swap before p_[16] and p_[17] are mixed in.
    std::swap(l, r);
    r ^= p_[16];
    l ^= p_[17];
    gauche = l;
    droite = r;
}

void Blowfish::dechiffrer(std::uint32_t& gauche, std::uint32_t& droite) const {
    std::uint32_t l = gauche;
    std::uint32_t r = droite;
    // Runs the same network with p_ reversed: rounds use p_[17] down to p_[2], and p_[1] and p_[0]
    // are mixed in last.
    for (std::size_t i = 17; i > 1; --i) {
        l ^= p_[i];
        r ^= f(l);
        std::swap(l, r);
    }
    std::swap(l, r);
    r ^= p_[1];
    l ^= p_[0];
    gauche = l;
    droite = r;
}

void Blowfish::chiffrerBloc(std::span<std::uint8_t, tailleBloc> bloc) const {
    std::uint32_t l = lireMot(bloc.data());
    std::uint32_t r = lireMot(bloc.data() + 4);
    chiffrer(l, r);
    ecrireMot(l, bloc.data());
    ecrireMot(r, bloc.data() + 4);
}

void Blowfish::dechiffrerBloc(std::span<std::uint8_t, tailleBloc> bloc) const {
    std::uint32_t l = lireMot(bloc.data());
    std::uint32_t r = lireMot(bloc.data() + 4);
    dechiffrer(l, r);
    ecrireMot(l, bloc.data());
    ecrireMot(r, bloc.data() + 4);
}

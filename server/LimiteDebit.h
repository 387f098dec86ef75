// Per-address limit on new entries: a bucket of tokens per client address, refilled steadily.
#pragma once

#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

class LimiteDebit {
public:
    using Instant = std::chrono::steady_clock::time_point;

    // `parMinute` entries a minute per address, all of them usable at once; 0 lifts the limit.
    explicit LimiteDebit(int parMinute);

    // Takes one token of the address when it has one.
    bool accepter(const std::string& adresse, Instant maintenant);

private:
    struct Seau {
        double jetons = 0;
        Instant dernier;
    };
    double remplir(Seau& seau, Instant maintenant) const;
    void oublierLesPleins(Instant maintenant);

    // Beyond this many addresses, the buckets that have refilled are dropped (they are the
    // same as new ones), so the table stays bounded by the addresses active in the last minute.
    static constexpr std::size_t adressesMax = 10000;

    int parMinute_;
    std::mutex verrou_;
    std::unordered_map<std::string, Seau> seaux_;
};

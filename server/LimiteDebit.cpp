// Token buckets: `parMinute` tokens at most, one back every 60 / parMinute seconds.
#include "LimiteDebit.h"

#include <algorithm>

// A negative rate is clamped to 0, which accepter treats as no limit at all.
LimiteDebit::LimiteDebit(int parMinute) : parMinute_(std::max(parMinute, 0)) {}

// Adds the elapsed seconds times parMinute_/60 tokens, capped at parMinute_: with 6 a minute, 20 s
// adds 2 tokens. Moving `dernier` up to now keeps the same time from being credited twice.
double LimiteDebit::remplir(Seau& seau, Instant maintenant) const {
    const std::chrono::duration<double> ecoule = maintenant - seau.dernier;
    seau.jetons = std::min<double>(parMinute_, seau.jetons + ecoule.count() * parMinute_ / 60.0);
    seau.dernier = maintenant;
    return seau.jetons;
}

void LimiteDebit::oublierLesPleins(Instant maintenant) {
    for (auto it = seaux_.begin(); it != seaux_.end();) {
        if (remplir(it->second, maintenant) >= parMinute_)
            it = seaux_.erase(it);
        else
            ++it;
    }
}

bool LimiteDebit::accepter(const std::string& adresse, Instant maintenant) {
    if (parMinute_ == 0)
        return true;
    const std::lock_guard garde(verrou_);
    // Sweeping only when the table is full and the address is new keeps the usual call to one
    // lookup.
    if (seaux_.size() >= adressesMax && seaux_.find(adresse) == seaux_.end())
        oublierLesPleins(maintenant);
    // A new address starts with a full bucket, so it gets its whole minute's allowance at once.
    auto [it, nouveau] =
        seaux_.try_emplace(adresse, Seau{static_cast<double>(parMinute_), maintenant});
    if (!nouveau)
        remplir(it->second, maintenant);
    if (it->second.jetons < 1.0)
        return false;
    it->second.jetons -= 1.0;
    return true;
}

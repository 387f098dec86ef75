// The ranks of the stored entries, kept in memory: by score, highest first, then by arrival.
#pragma once

#include <ext/pb_ds/assoc_container.hpp>
#include <ext/pb_ds/tree_policy.hpp>

#include <cstdint>
#include <functional>
#include <utility>

// An order-statistics tree: the rank of an entry is found in O(log n), where counting the
// entries above it in the database would read all of them (ranks of low scores on a large
// board would slow every submission down).
class Classement {
public:
    void ajouter(std::int32_t score, std::int64_t numero) { arbre_.insert(cle(score, numero)); }
    // 1 + the number of entries with a higher score, or an equal score that arrived earlier.
    std::int64_t rang(std::int32_t score, std::int64_t numero) const {
        return static_cast<std::int64_t>(arbre_.order_of_key(cle(score, numero))) + 1;
    }

private:
    using Cle = std::pair<std::int64_t, std::int64_t>; // (-score, arrival number)
    static Cle cle(std::int32_t score, std::int64_t numero) {
        return {-std::int64_t{score}, numero};
    }

    __gnu_pbds::tree<Cle, __gnu_pbds::null_type, std::less<Cle>, __gnu_pbds::rb_tree_tag,
                     __gnu_pbds::tree_order_statistics_node_update>
        arbre_;
};

// Sorting by message key. Keys are well-mixed hashes: one counting pass on
// their top bits spreads many items into small buckets, each then sorted on
// its own, which is several times quicker than one sort of them all. Items
// of one key keep no particular order, as with any sort.
#pragma once

#include "engine/marks/message_identity.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <vector>

namespace olv {

template <class Item, class KeyOf>
void sortByMessageKey(std::vector<Item>& items, KeyOf keyOf) {
    const auto before = [&keyOf](const Item& a, const Item& b) { return keyOf(a) < keyOf(b); };
    if (items.size() < 256) {
        std::sort(items.begin(), items.end(), before);
        return;
    }
    // About eight items a bucket, at most 65,536 buckets.
    const int bucketBits = std::min(16, static_cast<int>(std::bit_width(items.size() / 8)) - 1);
    const std::size_t buckets = std::size_t{1} << bucketBits;
    const auto bucketOf = [&keyOf, bucketBits](const Item& item) {
        return static_cast<std::size_t>(MessageKey{keyOf(item)} >> (64 - bucketBits));
    };
    std::vector<std::size_t> starts(buckets + 1, 0);
    for (const Item& item : items) {
        ++starts[bucketOf(item) + 1];
    }
    for (std::size_t b = 0; b < buckets; ++b) {
        starts[b + 1] += starts[b];
    }
    std::vector<Item> sorted(items.size());
    std::vector<std::size_t> next(starts.begin(), starts.end() - 1);
    for (const Item& item : items) {
        sorted[next[bucketOf(item)]++] = item;
    }
    for (std::size_t b = 0; b < buckets; ++b) {
        std::sort(sorted.begin() + static_cast<std::ptrdiff_t>(starts[b]),
                  sorted.begin() + static_cast<std::ptrdiff_t>(starts[b + 1]), before);
    }
    items.swap(sorted);
}

// Ascending keys, each once; keys already in that order are only looked at.
inline void sortKeysOnce(std::vector<MessageKey>& keys) {
    if (!std::is_sorted(keys.begin(), keys.end())) {
        sortByMessageKey(keys, [](MessageKey key) { return key; });
    }
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
}

} // namespace olv

// Sorting by message key gives what a plain sort gives, on both sides of the
// size where the bucket pass starts and whatever order the keys come in.
#include "engine/marks/key_sort.h"
#include "engine/seeded_random.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace olv {
namespace {

TEST(KeySort, AscendingKeysEachOnceAsAPlainSortGives) {
    enum class Order { shuffled, ascending, descending };
    for (const std::size_t count : {0, 5, 255, 256, 5000}) {
        for (const Order order : {Order::shuffled, Order::ascending, Order::descending}) {
            SCOPED_TRACE(testing::Message() << count << " keys, order " << int(order));
            test::SeededRandom random(count);
            std::vector<MessageKey> keys;
            for (std::size_t i = 0; i < count; ++i) {
                // Every fifth key repeats one before it; a few share their top bits.
                keys.push_back(i % 5 == 4
                                   ? keys[random.below(i)]
                                   : (i % 7 == 0 ? 0xFFFF000000000000ull | i : random.next()));
            }
            if (order != Order::shuffled) {
                std::sort(keys.begin(), keys.end());
            }
            if (order == Order::descending) {
                std::reverse(keys.begin(), keys.end());
            }
            std::vector<MessageKey> expected = keys;
            std::sort(expected.begin(), expected.end());
            expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
            sortKeysOnce(keys);
            EXPECT_EQ(keys, expected);
        }
    }
}

} // namespace
} // namespace olv

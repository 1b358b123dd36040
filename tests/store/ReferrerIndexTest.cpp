#include <gtest/gtest.h>

#include <vector>

#include "ThreeTableSchema.h"
#include "store/ReferrerIndex.h"

namespace {

using namespace three;

using TPairs = std::vector<std::pair<TDataRef, int>>;

void expectSame(const TReferrerIndex& index, const TPairs& expected, int size) {
    const std::vector<t_link> live = index.live();
    ASSERT_EQ(live.size(), expected.size()) << size;
    for (size_t i = 0; i < live.size(); ++i) {
        EXPECT_EQ(live[i].getRef(), expected[i].first) << size << " " << i;
        EXPECT_EQ(live[i].getField(), expected[i].second) << size << " " << i;
        EXPECT_TRUE(index.contains(expected[i].first, expected[i].second)) << size << " " << i;
        EXPECT_FALSE(index.contains(expected[i].first, kItemFriends)) << size << " " << i;
    }
}

// Few back-links are scanned, many are indexed, and entries that are gone are dropped now and
// then: for every size around those changes, recording, forgetting, dead referrers and
// recording again agree with a plain list of pairs.
TEST(ReferrerIndexTest, AgreesWithAPlainListWhetherScannedOrIndexed) {
    for (int size = 1; size <= 40; ++size) {
        TDocument doc;
        TReferrerIndex index;
        TPairs expected;
        std::vector<TDataRef> items;
        const auto addItems = [&] {
            for (int i = 0; i < size; ++i) {
                items.push_back(doc.createObject(kItemTable, TDataRef(), -1));
                const int field = i % 2 ? kItemRoom : kItemPart;
                EXPECT_TRUE(index.add(items.back(), field));
                EXPECT_FALSE(index.add(items.back(), field));
                expected.emplace_back(items.back(), field);
            }
        };
        addItems();
        // The first pair is forgotten and recorded anew (now last); the last referrer dies.
        EXPECT_TRUE(index.remove(items[0], kItemPart));
        EXPECT_FALSE(index.remove(items[0], kItemPart));
        EXPECT_FALSE(index.contains(items[0], kItemPart));
        EXPECT_TRUE(index.add(items[0], kItemPart));
        expected.erase(expected.begin());
        expected.emplace_back(items[0], kItemPart);
        if (size > 1) {
            TDataRef(items.back()).deleteObject();
            expected.erase(expected.end() - 2);
        }
        expectSame(index, expected, size);
        addItems();
        expectSame(index, expected, size);
    }
}

}  // namespace

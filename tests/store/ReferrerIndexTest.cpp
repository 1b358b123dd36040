#include <gtest/gtest.h>

#include <vector>

#include "ThreeTableSchema.h"
#include "store/ReferrerIndex.h"

namespace {

using namespace three;

// Few back-links are scanned, many are indexed: for every size around the change, recording,
// forgetting, dead referrers and recording again agree with a plain list of pairs.
TEST(ReferrerIndexTest, AgreesWithAPlainListWhetherScannedOrIndexed) {
    for (int size = 1; size <= 20; ++size) {
        TDocument doc;
        std::vector<TDataRef> items;
        for (int i = 0; i < size; ++i) items.push_back(doc.createObject(kItemTable, TDataRef(), -1));
        TReferrerIndex index;
        std::vector<std::pair<TDataRef, int>> expected;
        for (int i = 0; i < size; ++i) {
            const int field = i % 2 ? kItemRoom : kItemPart;
            EXPECT_TRUE(index.add(items[static_cast<size_t>(i)], field));
            EXPECT_FALSE(index.add(items[static_cast<size_t>(i)], field));
            expected.emplace_back(items[static_cast<size_t>(i)], field);
        }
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
        const std::vector<t_link> live = index.live();
        ASSERT_EQ(live.size(), expected.size()) << size;
        for (size_t i = 0; i < live.size(); ++i) {
            EXPECT_EQ(live[i].getRef(), expected[i].first) << size << " " << i;
            EXPECT_EQ(live[i].getField(), expected[i].second) << size << " " << i;
            EXPECT_TRUE(index.contains(expected[i].first, expected[i].second)) << size << " " << i;
            EXPECT_FALSE(index.contains(expected[i].first, kItemFriends)) << size << " " << i;
        }
    }
}

}  // namespace

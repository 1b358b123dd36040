/*
 * Checks the table that maps the names of tags and attributes to ids and back, registering through
 * TXmlFile's static functions and looking up through TXmlNameTable's single instance. That
 * instance outlives a test, so the fixture resets it before and after each one; without this,
 * names registered by one test would move the next free id for another. The expectations count on
 * 49 built-in names, which makes 50 the first id a test can register.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/XmlFile.h"
#include "store/XmlNameTable.h"
#include "support/LogCapture.h"

namespace {

class XmlNameTableTest : public ::testing::Test {
protected:
    void SetUp() override { TXmlNameTable::instance().reset(); }
    void TearDown() override { TXmlNameTable::instance().reset(); }
};

TEST_F(XmlNameTableTest, HoldsTheBuiltInNames) {
    const std::pair<int, const char*> names[] = {
        {1, "x"},         {7, "path"},         {11, "areaInFront"}, {15, "Link"},
        {16, "Links"},    {21, "parentLink"},  {22, "rect"},        {31, "spriteparts"},
        {33, "SaveGame"}, {35, "SavedObject"}, {36, "DSunused"},    {49, "DSunused"},
    };
    for (const auto& [id, name] : names) EXPECT_EQ(TXmlFile::nameOfId(id), name) << id;
    EXPECT_EQ(TXmlNameTable::instance().count(), 49);
    EXPECT_EQ(TXmlFile::nameOfId(0), "");
    EXPECT_EQ(TXmlFile::nameOfId(50), "");
    EXPECT_EQ(TXmlFile::nameOfId(-1), "");
}

TEST_F(XmlNameTableTest, LooksUpTheFirstIdOfAName) {
    int id = 0;
    // The same name stands at 36 and 49; the lookup must answer the lower id.
    EXPECT_TRUE(TXmlNameTable::instance().idOfName("DSunused", id));
    EXPECT_EQ(id, 36);
    EXPECT_TRUE(TXmlNameTable::instance().idOfName("SaveGame", id));
    EXPECT_EQ(id, 33);
    EXPECT_FALSE(TXmlNameTable::instance().idOfName("savegame", id));
    EXPECT_FALSE(TXmlNameTable::instance().idOfName("", id));
}

// Short names are compared where they are indexed and long ones with their entry: both
// must tell names apart by every byte and by length.
TEST_F(XmlNameTableTest, TellsNamesApartAtEveryLength) {
    std::vector<std::string> names;
    for (size_t length : {1, 2, 3, 4, 5, 7, 8, 9, 15, 16, 17, 23, 24, 40})
        for (char last : {'a', 'b'}) names.push_back(std::string(length - 1, 'n') + last);
    // With 49 built-in names this starts at 50, so names[i] gets id 50 + i.
    int nextId = TXmlNameTable::instance().count() + 1;
    for (const std::string& name : names) ASSERT_TRUE(TXmlFile::registerName(name, nextId++)) << name;
    for (size_t i = 0; i < names.size(); ++i) {
        int id = 0;
        EXPECT_TRUE(TXmlNameTable::instance().idOfName(names[i], id)) << names[i];
        EXPECT_EQ(id, 50 + static_cast<int>(i)) << names[i];
        // Neither probe is registered: one is a byte longer, the other keeps the length and
        // differs in its last byte alone.
        EXPECT_FALSE(TXmlNameTable::instance().idOfName(names[i] + "a", id)) << names[i];
        EXPECT_FALSE(TXmlNameTable::instance().idOfName(std::string(names[i].size(), 'n'), id)) << names[i];
    }
}

TEST_F(XmlNameTableTest, AcceptsIdsOnlyInAscendingOrder) {
    TLogCapture log;
    // The next free id is 50, so 51 would leave a gap; the refusal logs the name.
    EXPECT_FALSE(TXmlFile::registerName("Screens", 51));
    EXPECT_EQ(log.text(), "Screens\n");
    EXPECT_TRUE(TXmlFile::registerName("KorvantineAdventure", 50));
    EXPECT_TRUE(TXmlFile::registerName("Screens", 51));
    EXPECT_FALSE(TXmlFile::registerName("x", 1));
    EXPECT_EQ(TXmlFile::nameOfId(50), "KorvantineAdventure");
    EXPECT_EQ(TXmlFile::nameOfId(51), "Screens");
    int id = 0;
    EXPECT_TRUE(TXmlNameTable::instance().idOfName("Screens", id));
    EXPECT_EQ(id, 51);
}

}  // namespace

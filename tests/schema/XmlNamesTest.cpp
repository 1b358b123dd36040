/*
 * Compares the table of XML names that createXmlNames fills with a golden list and with the XmlId
 * constants, in both directions, id to name and name to id. The table is one instance shared by
 * the whole process, so the tests that rely on the names call createXmlNames themselves and do not
 * depend on the order they run in.
 */
#include <gtest/gtest.h>

#include <string>

#include "schema/GoldenList.h"
#include "schema/KorvantineAdventure.h"
#include "schema/XmlIds.h"
#include "schema/XmlNames.h"
#include "store/XmlFile.h"
#include "store/XmlNameTable.h"

namespace {

// Entries left after a reset, before any game name is added: 49 plus the 444 golden rows gives
// 493, the id of KorvantineAdventureMax.
constexpr int kBuiltInNames = 49;

int idOf(const std::string& name) {
    int id = -1;
    // A failed lookup becomes -1, so a missing name shows up as a wrong id in the comparison.
    return TXmlNameTable::instance().idOfName(name, id) ? id : -1;
}

TEST(XmlNamesTest, RegistersEveryGoldenNameUnderItsId) {
    createXmlNames();
    const auto rows = readGoldenList("names.tsv");
    // Stops here on a short or empty list, which would otherwise let the loop pass with few or no
    // checks.
    ASSERT_EQ(rows.size(), 444u);
    for (const auto& row : rows) {
        const int id = goldenInt(row[0]);
        EXPECT_EQ(TXmlFile::nameOfId(id), row[1]) << "id " << id;
        EXPECT_EQ(idOf(row[1]), id) << row[1];
    }
    EXPECT_EQ(TXmlNameTable::instance().count(), kLastGameNameId);
}

TEST(XmlNamesTest, IdConstantsAgreeWithTheNameTable) {
    createXmlNames();
    const std::pair<int, const char*> samples[] = {
        {XmlId::KorvantineAdventure, "KorvantineAdventure"},
        {XmlId::Game, "Game"},
        {XmlId::GameHoldTime, "GameHoldTime"},
        {XmlId::KorvantineAdventureMax, "KorvantineAdventureMax"},
        {XmlId::ActionParts, "ActionParts"},
        {XmlId::Animations, "Animations"},
        {XmlId::PersonMirror, "PersonMirror"},
        {XmlId::PersonMirrored, "PersonMirrored"},
        {XmlId::GameIntro, "GameIntro"},
        {XmlId::Cursors, "Cursors"},
        {XmlId::ParticleContainers, "ParticleContainers"},
        {XmlId::ParticleContainer, "ParticleContainer"},
        {XmlId::ScrollFactorY, "ScrollFactorY"},
        {XmlId::VerticalLetterSpacing, "VerticalLetterSpacing"},
        {XmlId::FrameCount, "FrameCount"},
    };
    for (const auto& [id, name] : samples) EXPECT_EQ(TXmlFile::nameOfId(id), name);
    // Literal numbers pin the constants themselves; the loop above would still pass if a constant
    // and its table entry moved together.
    EXPECT_EQ(XmlId::ActionParts, 59);
    EXPECT_EQ(XmlId::PersonMirrored, 100);
    EXPECT_EQ(XmlId::Cursors, 175);
    EXPECT_EQ(XmlId::ParticleContainer, 400);
    EXPECT_EQ(XmlId::VerticalLetterSpacing, 490);
    EXPECT_EQ(XmlId::KorvantineAdventureMax, 493);
}

// Three game names differ from built-in names only in letter case.
TEST(XmlNamesTest, LookupIsCaseSensitiveAndTheFirstEntryWins) {
    createXmlNames();
    EXPECT_EQ(idOf("Sprite"), 157);
    EXPECT_EQ(idOf("sprite"), 29);
    EXPECT_EQ(idOf("Point"), 94);
    EXPECT_EQ(idOf("point"), 24);
    EXPECT_EQ(idOf("Text"), 159);
    EXPECT_EQ(idOf("text"), 26);
    EXPECT_EQ(idOf("DSunused"), 36);
}

TEST(XmlNamesTest, LaterStoresRegisterNothingMore) {
    TKorvantineAdventure first;
    TKorvantineAdventure second;
    createXmlNames();
    EXPECT_EQ(TXmlNameTable::instance().count(), kLastGameNameId);
}

TEST(XmlNamesTest, RegistersAgainAfterTheNameTableWasReset) {
    createXmlNames();
    TXmlNameTable::instance().reset();
    // Shows that the reset really dropped the game names; without this, the final count could be
    // left over from the first call.
    ASSERT_EQ(TXmlNameTable::instance().count(), kBuiltInNames);
    createXmlNames();
    EXPECT_EQ(TXmlNameTable::instance().count(), kLastGameNameId);
    EXPECT_EQ(TXmlFile::nameOfId(XmlId::GameHoldTime), "GameHoldTime");
}

}  // namespace

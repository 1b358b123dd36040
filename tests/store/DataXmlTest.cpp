/*
 * Checks how TData fields are written to and read from XML files. A test builds a list of fields,
 * passes it through exchangeRecord, which uses the same calls for both directions, and compares
 * either the file text or the values read back. Scalars travel as attributes of the record's start
 * tag and the other types as child elements. The fixture keeps its files in a temporary directory,
 * which matters because paths are stored relative to the file. Version, file kind and defaults in
 * a field's definition decide whether it takes part.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "XmlFragment.h"
#include "store/Data.h"
#include "store/DataType.h"
#include "store/XmlFile.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using TFields = std::vector<TData>;

// Field ids are derived from the type code, but the position in the result follows the list passed
// in. A test with its own list therefore has to index by position, not by code.
TFields fieldsOf(const std::vector<int32_t>& codes) {
    TFields fields;
    for (int32_t code : codes) fields.emplace_back(TFieldDef(fieldIdOf(code), code, 1, -1));
    return fields;
}

// Takes the whole number range from kDataBool to kDataLinkList without a gap, so that a field's
// position equals its type code. The functions fill and expectSameValues index by code and would
// hit a wrong type if a code were left out.
TFields allFields() {
    std::vector<int32_t> codes;
    for (int32_t code = kDataBool; code <= kDataLinkList; ++code) codes.push_back(code);
    return fieldsOf(codes);
}

// One object element as the object store writes it: scalar fields as attributes of the start
// tag, the other fields as child elements, both in field order.
bool exchangeRecord(TXmlFile& xml, TFields& fields) {
    bool ok = xml.beginTag(kRecordId);
    // Runs over the fields whatever their type; only the scalar ones have an attribute to
    // exchange. This pass must come first, as attributes belong inside the start tag.
    for (TData& field : fields) field.exchangeAttribute(xml);
    // When writing, the start tag has to be completed after the last attribute and before the
    // first child element. When reading there is nothing to do here.
    if (xml.IsWriting()) xml.writeTag(kRecordId, true);
    // After a failure the remaining elements are skipped, since the position in the file no longer
    // fits the fields.
    for (TData& field : fields) ok = ok && field.exchangeElement(xml);
    // endTag stands before ok so that it runs even when an element failed.
    return xml.endTag(kRecordId, true) && ok;
}

TMotiv pictureIn(const TTempDir& dir, const std::string& name) {
    TMotiv motiv;
    // The path lies in the test's directory and can thus be stored relative to the file. The other
    // settings differ from their defaults, so a part lost on the way shows in samePicture.
    motiv.setPath(TFilePath(dir.file(name)));
    motiv.setRect(TRect{0, 1, 10, 11});
    motiv.setPosition(TPoint{-4, 5}, 100);
    motiv.setTransparent(TPoint{2, 3});
    motiv.setPause(120);
    return motiv;
}

void fill(TFields& fields, const TTempDir& dir) {
    TSpriteDef sprite(pictureIn(dir, "s.png"));
    sprite.setName("hero & co");
    fields[kDataBool].v_type<bool>() = true;
    fields[kDataInt].v_type<int32_t>() = -5;
    // Quotes, angle brackets and ampersand have a meaning in XML and must be escaped on writing
    // and restored on reading.
    fields[kDataString].v_type<std::string>() = "say \"hi\" <now> & 'then'";
    fields[kDataPath].v_type<TFilePath>() = TFilePath(dir.file("snd/a.wav"));
    fields[kDataFloat].v_type<float>() = 2.5f;
    fields[kDataRectList].v_type<TRectList>() = {{1, 2, 3, 4}, {0, 0, 0, 0}};
    fields[kDataMotivList].v_type<TMotivList>() = {pictureIn(dir, "m1.png"), pictureIn(dir, "m2.png")};
    fields[kDataSpriteList].v_type<TSpriteList>() = {sprite};
    fields[kDataPointList].v_type<TPointList>() = {{1, 1}, {5, 1}, kPolygonSeparator, {7, 7}};
    // The entries "T" and "42" look like a bool and a number, and the empty one could be mistaken
    // for a missing one; all must come back as the same strings.
    fields[kDataStringList].v_type<TStringList>() = {"one", "", "T", "42"};
    fields[kDataIntList].v_type<TIntList>() = {3, -1, 0};
    fields[kDataPathList].v_type<TPathList>() = {TFilePath(dir.file("x/y.png"))};
    fields[kDataFloatList].v_type<TFloatList>() = {0.5f, -1.0f, 3.0f};
    fields[kDataPoint].v_type<TPoint>() = {640, 480};
    fields[kDataRect].v_type<TRect>() = {10, 20, 30, 40};
    fields[kDataMotiv].v_type<TMotiv>() = pictureIn(dir, "pics/a.png");
    fields[kDataSprite].v_type<TSpriteDef>() = sprite;
    // A plain reference, not an owned one. The link list gets no value here and is expected to
    // come back empty.
    fields[kDataLink].v_type<t_link>() = t_link(TObjectId(3, 2, -1, -1), fieldIdOf(kDataLink), 0);
}

// Pictures read back relative to the file: their full names match, not their stored texts.
bool samePicture(const TMotiv& a, const TMotiv& b) {
    return a.getPath().getFullName() == b.getPath().getFullName() && rectEquals(a.getRect(), b.getRect()) &&
           pointEquals(a.getPosition(), b.getPosition()) &&
           pointEquals(a.getTransparent(), b.getTransparent()) && a.getPause() == b.getPause();
}

bool samePictures(const TMotivList& a, const TMotivList& b) {
    // The sizes come first because b is indexed with a's count below.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (!samePicture(a[i], b[i])) return false;
    }
    return true;
}

void expectSameValues(const TFields& read, const TFields& written) {
    // These types can be compared directly. Pictures and sprites are left out because their
    // equality goes by the stored path text, which changes when a path is read back relative to
    // the file; they go through samePicture instead.
    for (int32_t code :
         {kDataBool, kDataInt, kDataString, kDataPath, kDataFloat, kDataRectList, kDataPointList,
          kDataStringList, kDataIntList, kDataPathList, kDataFloatList, kDataPoint, kDataRect}) {
        EXPECT_TRUE(read[code] == written[code]) << "type code " << code;
    }
    EXPECT_TRUE(samePictures(read[kDataMotivList].c_type<TMotivList>(),
                             written[kDataMotivList].c_type<TMotivList>()));
    EXPECT_TRUE(samePicture(read[kDataMotiv].c_type<TMotiv>(), written[kDataMotiv].c_type<TMotiv>()));
    const TSpriteDef& sprite = read[kDataSprite].c_type<TSpriteDef>();
    EXPECT_EQ(sprite.getName(), "hero & co");
    EXPECT_TRUE(samePicture(sprite, written[kDataSprite].c_type<TSpriteDef>()));
    // An assertion rather than an expectation, because the next line takes the first entry.
    ASSERT_EQ(read[kDataSpriteList].c_type<TSpriteList>().size(), 1u);
    EXPECT_EQ(read[kDataSpriteList].c_type<TSpriteList>()[0].getName(), "hero & co");
    const t_link& link = read[kDataLink].c_type<t_link>();
    EXPECT_TRUE(link.getTargetId() == TObjectId(3, 2, -1, -1));
    EXPECT_FALSE(link.isOwned());
    EXPECT_EQ(read[kDataLinkList].c_type<t_links>().count(), 0);
}

class DataXmlTest : public ::testing::Test {
protected:
    // Runs before each test, so the names used in the expected texts, such as Record and F0, are
    // known when a file is written or read.
    void SetUp() override { registerTestNames(); }

    // Writes one record to game.dat and returns the file's content. The file also stays in the
    // directory, so a test can open it again instead of using the returned text.
    std::string write(bool namesMode, TFields& fields, const std::string& password = "") {
        return writeXmlFile(
            dir_, "game.dat", namesMode, [&](TXmlFile& xml) { EXPECT_TRUE(exchangeRecord(xml, fields)); },
            password);
    }

    // Stores the text as game.dat and reads one record from it as a file of the given version. A
    // false result can mean that the file did not open or that the record did not fit the fields.
    bool read(const std::string& bytes, TFields& fields, int version = kCurrentVersion,
              bool saveGame = false) {
        dir_.write("game.dat", bytes);
        TXmlFile xml;
        if (!openXmlFile(xml, dir_, "game.dat", version)) return false;
        // The file kind must be set before the record is exchanged, because fields meant for the
        // other kind are passed over.
        xml.SetSaveGame(saveGame);
        return exchangeRecord(xml, fields);
    }

    TTempDir dir_;
};

TEST_F(DataXmlTest, RoundTripsEveryTypeCodeThroughBothModesAndAScrambledFile) {
    struct TCase {
        bool namesMode;
        const char* password;
    };
    // Names and numeric mode are each tried without and with a password. Opening needs the
    // password used for writing.
    for (const TCase& c :
         {TCase{true, ""}, TCase{false, ""}, TCase{true, "secret"}, TCase{false, "secret"}}) {
        TFields written = allFields();
        fill(written, dir_);
        TLogCapture log;
        write(c.namesMode, written, c.password);
        TFields back = allFields();
        TXmlFile xml;
        ASSERT_TRUE(openXmlFile(xml, dir_, "game.dat", kCurrentVersion, c.password));
        ASSERT_TRUE(exchangeRecord(xml, back)) << c.namesMode << c.password;
        // Checked before the values, since a read with a problem may still leave plausible values
        // behind.
        EXPECT_EQ(log.text(), "");
        expectSameValues(back, written);
    }
}

TEST_F(DataXmlTest, WritesScalarsAsAttributesAndTheRestAsChildrenInFieldOrder) {
    // kDataNone sits between the scalars to show that it leaves no trace in the output and does
    // not disturb its neighbours. From there on, positions in this list differ from type codes.
    TFields fields = fieldsOf({kDataBool, kDataInt, kDataNone, kDataString, kDataPath, kDataFloat,
                               kDataFloatList, kDataPoint, kDataRect, kDataLink});
    fields[0].v_type<bool>() = true;
    fields[1].v_type<int32_t>() = -5;
    fields[3].v_type<std::string>() = "a\"b";
    fields[4].v_type<TFilePath>() = TFilePath(dir_.file("pics/a.png"));
    fields[5].v_type<float>() = 2.5f;
    fields[6].v_type<TFloatList>() = {0.5f};
    fields[7].v_type<TPoint>() = {1, 2};
    fields[8].v_type<TRect>() = {1, 2, 3, 4};
    fields[9].v_type<t_link>() = t_link(TObjectId(3, 2, -1, -1), 1, 1);
    // Names mode indents with tabs and ends lines with CR and LF. Floats get six decimals, the
    // path loses the directory of the file, and the rectangle 1, 2, 3, 4 is written as top 2, left
    // 1, bottom 4, right 3.
    EXPECT_EQ(write(true, fields),
              "<Record F0 = \"T\" F1 = \"-5\" F2 = \"a&quot;b\" F3 = \"pics/a.png\" F4 = \"2.500000\">\r\n"
              "\t<F13>\r\n"
              "\t\t<float float = \"0.500000\" />\r\n"
              "\t</F13>\r\n"
              "\t<F14 x = \"1\" y = \"2\" />\r\n"
              "\t<F15 top = \"2\" left = \"1\" bottom = \"4\" right = \"3\" />\r\n"
              "\t<F18 parentLink = \"T\" version = \"-2\" tableId = \"2\" id = \"3\" />\r\n"
              "</Record>\r\n");
    // The other mode writes ids instead of names and no line breaks or indentation. The field ids
    // are 51 plus the type code, so F0 becomes 51 and F13 becomes 64.
    EXPECT_EQ(write(false, fields),
              "<50 51 = \"T\" 52 = \"-5\" 53 = \"a&quot;b\" 54 = \"pics/a.png\" 55 = \"2.500000\">"
              "<64><34 34 = \"0.500000\" /></64><65 1 = \"1\" 2 = \"2\" /><66 3 = \"2\" 4 = \"1\" 5 = \"4\" "
              "6 = \"3\" />"
              "<69 21 = \"T\" 17 = \"-2\" 19 = \"2\" 13 = \"3\" /></50>");
}

TEST_F(DataXmlTest, MissingAttributesReadAsZeroFalseAndEmptyNotAsTheDefaults) {
    TFields fields = fieldsOf({kDataBool, kDataInt, kDataString, kDataPath, kDataFloat});
    // Bool, string and path get a value beforehand to prove that a missing attribute overwrites
    // it. The int goes from its default -1 to 0, so a missing attribute is not the same as an
    // untouched field.
    fields[0].v_type<bool>() = true;
    fields[2].v_type<std::string>() = "kept?";
    fields[3].v_type<TFilePath>() = TFilePath("c:/a.png");
    ASSERT_TRUE(read("<Record></Record>", fields));
    EXPECT_FALSE(fields[0].c_type<bool>());
    EXPECT_EQ(fields[1].c_type<int32_t>(), 0);
    EXPECT_EQ(fields[2].c_type<std::string>(), "");
    EXPECT_TRUE(fields[3].c_type<TFilePath>().isEmpty());
    EXPECT_EQ(fields[4].c_type<float>(), 0.0f);
}

TEST_F(DataXmlTest, ScalarsTakeTheirPartOfTheTypedValue) {
    struct TCase {
        const char* text;
        bool flag;
        int32_t number;
        const char* string;
        float real;
    };
    // The same text is read into a bool, an int, a string and a float. Only T and True give true
    // among these texts, and the int takes leading digits, so 12abc gives 12.
    const TCase cases[] = {
        {"3", false, 3, "3", 3.0f},
        {"0.250000", false, 0, "0.250000", 0.25f},
        {"1.5", false, 1, "1.5", 7.0f},  // a string: the float keeps its value
        {"T", true, 0, "T", 7.0f},
        {"True", true, 0, "True", 7.0f},
        {"f", false, 0, "f", 7.0f},
        {"12abc", false, 12, "12abc", 7.0f},
        {"&lt;br&gt;", false, 0, "<br>", 7.0f},
    };
    for (const TCase& c : cases) {
        TFields fields = fieldsOf({kDataBool, kDataInt, kDataString, kDataFloat});
        // Starting at 7 makes it visible when the float is left alone. Only "3" and "0.250000"
        // replace it.
        fields[3].v_type<float>() = 7.0f;
        const std::string value = std::string("\"") + c.text + "\"";
        ASSERT_TRUE(
            read("<Record F0 = " + value + " F1 = " + value + " F2 = " + value + " F4 = " + value + " />",
                 fields));
        EXPECT_EQ(fields[0].c_type<bool>(), c.flag) << c.text;
        EXPECT_EQ(fields[1].c_type<int32_t>(), c.number) << c.text;
        EXPECT_EQ(fields[2].c_type<std::string>(), c.string) << c.text;
        EXPECT_EQ(fields[3].c_type<float>(), c.real) << c.text;
    }
}

TEST_F(DataXmlTest, FieldsNotStoredInTheFileAreNeitherWrittenNorRead) {
    TFields fields;
    // Four reasons for not taking part: the int exists from version 23 on, the bool has a default,
    // the point belongs to save games, and the rectangle ends with version 30.
    fields.emplace_back(TFieldDef(fieldIdOf(kDataInt), kDataInt, 23, -1));
    fields.emplace_back(TFieldDef(fieldIdOf(kDataBool), kDataBool, TData(true), 1, -1));
    fields.emplace_back(TFieldDef(fieldIdOf(kDataPoint), kDataPoint, TFileKind::Save, 1, -1));
    fields.emplace_back(TFieldDef(fieldIdOf(kDataRect), kDataRect, TFileKind::Game, 1, 30));
    fields[0].v_type<int32_t>() = 4;
    fields[1].v_type<bool>() = true;
    // Only the int remains. The rectangle is missing here because the current version lies beyond
    // its range, whereas version 22 below falls within it and reads left as 5.
    EXPECT_EQ(write(true, fields), "<Record F1 = \"4\">\r\n</Record>\r\n");

    fields[0].v_type<int32_t>() = 9;
    fields[1].v_type<bool>() = false;
    // F14 is absent from this text, yet the read succeeds: a field that does not belong to the
    // file kind is not looked for, while a missing element of an expected field fails the read.
    ASSERT_TRUE(read("<Record F0 = \"T\" F1 = \"4\"><F15 left = \"5\" /></Record>", fields, 22));
    EXPECT_EQ(fields[0].c_type<int32_t>(), 9) << "version 22 has no such field";
    EXPECT_FALSE(fields[1].c_type<bool>()) << "a field with a default keeps its value";
    EXPECT_TRUE(pointEquals(fields[2].c_type<TPoint>(), TPoint{-1, -1}))
        << "a save field, not in a game file";
    EXPECT_EQ(fields[3].c_type<TRect>().left, 5);
}

TEST_F(DataXmlTest, ReadingAValueListReplacesItsEntries) {
    TFields fields = fieldsOf({kDataIntList, kDataRectList});
    fields[0].v_type<TIntList>() = {9, 9};
    fields[1].v_type<TRectList>() = {{1, 1, 1, 1}};
    // The old entries 9, 9 are dropped and not appended to. An element without entries, as F6
    // here, empties the list.
    ASSERT_TRUE(read("<Record><F11><int int = \"1\" /><int int = \"2\" /></F11><F6></F6></Record>", fields));
    EXPECT_EQ(fields[0].c_type<TIntList>(), (TIntList{1, 2}));
    EXPECT_TRUE(fields[1].c_type<TRectList>().empty());
}

TEST_F(DataXmlTest, AMissingChildElementFailsTheRead) {
    TFields fields = fieldsOf({kDataPoint, kDataRect});
    TLogCapture log;
    // Child elements are expected in field order, so F15 in the place of F14 is an error even
    // though F15 is a known field of the record.
    EXPECT_FALSE(read("<Record><F15 left = \"1\" /></Record>", fields));
    EXPECT_EQ(log.text(), "XML Error line 1: expected F14 instead of F15\n");
}

TEST_F(DataXmlTest, AValuelessLinkListStillPassesOverItsElement) {
    TFields fields = fieldsOf({kDataLinkList, kDataPoint});
    {
        TLogCapture quiet;
        // Assigning a link list is refused and takes the value away, which is a way to get a link
        // list field without one. The refusal logs, so an inner capture with its own scope keeps
        // that line out of the log checked below.
        fields[0] = fieldsOf({kDataLinkList})[0];
    }
    ASSERT_FALSE(fields[0].hasValue());
    TLogCapture log;
    // With no value to fill, the element is still consumed with its contents. If it were not, the
    // read would stand at F19 when F14 is expected and the point would fail.
    ASSERT_TRUE(
        read("<Record><F19><Link parentLink = \"F\" id = \"4\" tableId = \"1\" /></F19>"
             "<F14 x = \"3\" y = \"4\" /></Record>",
             fields));
    EXPECT_EQ(log.text(), "Problem in TData::v_type\n");
    EXPECT_FALSE(fields[0].hasValue());
    EXPECT_TRUE(pointEquals(fields[1].c_type<TPoint>(), TPoint{3, 4}));
}

}  // namespace

// Paths of records read one after the other: each is its text taken against the file it is
// read from, whether or not the record before it had the same text.
TEST_F(DataXmlTest, PathsReadAgainstTheirFileWhateverTheRecordBeforeHeld) {
    const std::string records =
        "<Record F3 = \"a.png\"/><Record F3 = \"a.png\"/><Record F3 = \"b/c.png\"/><Record F3 = \"a.png\"/>"
        "<Record F3 = \"\"/><Record F3 = \"a.png\"/>";
    // One entry per record above, in the same order. The series has a repeat, a change, a return
    // to the first text and an empty path between equal ones.
    const std::vector<std::string> names = {"a.png", "a.png", "b/c.png", "a.png", "", "a.png"};
    dir_.write("game.dat", records);
    dir_.write("sub/game.dat", records);
    // One TXmlFile serves both files. The last path of the first file and the first path of the
    // second are both a.png but must resolve to different folders.
    TXmlFile xml;
    for (const std::string folder : {"", "sub/"}) {
        ASSERT_TRUE(openXmlFile(xml, dir_, folder + "game.dat", kCurrentVersion));
        for (const std::string& name : names) {
            // A new field for each record, so the result cannot be left over from the one before.
            TFields fields = fieldsOf({kDataPath});
            ASSERT_TRUE(xml.beginTag(kRecordId)) << folder << name;
            fields[0].exchangeAttribute(xml);
            // Moves past the current record, so the next beginTag meets the following one.
            xml.consumeTag();
            // The expected path starts from the data file's own name, and the relative text is
            // then taken against that file's folder.
            TFilePath expected(dir_.file(folder + "game.dat"));
            expected.setRelativePath(name);
            EXPECT_EQ(fields[0].c_type<TFilePath>().getFullName(), expected.getFullName()) << folder << name;
        }
    }
}

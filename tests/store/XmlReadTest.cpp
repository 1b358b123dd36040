/*
 * Reads XML from byte strings written to a temporary file and checks what the pull reader of
 * TXmlFile delivers: tags, typed attributes, line numbers, warnings and errors. A test peeks at or
 * expects a tag, takes its attributes and then consumes it or asks for its end; the attributes
 * belong to the tag read last. The later part writes a sample document with writeDocument, reads
 * it back with checkDocument, and uses the same pair to show how opening tells plain files from
 * scrambled ones. Ids stand for built-in names: 16 is Links, 24 point, 22 rect.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "XmlTestStream.h"
#include "files/FileSecrets.h"
#include "store/XmlFile.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using TTags = std::vector<std::string>;

struct TTagCase {
    const char* bytes;
    TTags tags;
};

TEST(XmlReadTest, ReadsTagsOfBothModes) {
    // The two notations may be mixed inside one element. A numeric name is read up to its first
    // non-digit, so 22abc is id 22, and 600 counts as a tag though it has no name. Among the cut
    // files, a tag that breaks off inside its own name is not delivered, while rect, cut inside a
    // value, still comes out as a start tag.
    const TTagCase cases[] = {
        {"<Links>\r\n\t<point x = \"5\" />\r\n</Links>\r\n", {"Links", "/point", "/Links"}},
        {"<16><24 1 = \"5\" /></16>", {"Links", "/point", "/Links"}},
        {"<16><point 1=\"5\"/></Links>", {"Links", "/point", "/Links"}},
        // Self-closing by " />", by "/>" after a value, and by a name ending in '/'.
        {"<Links><rect /><rect top=\"1\"/><rect/></Links>", {"Links", "/rect", "/rect", "/rect", "/Links"}},
        // A name without a value is dropped; a '/' before the '>' still closes the tag.
        {"<Links><rect top /><rect top/><rect top\r\n/></Links>",
         {"Links", "/rect", "/rect", "/rect", "/Links"}},
        // Character data, processing instructions and comments are passed over.
        {"<Links>text<?xml version=\"1.0\"?>\r\n<!-- a > b -->\r\n<!--x-->< rect/><!---->\r\n</Links>",
         {"Links", "/rect", "/Links"}},
        {"<Links> <22/> <600/> <22abc/> </Links>", {"Links", "/rect", "/600", "/rect", "/Links"}},
        // The end of the file ends whatever is open.
        {"<Links><!-- never closed", {"Links"}},
        {"<Links><!-- a > b", {"Links"}},
        {"<Links><!--", {"Links"}},
        {"<Links><?pi", {"Links"}},
        {"<Links><rect top=\"5", {"Links", "rect"}},
        {"<Links", {}},
    };
    for (const TTagCase& row : cases) {
        TTempDir dir;
        TXmlFile xml;
        ASSERT_TRUE(openXmlBytes(xml, dir, row.bytes)) << row.bytes;
        EXPECT_EQ(readAllTags(xml), row.tags) << row.bytes;
    }
}

TEST(XmlReadTest, ReadsAttributesOfTheTagReadLast) {
    TTempDir dir;
    TXmlFile xml;
    ASSERT_TRUE(
        openXmlBytes(xml, dir, "<rect top = \"0\" 4=\"5\"\r\nbottom\t=\t\"-3\" right=\"x\" top=\"9\"/>", 22));
    int id;
    bool isEnd;
    ASSERT_TRUE(xml.peekTag(id, isEnd));
    EXPECT_EQ(id, 22);
    EXPECT_TRUE(isEnd);
    // Of the two top attributes the first counts: 0, not 9.
    EXPECT_EQ(xml.getAttribute(3, -1).intValue, 0);
    EXPECT_EQ(xml.getAttribute(4, -1).intValue, 5);
    EXPECT_EQ(xml.getAttribute(5, -1).intValue, -3);
    EXPECT_EQ(xml.getAttribute(6, -1).text, "x");
    EXPECT_EQ(xml.getAttribute(1, -1).intValue, -1);
    // The single members: a missing attribute reads as the fallback or "".
    EXPECT_EQ(xml.getInt(5, 7), -3);
    EXPECT_EQ(xml.getInt(1, 7), 7);
    // An attribute that is present but not a flag reads as false; the fallback true is for a
    // missing one.
    EXPECT_FALSE(xml.getFlag(5, true));
    EXPECT_TRUE(xml.getFlag(1, true));
    EXPECT_EQ(xml.getText(6), "x");
    EXPECT_EQ(xml.getText(1), "");
    xml.consumeTag();
    // Consuming the tag does not clear its attributes.
    EXPECT_EQ(xml.getAttribute(4, -1).intValue, 5);
    EXPECT_FALSE(xml.peekTag(id, isEnd));
}

TEST(XmlReadTest, ValueRunsOnPastAQuoteAfterABackslash) {
    TTempDir dir;
    TXmlFile xml;
    ASSERT_TRUE(openXmlBytes(xml, dir, "<string text = \"a\\\" b\\\"\" int = \"3\" />", 25));
    ASSERT_TRUE(xml.beginTag(25));
    // The backslashes stay in the value; they merely keep the quote behind them from ending it, so
    // the value closes at the third quote after its opening one.
    EXPECT_EQ(xml.getAttribute(26, "").text, "a\\\" b\\\"");
    EXPECT_EQ(xml.getAttribute(27, -1).intValue, 3);
}

// A tag that a buffer refill cuts is read byte by byte: at every place of the cut it must
// read as the tags wholly in the buffer do.
TEST(XmlReadTest, ReadsTagsAcrossABufferRefillAsWithinIt) {
    // Three self-closed tags on two lines: the two points hold the same values, once spelled by
    // name and once by id, so one loop can check both.
    const std::string record =
        "\t<point x = \"5\" y = \"-3\" />\r\n<24 1=\"5\" 2=\"-3\"/><string text = \"a\\\" b\" name = "
        "\"&lt;q&gt;\" int = \"T\" />\r\n";
    constexpr int kRecords = 300;  // more than one buffer fill
    // The records repeat with a period of record.size() bytes, so shifting them by one blank at a
    // time carries a fixed cut through every place of a record.
    for (size_t shift = 0; shift <= record.size(); ++shift) {
        std::string bytes = std::string(shift, ' ') + "<Links>";
        for (int i = 0; i < kRecords; ++i) bytes += record;
        TTempDir dir;
        TXmlFile xml;
        ASSERT_TRUE(openXmlBytes(xml, dir, bytes + "</Links>")) << shift;
        ASSERT_TRUE(xml.beginTag(16));
        xml.consumeTag();
        for (int i = 0; i < kRecords; ++i) {
            for (int tag = 0; tag < 2; ++tag) {
                ASSERT_TRUE(xml.expectTag(24, TExpectedTag::End, TMismatch::Report)) << shift << " " << i;
                EXPECT_EQ(xml.getInt(1, 0), 5);
                EXPECT_EQ(xml.getAttribute(1, 0).intValue, 5);
                EXPECT_EQ(xml.getAttribute(2, 0).intValue, -3);
                xml.consumeTag();
            }
            ASSERT_TRUE(xml.expectTag(25, TExpectedTag::End, TMismatch::Report)) << shift << " " << i;
            EXPECT_EQ(xml.getText(26), "a\\\" b");
            EXPECT_EQ(xml.getAttribute(26, "").text, "a\\\" b");
            EXPECT_EQ(xml.getText(12), "<q>");
            EXPECT_TRUE(xml.getFlag(27, false));
            xml.consumeTag();
        }
        EXPECT_TRUE(xml.endTag(16, true)) << shift;
        // Counting starts at 1 and each record ends two lines: 1 + 2 * 300 = 601.
        EXPECT_EQ(xml.lineNumber(), 1 + 2 * kRecords) << shift;
    }
}

// Every tag up to the end, with its x, y, top and id attributes and the line it ends on:
// "/point x=1 y=2 @3".
TTags describeTags(TXmlFile& xml) {
    const std::pair<int, const char*> attributes[] = {{1, "x"}, {2, "y"}, {3, "top"}, {13, "id"}};
    TTags tags;
    int id;
    bool isEnd;
    while (xml.peekTag(id, isEnd)) {
        std::string tag = (isEnd ? "/" : "") + TXmlFile::nameOfId(id);
        for (const auto& [attribute, name] : attributes) {
            // A default TXmlValue has no type, so using it as the fallback tells a missing
            // attribute from one that is present, whatever its value.
            if (xml.getAttribute(attribute, TXmlValue()).type == TXmlValue::kNone) continue;
            tag += " " + std::string(name) + "=" + std::string(xml.getText(attribute));
        }
        tags.push_back(tag + " @" + std::to_string(xml.lineNumber()));
        xml.consumeTag();
    }
    return tags;
}

// Tags and attributes come again in the same places, and names like them in their stead: each
// reads as it stands, wherever the reader met another name before.
TEST(XmlReadTest, ReadsNamesThatComeAgainAsTheFirstTime) {
    // The rows repeat a name and then change something about it: the attribute order, the blanks,
    // the closing, or the name itself. In the second row xy follows where x stood and must not be
    // taken for it, so the expected tag shows x=7 and no trace of the 6.
    const std::pair<const char*, TTags> cases[] = {
        {"<Links><Link id=\"1\"/><Links id=\"2\"/><Link id=\"3\"/></Links>",
         {"Links @1", "/Link id=1 @1", "/Links id=2 @1", "/Link id=3 @1", "/Links @1"}},
        {"<Links><point x=\"1\" y=\"2\"/><point y=\"3\" x=\"4\"/><point x=\"5\"/><point xy=\"6\" x=\"7\"/>",
         {"Links @1", "/point x=1 y=2 @1", "/point x=4 y=3 @1", "/point x=5 @1", "/point x=7 @1"}},
        // Line ends and blanks after a name, a backslash that hides its delimiter.
        {"<Links><point x=\"1\"/><point\r\nx=\"2\"/>\r\n<point x\r\n=\"3\"/><point x\\ =\"4\" x=\"5\"/>",
         {"Links @1", "/point x=1 @1", "/point x=2 @2", "/point x=3 @4", "/point x=5 @4"}},
        {"<Links><point x\r\n=\"1\"/><point x\r\n=\"2\"/><point x\\ = \"3\" x = \"4\"/><point x\\ = \"5\" x = \"6\"/>",
         {"Links @1", "/point x=1 @2", "/point x=2 @3", "/point x=4 @3", "/point x=6 @3"}},
        // A name that closes the tag, an end tag where the start tag came before, a name
        // ending in '/'.
        {"<Links><rect top=\"1\"/><rect top/><rect top=\"2\"></rect><rect/><rect top=\"3\"/>",
         {"Links @1", "/rect top=1 @1", "/rect @1", "rect top=2 @1", "/rect @1", "/rect @1", "/rect top=3 @1"}},
        // The spellings between a value and the next one's quote.
        {"<Links><point x = \"1\" y = \"2\"/><point x=\"3\" y=\"4\"/><point  x =  \"5\"\ty= \"6\"/><point x = junk\"7\"/>"
         "<point x = \"8\" y/><point x = \"9\" y = \"10\">",
         {"Links @1", "/point x=1 y=2 @1", "/point x=3 y=4 @1", "/point x=5 y=6 @1", "/point x=7 @1",
          "/point x=8 @1", "point x=9 y=10 @1"}},
        // Indentation between tags; a run of line ends counts once.
        {"<Links>\r\n\t\t<point x=\"1\"/>\r\n\r\n\t<point x=\"2\"/>\n\t<point x=\"3\"/>\r\n<point/>\r\n\t",
         {"Links @1", "/point x=1 @2", "/point x=2 @3", "/point x=3 @4", "/point @5"}},
        {"<16><24 1=\"5\"/><24 1=\"6\" 2=\"7\"/><24 2=\"8\"/></16><16>",
         {"Links @1", "/point x=5 @1", "/point x=6 y=7 @1", "/point y=8 @1", "/Links @1", "Links @1"}},
    };
    for (const auto& [bytes, expected] : cases) {
        TTempDir dir;
        TXmlFile xml;
        ASSERT_TRUE(openXmlBytes(xml, dir, bytes)) << bytes;
        EXPECT_EQ(describeTags(xml), expected) << bytes;
    }
}

TEST(XmlReadTest, WarnsOfUnknownNamesAndSkipsThem) {
    TLogCapture log;
    TTempDir dir;
    TXmlFile xml;
    // The unknown tag Foo is dropped but what it encloses is still read, so point comes out. The
    // eleven-digit number does not fit a 32-bit int and counts as an unknown name, unlike the 600
    // above. The logged text keeps the slash of an end tag or a self-closed one.
    ASSERT_TRUE(openXmlBytes(
        xml, dir, "<Links>\r\n<Foo>\r\n<point x=\"1\" zz = \"2\" y=\"3\"/></Foo><99999999999/></Links>"));
    EXPECT_EQ(readAllTags(xml), (TTags{"Links", "/point", "/Links"}));
    EXPECT_EQ(log.lines(),
              (std::vector<std::string>{
                  "XML Warning line 2: unknown tag: Foo", "XML Warning line 3: unknown tag: zz",
                  "XML Warning line 3: unknown tag: /Foo", "XML Warning line 3: unknown tag: 99999999999/"}));
}

TEST(XmlReadTest, CutsQuotedFileContentInLogLines) {
    TLogCapture log;
    TTempDir dir;
    TXmlFile xml;
    std::string name(5000, 'q');
    // A file whose lone tag is unknown still opens under root id 16; it simply yields no tags.
    ASSERT_TRUE(openXmlBytes(xml, dir, "<" + name + ">"));
    EXPECT_EQ(readAllTags(xml), TTags{});
    EXPECT_EQ(log.text(), "XML Warning line 1: unknown tag: " + name.substr(0, 200) + "\n");
}

TEST(XmlReadTest, TypesAttributeValues) {
    TTempDir dir;
    TXmlFile xml;
    ASSERT_TRUE(openXmlBytes(
        xml, dir,
        "<point x=\"T\" y=\"5.000000\" top=\"5.0\" left=\"&lt;br&gt;\" bottom=\"99999999999\" right=\"\"/>",
        24));
    ASSERT_TRUE(xml.beginTag(24));
    // The text decides the type: T is a flag, digits with six decimals a float, while 5.0 has too
    // few decimals and stays a string. 99999999999 is beyond a 32-bit int and stays a string as
    // well. An attribute with empty text is present, so it answers an empty string and not the
    // fallback -1.
    EXPECT_EQ(xml.getAttribute(1, "").type, TXmlValue::kBool);
    EXPECT_TRUE(xml.getAttribute(1, "").flag);
    EXPECT_EQ(xml.getAttribute(2, "").type, TXmlValue::kFloat);
    EXPECT_EQ(xml.getAttribute(2, "").number, 5.0f);
    EXPECT_EQ(xml.getAttribute(3, "").type, TXmlValue::kString);
    EXPECT_EQ(xml.getAttribute(4, "").text, "<br>");
    EXPECT_EQ(xml.getAttribute(5, "").type, TXmlValue::kString);
    EXPECT_EQ(xml.getAttribute(6, -1).type, TXmlValue::kString);
    EXPECT_EQ(xml.getAttribute(6, -1).text, "");
}

using TSteps = std::function<void(TXmlFile&)>;

struct TErrorCase {
    const char* bytes;
    TSteps steps;
    std::vector<std::string> lines;  // everything logged
};

// After its first error a stream behaves as if it had ended: peekTag and expectTag fail, atEnd
// answers true, and nothing more is logged. Reading loops can therefore stop by themselves, and
// the log holds one error however many of these calls follow.
TEST(XmlReadTest, ReportsTheFirstErrorAndThenFallsSilent) {
    auto insideLinks = [](TXmlFile& xml) {
        EXPECT_TRUE(xml.beginTag(16));
        xml.consumeTag();
    };
    // In the second row the start tag is still pending, and endTag passes over it to look for the
    // end. A second start tag of the same name is no end either; that message has no "instead of"
    // part. The two rows with bad quotes need no further step, since the peekTag in the loop
    // reaches the bad tag at the latest.
    const TErrorCase cases[] = {
        {"<Links><point/></Links>",
         [&](TXmlFile& xml) {
             insideLinks(xml);
             EXPECT_FALSE(xml.expectTag(22, TExpectedTag::StartOrEnd, TMismatch::Report));
         },
         {"XML Error line 1: expected rect instead of point"}},
        {"<Links><point/>",
         [](TXmlFile& xml) {
             EXPECT_TRUE(xml.beginTag(16));
             EXPECT_FALSE(xml.endTag(16, true));
         },
         {"XML Error line 1: expected end of Links instead of point"}},
        {"<Links><Links>",
         [&](TXmlFile& xml) {
             insideLinks(xml);
             EXPECT_FALSE(xml.endTag(16, true));
         },
         {"XML Error line 1: expected end of Links"}},
        {"<Links>\r\n<Foo><point/>",
         [&](TXmlFile& xml) {
             insideLinks(xml);
             EXPECT_FALSE(xml.expectTag(22, TExpectedTag::StartOrEnd, TMismatch::Report));
         },
         {"XML Warning line 2: unknown tag: Foo", "XML Error line 2: expected rect instead of Foo"}},
        {"<Links><rect top=5/></Links>", insideLinks, {"XML Error line 1: Error with \""}},
        {"<Links><rect \" top=\"5\"/></Links>",
         insideLinks,
         {"XML Error line 1: there is an open string \""}},
        // The line number counts a run of line ends once.
        {"\r\n\r\n<Links><rect></Links>",
         [&](TXmlFile& xml) {
             insideLinks(xml);
             EXPECT_TRUE(xml.beginTag(22));
             EXPECT_FALSE(xml.endTag(22, true));
         },
         {"XML Error line 2: expected end of rect instead of Links"}},
    };
    for (const TErrorCase& row : cases) {
        TLogCapture log;
        TTempDir dir;
        TXmlFile xml;
        ASSERT_TRUE(openXmlBytes(xml, dir, row.bytes)) << row.bytes;
        row.steps(xml);
        int id;
        bool isEnd;
        EXPECT_FALSE(xml.peekTag(id, isEnd)) << row.bytes;
        EXPECT_FALSE(xml.expectTag(16, TExpectedTag::End, TMismatch::Report)) << row.bytes;
        EXPECT_TRUE(xml.atEnd(16)) << row.bytes;
        EXPECT_EQ(log.lines(), row.lines) << row.bytes;
    }
}

TEST(XmlReadTest, SkipsOneStrayPendingTag) {
    TLogCapture log;
    TTempDir dir;
    TXmlFile xml;
    ASSERT_TRUE(openXmlBytes(xml, dir, "<Links><point/><rect/><point/><point/><rect/></Links>"));
    ASSERT_TRUE(xml.beginTag(16));
    xml.consumeTag();
    int id;
    bool isEnd;
    // Makes point the pending tag, which expectTag may then pass over to reach rect.
    xml.peekTag(id, isEnd);
    EXPECT_TRUE(xml.expectTag(22, TExpectedTag::StartOrEnd, TMismatch::Report));
    xml.consumeTag();
    xml.peekTag(id, isEnd);
    EXPECT_FALSE(xml.expectTag(22, TExpectedTag::StartOrEnd,
                               TMismatch::Quiet));  // quiet: nothing skipped, nothing logged
    // Two points stand before the next rect. Passing over one of them is not enough, so this is an
    // error.
    EXPECT_FALSE(xml.expectTag(22, TExpectedTag::StartOrEnd, TMismatch::Report));
    EXPECT_EQ(log.text(), "XML Error line 1: expected rect instead of point\n");
}

// Reads the ids of a list of links as the object store does.
std::vector<int> readLinkIds(TXmlFile& xml, bool& closed) {
    std::vector<int> ids;
    // Set before the early returns, so a caller reads a defined value on those paths too.
    closed = false;
    if (!xml.beginTag(16)) return ids;
    // A wrong tag or a failed stream leaves the loop through the return below, so it ends even
    // when the list is never closed.
    while (xml.hasMore(16)) {
        if (!xml.beginTag(15)) return ids;
        ids.push_back(xml.getAttribute(13, -1).intValue);
        xml.endTag(15, false);
    }
    closed = xml.endTag(16, true);
    return ids;
}

TEST(XmlReadTest, WalksListsWithHasMore) {
    const std::pair<const char*, std::vector<int>> cases[] = {
        {"<Links></Links>", {}},
        {"<Links />", {}},
        {"<Links>\r\n\t<Link id = \"1\" />\r\n\t<Link id = \"2\" />\r\n</Links>\r\n", {1, 2}},
    };
    for (const auto& [bytes, expected] : cases) {
        TTempDir dir;
        TXmlFile xml;
        ASSERT_TRUE(openXmlBytes(xml, dir, bytes));
        bool closed;
        EXPECT_EQ(readLinkIds(xml, closed), expected) << bytes;
        EXPECT_TRUE(closed) << bytes;
        int id;
        bool isEnd;
        EXPECT_FALSE(xml.peekTag(id, isEnd)) << bytes;
    }
}

// Names the one-byte encoding ISO-8859-1, which fits the raw bytes E4 F6 FC among the strings
// below.
const char* const kDocumentStart = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" standalone=\"yes\"?>\r\n";

// String values and what reads back: line feeds come back as "<br>", carriage returns are
// dropped, and a trailing backslash gets a blank.
const std::pair<std::string, std::string> kStrings[] = {
    {"plain", "plain"},
    {"&quot;", "&quot;"},
    {"&amp;lt;", "&amp;lt;"},
    {"a<b>&'\"", "a<b>&'\""},
    {"c:\\dir\\", "c:\\dir\\ "},
    {"l1\nl2\r", "l1<br>l2"},
    {"T", "T"},
    {"", ""},
    {"<", "<"},
    {"\xE4\xF6\xFC", "\xE4\xF6\xFC"},
    {"x\\\"y", "x\\\"y"},
};

// Attributes are collected by addAttribute and go out with the next writeTag, so they must be
// added before their tag. The second argument of writeTag says whether the element stays open: 33
// and 16 do and are closed in reverse order, while each string is closed at once.
void writeDocument(TXmlFile& xml) {
    xml.writeRaw(kDocumentStart);
    xml.addAttribute(17, 42);
    xml.addAttribute(34, -2.5f);
    xml.addAttribute(28, true);
    xml.addAttribute(21, false);
    xml.writeTag(33, true);
    xml.writeTag(16, true);
    for (const auto& entry : kStrings) {
        xml.addAttribute(26, entry.first);
        xml.writeTag(25, false);
    }
    xml.writeEndTag(16);
    xml.writeEndTag(33);
}

// Reads in the order writeDocument wrote, and ends by demanding that nothing follows. The
// fallbacks differ from the stored values in type or value, so a missing attribute cannot pass for
// a correct one.
void checkDocument(TXmlFile& xml) {
    ASSERT_TRUE(xml.beginTag(33));
    EXPECT_EQ(xml.getAttribute(17, -1).type, TXmlValue::kInt);
    EXPECT_EQ(xml.getAttribute(17, -1).intValue, 42);
    EXPECT_EQ(xml.getAttribute(34, -1).type, TXmlValue::kFloat);
    EXPECT_EQ(xml.getAttribute(34, -1).number, -2.5f);
    EXPECT_EQ(xml.getAttribute(28, false).type, TXmlValue::kBool);
    EXPECT_TRUE(xml.getAttribute(28, false).flag);
    EXPECT_FALSE(xml.getAttribute(21, true).flag);
    xml.consumeTag();
    ASSERT_TRUE(xml.beginTag(16));
    for (const auto& entry : kStrings) {
        ASSERT_TRUE(xml.hasMore(16));
        ASSERT_TRUE(xml.beginTag(25));
        EXPECT_EQ(xml.getAttribute(26, "?").text, entry.second) << entry.first;
        xml.endTag(25, false);
    }
    EXPECT_FALSE(xml.hasMore(16));
    EXPECT_TRUE(xml.endTag(16, true));
    EXPECT_TRUE(xml.endTag(33, true));
    int id;
    bool isEnd;
    EXPECT_FALSE(xml.peekTag(id, isEnd));
}

TEST(XmlReadTest, RoundTripsEveryValueTypeInBothModesPlainAndScrambled) {
    for (bool namesMode : {true, false}) {
        for (const std::string password : {"", "pw"}) {
            TTempDir dir;
            {
                // The mode ends with this block, so the reading below runs under the default mode:
                // the reader must recognize the notation from the file itself.
                TXmlModesScope modes(namesMode);
                TXmlFile xml;
                ASSERT_TRUE(xml.Create(dir.file("doc.xml"), password));
                writeDocument(xml);
                ASSERT_TRUE(xml.Close());
            }
            TLogCapture log;
            TXmlFile xml;
            ASSERT_TRUE(xml.openForReading(dir.file("doc.xml"), password, 33));
            checkDocument(xml);
            EXPECT_EQ(log.text(), "") << namesMode << password;
        }
    }
}

class XmlDetectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A key byte of 0 would leave '<' unchanged and make any plain file look scrambled.
        ASSERT_NE(static_cast<uint8_t>(password_[0] + keyConstant()), 0);
    }
    std::string writeScrambled(const std::string& password) {
        TXmlFile xml;
        EXPECT_TRUE(xml.Create(dir_.file("doc.xml"), password));
        writeDocument(xml);
        EXPECT_TRUE(xml.Close());
        return dir_.file("doc.xml");
    }

    TTempDir dir_;
    std::string password_ = "pw";
};

TEST_F(XmlDetectionTest, ReadsAPlainFileWhenAPasswordIsGiven) {
    std::string path = writeScrambled("");
    TXmlFile xml;
    ASSERT_TRUE(xml.openForReading(path, password_, 33));
    int id;
    bool isEnd;
    ASSERT_TRUE(xml.peekTag(id, isEnd));  // the root tag is pending
    EXPECT_EQ(id, 33);
    EXPECT_FALSE(isEnd);
    checkDocument(xml);
}

TEST_F(XmlDetectionTest, RequiresTheRootTagOfAPlainFile) {
    std::string path = writeScrambled("");
    TLogCapture log;
    TXmlFile xml;
    // A root tag other than the one asked for makes openForReading answer false without a log
    // line. The Links file shows that line ends before the root do not matter: it is refused for
    // 33 and opened for 16.
    EXPECT_FALSE(xml.openForReading(path, password_, 50));
    EXPECT_FALSE(xml.openForReading(dir_.write("text.xml", "\r\n<Links/>"), "", 33));
    EXPECT_EQ(log.text(), "");
    EXPECT_TRUE(xml.openForReading(dir_.write("text.xml", "\r\n<Links/>"), "", 16));
}

TEST_F(XmlDetectionTest, ReadsAScrambledFileWithItsPassword) {
    std::string path = writeScrambled(password_);
    // Makes sure the file is really scrambled; otherwise the read below would prove nothing about
    // the password.
    EXPECT_NE(dir_.read("doc.xml").substr(0, 1), "<");
    TXmlFile xml;
    ASSERT_TRUE(xml.openForReading(path, password_, 33));
    checkDocument(xml);
}

TEST_F(XmlDetectionTest, TakesAnEmptyFileAsScrambledAndAMissingOneAsFailure) {
    TXmlFile xml;
    // An empty file holds no root tag to refuse, so it opens as a stream that has already ended,
    // and loops on hasMore or atEnd stop at once. A successful open therefore does not promise a
    // root tag.
    EXPECT_TRUE(xml.openForReading(dir_.write("empty.xml", ""), password_, 33));
    int id;
    bool isEnd;
    EXPECT_FALSE(xml.peekTag(id, isEnd));
    EXPECT_TRUE(xml.atEnd(33));
    EXPECT_FALSE(xml.hasMore(33));
    EXPECT_FALSE(xml.openForReading(dir_.file("missing.xml"), password_, 33));
}

}  // namespace

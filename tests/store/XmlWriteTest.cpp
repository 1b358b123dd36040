/*
 * Pins down the exact text that TXmlFile writes: names, tabs and line ends in names mode, decimal
 * ids and no white space in numeric mode. All tests but the last pass a small writer function to
 * written(), which creates a file in a temporary directory, runs the writer, closes the stream and
 * reads the bytes back. Attributes are added before the tag that carries them, and a tag opened
 * with true needs a matching writeEndTag.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "XmlTestStream.h"
#include "store/XmlFile.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using TWriter = std::function<void(TXmlFile&)>;

// The bytes that a document written in the given mode leaves in its file.
std::string written(bool namesMode, const TWriter& write) {
    TTempDir dir;
    // Must come before Create, because the stream takes its modes at creation.
    TXmlModesScope modes(namesMode);
    TXmlFile xml;
    EXPECT_TRUE(xml.Create(dir.file("out.xml")));
    write(xml);
    EXPECT_TRUE(xml.Close());
    return dir.read("out.xml");
}

// The attributes 1 and 2 are added while 16 is open, yet they belong to 24, the next tag written.
void writeLinksWithOnePoint(TXmlFile& xml) {
    xml.writeTag(16, true);
    xml.addAttribute(1, 5);
    xml.addAttribute(2, -1);
    xml.writeTag(24, false);
    xml.writeEndTag(16);
}

void writeRect(TXmlFile& xml) {
    xml.addAttribute(3, 0);
    xml.addAttribute(4, 5);
    xml.writeTag(22, false);
}

TEST(XmlWriteTest, WritesNamesWithIndentationAndLineEndsInNamesMode) {
    EXPECT_EQ(written(true, writeLinksWithOnePoint),
              "<Links>\r\n\t<point x = \"5\" y = \"-1\" />\r\n</Links>\r\n");
    EXPECT_EQ(written(true, writeRect), "<rect top = \"0\" left = \"5\" />\r\n");
}

TEST(XmlWriteTest, WritesDecimalIdsWithoutWhiteSpaceInNumericMode) {
    EXPECT_EQ(written(false, writeLinksWithOnePoint), "<16><24 1 = \"5\" 2 = \"-1\" /></16>");
    EXPECT_EQ(written(false, writeRect), "<22 3 = \"0\" 4 = \"5\" />");
}

TEST(XmlWriteTest, IndentsByDepthAndTakesTheModeAtCreation) {
    // Each tag opened with true adds one tab to what it encloses, so the tag 15 inside 33 and 16
    // gets two. Raw text leaves the depth alone.
    TWriter nested = [](TXmlFile& xml) {
        xml.writeRaw("<?xml?>\r\n");
        xml.writeTag(33, true);
        xml.writeTag(16, true);
        TXmlFile::setModes(TXmlNotation::Ids,
                           TObjectNames::Omit);  // a later change leaves the open stream alone
        xml.writeTag(15, false);
        xml.writeEndTag(16);
        xml.writeEndTag(33);
    };
    EXPECT_EQ(written(true, nested),
              "<?xml?>\r\n<SaveGame>\r\n\t<Links>\r\n\t\t<Link />\r\n\t</Links>\r\n</SaveGame>\r\n");
}

TEST(XmlWriteTest, WritesEachValueTypeAsItsText) {
    TWriter values = [](TXmlFile& xml) {
        xml.addAttribute(27, 42);
        xml.addAttribute(28, true);
        xml.addAttribute(20, false);
        xml.addAttribute(34, 0.1f);
        // The line end inside the value turns into <br>, whose own angle brackets are then
        // escaped, giving &lt;br&gt;.
        xml.addAttribute(26, "a<b>&'\"\r\nc");
        xml.writeTag(25, false);
    };
    EXPECT_EQ(written(false, values),
              "<25 27 = \"42\" 28 = \"T\" 20 = \"F\" 34 = \"0.100000\" 26 = "
              "\"a&lt;b&gt;&amp;&apos;&quot;&lt;br&gt;c\" />");
}

TEST(XmlWriteTest, AppendsABlankToAStringEndingInABackslash) {
    TLogCapture log;
    TWriter value = [](TXmlFile& xml) {
        // Without the blank, the backslash would stand directly before the closing quote. Id 7
        // serves as tag and as attribute here.
        xml.addAttribute(7, "c:\\games\\");
        xml.writeTag(7, false);
    };
    EXPECT_EQ(written(true, value), "<path path = \"c:\\games\\ \" />\r\n");
    EXPECT_EQ(log.text(),
              "TXmlFile::writeTag: Warning: a blank is appended to the value of path, which ends in a "
              "backslash\n");
}

TEST(XmlWriteTest, WritesAnIdWithoutNameAsItsNumberInNamesMode) {
    TWriter unnamed = [](TXmlFile& xml) {
        xml.addAttribute(600, 1);
        xml.writeTag(700, false);
    };
    EXPECT_EQ(written(true, unnamed), "<700 600 = \"1\" />\r\n");
}

TEST(XmlWriteTest, NamesModeOutputIsWellFormedXml) {
    TTempDir dir;
    {
        // The inner block ends the stream's life before xmllint opens the file.
        TXmlFile xml;
        ASSERT_TRUE(xml.Create(dir.file("doc.xml")));
        xml.writeRaw("<?xml version=\"1.0\" encoding=\"ISO-8859-1\" standalone=\"yes\"?>\r\n");
        xml.addAttribute(17, 42);
        xml.writeTag(33, true);
        xml.addAttribute(12, "quotes \" ' and <tags> & \r\nline\\");
        xml.addAttribute(13, 7);
        xml.addAttribute(34, -2.5f);
        xml.writeTag(23, true);
        xml.addAttribute(1, 0);
        xml.writeTag(8, false);
        xml.writeTag(16, true);
        xml.writeEndTag(16);
        xml.writeEndTag(23);
        xml.writeEndTag(33);
        ASSERT_TRUE(xml.Close());
    }
    std::string command = "xmllint --noout '" + dir.file("doc.xml") + "' 2>'" + dir.file("lint.txt") + "'";
    // A shell that cannot find xmllint also answers a status other than 0, so the test needs the
    // tool installed.
    EXPECT_EQ(std::system(command.c_str()), 0) << dir.read("lint.txt");
}

}  // namespace

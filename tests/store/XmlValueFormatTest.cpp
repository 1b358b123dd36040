/*
 * Checks how TXmlValueFormat stores points, rectangles, pictures, sprites, paths and lists in an
 * XML file and reads them again. An exchange function serves both directions: on a file being
 * written it emits the value, on one being read it fills the argument. The fixture supplies a
 * temporary directory, write, which returns the bytes produced, and read, which stores bytes and
 * opens them at a chosen format version. Elements with content are closed by the caller through
 * endTag, so the helpers check that call along with the exchange. Later fixtures add helpers for
 * single pictures, sprites and lists.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "XmlFragment.h"
#include "files/Directories.h"
#include "store/XmlFile.h"
#include "store/XmlValueFormat.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

constexpr int kPointTag = 24;
constexpr int kRectTag = 22;
const int kMotivField = fieldIdOf(16);
const int kSpriteField = fieldIdOf(17);

class XmlValueFormatTest : public ::testing::Test {
protected:
    // Registration happens before each test, not once per program, so it also works after the
    // table has been reset; if the names are there it returns at once.
    void SetUp() override { registerTestNames(); }

    std::string inDir(const std::string& name) const { return dir_.file(name); }

    // Answers the bytes of the finished file, which also stays in dir_ under name, or an empty
    // string if the file could not be created.
    std::string write(bool namesMode, const TXmlWriter& writer, const std::string& name = "game.dat") {
        return writeXmlFile(dir_, name, namesMode, writer);
    }

    // Stores bytes as dir/name, opens them as a file of the format version and runs read.
    bool read(const std::string& bytes, int version, const std::function<bool(TXmlFile&)>& reader,
              const std::string& name = "game.dat") {
        // The name decides more than where the bytes lie: stored paths are resolved against the
        // directory of this file.
        dir_.write(name, bytes);
        TXmlFile xml;
        if (!openXmlFile(xml, dir_, name, version)) return false;
        return reader(xml);
    }

    TTempDir dir_;
};

// A picture whose stored parts differ from the defaults, so that a part lost on the way shows:
// pause 40 against -1, position (1, 2) against (0, 0), a real cutting against four times -1, and a
// transparent point of (-2, -2) against (-3, -3).
TMotiv pictureOf(const std::string& path) {
    TMotiv motiv;
    motiv.setPath(TFilePath(path));
    motiv.setPause(40);
    // The scale 50 is not stored either; a picture read into a fresh TMotiv has scale 100.
    motiv.setPosition(TPoint{1, 2}, 50);
    motiv.setRect(TRect{0, 0, 9, 19});
    motiv.setTransparent(TPoint{-2, -2});
    // Neither of these is stored.
    motiv.setMirrored(true);
    motiv.setHasAlphaChannel(true);
    // The current format leaves this flag out, but files written at the older versions tested
    // below, up to 26, carry it.
    motiv.setStanding(true);
    return motiv;
}

// One value and the exact bytes it must produce, once with names and once with ids. write also
// gets the test directory, because picture and sound paths have to lie below it to come out
// relative.
struct TWrittenCase {
    const char* what;
    std::function<void(TXmlValueFormat&, TXmlFile&, const std::string& dir)> write;
    const char* names;
    const char* numeric;
};

// Names mode writes a line end after each tag and a tab per level; numeric mode writes neither, so
// its files stand on one line. Pictures, sprites and lists are left open by their exchange
// function, and the writer closes them with endTag. Points and rectangles are self-closed and need
// no such call.
TEST_F(XmlValueFormatTest, WritesEveryValueFormatByteExactInBothModes) {
    const std::vector<TWrittenCase> cases = {
        {"point",
         [](TXmlValueFormat& f, TXmlFile&, const std::string&) {
             TPoint p{5, -1};
             f.exchangePoint(p, kPointTag);
         },
         "<point x = \"5\" y = \"-1\" />\r\n", "<24 1 = \"5\" 2 = \"-1\" />"},
        {"rect",
         [](TXmlValueFormat& f, TXmlFile&, const std::string&) {
             // The members are in the order left, top, right, bottom, while the file order is top,
             // left, bottom, right: 5, 0, 9, 7 goes out as 0, 5, 7, 9.
             TRect r{5, 0, 9, 7};
             f.exchangeRect(r, kRectTag);
         },
         "<rect top = \"0\" left = \"5\" bottom = \"7\" right = \"9\" />\r\n",
         "<22 3 = \"0\" 4 = \"5\" 5 = \"7\" 6 = \"9\" />"},
        {"motiv",
         [](TXmlValueFormat& f, TXmlFile& xml, const std::string& dir) {
             TMotiv m = pictureOf(dir + "/pics/a.png");
             f.exchangeMotiv(m, kMotivField);
             xml.endTag(kMotivField, true);
         },
         "<F16 pause = \"40\" path = \"pics/a.png\">\r\n"
         "\t<position x = \"1\" y = \"2\" />\r\n"
         "\t<cutting top = \"0\" left = \"0\" bottom = \"19\" right = \"9\" />\r\n"
         "\t<transparent x = \"-2\" y = \"-2\" />\r\n"
         "</F16>\r\n",
         "<67 32 = \"40\" 7 = \"pics/a.png\"><8 1 = \"1\" 2 = \"2\" />"
         "<9 3 = \"0\" 4 = \"0\" 5 = \"19\" 6 = \"9\" /><10 1 = \"-2\" 2 = \"-2\" /></67>"},
        {"sprite",
         [](TXmlValueFormat& f, TXmlFile& xml, const std::string&) {
             // Nothing but the name is set, so the rest shows what an untouched sprite stores: a
             // nested picture with its defaults and a spriteparts element, which is written even
             // though it holds nothing.
             TSpriteDef s;
             s.setName("hero");
             f.exchangeSprite(s, kSpriteField);
             xml.endTag(kSpriteField, true);
         },
         "<F17 name = \"hero\">\r\n"
         "\t<motiv pause = \"-1\" path = \"\">\r\n"
         "\t\t<position x = \"0\" y = \"0\" />\r\n"
         "\t\t<cutting top = \"-1\" left = \"-1\" bottom = \"-1\" right = \"-1\" />\r\n"
         "\t\t<transparent x = \"-3\" y = \"-3\" />\r\n"
         "\t</motiv>\r\n"
         "\t<spriteparts>\r\n"
         "\t</spriteparts>\r\n"
         "</F17>\r\n",
         "<68 12 = \"hero\"><23 32 = \"-1\" 7 = \"\"><8 1 = \"0\" 2 = \"0\" />"
         "<9 3 = \"-1\" 4 = \"-1\" 5 = \"-1\" 6 = \"-1\" /><10 1 = \"-3\" 2 = \"-3\" /></23>"
         "<31></31></68>"},
        {"rect list",
         [](TXmlValueFormat& f, TXmlFile& xml, const std::string&) {
             TRectList l{{1, 2, 3, 4}};
             f.exchangeRectList(l, fieldIdOf(6));
             xml.endTag(fieldIdOf(6), true);
         },
         "<F6>\r\n\t<rect top = \"2\" left = \"1\" bottom = \"4\" right = \"3\" />\r\n</F6>\r\n",
         "<57><22 3 = \"2\" 4 = \"1\" 5 = \"4\" 6 = \"3\" /></57>"},
        {"motiv list",
         [](TXmlValueFormat& f, TXmlFile& xml, const std::string&) {
             // The list takes the field's tag, its entries the built-in tag motiv, id 23. The
             // first entry stays at its defaults, so its pause is -1 and the second one's 7.
             TMotivList l(2);
             l[1].setPause(7);
             f.exchangeMotivList(l, fieldIdOf(7));
             xml.endTag(fieldIdOf(7), true);
         },
         "<F7>\r\n"
         "\t<motiv pause = \"-1\" path = \"\">\r\n"
         "\t\t<position x = \"0\" y = \"0\" />\r\n"
         "\t\t<cutting top = \"-1\" left = \"-1\" bottom = \"-1\" right = \"-1\" />\r\n"
         "\t\t<transparent x = \"-3\" y = \"-3\" />\r\n"
         "\t</motiv>\r\n"
         "\t<motiv pause = \"7\" path = \"\">\r\n"
         "\t\t<position x = \"0\" y = \"0\" />\r\n"
         "\t\t<cutting top = \"-1\" left = \"-1\" bottom = \"-1\" right = \"-1\" />\r\n"
         "\t\t<transparent x = \"-3\" y = \"-3\" />\r\n"
         "\t</motiv>\r\n"
         "</F7>\r\n",
         "<58><23 32 = \"-1\" 7 = \"\"><8 1 = \"0\" 2 = \"0\" /><9 3 = \"-1\" 4 = \"-1\" 5 = \"-1\" 6 = "
         "\"-1\" />"
         "<10 1 = \"-3\" 2 = \"-3\" /></23><23 32 = \"7\" 7 = \"\"><8 1 = \"0\" 2 = \"0\" />"
         "<9 3 = \"-1\" 4 = \"-1\" 5 = \"-1\" 6 = \"-1\" /><10 1 = \"-3\" 2 = \"-3\" /></23></58>"},
        {"sprite list",
         [](TXmlValueFormat& f, TXmlFile& xml, const std::string&) {
             TSpriteList l(1);
             l[0].setName("a");
             f.exchangeSpriteList(l, fieldIdOf(8));
             xml.endTag(fieldIdOf(8), true);
         },
         "<F8>\r\n"
         "\t<sprite name = \"a\">\r\n"
         "\t\t<motiv pause = \"-1\" path = \"\">\r\n"
         "\t\t\t<position x = \"0\" y = \"0\" />\r\n"
         "\t\t\t<cutting top = \"-1\" left = \"-1\" bottom = \"-1\" right = \"-1\" />\r\n"
         "\t\t\t<transparent x = \"-3\" y = \"-3\" />\r\n"
         "\t\t</motiv>\r\n"
         "\t\t<spriteparts>\r\n"
         "\t\t</spriteparts>\r\n"
         "\t</sprite>\r\n"
         "</F8>\r\n",
         "<59><29 12 = \"a\"><23 32 = \"-1\" 7 = \"\"><8 1 = \"0\" 2 = \"0\" />"
         "<9 3 = \"-1\" 4 = \"-1\" 5 = \"-1\" 6 = \"-1\" /><10 1 = \"-3\" 2 = \"-3\" "
         "/></23><31></31></29></59>"},
        {"point list",
         [](TXmlValueFormat& f, TXmlFile& xml, const std::string&) {
             // The separator between polygons has no notation of its own; it is stored as an
             // ordinary point, (-10000, -10000).
             TPointList l{{1, 2}, kPolygonSeparator};
             f.exchangePointList(l, fieldIdOf(9));
             xml.endTag(fieldIdOf(9), true);
         },
         "<F9>\r\n\t<point x = \"1\" y = \"2\" />\r\n\t<point x = \"-10000\" y = \"-10000\" />\r\n</F9>\r\n",
         "<60><24 1 = \"1\" 2 = \"2\" /><24 1 = \"-10000\" 2 = \"-10000\" /></60>"},
        {"string list",
         [](TXmlValueFormat& f, TXmlFile& xml, const std::string&) {
             // The less-than sign is escaped, and an empty string still gets its own entry, so the
             // number of entries is preserved.
             TStringList l{"a<b", ""};
             f.exchangeStringList(l, fieldIdOf(10));
             xml.endTag(fieldIdOf(10), true);
         },
         "<F10>\r\n\t<string text = \"a&lt;b\" />\r\n\t<string text = \"\" />\r\n</F10>\r\n",
         "<61><25 26 = \"a&lt;b\" /><25 26 = \"\" /></61>"},
        {"int list",
         [](TXmlValueFormat& f, TXmlFile& xml, const std::string&) {
             TIntList l{7, -1};
             f.exchangeIntList(l, fieldIdOf(11));
             xml.endTag(fieldIdOf(11), true);
         },
         "<F11>\r\n\t<int int = \"7\" />\r\n\t<int int = \"-1\" />\r\n</F11>\r\n",
         "<62><27 27 = \"7\" /><27 27 = \"-1\" /></62>"},
        {"path list",
         [](TXmlValueFormat& f, TXmlFile& xml, const std::string& dir) {
             TPathList l{TFilePath(dir + "/snd/x.wav")};
             f.exchangePathList(l, fieldIdOf(12));
             xml.endTag(fieldIdOf(12), true);
         },
         "<F12>\r\n\t<path path = \"snd/x.wav\" />\r\n</F12>\r\n", "<63><7 7 = \"snd/x.wav\" /></63>"},
        {"float list",
         [](TXmlValueFormat& f, TXmlFile& xml, const std::string&) {
             // Floats go out with six decimals; the reader depends on it, since a shorter fraction
             // such as 1.5 is not read as a float.
             TFloatList l{0.5f, 2.0f};
             f.exchangeFloatList(l, fieldIdOf(13));
             xml.endTag(fieldIdOf(13), true);
         },
         "<F13>\r\n\t<float float = \"0.500000\" />\r\n\t<float float = \"2.000000\" />\r\n</F13>\r\n",
         "<64><34 34 = \"0.500000\" /><34 34 = \"2.000000\" /></64>"},
        {"empty float list",
         [](TXmlValueFormat& f, TXmlFile& xml, const std::string&) {
             // An empty list writes its start and end tag, so a reader finds the field in its
             // place.
             TFloatList l;
             f.exchangeFloatList(l, fieldIdOf(13));
             xml.endTag(fieldIdOf(13), true);
         },
         "<F13>\r\n</F13>\r\n", "<64></64>"},
    };
    for (const TWrittenCase& c : cases) {
        for (bool namesMode : {true, false}) {
            const std::string bytes = write(namesMode, [&](TXmlFile& xml) {
                TXmlValueFormat format(xml);
                c.write(format, xml, dir_.path());
            });
            EXPECT_EQ(bytes, namesMode ? c.names : c.numeric)
                << c.what << (namesMode ? " (names)" : " (numeric)");
        }
    }
}

TEST_F(XmlValueFormatTest, StoresPathsRelativeToTheXmlFile) {
    struct TCase {
        const char* xmlFile;
        const char* stored;
    };
    for (const TCase& c : {TCase{"game.dat", "pics/a.png"}, TCase{"tmp/x.xml", "../pics/a.png"}}) {
        dir_.write(c.xmlFile, "");
        const std::string picture = inDir("pics/a.png");
        const std::string bytes = write(
            true,
            [&](TXmlFile& xml) {
                TFilePath path(picture);
                // Adds an attribute, not a tag: it has to come before writeTag, which sends it out
                // with Record.
                TXmlValueFormat(xml).exchangePathAttribute(path, fieldIdOf(3));
                xml.writeTag(kRecordId, false);
            },
            c.xmlFile);
        EXPECT_EQ(bytes, std::string("<Record F3 = \"") + c.stored + "\" />\r\n");
        TFilePath back;
        EXPECT_TRUE(read(
            bytes, kCurrentVersion,
            [&](TXmlFile& xml) {
                if (!xml.beginTag(kRecordId)) return false;
                TXmlValueFormat(xml).exchangePathAttribute(back, fieldIdOf(3));
                return true;
            },
            c.xmlFile));
        EXPECT_EQ(back.getFullName(), picture) << c.xmlFile;
    }
}

TEST_F(XmlValueFormatTest, StoresDrivePathsRelativeToAnXmlFileOnTheSameDrive) {
    struct TCase {
        const char* xmlFile;
        const char* picture;
        const char* stored;
    };
    // A file on c: cannot reach drive d: by a relative path, so that picture is stored in full.
    const TCase cases[] = {
        {"c:/games/demo/game.dat", "c:/games/demo/pics/a.png", "pics/a.png"},
        {"c:/games/demo/tmp/x.xml", "c:/games/demo/pics/a.png", "../pics/a.png"},
        {"c:/games/demo/game.dat", "d:/x/a.png", "d:/x/a.png"},
        {"c:/games/demo/game.dat", "", ""},
    };
    for (const TCase& c : cases) {
        const std::string bytes = write(true, [&](TXmlFile& xml) {
            // SetFileName replaces the name that paths are measured against, while the bytes still
            // go to game.dat in dir_. That is how drive paths can be tested without a real drive.
            xml.SetFileName(TFilePath(c.xmlFile));
            TXmlValueFormat(xml).writePathAttribute(TFilePath(c.picture));
            xml.writeTag(kRecordId, false);
        });
        EXPECT_EQ(bytes, std::string("<Record path = \"") + c.stored + "\" />\r\n") << c.picture;
        TFilePath back;
        read(bytes, kCurrentVersion, [&](TXmlFile& xml) {
            xml.SetFileName(TFilePath(c.xmlFile));
            if (!xml.beginTag(kRecordId)) return false;
            TXmlValueFormat(xml).readPathAttribute(back);
            return true;
        });
        // An empty path needs its own check: it must read back as empty, not as the directory
        // c:/games/demo.
        if (*c.picture == '\0') {
            EXPECT_TRUE(back.isEmpty());
        } else {
            EXPECT_EQ(back.getFullName(), c.picture);
        }
    }
}

TEST_F(XmlValueFormatTest, ReadsPathsOfARelativeFileNameAgainstTheBaseDirectoryOfEachRead) {
    setBaseDirectory("games/one/");
    // Made once and used for both reads, so a full name worked out and kept at the first read
    // would show as games/one/ in the second. The expected paths are games/one/pics/a.png and then
    // games/two/pics/a.png.
    const TFilePath xmlFile("game.dat");
    for (const std::string base : {"games/one/", "games/two/"}) {
        setBaseDirectory(base);
        TFilePath back;
        EXPECT_TRUE(read("<Record path = \"pics/a.png\" />\r\n", kCurrentVersion, [&](TXmlFile& xml) {
            xml.SetFileName(xmlFile);
            if (!xml.beginTag(kRecordId)) return false;
            TXmlValueFormat(xml).readPathAttribute(back);
            return true;
        }));
        EXPECT_EQ(back.getFullName(), base + "pics/a.png");
    }
    // The base directory is shared by the whole program; left changed, it would bend relative
    // paths in other tests.
    resetDirectories();
}

TEST_F(XmlValueFormatTest, ReadsBackWhatItWroteInBothModes) {
    for (bool namesMode : {true, false}) {
        TMotiv motiv = pictureOf(inDir("pics/a.png"));
        TSpriteDef sprite(pictureOf(inDir("b.png")));
        sprite.setName("hero \"one\"");
        TPointList points{{1, 2}, kPolygonSeparator, {3, -4}};
        // 42 and T look like an int and a flag to the reader, yet must come back as the strings
        // they were.
        TStringList strings{"x&y", "", "42", "T"};
        TIntList ints{0, -7, 2147483647};
        // Values that six decimals and a float both hold exactly, so they can be compared for
        // equality: -2.25 is stored as -2.250000.
        TFloatList floats{0.5f, -2.25f, 1000000.0f};
        TPathList paths{TFilePath(inDir("s/a.wav")), TFilePath()};
        TRectList rects{{1, 2, 3, 4}, {-1, -1, -1, -1}};
        TMotivList motivs{pictureOf(inDir("c.png")), TMotiv()};
        TSpriteList sprites{sprite, TSpriteDef()};
        // One function runs both directions, so the order of fields cannot differ between writing
        // and reading. That order is 16, 17, 9 and so on, not the order of the ids.
        const auto exchangeAll = [&](TXmlFile& xml, TMotiv& m, TSpriteDef& s, TPointList& pl, TStringList& sl,
                                     TIntList& il, TFloatList& fl, TPathList& ptl, TRectList& rl,
                                     TMotivList& ml, TSpriteList& spl) {
            TXmlValueFormat f(xml);
            // While writing, beginTag answers true and emits nothing: the start tag of Record
            // comes from writeTag, that of each field from its exchange function.
            bool ok = xml.beginTag(kRecordId);
            if (xml.IsWriting()) xml.writeTag(kRecordId, true);
            const auto element = [&](int id, bool open, const std::function<bool()>& value) {
                // value and endTag stand before ok, so they run even after an earlier failure; the
                // other way round, && would skip them and leave fields out.
                if (xml.beginTag(id)) ok = value() && ok;
                ok = xml.endTag(id, open) && ok;
            };
            element(fieldIdOf(16), true, [&] { return f.exchangeMotiv(m, fieldIdOf(16)); });
            element(fieldIdOf(17), true, [&] { return f.exchangeSprite(s, fieldIdOf(17)); });
            element(fieldIdOf(9), true, [&] { return f.exchangePointList(pl, fieldIdOf(9)); });
            element(fieldIdOf(10), true, [&] { return f.exchangeStringList(sl, fieldIdOf(10)); });
            element(fieldIdOf(11), true, [&] { return f.exchangeIntList(il, fieldIdOf(11)); });
            element(fieldIdOf(13), true, [&] { return f.exchangeFloatList(fl, fieldIdOf(13)); });
            element(fieldIdOf(12), true, [&] { return f.exchangePathList(ptl, fieldIdOf(12)); });
            element(fieldIdOf(6), true, [&] { return f.exchangeRectList(rl, fieldIdOf(6)); });
            element(fieldIdOf(7), true, [&] { return f.exchangeMotivList(ml, fieldIdOf(7)); });
            element(fieldIdOf(8), true, [&] { return f.exchangeSpriteList(spl, fieldIdOf(8)); });
            return xml.endTag(kRecordId, true) && ok;
        };
        const std::string bytes = write(namesMode, [&](TXmlFile& xml) {
            exchangeAll(xml, motiv, sprite, points, strings, ints, floats, paths, rects, motivs, sprites);
        });
        if (namesMode) {
            // The numeric form is not put through xmllint, because tag names made of digits are
            // not well-formed XML. The program has to be on the search path; its messages go to
            // lint.txt and are shown if the exit code is not 0.
            const std::string command =
                "xmllint --noout '" + inDir("game.dat") + "' 2>'" + inDir("lint.txt") + "'";
            EXPECT_EQ(std::system(command.c_str()), 0) << dir_.read("lint.txt");
        }
        TMotiv m;
        TSpriteDef s;
        TPointList pl;
        TStringList sl;
        TIntList il;
        TFloatList fl;
        TPathList ptl;
        TRectList rl;
        TMotivList ml;
        TSpriteList spl;
        TLogCapture log;
        ASSERT_TRUE(read(bytes, kCurrentVersion, [&](TXmlFile& xml) {
            return exchangeAll(xml, m, s, pl, sl, il, fl, ptl, rl, ml, spl);
        })) << bytes;
        EXPECT_EQ(log.text(), "");
        EXPECT_EQ(m.getPath().getFullName(), motiv.getPath().getFullName());
        EXPECT_EQ(m.getPause(), 40);
        EXPECT_TRUE(pointEquals(m.getPosition(), TPoint{1, 2}));
        EXPECT_EQ(m.getScale(), 100);  // not stored
        EXPECT_TRUE(rectEquals(m.getRect(), motiv.getRect()));
        EXPECT_TRUE(m.isAlphaTransparent());
        // These three were true in the source picture; the current format does not carry them, so
        // a fresh TMotiv keeps false.
        EXPECT_FALSE(m.isMirrored());
        EXPECT_FALSE(m.hasAlphaChannel());
        EXPECT_FALSE(m.isStanding());
        EXPECT_EQ(s.getName(), "hero \"one\"");
        EXPECT_EQ(s.getPath().getFullName(), sprite.getPath().getFullName());
        EXPECT_EQ(pl.size(), 3u);
        EXPECT_TRUE(pointEquals(pl[1], kPolygonSeparator));
        EXPECT_TRUE(pointEquals(pl[2], TPoint{3, -4}));
        EXPECT_EQ(sl, strings);
        EXPECT_EQ(il, ints);
        EXPECT_EQ(fl, floats);
        ASSERT_EQ(ptl.size(), 2u);
        EXPECT_EQ(ptl[0].getFullName(), paths[0].getFullName());
        EXPECT_TRUE(ptl[1].isEmpty());
        ASSERT_EQ(rl.size(), 2u);
        EXPECT_TRUE(rectEquals(rl[0], rects[0]));
        ASSERT_EQ(ml.size(), 2u);
        EXPECT_EQ(ml[0].getPath().getFullName(), inDir("c.png"));
        EXPECT_EQ(ml[1].getPause(), -1);
        ASSERT_EQ(spl.size(), 2u);
        EXPECT_EQ(spl[0].getName(), "hero \"one\"");
        EXPECT_EQ(spl[1].getName(), "");
    }
}

class XmlMotivReadTest : public XmlValueFormatTest {
protected:
    // Reads one picture element F16; the answers of exchangeMotiv and the closing endTag.
    bool readMotiv(const std::string& text, int version, TMotiv& motiv) {
        return read(text, version, [&](TXmlFile& xml) {
            if (!xml.beginTag(kMotivField)) return false;
            // The exchange result is kept and tested last: endTag is called even when the exchange
            // failed, so the closing tag is checked either way.
            const bool read = TXmlValueFormat(xml).exchangeMotiv(motiv, kMotivField);
            return xml.endTag(kMotivField, true) && read;
        });
    }
};

// Builds an F16 element with pause 5, path a.png and position (3, 4). The children stand in the
// order the reader demands: position, cutting, transparent; extra follows them, which is where
// areaInFront belongs.
std::string motivText(const std::string& cutting, const std::string& transparent,
                      const std::string& extra = "") {
    return "<F16 pause = \"5\" path = \"a.png\"><position x = \"3\" y = \"4\" /><cutting " + cutting +
           " /><transparent " + transparent + " />" + extra + "</F16>";
}

// A cutting of four zeros means no cutting at all and becomes four times -1.
TEST_F(XmlMotivReadTest, ReadsFourZeroCuttingAsTheWholePicture) {
    TMotiv motiv;
    ASSERT_TRUE(
        readMotiv(motivText("top = \"0\" left = \"0\" bottom = \"0\" right = \"0\"", "x = \"1\" y = \"1\""),
                  kCurrentVersion, motiv));
    EXPECT_TRUE(rectEquals(motiv.getRect(), TRect{-1, -1, -1, -1}));
    EXPECT_EQ(motiv.getPause(), 5);
    EXPECT_EQ(motiv.getPath().getFullName(), inDir("a.png"));
    EXPECT_TRUE(pointEquals(motiv.getPosition(), TPoint{3, 4}));

    // One side other than 0 makes the cutting real, so it is taken as it stands: right 1 gives
    // TRect{0, 0, 1, 0}. The same motiv is reused, so its earlier rectangle has to be replaced.
    ASSERT_TRUE(
        readMotiv(motivText("top = \"0\" left = \"0\" bottom = \"0\" right = \"1\"", "x = \"1\" y = \"1\""),
                  kCurrentVersion, motiv));
    EXPECT_TRUE(rectEquals(motiv.getRect(), TRect{0, 0, 1, 0}));
}

TEST_F(XmlMotivReadTest, ReadsTransparentPointsThroughTheSetter) {
    struct TCase {
        const char* attributes;
        TPoint expected;
    };
    // The setter keeps the special points (-1, -1) and (-2, -2) but turns the mixed (5, -1) into
    // (-3, -3). Missing attributes count as 0, so they give (0, 0), not the (-3, -3) of a new
    // picture.
    const TCase cases[] = {
        {"x = \"-3\" y = \"-3\"", {-3, -3}}, {"x = \"5\" y = \"-1\"", {-3, -3}},
        {"x = \"-1\" y = \"-1\"", {-1, -1}}, {"x = \"-2\" y = \"-2\"", {-2, -2}},
        {"x = \"4\" y = \"7\"", {4, 7}},     {"", {0, 0}},
    };
    for (const TCase& c : cases) {
        TMotiv motiv;
        ASSERT_TRUE(readMotiv(motivText("left = \"1\"", c.attributes), kCurrentVersion, motiv))
            << c.attributes;
        EXPECT_TRUE(pointEquals(motiv.getTransparent(), c.expected)) << c.attributes;
    }
}

TEST_F(XmlMotivReadTest, MissingAttributesReadAsTheirDefaults) {
    TMotiv motiv;
    motiv.setPosition(TPoint{9, 9}, 30);
    ASSERT_TRUE(readMotiv("<F16><position /><cutting /><transparent /></F16>", kCurrentVersion, motiv));
    EXPECT_EQ(motiv.getPause(), -1);
    EXPECT_FALSE(motiv.isStanding());
    EXPECT_TRUE(motiv.getPath().isEmpty());
    EXPECT_TRUE(pointEquals(motiv.getPosition(), TPoint{0, 0}));
    EXPECT_EQ(motiv.getScale(), 30);  // the scale is not part of the file
    // Missing sides read as 0, and four zeros become four times -1.
    EXPECT_TRUE(rectEquals(motiv.getRect(), TRect{-1, -1, -1, -1}));

    // Version 22 still knows the attribute standing, and as a version before 24 it also requires
    // areaInFront after transparent.
    ASSERT_TRUE(readMotiv("<F16 standing = \"T\"><position /><cutting /><transparent /><areaInFront /></F16>",
                          22, motiv));
    EXPECT_TRUE(motiv.isStanding());
}

TEST_F(XmlMotivReadTest, AreaInFrontBelongsToFilesBeforeVersion24Only) {
    const std::string withArea =
        motivText("left = \"1\"", "x = \"1\" y = \"1\"",
                  "<areaInFront top = \"1\" left = \"2\" bottom = \"3\" right = \"4\" />");
    const std::string withoutArea = motivText("left = \"1\"", "x = \"1\" y = \"1\"");
    struct TCase {
        const std::string* text;
        int version;
        bool ok;
        const char* message;
    };
    // Version 23 demands areaInFront, version 24 refuses it. Where it is missing, the picture
    // exchange itself fails on meeting the end tag of F16; where it is one child too many, the
    // endTag after the exchange reports it.
    const TCase cases[] = {
        {&withArea, 23, true, ""},
        {&withoutArea, 24, true, ""},
        {&withoutArea, 23, false, "XML Error line 1: expected areaInFront instead of F16\n"},
        {&withArea, 24, false, "XML Error line 1: expected end of F16 instead of areaInFront\n"},
    };
    for (const TCase& c : cases) {
        TLogCapture log;
        TMotiv motiv;
        EXPECT_EQ(readMotiv(*c.text, c.version, motiv), c.ok) << c.version;
        EXPECT_EQ(log.text(), c.message) << c.version;
        // transparent comes before the place of areaInFront, so it has been read in the failing
        // rows as well.
        EXPECT_TRUE(pointEquals(motiv.getTransparent(), TPoint{1, 1}));
    }
}

// Test games are written at old versions; each must read back at its own version.
TEST_F(XmlMotivReadTest, PicturesWrittenAtAnOlderVersionReadBackAtThatVersion) {
    // The versions sit on both sides of two limits: areaInFront is written up to 23 and standing
    // up to 26. pictureOf sets standing to true, so from 27 on it is lost and reads as false.
    const struct {
        int version;
        bool standing;
        bool areaInFront;
    } cases[] = {{10, true, true}, {23, true, true}, {24, true, false}, {26, true, false}, {27, false, false},
                 {kCurrentVersion, false, false}};
    for (const auto& c : cases) {
        const TMotiv picture = pictureOf(inDir("a.png"));
        const std::string bytes = writeXmlFile(
            dir_, "old.dat", true,
            [&](TXmlFile& xml) {
                TMotiv copy = picture;
                TXmlValueFormat(xml).exchangeMotiv(copy, kMotivField);
                xml.endTag(kMotivField, true);
            },
            "", c.version);
        // The text is searched as well, since reader and writer could be wrong in the same way and
        // still agree.
        EXPECT_EQ(bytes.find("standing") != std::string::npos, c.standing) << c.version;
        EXPECT_EQ(bytes.find("areaInFront") != std::string::npos, c.areaInFront) << c.version;
        TLogCapture log;
        TMotiv motiv;
        EXPECT_TRUE(readMotiv(bytes, c.version, motiv)) << c.version;
        EXPECT_EQ(log.text(), "") << c.version;
        EXPECT_EQ(motiv.isStanding(), c.standing) << c.version;
        EXPECT_EQ(motiv.getPath().getFullName(), picture.getPath().getFullName()) << c.version;
        EXPECT_TRUE(rectEquals(motiv.getRect(), picture.getRect())) << c.version;
        EXPECT_TRUE(pointEquals(motiv.getTransparent(), picture.getTransparent())) << c.version;
    }
}

TEST_F(XmlMotivReadTest, ChildrenOutOfOrderAreAStreamErrorAndKeepWhatWasRead) {
    TLogCapture log;
    TMotiv motiv;
    // Children are matched by place, not searched for: cutting stands where position is due and
    // ends the read. The pause, an attribute of F16, was read before that, while position and
    // cutting keep the values of a new picture even though the text has both.
    EXPECT_FALSE(
        readMotiv("<F16 pause = \"8\"><cutting left = \"1\" /><position x = \"1\" /><transparent /></F16>",
                  kCurrentVersion, motiv));
    EXPECT_EQ(log.text(), "XML Error line 1: expected position instead of cutting\n");
    EXPECT_EQ(motiv.getPause(), 8);
    EXPECT_TRUE(pointEquals(motiv.getPosition(), TPoint{0, 0}));
    EXPECT_TRUE(rectEquals(motiv.getRect(), TRect{-1, -1, -1, -1}));
}

class XmlSpriteReadTest : public XmlValueFormatTest {
protected:
    bool readSprite(const std::string& text, TSpriteDef& sprite) {
        return read(text, kCurrentVersion, [&](TXmlFile& xml) {
            if (!xml.beginTag(kSpriteField)) return false;
            const bool read = TXmlValueFormat(xml).exchangeSprite(sprite, kSpriteField);
            return xml.endTag(kSpriteField, true) && read;
        });
    }
};

TEST_F(XmlSpriteReadTest, ReadsAndDiscardsSpriteParts) {
    TSpriteDef sprite;
    TLogCapture log;
    // The two parts are read past without a warning. The pause 3 comes from the nested motiv, so
    // the sprite takes its picture from there.
    ASSERT_TRUE(readSprite(
        "<F17 name = \"door\"><motiv pause = \"3\"><position /><cutting left = \"1\" /><transparent "
        "/></motiv>"
        "<spriteparts><spritepart path = \"p1.png\" x = \"1\" y = \"2\" /><spritepart path = \"p2.png\" />"
        "</spriteparts></F17>",
        sprite));
    EXPECT_EQ(log.text(), "");
    EXPECT_EQ(sprite.getName(), "door");
    EXPECT_EQ(sprite.getPause(), 3);
}

TEST_F(XmlSpriteReadTest, AFailedReadLeavesThePictureUnchanged) {
    const char* const texts[] = {
        "<F17 name = \"a\"><spriteparts></spriteparts></F17>",
        "<F17 name = \"a\"><motiv><position /><cutting /><transparent /></motiv></F17>",
        "<F17 name = \"a\"><motiv><position /><cutting /><transparent /></motiv><spriteparts><rect />"
        "</spriteparts></F17>",
    };
    for (const char* text : texts) {
        TSpriteDef sprite;
        sprite.setPause(77);
        TLogCapture log;
        EXPECT_FALSE(readSprite(text, sprite)) << text;
        // In the last two texts motiv is complete and has no pause, which would read as -1. That
        // 77 remains shows that the picture is handed over after the whole sprite has been read.
        EXPECT_EQ(sprite.getPause(), 77) << text;
        EXPECT_TRUE(log.contains("XML Error line 1: expected ")) << log.text();
    }
}

class XmlListReadTest : public XmlValueFormatTest {
protected:
    // Wraps entries in the field of typeCode, so 13 gives an element F13 with id 64, and reads it
    // through the exchange function passed as a member pointer. The result joins the exchange and
    // the closing tag.
    template <class L>
    bool readList(const std::string& entries, int typeCode, L& list,
                  bool (TXmlValueFormat::*exchange)(L&, int32_t)) {
        const int id = fieldIdOf(typeCode);
        const std::string name = "F" + std::to_string(typeCode);
        return read("<" + name + ">" + entries + "</" + name + ">", kCurrentVersion, [&](TXmlFile& xml) {
            if (!xml.beginTag(id)) return false;
            const bool read = (TXmlValueFormat(xml).*exchange)(list, id);
            return xml.endTag(id, true) && read;
        });
    }
};

TEST_F(XmlListReadTest, ReadsFloatEntriesByTheirTypedValue) {
    struct TCase {
        const char* entries;
        TFloatList expected;
    };
    // Text typed as a float or an int gives its number. 1.5 has too few decimals and is a string:
    // it repeats the entry before it, 0.25 in the last row, or gives -1 as the first entry. A
    // missing attribute gives -1 even after other entries, as in the second row.
    const TCase cases[] = {
        {"", {}},
        {"<float float = \"0.500000\" /><float float = \"2\" /><float />", {0.5f, 2.0f, -1.0f}},
        {"<float float = \"1.5\" />", {-1.0f}},
        {"<float float = \"3\" /><float float = \"0.250000\" /><float float = \"1.5\" />",
         {3.0f, 0.25f, 0.25f}},
    };
    for (const TCase& c : cases) {
        // The 9 already in the list has to stay, and it does not count as a previous entry: the
        // lone 1.5 gives -1, not 9.
        TFloatList list{9.0f};
        ASSERT_TRUE(readList(c.entries, 13, list, &TXmlValueFormat::exchangeFloatList)) << c.entries;
        TFloatList expected{9.0f};  // the reader appends
        expected.insert(expected.end(), c.expected.begin(), c.expected.end());
        EXPECT_EQ(list, expected) << c.entries;
    }
}

TEST_F(XmlListReadTest, ReadsMissingAndUntypedScalarEntries) {
    TIntList ints;
    // A missing int reads as -1, and 12abc by its leading digits as 12.
    ASSERT_TRUE(readList("<int /><int int = \"12abc\" /><int int = \"-4\" />", 11, ints,
                         &TXmlValueFormat::exchangeIntList));
    EXPECT_EQ(ints, (TIntList{-1, 12, -4}));
    TStringList strings;
    // 5 is typed as an int by the reader but must come back as text.
    ASSERT_TRUE(readList("<string /><string text = \"5\" /><string text = \"a&amp;b\" />", 10, strings,
                         &TXmlValueFormat::exchangeStringList));
    EXPECT_EQ(strings, (TStringList{"", "5", "a&b"}));
    TPointList points;
    // Coordinates that are missing read as 0, unlike the -1 of a missing int.
    ASSERT_TRUE(readList("<point /><point y = \"3\" />", 9, points, &TXmlValueFormat::exchangePointList));
    ASSERT_EQ(points.size(), 2u);
    EXPECT_TRUE(pointEquals(points[0], TPoint{0, 0}));
    EXPECT_TRUE(pointEquals(points[1], TPoint{0, 3}));
    TRectList rects;
    ASSERT_TRUE(readList("<rect right = \"2\" />", 6, rects, &TXmlValueFormat::exchangeRectList));
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_TRUE(rectEquals(rects[0], TRect{0, 0, 2, 0}));
}

TEST_F(XmlListReadTest, ReadsPictureListsInOrderEachClosedByItsOwnEndTag) {
    TMotivList motivs;
    ASSERT_TRUE(
        readList("<motiv pause = \"1\"><position /><cutting /><transparent /></motiv>"
                 "<motiv pause = \"2\"><position /><cutting /><transparent /></motiv>",
                 7, motivs, &TXmlValueFormat::exchangeMotivList));
    ASSERT_EQ(motivs.size(), 2u);
    EXPECT_EQ(motivs[0].getPause(), 1);
    EXPECT_EQ(motivs[1].getPause(), 2);

    TLogCapture log;
    motivs.clear();
    // At the current version areaInFront has no place in a picture. The first entry fails at its
    // end tag, which makes the whole list fail.
    EXPECT_FALSE(
        readList("<motiv pause = \"1\"><position /><cutting /><transparent /><areaInFront /></motiv>"
                 "<motiv pause = \"2\"><position /><cutting /><transparent /></motiv>",
                 7, motivs, &TXmlValueFormat::exchangeMotivList));
    EXPECT_EQ(log.text(), "XML Error line 1: expected end of motiv instead of areaInFront\n");
}

TEST_F(XmlListReadTest, EntriesOfTheWrongKindEndTheListWithAnError) {
    TIntList ints;
    // The stream passes over one stray tag before the expected one.
    ASSERT_TRUE(readList("<int int = \"1\" /><float float = \"2\" /><int int = \"3\" />", 11, ints,
                         &TXmlValueFormat::exchangeIntList));
    EXPECT_EQ(ints, (TIntList{1, 3}));

    TLogCapture log;
    ints.clear();
    // Two wrong tags in a row are one more than the stream passes over, so the list stops there:
    // the 1 read so far stays and the 3 behind the error is not reached.
    EXPECT_FALSE(readList("<int int = \"1\" /><float /><float /><int int = \"3\" />", 11, ints,
                          &TXmlValueFormat::exchangeIntList));
    EXPECT_EQ(ints, (TIntList{1}));
    EXPECT_EQ(log.text(), "XML Error line 1: expected int instead of float\n");
}

}  // namespace

/*
 * Checks how a text becomes a path with drive, directory, name and extension, how that path is
 * anchored, compared and stored relative to another file, and how temporary files are named and
 * deleted. The base and temp directories are shared settings outside the path objects, so the
 * fixtures reset them around each test. A path takes its anchor when its text is set, which is why
 * some tests change the base between building two paths. The path tests work on texts alone; the
 * tests on temporary files use a real directory.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "files/Directories.h"
#include "files/FilePath.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

// Each test starts from the base c:/games/demo/, which need not exist because these tests compare
// texts.
class FilePathTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetDirectories();
        setBaseDirectory("c:/games/demo/");
    }
    void TearDown() override { resetDirectories(); }
};

// For a relative text the expected drive is that of the base, while relativeDirectory is the
// directory part just as written, backslashes included.
struct TSplitCase {
    const char* text;
    const char* drive;
    const char* name;
    const char* extension;
    const char* relativeDirectory;
    bool absolute;
    const char* fullName;
};

TEST_F(FilePathTest, SetPathSplitsAndAnchorsRelativeTextsToTheBase) {
    // Absolute texts get forward slashes at once, relative ones keep their backslashes. Leading
    // ../ steps are taken off the base: from c:/games/demo/ three of the four steps use up demo,
    // games and the root slash, so one is left and the result is c:../x.png. The directory
    // .hidden/ must not be mistaken for ./, and the extension starts at the last dot, so
    // archive.tar.gz splits into archive.tar and .gz.
    const TSplitCase cases[] = {
        {"C:\\Games\\Demo\\a.PNG", "C:", "a", ".PNG", "", true, "C:/Games/Demo/a.PNG"},
        {"pics\\a.png", "c:", "a", ".png", "pics\\", false, "c:/games/demo/pics\\a.png"},
        {"../../../../x.png", "c:", "x", ".png", "../../../../", false, "c:../x.png"},
        {"../pics/a.png", "c:", "a", ".png", "../pics/", false, "c:/games/pics/a.png"},
        {"./pics/a.png", "c:", "a", ".png", "./pics/", false, "c:/games/demo/pics/a.png"},
        {".hidden/a", "c:", "a", "", ".hidden/", false, "c:/games/demo/.hidden/a"},
        {"readme", "c:", "readme", "", "", false, "c:/games/demo/readme"},
        {"c:/a/b/", "c:", "", "", "", true, "c:/a/b/"},
        {"archive.tar.gz", "c:", "archive.tar", ".gz", "", false, "c:/games/demo/archive.tar.gz"},
        {"/home/u/a.png", "", "a", ".png", "", true, "/home/u/a.png"},
        {"\\home\\u\\a.png", "", "a", ".png", "", true, "/home/u/a.png"},
    };
    for (const TSplitCase& c : cases) {
        TFilePath path(c.text);
        SCOPED_TRACE(c.text);
        EXPECT_EQ(path.getDrive(), c.drive);
        EXPECT_EQ(path.getName(), c.name);
        EXPECT_EQ(path.getExtension(), c.extension);
        EXPECT_EQ(path.getRelativeDirectory(), c.relativeDirectory);
        EXPECT_EQ(path.isAbsolute(), c.absolute);
        EXPECT_EQ(path.getFullName(), c.fullName);
    }
}

TEST_F(FilePathTest, AbsolutePathKeepsItsPartsAndAnEmptyNameCountsAsEmpty) {
    TFilePath path("C:\\Games\\Demo\\a.PNG");
    EXPECT_EQ(path.getDirectory(), "C:/Games/Demo/");
    EXPECT_EQ(path.getRelativeName(), "C:/Games/Demo/a.PNG");
    EXPECT_FALSE(path.isEmpty());
    // Emptiness depends on the name, not the directory: c:/a/b/ has a full name but counts as
    // empty, and its relative name is empty too.
    TFilePath directory("c:/a/b/");
    EXPECT_TRUE(directory.isEmpty());
    EXPECT_EQ(directory.getRelativeName(), "");
    // A path without any text counts as absolute, so the base is not put in front of its empty
    // full name.
    TFilePath cleared;
    EXPECT_TRUE(cleared.isAbsolute());
    EXPECT_EQ(cleared.getFullName(), "");
    TFilePath none("");
    EXPECT_TRUE(none.isEmpty());
}

TEST_F(FilePathTest, MakeAbsoluteResolvesTheRelativeDirectory) {
    TFilePath path("pics\\a.png");
    path.makeAbsolute();
    EXPECT_TRUE(path.isAbsolute());
    EXPECT_EQ(path.getFullName(), "c:/games/demo/pics/a.png");
    EXPECT_EQ(path.getRelativeName(), "c:/games/demo/pics/a.png");
}

TEST_F(FilePathTest, PathsKeepTheirMeaningWhenTheBaseChanges) {
    TFilePath path("pics/a.png");
    // The path took its anchor when it was built, so the new base must not move it.
    setBaseDirectory("/elsewhere/");
    EXPECT_EQ(path.getFullName(), "c:/games/demo/pics/a.png");
}

TEST_F(FilePathTest, BaseWithoutDriveAnchorsRelativePathsWithoutRecursion) {
    setBaseDirectory("/srv/game/");
    EXPECT_EQ(TFilePath("pics/a.png").getFullName(), "/srv/game/pics/a.png");
    EXPECT_EQ(TFilePath("../a.png").getFullName(), "/srv/a.png");
    // Two steps lead from /srv/game/ to the root. Without a drive the root slash is kept, so the
    // third step stays in the text, and makeAbsolute leaves it there as well.
    TFilePath pastRoot("../../../x.png");
    EXPECT_EQ(pastRoot.getFullName(), "/../x.png");
    pastRoot.makeAbsolute();
    EXPECT_TRUE(pastRoot.isAbsolute());
    EXPECT_EQ(pastRoot.getFullName(), "/../x.png");
    // A base that is itself relative is simply put in front, and the path stays relative.
    setBaseDirectory("relative/");
    TFilePath path("x.png");
    EXPECT_FALSE(path.isAbsolute());
    EXPECT_EQ(path.getFullName(), "relative/x.png");
}

TEST_F(FilePathTest, SetRelativePathKeepsDriveAndDirectory) {
    TFilePath path("c:/games/demo/game.kvn");
    // A relative text replaces game.kvn but stays under c:/games/demo/. A text with a drive or a
    // leading slash replaces everything, so no d: is left over in the last step.
    path.setRelativePath("pics/a.png");
    EXPECT_EQ(path.getFullName(), "c:/games/demo/pics/a.png");
    EXPECT_EQ(path.getRelativeName(), "pics/a.png");
    path.setRelativePath("d:/x/b.png");
    EXPECT_TRUE(path.isAbsolute());
    EXPECT_EQ(path.getFullName(), "d:/x/b.png");
    path.setRelativePath("/usr/share/c.png");
    EXPECT_EQ(path.getFullName(), "/usr/share/c.png");
}

// The base names a file, so its last part is not a directory level: beside game.dat, a.png is
// stored as a.png and not as ../a.png.
struct TRelativeCase {
    const char* path;
    const char* base;
    const char* stored;
};

TEST_F(FilePathTest, MakeRelativeToGivesTheStoredFormAndKeepsTheFullName) {
    // Directories are compared as whole parts, so demolition does not match demo and costs one
    // step up. Letter case is ignored for the drive but counts for directories: c:/Games/Demo/
    // shares just the drive with the base and needs two steps up. A path on another drive keeps
    // its full name.
    const TRelativeCase cases[] = {
        {"c:/games/demo/pics/a.png", "c:/games/demo/game.dat", "pics/a.png"},
        {"c:/games/other/a.png", "c:/games/demo/game.dat", "../other/a.png"},
        {"c:/games/a.png", "c:/games/demo/game.dat", "../a.png"},
        {"d:/x/a.png", "c:/games/demo/game.dat", "d:/x/a.png"},
        {"c:/games/demolition/a.png", "c:/games/demo/game.dat", "../demolition/a.png"},
        {"c:/games/demo/a.png", "c:/games/demo/game.dat", "a.png"},
        {"C:/games/demo/a.png", "c:/games/demo/game.dat", "a.png"},
        {"c:/Games/Demo/a.png", "c:/games/demo/game.dat", "../../Games/Demo/a.png"},
        {"/home/u/game/pics/a.png", "/home/u/game/game.kvn", "pics/a.png"},
        {"/home/u/other/a.png", "/home/u/game/sub/game.kvn", "../../other/a.png"},
        {"pics\\a.png", "c:/games/demo/game.dat", "pics/a.png"},
    };
    for (const TRelativeCase& c : cases) {
        SCOPED_TRACE(c.path);
        TFilePath path(c.path);
        // Copied first because makeRelativeTo changes the path in place; made absolute so that
        // pics\a.png is compared with forward slashes.
        TFilePath absolute = path;
        absolute.makeAbsolute();
        path.makeRelativeTo(std::string(c.base));
        EXPECT_EQ(path.getRelativeName(), c.stored);
        EXPECT_EQ(path.getFullName(), absolute.getFullName());
    }
}

TEST_F(FilePathTest, SamePartsCountEveryPartAndTheirLetterCase) {
    const TFilePath path("pics/a.png");
    EXPECT_TRUE(path.hasSameParts(TFilePath("pics/a.png")));
    // Has the same full name as path, yet differs, because its directory is no longer split into
    // an anchor and a relative part.
    TFilePath absolute(path);
    absolute.makeAbsolute();
    // The same text under two other bases gives one path that differs in the drive alone and one
    // that differs in the directory alone.
    setBaseDirectory("d:/games/demo/");
    const TFilePath otherDrive("pics/a.png");
    setBaseDirectory("c:/games/other/");
    const TFilePath otherDirectory("pics/a.png");
    const TFilePath others[] = {otherDrive,
                                otherDirectory,
                                absolute,
                                TFilePath("Pics/a.png"),
                                TFilePath("pics/b.png"),
                                TFilePath("pics/a.jpg")};
    for (const TFilePath& other : others) {
        SCOPED_TRACE(other.getFullName());
        EXPECT_FALSE(path.hasSameParts(other));
    }
}

TEST_F(FilePathTest, EqualsIgnoresLetterCase) {
    // Looser than hasSameParts, which tells Pics from pics.
    EXPECT_TRUE(TFilePath("C:/A/b.PNG").equals(TFilePath("c:/a/B.png")));
    EXPECT_FALSE(TFilePath("c:/a/b.png").equals(TFilePath("c:/a/b.pn")));
}

TEST_F(FilePathTest, SetNameWithExtensionDropsTheDirectory) {
    TFilePath path("c:/games/x.txt");
    path.setNameWithExtension("a\\b\\c.dat");
    EXPECT_EQ(path.getFullName(), "c:/games/c.dat");
}

TEST_F(FilePathTest, CommandLineGivesTheProgramPath) {
    // A quoted program ends at the closing quote, or at the end of the text if that quote is
    // absent. What follows, here the switches, is dropped.
    EXPECT_EQ(filePathFromCommandLine("\"C:\\p q\\x.exe\" -gl -w").getFullName(), "C:/p q/x.exe");
    EXPECT_EQ(filePathFromCommandLine("\"C:\\p q\\x.exe").getFullName(), "C:/p q/x.exe");
    EXPECT_TRUE(filePathFromCommandLine("\"").isEmpty());
    EXPECT_EQ(filePathFromCommandLine("/usr/bin/player").getFullName(), "/usr/bin/player");
}

class TempFilesTest : public FilePathTest {
protected:
    void SetUp() override {
        // Must run first: it resets the directories, and the temp directory set next has to
        // outlast that.
        FilePathTest::SetUp();
        setTempDirectory(temp.path());
    }
    bool exists(const std::string& name) const { return std::filesystem::exists(temp.file(name)); }

    TTempDir temp;
};

TEST_F(TempFilesTest, NamedTempFileDropsTheDirectoryAndIsDeletedAtShutdown) {
    TFilePath path("sub\\dir\\x.png", TFilePath::kTempNamed);
    EXPECT_EQ(path.getFullName(), temp.file("x.png"));
    temp.write("x.png", "data");
    deleteTempFiles();
    EXPECT_FALSE(exists("x.png"));
}

TEST_F(TempFilesTest, NumberedTempFileTakesTheFirstFreeNumberWithoutCreatingIt) {
    temp.write("1.kvp", "a");
    temp.write("2.kvp", "b");
    // Numbers start at 1, and 1.kvp and 2.kvp exist, so 3 is free. Nothing is created or reserved,
    // so the second path gets 3 as well. The text plays no part.
    const TFilePath first("ignored", TFilePath::kTempNumbered);
    const TFilePath second("", TFilePath::kTempNumbered);
    EXPECT_EQ(first.getFullName(), temp.file("3.kvp"));
    EXPECT_EQ(second.getFullName(), temp.file("3.kvp"));
    EXPECT_FALSE(exists("3.kvp"));
}

TEST_F(TempFilesTest, DeleteTempFileRemovesOnlyTheFirstEqualEntry) {
    TFilePath path("x.dat", TFilePath::kTempNamed);
    // The constructor has already registered this name, so it is now listed twice. deleteTempFile
    // takes one entry away, the first unregisterTempFile takes the other, and the second finds
    // none.
    registerTempFile(path.getFullName());
    temp.write("x.dat", "1");
    path.deleteTempFile();
    EXPECT_FALSE(exists("x.dat"));
    temp.write("x.dat", "2");
    EXPECT_TRUE(unregisterTempFile(path.getFullName()));
    EXPECT_FALSE(unregisterTempFile(path.getFullName()));
}

TEST_F(TempFilesTest, DeletingLeavesFilesOfTheSameNameInOtherLetterCase) {
    const TFilePath named("save.xml", TFilePath::kTempNamed);
    // Built before 1.KVP is written, so it holds the name 1.kvp. Deleting has to go by the exact
    // name, although opening a file ignores letter case.
    const TFilePath numbered("", TFilePath::kTempNumbered);
    temp.write("SAVE.XML", "not ours");
    temp.write("1.KVP", "not ours");
    named.deleteTempFile();
    deleteTempFiles();
    EXPECT_TRUE(exists("SAVE.XML"));
    EXPECT_TRUE(exists("1.KVP"));
}

TEST_F(TempFilesTest, TempDirectoryIsCreatedPrivateAndAMissingParentIsLogged) {
    TLogCapture log;
    setTempDirectory(temp.file("tmp"));
    EXPECT_EQ(getTempDirectory(), temp.file("tmp") + "/");
    struct stat status;
    ASSERT_EQ(::stat(temp.file("tmp").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);
    // Setting a directory that already exists is no error, with or without the final slash.
    setTempDirectory(temp.file("tmp") + "/");
    EXPECT_EQ(log.text(), "");
    // Just the last level is created, so a missing parent makes this fail. The log was empty until
    // here and must now hold this one message.
    const std::string missing = temp.file("none/tmp");
    setTempDirectory(missing);
    EXPECT_EQ(log.text(),
              "Path " + missing +
                  "/ for temporary files could not be created. Use command line parameter or ini file "
                  "to specify a path!\n");
}

TEST_F(TempFilesTest, BaseDirectoryFromTheCurrentDirectoryEndsInASlash) {
    setBaseDirectoryToCurrent();
    EXPECT_EQ(getBaseDirectory(), std::filesystem::current_path().string() + "/");
}

// The archive index takes names from stored texts this way; they must be the names the
// members' paths have, for relative and absolute texts of every form.
TEST(FilePathNameTest, NameWithExtensionOfTextIsThatOfThePathSetFromIt) {
    // Includes texts without a name and a.b/c, whose dot belongs to the directory and must not
    // start an extension.
    for (const std::string text : {"", "a.png", "pics/a.png", "pics\\b.tar.gz", "c:a.png", "c:", "/x/.hidden",
                                   "dir/", "../up/name", "d:\\w\\x.y.z", "noext", "a.b/c"}) {
        TFilePath anchored;
        anchored.setPath("/archive/dir/game.kvn");
        anchored.setRelativePath(text);
        EXPECT_EQ(nameWithExtensionOf(text), anchored.getNameWithExtension()) << text;
        EXPECT_EQ(nameWithExtensionOf(text), TFilePath(text).getNameWithExtension()) << text;
    }
}

}  // namespace

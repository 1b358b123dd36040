#pragma once

#include <string>
#include <string_view>

// A file name split into drive, directory, name and extension. A relative path is anchored
// to the base directory (Directories.h) at the moment it is set and remembers its relative
// directory exactly as given, so that it can be stored relative to the file naming it.
// A path is absolute when it has a drive ("c:") or begins with a separator.
// The absolute parts use '/'; backslashes become '/' only when a name reaches the disk.
class TFilePath {
public:
    // Constructor modes.
    static constexpr int kPlain = 0;         // setPath (text)
    static constexpr int kTempNamed = 1;     // text's name inside the temporary directory
    static constexpr int kTempNumbered = 2;  // next free "<n>.kvp" there; text ignored

    // A cleared path: all parts empty, absolute.
    TFilePath() = default;
    // Modes kTempNamed and kTempNumbered register the full name for deletion at shutdown;
    // neither creates the file.
    explicit TFilePath(const std::string& text, int mode = kPlain);

    // Splits text into its parts; a relative text is anchored to the base directory.
    // An empty text clears the path.
    void setPath(const std::string& text);
    // Makes the path relative: text's directory becomes the relative directory, its name
    // and extension replace this one's; drive and directory stay. A text with a drive or a
    // leading separator is set whole by setPath instead.
    void setRelativePath(const std::string& text);
    void setName(const std::string& name) { name_ = name; }
    // extension with its dot (".png").
    void setExtension(const std::string& extension) { extension_ = extension; }
    // Takes only the name and extension of text (any directory part is dropped).
    void setNameWithExtension(const std::string& text);
    // Resolves the relative directory into the directory; the path becomes absolute.
    void makeAbsolute();
    // Makes the path relative to base's directory so that getRelativeName gives the stored
    // form ("pics/a.png", "../a.png"). A path on another drive stays absolute. The full
    // name does not change.
    void makeRelativeTo(const TFilePath& base);
    void makeRelativeTo(const std::string& base);
    void clear();

    // drive + directory, with the relative directory resolved ("../" climbs a level).
    std::string getDirectory() const;
    // getDirectory + name + extension (the extension only with a name).
    std::string getFullName() const;
    // The stored form: "" without a name, else the full name for an absolute path and the
    // relative directory + name + extension for a relative one.
    std::string getRelativeName() const;
    const std::string& getName() const { return name_; }
    const std::string& getExtension() const { return extension_; }
    std::string getNameWithExtension() const { return name_ + extension_; }
    const std::string& getDrive() const { return drive_; }
    const std::string& getRelativeDirectory() const { return relativeDirectory_; }
    bool isAbsolute() const { return absolute_; }
    // True when there is no name (a path naming only a directory counts as empty).
    bool isEmpty() const { return name_.empty(); }
    // The full names are equal ignoring ASCII letter case.
    bool equals(const TFilePath& other) const;
    // Every part is equal byte for byte.
    bool hasSameParts(const TFilePath& other) const;

    // How well this path (an archive member) matches query: 0 when the names with
    // extension differ (case counts), else their length plus the number of equal
    // characters read backwards in front of the names.
    int matchScore(const TFilePath& query) const;

    // When this full name is in the temporary-file list (exactly), deletes that file and
    // removes the first such entry.
    void deleteTempFile() const;

private:
    void setAnchoredToBase();
    // Whether text is one of this path's own parts.
    bool isPart(const std::string& text) const;
    // getDirectory appended to out.
    void appendDirectory(std::string& out) const;

    std::string name_;
    std::string extension_;
    std::string drive_;
    std::string directory_;
    std::string relativeDirectory_;
    bool absolute_ = true;
};

// The name with extension of a path set from text, without building the path.
std::string_view nameWithExtensionOf(std::string_view text);

// The program path at the start of a command line: the text between a leading double quote
// and the next one (or the end), or else the whole text.
TFilePath filePathFromCommandLine(const std::string& commandLine);

#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "files/File.h"
#include "store/XmlNameGuesses.h"
#include "store/XmlValue.h"

class TXmlNameTable;

// Which tag expectTag accepts: the start or the end tag of the id, or only the end tag.
enum class TExpectedTag { StartOrEnd, End };
// What expectTag does on another tag: skip one stray pending tag and report an error, or
// answer false without either (a probe for an optional tag).
enum class TMismatch { Report, Quiet };
// What a stream created for writing puts for names: the decimal ids, or the names with
// indentation and line ends.
enum class TXmlNotation { Ids, Names };
// Whether the object store writes each object's "name" attribute.
enum class TObjectNames { Omit, Write };

// The XML stream of the object store: a keyed file holding a restricted XML dialect in which
// every tag and attribute name is an id of the process-wide name table (XmlNameTable.h).
// Writing puts either the names (names mode: TAB indentation, CR LF line ends) or the decimal
// ids (numeric mode: no white space at all); reading accepts both. Scalar values travel as
// attributes, structured values as child elements (XmlValueFormat.h).
//
// Reading keeps one pending tag; callers walk the document with peekTag, expectTag, beginTag,
// endTag, atEnd and hasMore. A self-closing tag arrives as an end tag carrying attributes.
// Problems are logged as "XML Error line N: ..." or "XML Warning line N: ..."; an error
// closes the file, so every later read sees the end and no further line is logged.
class TXmlFile : public TFile {
public:
    // The file is closed by TFile's destructor.
    TXmlFile();

    // Process-wide modes that each stream takes over when it is created for writing.
    static void setModes(TXmlNotation notation, TObjectNames objectNames);
    // Whether the object store writes each object's "name" attribute through this stream.
    bool getWriteObjectNames() const { return writeObjectNames_; }
    bool getNamesMode() const { return namesMode_; }

    // The name table (see TXmlNameTable): ids are accepted only in ascending order.
    static bool registerName(const std::string& name, int id);
    // The name with that id, or "" for an id that the table does not hold.
    static const std::string& nameOfId(int id);

    // --- Reading ---

    // Opens the file with the password (archive members first) and reads it scrambled when
    // its first byte unscrambles to '<' (or it is empty). Otherwise opens it again without
    // password and requires the root tag, which then stays pending. False when the file
    // cannot be opened or a plain file does not begin with rootId; neither is logged.
    bool openForReading(const TFilePath& path, const std::string& password, int rootId);
    bool openForReading(const std::string& path, const std::string& password, int rootId);

    // Reads on until a tag is pending or the file ends; true with its id and end flag when
    // one is pending. Tags of unknown names are skipped with a warning.
    bool peekTag(int& id, bool& isEnd);
    // Empties the pending slot; the consumed tag's attributes stay readable until the next
    // tag is read.
    void consumeTag() { pendingId_ = -1; }
    // The first attribute with that id of the tag read last, else fallback. The value lives
    // until the next tag is read (or written); a fallback lives as long as the caller's.
    const TXmlValue& getAttribute(int id, const TXmlValue& fallback) const;
    // One member of that value, without typing it: the int, the flag, the text (a view that
    // lives as the value does; "" for a missing attribute).
    int getInt(int id, int fallback) const;
    bool getFlag(int id, bool fallback) const;
    std::string_view getText(int id) const;

    // True when tag id is pending as the expected kind of tag. With Report, a tag pending at
    // the call that is not it is skipped once (an end tag found after that skip is consumed),
    // and a mismatch is reported as an error; the answer is then false.
    bool expectTag(int id, TExpectedTag expected, TMismatch mismatch);
    // Reading: expectTag(id, StartOrEnd, Report), the tag stays pending. Writing: true.
    bool beginTag(int id);
    // Reading with open: the end tag of id must follow, and is consumed. Reading without
    // open: a pending tag of id is consumed. Writing with open: writes the end tag. True
    // unless the required end tag is missing.
    bool endTag(int id, bool open);
    // True at the end of the file or when the end tag of id is pending; a pending start tag
    // of id is consumed first. False when another tag is pending.
    bool atEnd(int id);
    // The loop condition of a list whose start tag is pending: not atEnd and not ended.
    bool hasMore(int id);

    // The line of the file being read, counting runs of line ends once (for messages).
    int lineNumber() const { return line_; }
    // The error line that ended the reading, as logged; "" while none did.
    const std::string& errorLine() const { return errorLine_; }
    // When the file ended where a tag was expected (which is not logged, since every read
    // after the end sees it), the error line that says so; "" otherwise.
    const std::string& endNote() const { return endNote_; }

    // The longest tag name, attribute name, attribute value or text between tags that is read;
    // a longer one is an error. Far above any real game's text, it bounds what a damaged file
    // can make the reader hold.
    static constexpr size_t kTokenLimit = size_t{16} << 20;

    // --- Writing ---

    // Creates the file for writing (see TFile::Create) and takes over the process-wide modes.
    bool Create(const TFilePath& name, const std::string& password = "", TCreateMode mode = kTruncate);
    bool Create(const std::string& name, const std::string& password = "", TCreateMode mode = kTruncate);

    // Appends an attribute to the next tag written.
    void addAttribute(int id, const TXmlValue& value);
    // Writes a start tag (open) or a self-closing tag with the collected attributes, which
    // are then forgotten. A string value ending in a backslash gets one blank appended (and
    // a warning logged), since the backslash would hide its closing quote.
    void writeTag(int id, bool open);
    void writeEndTag(int id);
    // Writes the bytes as they are (through the key).
    void writeRaw(std::string_view text);

    // The file's name as a path: the anchor of the relative paths read from the file. Kept
    // from read to read while it is absolute, since a load anchors tens of thousands of paths
    // to one file; a relative name follows the base directory and is taken anew each time.
    const TFilePath& pathAnchor();
    // The last path value read, for the next equal one to share, and the text it was read
    // from, while the anchor stays (fromText turns false when the anchor is taken anew).
    struct TRecentPath {
        std::shared_ptr<TFilePath> path;
        std::string text;
        bool fromText = false;
    };
    TRecentPath& recentPath() { return recentPath_; }

    // A set of bytes that ends a token of the scanner (defined beside it).
    class TDelimiters;

private:
    // The scanner's rules over bytes already buffered (defined beside it).
    class TBufferScan;
    // An attribute of the tag read or being written. A value read is kept as its bytes, and
    // typed only when a reader asks for the whole value: most readers want one member.
    struct TAttribute {
        int id;
        // The bytes read: a view into the file's buffer, or into copy when the tag was read
        // byte by byte.
        std::string_view bytes;
        bool copied = false;
        std::string copy;
        // The value written, or the value read once typed (then typed is set).
        mutable TXmlValue value;
        mutable bool typed = true;
        // The text with its entities decoded, when getText had to.
        mutable std::string decoded;

        std::string_view read() const { return copied ? std::string_view(copy) : bytes; }
    };

    bool ended() const { return IsEOF() || !IsOpen(); }
    TAttribute& appendAttribute(int id);
    void appendRead(int id, std::string_view bytes);
    void appendCopy(int id, const std::string& bytes);
    const TAttribute* findAttribute(int id) const;
    void startReading();
    bool probeScrambled();
    bool readUntil(const TDelimiters& delimiters, std::string& out, int limit = -1);
    void readNextTag();
    bool readBufferedTag();
    static bool scanTagName(TBufferScan& scan, std::string_view& text);
    bool scanTagStart(TBufferScan& scan, std::string_view& text, int& id, bool& isEnd);
    bool scanAttributes(TBufferScan& scan, int tagId, bool& selfClosing);
    bool scanAttributeStart(TBufferScan& scan, int& id, bool& selfClosing, bool& opened);
    void skipProcessingInstruction();
    void skipComment(std::string& text);
    bool readAttributes();
    bool readAttributeValue(std::string& value);
    bool tagIdOf(std::string_view text, bool selfClosing, int& id, bool& isEnd);
    std::string expectMessage(int id, bool wantEnd) const;
    std::string reportLine(const std::string& message, bool isError) const;
    void report(const std::string& message, bool isError);

    void appendIndent(std::string& out) const;
    void appendName(int id, std::string& out) const;
    void appendValue(const TAttribute& attribute, std::string& out) const;

    const TXmlNameTable& names_;
    // The attributes of the tag read or being written are the first attributeCount_.
    std::vector<TAttribute> attributes_;
    size_t attributeCount_ = 0;
    int pendingId_ = -1;
    bool pendingEnd_ = false;
    // The tag read last by the buffered scanner, and what it learnt of the names.
    int lastTagId_ = -1;
    bool lastTagEnd_ = false;
    TXmlNameGuesses guesses_;
    int depth_ = 0;
    char current_ = '\0';
    int line_ = 1;
    std::string lastUnregisteredName_;
    std::string errorLine_;
    std::string endNote_;
    bool namesMode_;
    bool writeObjectNames_;
    bool failed_ = false;  // an error has closed the file
    // Token buffers reused across reads.
    std::string tagText_;
    std::string token_;
    std::string valueText_;
    std::string output_;
    // The file name that anchor_ was made from.
    TFilePath anchorName_;
    TFilePath anchor_;
    TRecentPath recentPath_;
};

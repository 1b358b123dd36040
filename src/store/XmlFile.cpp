#include "store/XmlFile.h"

#include <cstring>

#include "base/IntToString.h"
#include "base/Log.h"
#include "store/ByteWords.h"
#include "store/XmlNameTable.h"
#include "store/XmlNumber.h"
#include "store/XmlText.h"

namespace {

struct TModes {
    bool namesMode = true;
    bool writeObjectNames = true;
};

TModes& processModes() {
    static TModes modes;
    return modes;
}

// File content quoted in a log line is cut to this many bytes.
constexpr size_t kQuotedContentLimit = 200;

std::string quoted(const std::string& content) {
    return content.substr(0, kQuotedContentLimit);
}

// Inline, so that the comparison with a short literal needs no library call.
bool startsWith(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && std::memcmp(text.data(), prefix.data(), prefix.size()) == 0;
}

bool endsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() &&
           std::memcmp(text.data() + text.size() - suffix.size(), suffix.data(), suffix.size()) == 0;
}

bool isLineEnd(char c) {
    return c == '\r' || c == '\n';
}

}  // namespace

// A set of bytes that the scanner tests every byte against.
class TXmlFile::TDelimiters {
public:
    constexpr explicit TDelimiters(std::string_view bytes) {
        for (char c : bytes) member_[index(c)] = stops_[index(c)] = true;
        for (char c : std::string_view("\r\n\\")) stops_[index(c)] = true;
    }
    constexpr bool contains(char c) const { return member_[index(c)]; }
    // Whether the scanner must look at c: a delimiter, a line end or a backslash. Any
    // other byte only becomes the byte read last.
    constexpr bool stops(char c) const { return stops_[index(c)]; }

private:
    static constexpr size_t index(char c) { return static_cast<uint8_t>(c); }

    bool member_[256] = {};
    bool stops_[256] = {};
};

namespace {

// What ends the tokens of the scanner.
constexpr TXmlFile::TDelimiters kTagStart("<");
constexpr TXmlFile::TDelimiters kTagEnd(">");
constexpr TXmlFile::TDelimiters kQuote("\"");
constexpr TXmlFile::TDelimiters kTagNameEnd("\r\n \t>");
constexpr TXmlFile::TDelimiters kAttributeNameEnd("=>\r\n \t");
constexpr TXmlFile::TDelimiters kEqualsOrTagEnd("=>");
constexpr TXmlFile::TDelimiters kQuoteOrTagEnd("\">");

// The id and end flag that a tag or attribute name stands for; selfClosing reads the text
// as if a '/' preceded it. False for a name that the table does not hold. Inline: every tag
// and attribute name read passes here.
inline bool knownName(const TXmlNameTable& names, std::string_view name, bool selfClosing, int& id,
                      bool& isEnd) {
    bool end = selfClosing;
    if (!selfClosing && !name.empty() && name.front() == '/') {
        end = true;
        name.remove_prefix(1);
    }
    if (!name.empty() && name.back() == '/') {
        end = true;
        name.remove_suffix(1);
    }
    int found = -1;
    const bool known =
        !name.empty() && (name.front() >= '0' && name.front() <= '9' ? parseLeadingDigits(name, found)
                                                                     : names.idOfName(name, found));
    if (known) {
        id = found;
        isEnd = end;
    }
    return known;
}

// knownName's answer for a name read as self-closing, given its answer for the name as it
// stands: only a leading '/' reads differently then.
inline bool selfClosingName(const TXmlNameTable& names, std::string_view name, int& id, bool& isEnd) {
    if (!name.empty() && name.front() == '/') return knownName(names, name, true, id, isEnd);
    isEnd = true;
    return true;
}

// Keeps a name as a guess where TBufferScan::passToken can stand for until over it: until
// would stop inside it nowhere.
void learnName(TXmlNameGuesses::TGuess* guess, std::string_view token, const TXmlFile::TDelimiters& delimiters,
               int id, bool isEnd) {
    if (guess == nullptr) return;
    for (char c : token)
        if (delimiters.stops(c)) return;
    TXmlNameGuesses::learn(guess, token, id, isEnd);
}

// Keeps the bytes that led from the end of a value (or of the tag name) to the opening quote
// of the next value with that attribute id, where TBufferScan::pass can stand for reading them
// again: without a line end their reading depends on nothing else (the byte before them is
// never a backslash), and without a backslash pass's terms hold.
void learnSpan(TXmlNameGuesses::TGuess* guess, std::string_view span, int id) {
    if (guess == nullptr) return;
    for (char c : span)
        if (isLineEnd(c) || c == '\\') return;
    TXmlNameGuesses::learn(guess, span, id, false);
}

}  // namespace

// readUntil's rules over bytes already buffered, consuming nothing: a token is the run of
// bytes before its delimiter. until answers false when the buffered bytes end first.
class TXmlFile::TBufferScan {
public:
    TBufferScan(const uint8_t* data, int32_t count, char current, int line)
        : start_(reinterpret_cast<const char*>(data)),
          next_(start_),
          end_(start_ + count),
          current_(current),
          line_(line) {}

    // Works on locals: the bytes read might alias the members as far as the compiler knows.
    bool until(const TDelimiters& delimiters, std::string_view& token) {
        const char* const begin = next_;
        const char* next = next_;
        char current = current_;
        while (next != end_) {
            const char* const run = next;
            while (next != end_ && !delimiters.stops(*next)) ++next;
            if (next == end_) break;
            if (next != run) current = next[-1];
            const char previous = current;
            current = *next++;
            if (isLineEnd(current) && !isLineEnd(previous)) ++line_;
            if (previous != '\\' && delimiters.contains(current)) {
                token = std::string_view(begin, static_cast<size_t>(next - 1 - begin));
                next_ = next;
                current_ = current;
                return true;
            }
        }
        return false;
    }

    // Passes bytes when they come next, as the scans they stand for would, where the caller
    // knows them to hold no line end and no backslash and those scans to end at their last
    // byte (the current byte, a delimiter or a quote, is no backslash either). Spares the
    // common spellings a scan each.
    bool pass(std::string_view bytes) {
        if (bytes.empty() || static_cast<size_t>(end_ - next_) < bytes.size() ||
            !sameBytes(next_, bytes.data(), bytes.size()))
            return false;
        next_ += bytes.size();
        current_ = bytes.back();
        return true;
    }

    // Passes token and the delimiter after it when they come next, as until would read them
    // where it stops inside token nowhere (see learnName); read views the bytes passed.
    bool passToken(std::string_view token, const TDelimiters& delimiters, std::string_view& read) {
        const size_t size = token.size();
        if (size == 0 || static_cast<size_t>(end_ - next_) <= size || !sameBytes(next_, token.data(), size) ||
            !delimiters.contains(next_[size]))
            return false;
        read = std::string_view(next_, size);
        current_ = next_[size];
        if (isLineEnd(current_)) ++line_;
        next_ += size + 1;
        return true;
    }

    // Passes a line end, the TABs after it and a '<' when they come next, as until(kTagStart)
    // would: the names mode puts them between tags.
    bool passIndent() {
        if (end_ - next_ < 3 || next_[0] != '\r' || next_[1] != '\n') return false;
        const char* at = next_ + 2;
        while (at != end_ && *at == '\t') ++at;
        if (at == end_ || *at != '<') return false;
        if (!isLineEnd(current_)) ++line_;
        next_ = at + 1;
        current_ = '<';
        return true;
    }

    char current() const { return current_; }
    // The next byte to scan.
    const char* position() const { return next_; }
    int line() const { return line_; }
    int32_t consumed() const { return static_cast<int32_t>(next_ - start_); }

private:
    const char* start_;
    const char* next_;
    const char* end_;
    char current_;
    int line_;
};

TXmlFile::TXmlFile()
    : names_(TXmlNameTable::instance()),
      namesMode_(processModes().namesMode),
      writeObjectNames_(processModes().writeObjectNames) {}

void TXmlFile::setModes(TXmlNotation notation, TObjectNames objectNames) {
    processModes().namesMode = notation == TXmlNotation::Names;
    processModes().writeObjectNames = objectNames == TObjectNames::Write;
}

bool TXmlFile::registerName(const std::string& name, int id) {
    return TXmlNameTable::instance().registerName(name, id);
}

const std::string& TXmlFile::nameOfId(int id) {
    return TXmlNameTable::instance().nameOfId(id);
}

// --- Reading ---

bool TXmlFile::openForReading(const std::string& path, const std::string& password, int rootId) {
    return openForReading(TFilePath(path), password, rootId);
}

bool TXmlFile::openForReading(const TFilePath& path, const std::string& password, int rootId) {
    startReading();
    namesMode_ = false;
    writeObjectNames_ = true;
    if (Open(path, password) && probeScrambled()) return true;
    // Read plainly from the start: the probe's bytes belong to no line and no token.
    startReading();
    namesMode_ = true;
    return Open(path) && expectTag(rootId, TExpectedTag::StartOrEnd, TMismatch::Quiet);
}

void TXmlFile::startReading() {
    line_ = 1;
    current_ = '\0';
    failed_ = false;
    pendingId_ = -1;
    pendingEnd_ = false;
    lastTagId_ = -1;
    guesses_.clear();
    attributeCount_ = 0;
    lastUnregisteredName_.clear();
    errorLine_.clear();
    endNote_.clear();
}

bool TXmlFile::probeScrambled() {
    if (!readUntil(kTagStart, token_, 1)) return false;
    Seek(0, 0);
    current_ = '\0';
    return true;
}

bool TXmlFile::peekTag(int& id, bool& isEnd) {
    while (pendingId_ == -1 && !ended()) readNextTag();
    id = pendingId_;
    isEnd = pendingEnd_;
    return pendingId_ != -1;
}

const TXmlFile::TAttribute* TXmlFile::findAttribute(int id) const {
    for (size_t i = 0; i < attributeCount_; ++i)
        if (attributes_[i].id == id) return &attributes_[i];
    return nullptr;
}

const TXmlValue& TXmlFile::getAttribute(int id, const TXmlValue& fallback) const {
    const TAttribute* attribute = findAttribute(id);
    if (attribute == nullptr) return fallback;
    if (!attribute->typed) {
        attribute->value.assignText(attribute->read());
        attribute->typed = true;
    }
    return attribute->value;
}

int TXmlFile::getInt(int id, int fallback) const {
    const TAttribute* attribute = findAttribute(id);
    if (attribute == nullptr) return fallback;
    return attribute->typed ? attribute->value.intValue : TXmlValue::intOfText(attribute->read());
}

bool TXmlFile::getFlag(int id, bool fallback) const {
    const TAttribute* attribute = findAttribute(id);
    if (attribute == nullptr) return fallback;
    return attribute->typed ? attribute->value.flag : TXmlValue::flagOfText(attribute->read());
}

std::string_view TXmlFile::getText(int id) const {
    const TAttribute* attribute = findAttribute(id);
    if (attribute == nullptr) return std::string_view();
    if (attribute->typed) return attribute->value.text;
    return TXmlValue::textOfText(attribute->read(), attribute->decoded);
}

// The slot of one more attribute; slots keep their storage from tag to tag. Inline, as the
// scanner appends every attribute read.
inline TXmlFile::TAttribute& TXmlFile::appendAttribute(int id) {
    if (attributeCount_ == attributes_.size()) attributes_.emplace_back();
    TAttribute& attribute = attributes_[attributeCount_++];
    attribute.id = id;
    attribute.typed = true;
    return attribute;
}

// A value read in one piece from the buffer, which holds it until the next tag is read.
inline void TXmlFile::appendRead(int id, std::string_view bytes) {
    TAttribute& attribute = appendAttribute(id);
    attribute.bytes = bytes;
    attribute.copied = false;
    attribute.typed = false;
}

void TXmlFile::appendCopy(int id, const std::string& bytes) {
    TAttribute& attribute = appendAttribute(id);
    attribute.copy = bytes;
    attribute.copied = true;
    attribute.typed = false;
}

bool TXmlFile::expectTag(int id, TExpectedTag expected, TMismatch mismatch) {
    const bool wantEnd = expected == TExpectedTag::End;
    const bool quiet = mismatch == TMismatch::Quiet;
    bool wasPending = pendingId_ != -1;
    int found;
    bool isEnd;
    peekTag(found, isEnd);
    if (found == id && (!wantEnd || isEnd)) return true;
    if (wasPending && !quiet) {
        consumeTag();
        peekTag(found, isEnd);
    }
    // Quiet probes for optional tags are common: the message is made only to be reported.
    if (pendingId_ != id || (wantEnd && !pendingEnd_)) {
        if (!quiet) report(expectMessage(id, wantEnd), true);
        return false;
    }
    if (wantEnd) consumeTag();
    return true;
}

// The error for a pending tag other than the one expected (or a start tag for an end tag).
std::string TXmlFile::expectMessage(int id, bool wantEnd) const {
    std::string expected = (wantEnd ? "expected end of " : "expected ") + nameOfId(id);
    // Nothing pending means the file has ended.
    if (pendingId_ == id || (pendingId_ == -1 && lastUnregisteredName_.empty())) return expected;
    const std::string& found = lastUnregisteredName_.empty() ? nameOfId(pendingId_) : lastUnregisteredName_;
    return expected + " instead of " + quoted(found);
}

bool TXmlFile::beginTag(int id) {
    return IsWriting() || expectTag(id, TExpectedTag::StartOrEnd, TMismatch::Report);
}

bool TXmlFile::endTag(int id, bool open) {
    if (IsWriting()) {
        if (open) writeEndTag(id);
        return true;
    }
    if (open) {
        if (!expectTag(id, TExpectedTag::End, TMismatch::Report)) return false;
        consumeTag();
    } else if (pendingId_ == id) {
        consumeTag();
    }
    return true;
}

bool TXmlFile::atEnd(int id) {
    if (ended()) return true;
    int found;
    bool isEnd;
    peekTag(found, isEnd);
    if (found != id) return false;
    if (isEnd) return true;
    consumeTag();
    peekTag(found, isEnd);
    return found == id && isEnd;
}

bool TXmlFile::hasMore(int id) {
    return !atEnd(id) && !ended();
}

// The scanner under every read: collects bytes up to one of the delimiters that is not
// preceded by a backslash. Answers "" at the end of the file, and false once more than
// limit bytes were read (limit -1: none).
bool TXmlFile::readUntil(const TDelimiters& delimiters, std::string& out, int limit) {
    out.clear();
    for (int count = 0;;) {
        char previous = current_;
        if (!IsOpen()) {
            current_ = '\0';
            return true;
        }
        uint8_t byte;
        ReadByte(byte);
        current_ = static_cast<char>(byte);
        if (limit >= 0 && ++count > limit) return false;
        if (IsEOF()) {
            out.clear();
            return true;
        }
        if (isLineEnd(current_) && !isLineEnd(previous)) ++line_;
        if (previous != '\\' && delimiters.contains(current_)) return true;
        if (out.size() == kTokenLimit) {
            report("more than " + intToString(static_cast<int>(kTokenLimit)) +
                       " bytes without the end of a name, value or text",
                   true);
            out.clear();
            return true;
        }
        out.push_back(current_);
    }
}

void TXmlFile::readNextTag() {
    if (readBufferedTag()) return;
    std::string& text = tagText_;
    readUntil(kTagStart, text);
    do {
        readUntil(kTagNameEnd, text);
        if (startsWith(text, "?")) {
            skipProcessingInstruction();
            text.clear();
        } else if (startsWith(text, "!--")) {
            skipComment(text);
            text.clear();
        }
    } while (text.empty() && !ended());
    attributeCount_ = 0;
    bool selfClosing = current_ != '>' && readAttributes();
    if (failed_) return;
    tagIdOf(text, selfClosing, pendingId_, pendingEnd_);
}

// The common tag in one pass over the buffer: one that lies in it wholly and meets no
// message, comment or processing instruction. Anything else is left to the byte scanner,
// which then reads the same bytes from the start.
bool TXmlFile::readBufferedTag() {
    const uint8_t* data = nullptr;
    const int32_t count = IsOpen() ? PeekBuffered(data) : 0;
    if (count == 0) return false;
    TBufferScan scan(data, count, current_, line_);
    std::string_view text;
    int id;
    bool isEnd;
    if (!scanTagStart(scan, text, id, isEnd)) return false;
    attributeCount_ = 0;
    bool selfClosing = false;
    if (scan.current() != '>' && !scanAttributes(scan, id, selfClosing)) return false;
    if (selfClosing && !selfClosingName(names_, text, id, isEnd)) return false;
    SkipBuffered(scan.consumed());
    current_ = scan.current();
    line_ = scan.line();
    pendingId_ = lastTagId_ = id;
    pendingEnd_ = lastTagEnd_ = isEnd;
    return true;
}

// Up to the end of a known tag name, with its id and end flag as read without attributes.
bool TXmlFile::scanTagStart(TBufferScan& scan, std::string_view& text, int& id, bool& isEnd) {
    if (!scan.passIndent() && !scan.until(kTagStart, text)) return false;
    TXmlNameGuesses::TGuess* guess = guesses_.tagAfter(lastTagId_, lastTagEnd_);
    if (guess != nullptr && scan.passToken(guess->token, kTagNameEnd, text)) {
        id = guess->id;
        isEnd = guess->isEnd;
        return true;
    }
    if (!scanTagName(scan, text) || !knownName(names_, text, false, id, isEnd)) return false;
    learnName(guess, text, kTagNameEnd, id, isEnd);
    return true;
}

bool TXmlFile::scanTagName(TBufferScan& scan, std::string_view& text) {
    do {
        if (!scan.until(kTagNameEnd, text) || startsWith(text, "?") || startsWith(text, "!--")) return false;
    } while (text.empty());
    return true;
}

// readAttributes and readAttributeValue over the buffer; false where they would log a line.
// The bytes from the end of a value (or of the tag name) to the opening quote of the next one
// are guessed whole: they hold the attribute's name and how the file spells the '='.
bool TXmlFile::scanAttributes(TBufferScan& scan, int tagId, bool& selfClosing) {
    TXmlNameGuesses::TGuess* const guesses = guesses_.attributesOf(tagId);
    for (size_t position = 0; scan.current() != '>'; ++position) {
        TXmlNameGuesses::TGuess* const guess =
            guesses != nullptr && position < TXmlNameGuesses::kPositions ? &guesses[position] : nullptr;
        int id;
        if (guess != nullptr && scan.pass(guess->token)) {
            id = guess->id;
        } else {
            const char* const start = scan.position();
            bool opened = false;
            if (!scanAttributeStart(scan, id, selfClosing, opened)) return false;
            if (!opened) break;
            learnSpan(guess, std::string_view(start, static_cast<size_t>(scan.position() - start)), id);
        }
        std::string_view value;
        if (!scan.until(kQuote, value)) return false;
        appendRead(id, value);
    }
    return true;
}

// Up to the opening quote of the next value (opened) or to the end of the tag (not opened).
bool TXmlFile::scanAttributeStart(TBufferScan& scan, int& id, bool& selfClosing, bool& opened) {
    std::string_view token;
    std::string_view value;
    while (scan.current() != '>') {
        if (scan.pass(" ")) continue;  // an empty name
        if (!scan.until(kAttributeNameEnd, token)) return false;
        if (token.empty()) continue;
        if (token == "/") {
            selfClosing = true;
            continue;
        }
        bool isEnd;
        if (!knownName(names_, token, false, id, isEnd)) return false;
        if (scan.current() == '>') {
            selfClosing = selfClosing || endsWith(token, "/");
            return true;
        }
        if (scan.current() != '=' && !scan.pass("=") && !scan.until(kEqualsOrTagEnd, value)) return false;
        if (scan.current() != '=') {
            // A name without value; the tag ends with it.
            selfClosing = selfClosing || endsWith(value, "/");
            return true;
        }
        opened = scan.pass(" \"") || scan.pass("\"") ||
                 (scan.until(kQuoteOrTagEnd, value) && scan.current() == '"');
        return opened;
    }
    return true;
}

void TXmlFile::skipProcessingInstruction() {
    readUntil(kTagEnd, token_);
    readUntil(kTagStart, token_);
}

// A comment ends at the first '>' after two dashes, or with the file.
void TXmlFile::skipComment(std::string& text) {
    if (text == "!--") readUntil(kTagEnd, text);
    while (!endsWith(text, "--") && !ended()) readUntil(kTagEnd, text);
    readUntil(kTagStart, text);
}

// Reads the attributes of the tag whose name was read last; answers whether a lone "/"
// made it self-closing.
bool TXmlFile::readAttributes() {
    bool selfClosing = false;
    while (current_ != '>' && !ended()) {
        readUntil(kAttributeNameEnd, token_);
        if (token_.empty()) continue;
        if (token_ == "/") {
            selfClosing = true;
            continue;
        }
        int id = -1;
        bool isEnd;
        bool known = tagIdOf(token_, false, id, isEnd);
        if (current_ == '>' || ended()) {
            selfClosing = selfClosing || endsWith(token_, "/");  // a name without value before "/>"
            break;
        }
        // The value of an unknown name is read all the same, and dropped.
        if (readAttributeValue(valueText_)) {
            if (known) appendCopy(id, valueText_);
        } else if (current_ == '>' && endsWith(valueText_, "/")) {
            selfClosing = true;  // likewise, after white space
        }
    }
    return selfClosing;
}

bool TXmlFile::readAttributeValue(std::string& value) {
    if (current_ != '=') readUntil(kEqualsOrTagEnd, value);
    if (current_ != '=') return false;
    readUntil(kQuoteOrTagEnd, value);
    if (current_ != '"') {
        report("Error with \"", true);
        return false;
    }
    readUntil(kQuote, value);
    return !ended();
}

// selfClosing: the text as read had a '/' before it.
bool TXmlFile::tagIdOf(std::string_view text, bool selfClosing, int& id, bool& isEnd) {
    if (knownName(names_, text, selfClosing, id, isEnd)) return true;
    isEnd = false;
    const std::string asRead = (selfClosing ? "/" : "") + std::string(text);
    if (asRead.empty() || asRead == "/") return false;
    lastUnregisteredName_ = quoted(asRead);
    if (asRead == "\"")
        report("there is an open string \"", true);
    else
        report("unknown tag: " + lastUnregisteredName_, false);
    return false;
}

std::string TXmlFile::reportLine(const std::string& message, bool isError) const {
    return std::string("XML ") + (isError ? "Error " : "Warning ") + "line " + intToString(line_) + ": " +
           message;
}

void TXmlFile::report(const std::string& message, bool isError) {
    if (ended()) {
        if (isError && !failed_ && endNote_.empty()) endNote_ = reportLine("the file ends; " + message, true);
        return;
    }
    const std::string line = reportLine(message, isError);
    logLine(line);
    if (!isError) return;
    errorLine_ = line;
    failed_ = true;
    pendingId_ = -1;
    Close();
}

// --- Writing ---

bool TXmlFile::Create(const std::string& name, const std::string& password, TCreateMode mode) {
    return Create(TFilePath(name), password, mode);
}

bool TXmlFile::Create(const TFilePath& name, const std::string& password, TCreateMode mode) {
    namesMode_ = processModes().namesMode;
    writeObjectNames_ = processModes().writeObjectNames;
    depth_ = 0;
    attributeCount_ = 0;
    return TFile::Create(name, password, mode);
}

void TXmlFile::addAttribute(int id, const TXmlValue& value) {
    appendAttribute(id).value = value;
}

void TXmlFile::writeTag(int id, bool open) {
    output_.clear();
    appendIndent(output_);
    output_ += '<';
    appendName(id, output_);
    for (size_t i = 0; i < attributeCount_; ++i) {
        output_ += ' ';
        appendName(attributes_[i].id, output_);
        output_ += " = \"";
        appendValue(attributes_[i], output_);
        output_ += '"';
    }
    if (open) {
        output_ += '>';
        ++depth_;
    } else {
        output_ += " />";
    }
    if (namesMode_) output_ += "\r\n";
    attributeCount_ = 0;
    writeRaw(output_);
}

void TXmlFile::writeEndTag(int id) {
    --depth_;
    output_.clear();
    appendIndent(output_);
    output_ += "</";
    appendName(id, output_);
    output_ += '>';
    if (namesMode_) output_ += "\r\n";
    writeRaw(output_);
}

void TXmlFile::writeRaw(std::string_view text) {
    for (char c : text) WriteByte(static_cast<uint8_t>(c));
}

void TXmlFile::appendIndent(std::string& out) const {
    if (namesMode_ && depth_ > 0) out.append(static_cast<size_t>(depth_), '\t');
}

// An id without a name is written as its number, which every reader accepts.
void TXmlFile::appendName(int id, std::string& out) const {
    const std::string& name = nameOfId(id);
    out += namesMode_ && !name.empty() ? name : intToString(id);
}

void TXmlFile::appendValue(const TAttribute& attribute, std::string& out) const {
    if (attribute.value.type != TXmlValue::kString) {
        out += attribute.value.toText();
        return;
    }
    size_t start = out.size();
    appendEscapedXmlText(attribute.value.text, out);
    if (out.size() > start && out.back() == '\\') {
        out += ' ';
        logLine("TXmlFile::writeTag: Warning: a blank is appended to the value of " +
                nameOfId(attribute.id) + ", which ends in a backslash");
    }
}

const TFilePath& TXmlFile::pathAnchor() {
    const TFilePath& name = getFilePath();
    if (!name.hasSameParts(anchorName_) || !anchor_.isAbsolute()) {
        anchor_.setPath(name.getFullName());
        anchorName_ = name;
        recentPath_.fromText = false;
    }
    return anchor_;
}

// Reads arbitrary bytes as an XML stream, plainly and through a key, walking it tag by tag
// as the object store does; then writes the bytes as a string value in both modes and
// checks that they read back as the escaping rules say. The stream must end, log at most
// one error and nothing after it.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "FuzzScratchFile.h"
#include "base/Log.h"
#include "store/XmlFile.h"

namespace {

const char* const kPassword = "fuzz";
constexpr int kLastBuiltInId = 49;
constexpr int kStringTag = 25;
constexpr int kTextAttribute = 26;
constexpr int kIntAttribute = 27;

// Traps when anything is logged after an error.
class TCheckingSink : public TLogSink {
public:
    void write(const std::string& text) override {
        if (sawError_) __builtin_trap();
        if (text.rfind("XML Error", 0) == 0) sawError_ = true;
    }
    void reset() { sawError_ = false; }

private:
    bool sawError_ = false;
};

const TFuzzScratchFile& scratchFile() {
    static const TFuzzScratchFile file("XmlFileFuzz");
    return file;
}

void touchAttributes(const TXmlFile& xml) {
    for (int id = 1; id <= kLastBuiltInId; ++id) {
        TXmlValue value = xml.getAttribute(id, -1);
        if (value.type == TXmlValue::kString && value.text.size() > 1000000) __builtin_trap();
    }
}

// Each turn consumes at least one tag or ends the stream.
void walk(TXmlFile& xml) {
    int id;
    bool isEnd;
    while (xml.peekTag(id, isEnd)) {
        touchAttributes(xml);
        if (!isEnd && id % 3 == 0) {
            xml.beginTag(id);
            while (xml.hasMore(id)) {
                xml.peekTag(id, isEnd);
                touchAttributes(xml);
                xml.consumeTag();
            }
            xml.endTag(id, true);
        } else if (id % 3 == 1) {
            xml.expectTag(id + 1, id % 2 == 0 ? TExpectedTag::End : TExpectedTag::StartOrEnd,
                          id % 5 == 0 ? TMismatch::Quiet : TMismatch::Report);
            xml.consumeTag();
        } else {
            xml.endTag(id, false);
        }
    }
}

void readAll(const std::string& password, int rootId, TCheckingSink& sink) {
    sink.reset();
    TXmlFile xml;
    if (xml.openForReading(scratchFile().path(), password, rootId)) walk(xml);
}

// What a string value reads back as: line feeds as "<br>", no carriage returns, and a blank
// after a trailing backslash.
std::string readBackText(const std::string& text) {
    std::string expected;
    for (char c : text) {
        if (c == '\n')
            expected += "<br>";
        else if (c != '\r')
            expected += c;
    }
    if (!expected.empty() && expected.back() == '\\') expected += ' ';
    return expected;
}

void roundTrip(const std::string& text, int number, bool namesMode, const std::string& password) {
    TXmlFile::setModes(namesMode ? TXmlNotation::Names : TXmlNotation::Ids, TObjectNames::Write);
    {
        TXmlFile xml;
        if (!xml.Create(scratchFile().path(), password)) std::abort();
        xml.writeTag(16, true);
        xml.addAttribute(kTextAttribute, text);
        xml.addAttribute(kIntAttribute, number);
        xml.writeTag(kStringTag, false);
        xml.writeEndTag(16);
        if (!xml.Close()) std::abort();
    }
    TXmlFile::setModes(TXmlNotation::Names, TObjectNames::Write);
    TXmlFile xml;
    if (!xml.openForReading(scratchFile().path(), password, 16) || !xml.beginTag(16)) __builtin_trap();
    xml.consumeTag();
    if (!xml.beginTag(kStringTag)) __builtin_trap();
    if (xml.getAttribute(kTextAttribute, "").text != readBackText(text)) __builtin_trap();
    if (xml.getAttribute(kIntAttribute, 0).intValue != number) __builtin_trap();
    xml.consumeTag();
    if (!xml.endTag(16, true)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static TCheckingSink sink;
    setLogSink(&sink);
    scratchFile().write(data, size);
    readAll("", 16, sink);
    readAll(kPassword, 50, sink);

    uint32_t bits = 0;
    for (size_t i = 0; i < size && i < 4; ++i) bits = bits << 8 | data[i];
    int number = static_cast<int>(bits);
    std::string text(reinterpret_cast<const char*>(data), size);
    for (bool namesMode : {true, false}) {
        sink.reset();
        roundTrip(text, number, namesMode, "");
        roundTrip(text, number, namesMode, kPassword);
    }
    return 0;
}

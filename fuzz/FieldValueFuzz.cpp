// Reads arbitrary bytes as one object element holding a field of every type code, the way the
// object store reads records, at the format version and file kind that the first byte picks.
// Whatever was read must then write and read back without a stream error, in both modes.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzScratchFile.h"
#include "base/Log.h"
#include "store/Data.h"
#include "store/DataType.h"
#include "store/XmlFile.h"

namespace {

// Tests that field values read from arbitrary bytes survive a round trip. One record with a field
// for each type code is read from the scratch file, then written and read back in names mode and
// in ids mode. exchangeRecord serves both directions, so reading and writing follow the same
// order. The names have to be registered before the first record is handled.
constexpr int kRecordId = 50;
constexpr int kCurrentVersion = 42;

class TErrorSink : public TLogSink {
public:
    // The rfind from position 0 tests for a prefix. The flag stays set until the caller clears it.
    void write(const std::string& text) override { sawError = sawError || text.rfind("XML Error", 0) == 0; }
    bool sawError = false;
};

const TFuzzScratchFile& scratchFile() {
    static const TFuzzScratchFile file("FieldValueFuzz");
    return file;
}

void registerNames() {
    // Registration outlasts one input, so a known record name means the work is done.
    if (!TXmlFile::nameOfId(kRecordId).empty()) return;
    TXmlFile::registerName("Record", kRecordId);
    for (int code = kDataBool; code <= kDataLinkList; ++code) {
        // Code 3, for instance, gets the name F3 and the id 50 + 1 + 3 = 54. fieldsOfEveryType
        // uses the same sum, so the two must change together.
        TXmlFile::registerName("F" + std::to_string(code), kRecordId + 1 + code);
    }
}

std::vector<TData> fieldsOfEveryType() {
    std::vector<TData> fields;
    for (int code = kDataBool; code <= kDataLinkList; ++code) {
        fields.emplace_back(TFieldDef(kRecordId + 1 + code, code, TFileKind::Both, 1, -1));
    }
    return fields;
}

bool exchangeRecord(TXmlFile& xml, std::vector<TData>& fields) {
    bool ok = xml.beginTag(kRecordId);
    for (TData& field : fields) field.exchangeAttribute(xml);
    // When writing, the tag goes out after the attributes have been exchanged and before the
    // nested elements.
    if (xml.IsWriting()) xml.writeTag(kRecordId, true);
    // After one failure the remaining elements are skipped, but endTag below still runs because it
    // stands first in its expression.
    for (TData& field : fields) ok = ok && field.exchangeElement(xml);
    return xml.endTag(kRecordId, true) && ok;
}

bool readRecord(int version, bool saveGame, std::vector<TData>& fields) {
    TXmlFile xml;
    if (!xml.openForReading(scratchFile().path(), "", kRecordId)) return false;
    xml.SetVersions(version, kCurrentVersion);
    xml.SetSaveGame(saveGame);
    return exchangeRecord(xml, fields);
}

void writeRecord(bool namesMode, bool saveGame, std::vector<TData>& fields) {
    // The modes are shared by the class, so they are set back to Names after closing.
    TXmlFile::setModes(namesMode ? TXmlNotation::Names : TXmlNotation::Ids, TObjectNames::Write);
    TXmlFile xml;
    if (!xml.Create(scratchFile().path())) std::abort();
    xml.SetVersions(kCurrentVersion, kCurrentVersion);
    xml.SetSaveGame(saveGame);
    exchangeRecord(xml, fields);
    xml.Close();
    TXmlFile::setModes(TXmlNotation::Names, TObjectNames::Write);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    registerNames();
    // A first byte of 0x85 is 133, and 133 % 42 = 7 gives version 8; its top bit also selects a
    // save game.
    const int version = 1 + data[0] % kCurrentVersion;
    const bool saveGame = (data[0] & 0x80) != 0;
    scratchFile().write(data + 1, size - 1);

    TErrorSink sink;
    TLogSink* previous = setLogSink(&sink);
    std::vector<TData> fields = fieldsOfEveryType();
    // The result doesn't matter: whatever the fields hold after a failed read must still make the
    // round trip.
    readRecord(version, saveGame, fields);
    for (bool namesMode : {true, false}) {
        writeRecord(namesMode, saveGame, fields);
        // Clears errors logged up to here, so that just the reading back is judged.
        sink.sawError = false;
        std::vector<TData> back = fieldsOfEveryType();
        if (!readRecord(kCurrentVersion, saveGame, back) || sink.sawError) __builtin_trap();
    }
    // The sink is a local object, so the log must let go of it before the function returns.
    setLogSink(previous);
    return 0;
}

#pragma once

#include <functional>
#include <string>

#include "XmlTestStream.h"
#include "store/XmlFile.h"
#include "support/TempDir.h"

// Small XML files for the value tests: written through a callback in either mode, read back
// as a file of a given format version.

using TXmlWriter = std::function<void(TXmlFile&)>;

constexpr int kCurrentVersion = 42;

// Writes the file dir/name, as a file of the given format version, through write and answers
// the bytes it holds.
inline std::string writeXmlFile(const TTempDir& dir, const std::string& name, bool namesMode,
                                const TXmlWriter& write, const std::string& password = "",
                                int version = kCurrentVersion) {
    TXmlModesScope modes(namesMode);
    TXmlFile xml;
    if (!xml.Create(dir.file(name), password)) return "";
    xml.SetVersions(version, version);
    write(xml);
    xml.Close();
    return dir.read(name);
}

// Opens dir/name for reading as a file of the given format version.
inline bool openXmlFile(TXmlFile& xml, const TTempDir& dir, const std::string& name, int version,
                        const std::string& password = "", int rootId = 50) {
    if (!xml.openForReading(dir.file(name), password, rootId)) return false;
    xml.SetVersions(version, kCurrentVersion);
    return true;
}

// The names of the test schema: "Record" (50), then one field per type code: "F0" (51) to
// "F19" (70). The name table is process-wide, so they are registered once.
constexpr int kRecordId = 50;
constexpr int fieldIdOf(int typeCode) {
    return 51 + typeCode;
}

inline void registerTestNames() {
    if (!TXmlFile::nameOfId(kRecordId).empty()) return;
    TXmlFile::registerName("Record", kRecordId);
    for (int code = 0; code <= 19; ++code)
        TXmlFile::registerName("F" + std::to_string(code), fieldIdOf(code));
}

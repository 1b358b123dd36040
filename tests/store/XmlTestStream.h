#pragma once

#include <string>
#include <vector>

#include "store/XmlFile.h"
#include "support/TempDir.h"

// Sets the process-wide writing modes for one test and puts the defaults back afterwards.
class TXmlModesScope {
public:
    explicit TXmlModesScope(bool namesMode) {
        TXmlFile::setModes(namesMode ? TXmlNotation::Names : TXmlNotation::Ids, TObjectNames::Write);
    }
    ~TXmlModesScope() { TXmlFile::setModes(TXmlNotation::Names, TObjectNames::Write); }
};

// Stores bytes as a file of dir and opens it as a stream for reading.
inline bool openXmlBytes(TXmlFile& xml, const TTempDir& dir, const std::string& bytes, int rootId = 16,
                         const std::string& password = "") {
    return xml.openForReading(dir.write("in.xml", bytes), password, rootId);
}

// Every tag up to the end of the stream, end tags with a leading "/": {"Links", "/point"}.
inline std::vector<std::string> readAllTags(TXmlFile& xml) {
    std::vector<std::string> tags;
    int id;
    bool isEnd;
    while (xml.peekTag(id, isEnd)) {
        const std::string& name = TXmlFile::nameOfId(id);
        tags.push_back((isEnd ? "/" : "") + (name.empty() ? std::to_string(id) : name));
        xml.consumeTag();
    }
    return tags;
}

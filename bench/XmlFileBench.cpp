// Reading and writing a game-sized XML document (about 4 MB) through the stream: records of
// ten attributes with a nested list each, in names mode and in numeric mode, plain and
// scrambled. Reports the bytes handled per second.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "store/XmlFile.h"

namespace {

// Measures the throughput of TXmlFile on a generated document. writeDocument produces the records
// and readDocument walks them in the same nesting, so a change to the tags or their order in one
// has to be made in the other. The read benchmarks write their file once and time opening and
// walking it; the write benchmarks time the whole creation of the file.
constexpr int kRecords = 20000;
constexpr int kRecordTag = 23;
constexpr int kListTag = 16;
constexpr int kEntryTag = 15;
constexpr const char* kPassword = "bench";

void writeDocument(TXmlFile& xml) {
    xml.writeRaw("<?xml version=\"1.0\" encoding=\"ISO-8859-1\" standalone=\"yes\"?>\r\n");
    // Attributes are added before the tag that carries them, here and for the records and entries
    // below.
    xml.addAttribute(17, 42);
    xml.writeTag(33, true);
    for (int record = 0; record < kRecords; ++record) {
        xml.addAttribute(13, record);
        xml.addAttribute(14, record % 17);
        // An ampersand can't stand raw in an XML attribute, so this text makes the writer escape
        // it.
        xml.addAttribute(12, "A record name & \"quotes\"");
        for (int id = 1; id <= 6; ++id) xml.addAttribute(id, record * id);
        xml.addAttribute(34, record * 0.25f);
        xml.writeTag(kRecordTag, true);
        xml.writeTag(kListTag, true);
        for (int entry = 0; entry < 3; ++entry) {
            xml.addAttribute(13, entry);
            xml.addAttribute(19, 4);
            // An entry has no content: it is written with false and gets no end tag, unlike the
            // tags written with true.
            xml.writeTag(kEntryTag, false);
        }
        xml.writeEndTag(kListTag);
        xml.writeEndTag(kRecordTag);
    }
    xml.writeEndTag(33);
}

// Walks every record as the object store does and answers a sum of what it read.
long readDocument(TXmlFile& xml) {
    long sum = 0;
    if (!xml.beginTag(33)) return -1;
    while (xml.hasMore(33)) {
        if (!xml.beginTag(kRecordTag)) return -1;
        // Ids 7 to 11 are not written on a record, so they are asked for with the default 0; that
        // covers lookups that miss.
        for (int id = 1; id <= 14; ++id) sum += xml.getAttribute(id, 0).intValue;
        // The attributes are read before the tag is consumed, and the nested list can be entered
        // after that.
        xml.consumeTag();
        if (!xml.beginTag(kListTag)) return -1;
        while (xml.hasMore(kListTag)) {
            if (!xml.beginTag(kEntryTag)) return -1;
            sum += xml.getAttribute(13, 0).intValue;
            xml.endTag(kEntryTag, false);
        }
        xml.endTag(kListTag, true);
        xml.endTag(kRecordTag, true);
    }
    return sum;
}

// A document file in the temporary folder, removed at the end.
class TScratchFile {
public:
    TScratchFile()
        : path_(
              (std::filesystem::temp_directory_path() / ("XmlFileBench-" + std::to_string(getpid()) + ".xml"))
                  .string()) {}
    ~TScratchFile() { std::filesystem::remove(path_); }
    const std::string& path() const { return path_; }
    // file_size throws when the file doesn't exist, so ask for the size after the document has
    // been written.
    long size() const { return static_cast<long>(std::filesystem::file_size(path_)); }

private:
    std::string path_;
};

void setUpFile(const TScratchFile& file, bool namesMode, const std::string& password) {
    // The modes belong to the class, not to one file, so they are set before the file is created
    // and put back to Names after it is closed. readStream therefore opens even an Ids file with
    // Names set.
    TXmlFile::setModes(namesMode ? TXmlNotation::Names : TXmlNotation::Ids, TObjectNames::Write);
    TXmlFile xml;
    xml.Create(file.path(), password);
    writeDocument(xml);
    xml.Close();
    TXmlFile::setModes(TXmlNotation::Names, TObjectNames::Write);
}

void readStream(benchmark::State& state, bool namesMode, const std::string& password) {
    TScratchFile file;
    setUpFile(file, namesMode, password);
    for (auto _ : state) {
        TXmlFile xml;
        xml.openForReading(file.path(), password, 33);
        long sum = readDocument(xml);
        // readDocument answers -1 as soon as an expected tag is missing, and the run is then
        // reported as failed instead of giving a speed for a partial walk.
        if (sum < 0) state.SkipWithError("the document did not read back");
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(state.iterations() * file.size());
}

void writeStream(benchmark::State& state, bool namesMode) {
    TScratchFile file;
    for (auto _ : state) setUpFile(file, namesMode, "");
    // The size is taken after the loop, when the file exists; the iterations write the same
    // content, so one size serves for them all.
    state.SetBytesProcessed(state.iterations() * file.size());
}

void readNamesPlain(benchmark::State& state) {
    readStream(state, true, "");
}
void readNumericScrambled(benchmark::State& state) {
    readStream(state, false, kPassword);
}
void writeNames(benchmark::State& state) {
    writeStream(state, true);
}
void writeNumeric(benchmark::State& state) {
    writeStream(state, false);
}

}  // namespace

BENCHMARK(readNamesPlain)->Unit(benchmark::kMillisecond);
BENCHMARK(readNumericScrambled)->Unit(benchmark::kMillisecond);
BENCHMARK(writeNames)->Unit(benchmark::kMillisecond);
BENCHMARK(writeNumeric)->Unit(benchmark::kMillisecond);

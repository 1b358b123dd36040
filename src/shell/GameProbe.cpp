#include "shell/GameProbe.h"

#include "files/ComposedFiles.h"
#include "files/Directories.h"
#include "files/FilePath.h"
#include "files/FileSecrets.h"
#include "schema/KorvantineAdventure.h"
#include "schema/PictureHeaderService.h"
#include "schema/TableIndex.h"

namespace {

constexpr const char* kArchiveExtension = ".kvn";
constexpr const char* kGameDataMember = "game.dat";

}  // namespace

std::string TGameReport::describe() const {
    if (!loaded) return "game: does not load: " + failure;
    return "game: \"" + name + "\", format version " + std::to_string(version) + ", screens " +
           std::to_string(screens) + ", objects " + std::to_string(objects) + ", persons " +
           std::to_string(persons);
}

TGameReport TGameProbe::probe(const std::string& gameFile) {
    pending_.clear();
    lastLine_.clear();
    previous_ = setLogSink(this);
    TGameReport report;
    report.loaded = load(gameFile, report);
    setLogSink(previous_);
    if (!pending_.empty()) lastLine_ = pending_;
    if (!report.loaded) report.failure = lastLine_;
    return report;
}

bool TGameProbe::load(const std::string& gameFile, TGameReport& report) {
    setBaseDirectoryToCurrent();
    const TFilePath path(gameFile);
    std::string name = path.getFullName();
    std::string key;
    if (path.getExtension() == kArchiveExtension) {
        if (!mountComposedFile(path, gameArchivePassword())) {
            // Mounting says nothing when the file cannot be opened at all.
            if (lastLine_.empty()) logLine("TGameProbe::probe - cannot open the game file " + name);
            return false;
        }
        name = kGameDataMember;
        key = dataMemberPassword();
    }
    TKorvantineAdventure game;
    // The root alone first, for the version the file declares; loading upgrades the records.
    if (!game.TDataDocument::loadGame(name, report.version, key, true)) return false;
    setPictureHeaders(&pictureHeaders_);
    const bool loaded = game.loadGame(name, key);
    setPictureHeaders(nullptr);
    if (!loaded) return false;
    report.name = game.getRoot().getName();
    report.screens = game.getObjectCount(TableIndex::Screens);
    report.objects = game.getObjectCount(TableIndex::Objects);
    report.persons = game.getObjectCount(TableIndex::Persons);
    return true;
}

void TGameProbe::write(const std::string& text) {
    if (previous_ != nullptr) previous_->write(text);
    pending_ += text;
    for (std::size_t end = pending_.find('\n'); end != std::string::npos; end = pending_.find('\n')) {
        if (end > 0) lastLine_ = pending_.substr(0, end);
        pending_.erase(0, end + 1);
    }
}

/*
 * Builds the demo game's records in memory, writes its pictures, fonts, sounds and data files into
 * a directory, and packs them into one archive. The full game and the small loading game share
 * buildLoading, so both have the same title, window size and loading picture. write() drives it
 * all: it builds both games first, then writes the files, and packs last because the archive is
 * made from files on disk.
 */
#include "tools/DemoGame.h"

#include <filesystem>
#include <vector>

#include "files/ComposedFiles.h"
#include "files/FilePath.h"
#include "files/FileSecrets.h"
#include "schema/GameFileWriter.h"
#include "schema/KorvantineAdventure.h"
#include "schema/XmlIds.h"
#include "tools/DemoFont.h"
#include "tools/DemoHero.h"
#include "tools/DemoPictures.h"
#include "tools/DemoRecords.h"
#include "tools/DemoScenes.h"
#include "tools/DemoSounds.h"

namespace {

constexpr TPoint kWindowSize{640, 480};
constexpr TPoint kStatusPosition{120, 400};
constexpr const char* kLanguage = "English";
constexpr const char* kAbout = "A small game to try the player with.<br>A garden, a hall, a key and a chest.";
// Fixed, so that every build writes the same game.
constexpr const char* kGameId = "4242";

// Every file of the game but the data, relative to its directory.
std::vector<std::string> gameFiles() {
    // The casts rely on the ids running from 0 without gaps up to each count.
    std::vector<std::string> files;
    for (int id = 0; id < kDemoPictureCount; ++id) files.push_back(demoPictureInfo(TDemoPictureId(id)).path);
    for (int id = 0; id < kDemoFontCount; ++id) files.push_back(demoFontPath(TDemoFontId(id)));
    for (int id = 0; id < kDemoSoundCount; ++id) files.push_back(demoSoundPath(TDemoSoundId(id)));
    return files;
}

}  // namespace

TDemoGame::TDemoGame(const std::string& directory) : directory_(directory) {}

// Fills just the root's general fields and the loading screen. Also the first step of build(), so
// a change here reaches both data files.
void TDemoGame::buildLoading(TKorvantineAdventure& loading) const {
    TDataRef root = loading.getRoot();
    root.setName(kName);
    root.setString(XmlId::About, kAbout);
    root.setString(XmlId::GameId, kGameId);
    root.setPoint(XmlId::WindowResolution, kWindowSize);
    root.getLink(XmlId::GameStandardLanguage).setName(kLanguage);
    TDataRef record = root.getLink(XmlId::GameLoading);
    record.setSprite(XmlId::LoadingSprite, demoSprite(directory_, TDemoPictureId::Loading, TPoint{0, 0}));
    record.setBool(XmlId::LoadingStatusCover, false);
    record.getLink(XmlId::LoadingStatusSpriteLink)
        .setSprite(XmlId::SpriteSprite, demoSprite(directory_, TDemoPictureId::Status, kStatusPosition));
}

void TDemoGame::build(TKorvantineAdventure& game) const {
    buildLoading(game);
    TDataRef root = game.getRoot();
    // The scenes take the hero's records, so he has to be added first.
    const TDemoHero hero = addDemoHero(root, directory_);
    addDemoScenes(root, directory_, hero);
}

// The movie is not written here; it has to lie in the directory beforehand, and without it the
// archive is packed all the same.
bool TDemoGame::hasMovie() const {
    std::error_code ignored;
    return std::filesystem::is_regular_file(directory_ + "/" + kMovie, ignored);
}

bool TDemoGame::write(const std::string& archiveName) const {
    TKorvantineAdventure game;
    TKorvantineAdventure loading;
    build(game);
    buildLoading(loading);
    TGameFileOptions member;
    // The two data members use numeric ids and a password, while the project file further down is
    // written with the default options.
    member.namesMode = false;
    member.key = dataMemberPassword();
    const std::string data = directory_ + "/";
    // The chain stops at the first failure, so no archive is packed from an incomplete set of
    // files.
    return writeDemoPictures(directory_) && writeDemoFonts(directory_) && writeDemoSounds(directory_) &&
           writeGameFile(game, data + kGameData, member) &&
           writeGameFile(loading, data + kLoadingData, member) && writeGameFile(game, data + kProject) &&
           pack(archiveName);
}

bool TDemoGame::pack(const std::string& archiveName) const {
    // The project file is left out of the archive on purpose of this list, which names only the
    // two data members, the game's files and the movie.
    std::vector<std::string> members = {kGameData, kLoadingData};
    for (const std::string& file : gameFiles()) members.push_back(file);
    if (hasMovie()) members.push_back(kMovie);
    TComposedFiles archive;
    for (const std::string& member : members)
        if (!archive.AddFile(demoPath(directory_, member))) return false;
    // The archive has its own password, different in source from the one used for the data
    // members.
    return archive.Write(demoPath(directory_, archiveName), gameArchivePassword());
}

#include "tools/DemoGame.h"

#include <iterator>

#include "files/ComposedFiles.h"
#include "files/FilePath.h"
#include "files/FileSecrets.h"
#include "schema/GameFileWriter.h"
#include "schema/KorvantineAdventure.h"
#include "schema/OwnedRecord.h"
#include "schema/TableIndex.h"
#include "schema/XmlIds.h"
#include "store/DataRefList.h"
#include "store/SpriteDef.h"
#include "tools/DemoPictures.h"

namespace {

constexpr int kSayCommand = 23;      // interpreter command: show a text
constexpr int16_t kFullScale = 100;  // percent
constexpr int kWayPointSize = 100;   // percent of the person's size
constexpr int kFacingUp = 90;        // degrees
constexpr TPoint kAreaEnd{-10000, -10000};
constexpr TPoint kWindowSize{640, 480};
constexpr TPoint kStatusPosition{120, 400};
constexpr const char* kLanguage = "English";
constexpr const char* kAbout =
    "A small game to try the player with.<br>Two screens, a hero and a few things to look at.";
// Fixed, so that every build writes the same game.
constexpr const char* kGameId = "4242";
constexpr const char* kHero = "Hero";
constexpr const char* kWelcome = "Welcome to the demo!";

struct TScreenRow {
    const char* name;
    TDemoPictureId picture;
    TPoint wayFrom;
    TPoint wayTo;
};

const TScreenRow kScreenRows[] = {
    {"Garden", TDemoPictureId::Garden, {80, 440}, {560, 440}},
    {"Hall", TDemoPictureId::Hall, {80, 420}, {560, 420}},
};

struct TObjectRow {
    int screen;  // index into kScreenRows
    const char* name;
    TDemoPictureId picture;
    TPoint position;  // of the picture's top left corner
    const char* look;
};

const TObjectRow kObjectRows[] = {
    {0, "Gate", TDemoPictureId::Gate, {420, 200}, "The gate leads into the hall."},
    {0, "Stone", TDemoPictureId::Stone, {150, 390}, "A round grey stone."},
    {1, "Lamp", TDemoPictureId::Lamp, {300, 120}, "The lamp glows warmly."},
    {1, "Chest", TDemoPictureId::Chest, {100, 330}, "The chest is locked."},
};

static_assert(std::size(kScreenRows) == TDemoGame::kScreens);
static_assert(std::size(kObjectRows) == TDemoGame::kObjects);

std::string pathOf(const std::string& directory, const std::string& name) {
    return directory + "/" + name;
}

TSpriteDef pictureOf(const std::string& directory, TDemoPictureId id, TPoint position) {
    const TDemoPictureInfo& info = demoPictureInfo(id);
    TSpriteDef sprite;
    sprite.setPath(TFilePath(pathOf(directory, info.path)));
    sprite.setRect(TRect{0, 0, info.size.x - 1, info.size.y - 1});
    sprite.setPosition(position, kFullScale);
    return sprite;
}

// Gives the Text record its words in the game's one language.
void setWords(const TDataRef& text, const std::string& words) {
    TDataRef entry = createOwnedRecord(text, TableIndex::TextLanguages, XmlId::TextAll);
    entry.setString(XmlId::TextLanguageText, words);
    entry.setLink(XmlId::TextLanguageLanguage,
                  text.getDocument()->getRoot().getLink(XmlId::GameStandardLanguage));
}

// An action of owner's field that says words.
void addSayAction(const TDataRef& owner, int fieldId, const std::string& words) {
    const TDataRef action = createOwnedRecord(owner, TableIndex::Actions, fieldId);
    TDataRef part = createOwnedRecord(action, TableIndex::ActionParts, XmlId::ActionActionParts);
    part.setInt(XmlId::ActionPartCommand, kSayCommand);
    setWords(part.getLink(XmlId::ActionPartLink), words);
}

TDataRef addScreen(TDataRef& root, const std::string& directory, const TScreenRow& row) {
    TDataRef screen = createOwnedRecord(root, TableIndex::Screens, XmlId::ScreenLinks);
    screen.setName(row.name);
    screen.setSprite(XmlId::ScreenSprite, pictureOf(directory, row.picture, TPoint{0, 0}));
    TDataRef from = createOwnedRecord(screen, TableIndex::Points, XmlId::ScreenPoints);
    TDataRef to = createOwnedRecord(screen, TableIndex::Points, XmlId::ScreenPoints);
    from.setPoint(XmlId::PointPosition, row.wayFrom);
    to.setPoint(XmlId::PointPosition, row.wayTo);
    for (TDataRef* point : {&from, &to}) point->setInt(XmlId::PointSize, kWayPointSize);
    from.setLink(XmlId::PointRelations, to);
    to.setLink(XmlId::PointRelations, from);
    return screen;
}

TDataRef addObject(TDataRef& screen, const std::string& directory, const TObjectRow& row) {
    TDataRef object = createOwnedRecord(screen, TableIndex::Objects, XmlId::ScreenObjects);
    object.setName(row.name);
    setWords(object.getLink(XmlId::ObjectName), row.name);
    const TSpriteDef picture = pictureOf(directory, row.picture, row.position);
    object.getLink(XmlId::ObjectSprite).setSprite(XmlId::SpriteSprite, picture);
    TRect area = picture.getRect();
    area.offset(row.position);
    object.setPoints(XmlId::ObjectPolygon, {{area.left, area.top},
                                            {area.right, area.top},
                                            {area.right, area.bottom},
                                            {area.left, area.bottom},
                                            kAreaEnd});
    object.setPoint(XmlId::ObjectPosition, TPoint{(area.left + area.right) / 2, area.bottom + 10});
    object.setInt(XmlId::ObjectDirection, kFacingUp);
    addSayAction(object, XmlId::ObjectActions, row.look);
    return object;
}

void addPerson(TDataRef& root, const std::string& directory, const TDataRef& startObject) {
    TDataRef person = createOwnedRecord(root, TableIndex::Persons, XmlId::PersonLinks);
    person.setName(kHero);
    setWords(person.getLink(XmlId::PersonName), kHero);
    person.setLink(XmlId::PersonStartObject, startObject);
    root.setLink(XmlId::GameFirstPerson, person);
    const TSpriteDef frame = pictureOf(directory, TDemoPictureId::Hero, TPoint{0, 0});
    TDataRefList walks;
    person.getLink(XmlId::PersonCurrentOutfit).getLinkList(XmlId::OutfitWalkAnimations, walks);
    for (walks.rewind(); !walks.atEnd(); walks.next()) {
        TDataRef walk = walks.current();
        walk.setSprites(XmlId::AnimationSprites, {frame});
        walk.setSprite(XmlId::AnimationStandingSprite, frame);
    }
}

}  // namespace

TDemoGame::TDemoGame(const std::string& directory) : directory_(directory) {}

void TDemoGame::buildLoading(TKorvantineAdventure& loading) const {
    TDataRef root = loading.getRoot();
    root.setName(kName);
    root.setString(XmlId::About, kAbout);
    root.setString(XmlId::GameId, kGameId);
    root.setPoint(XmlId::WindowResolution, kWindowSize);
    root.getLink(XmlId::GameStandardLanguage).setName(kLanguage);
    TDataRef record = root.getLink(XmlId::GameLoading);
    record.setSprite(XmlId::LoadingSprite, pictureOf(directory_, TDemoPictureId::Loading, TPoint{0, 0}));
    record.setBool(XmlId::LoadingStatusCover, false);
    record.getLink(XmlId::LoadingStatusSpriteLink)
        .setSprite(XmlId::SpriteSprite, pictureOf(directory_, TDemoPictureId::Status, kStatusPosition));
}

void TDemoGame::build(TKorvantineAdventure& game) const {
    buildLoading(game);
    TDataRef root = game.getRoot();
    TDataRef screens[std::size(kScreenRows)];
    for (std::size_t i = 0; i < std::size(kScreenRows); ++i)
        screens[i] = addScreen(root, directory_, kScreenRows[i]);
    root.setLink(XmlId::FirstScreen, screens[0]);
    TDataRef firstObject;
    for (const TObjectRow& row : kObjectRows) {
        const TDataRef object = addObject(screens[row.screen], directory_, row);
        if (firstObject.isNull()) firstObject = object;
    }
    addPerson(root, directory_, firstObject);
    addSayAction(root, XmlId::GameStartAction, kWelcome);
}

bool TDemoGame::write(const std::string& archiveName) const {
    TKorvantineAdventure game;
    TKorvantineAdventure loading;
    build(game);
    buildLoading(loading);
    TGameFileOptions member;
    member.namesMode = false;
    member.key = dataMemberPassword();
    return writeDemoPictures(directory_) && writeGameFile(game, pathOf(directory_, kGameData), member) &&
           writeGameFile(loading, pathOf(directory_, kLoadingData), member) && pack(archiveName);
}

bool TDemoGame::pack(const std::string& archiveName) const {
    TComposedFiles archive;
    bool added = archive.AddFile(TFilePath(pathOf(directory_, kGameData))) &&
                 archive.AddFile(TFilePath(pathOf(directory_, kLoadingData)));
    for (int id = 0; added && id < kDemoPictureCount; ++id)
        added = archive.AddFile(TFilePath(pathOf(directory_, demoPictureInfo(TDemoPictureId(id)).path)));
    return added && archive.Write(TFilePath(pathOf(directory_, archiveName)), gameArchivePassword());
}

#include "tools/DemoPictures.h"

#include <filesystem>
#include <iterator>

#include "tools/DemoPicture.h"

namespace {

constexpr TColour kSky = makeColour(120, 180, 235);
constexpr TColour kGrass = makeColour(70, 150, 60);
constexpr TColour kSun = makeColour(250, 220, 80);
constexpr TColour kBark = makeColour(110, 70, 40);
constexpr TColour kLeaves = makeColour(40, 110, 40);
constexpr TColour kWall = makeColour(210, 190, 150);
constexpr TColour kFloor = makeColour(140, 95, 60);
constexpr TColour kPanel = makeColour(180, 150, 110);
constexpr TColour kIron = makeColour(60, 60, 70);
constexpr TColour kStone = makeColour(140, 140, 135);
constexpr TColour kLight = makeColour(255, 240, 170);
constexpr TColour kGold = makeColour(220, 180, 40);
constexpr TColour kSkin = makeColour(240, 200, 160);
constexpr TColour kShirt = makeColour(200, 40, 40);
constexpr TColour kTrousers = makeColour(40, 60, 140);
constexpr TColour kNight = makeColour(20, 20, 60);
constexpr TColour kProgress = makeColour(240, 140, 30);

void paintGarden(TDemoPicture& p) {
    p.fillRect(TRect{0, 300, 639, 479}, kGrass);
    p.fillEllipse(TRect{40, 30, 119, 109}, kSun);
    p.fillRect(TRect{230, 180, 259, 329}, kBark);
    p.fillEllipse(TRect{170, 80, 319, 219}, kLeaves);
    p.fillRect(TRect{400, 180, 519, 369}, kStone);
}

void paintHall(TDemoPicture& p) {
    p.fillRect(TRect{0, 340, 639, 479}, kFloor);
    for (int left = 40; left < 640; left += 160) p.fillRect(TRect{left, 60, left + 79, 279}, kPanel);
    p.fillRect(TRect{0, 330, 639, 339}, kBark);
}

void paintGate(TDemoPicture& p) {
    p.fillEllipse(TRect{0, 0, 79, 59}, kIron);
    for (int left = 0; left < 80; left += 16) p.fillRect(TRect{left, 20, left + 7, 159}, kIron);
    p.fillRect(TRect{0, 80, 79, 87}, kIron);
}

void paintStone(TDemoPicture& p) {
    p.fillEllipse(TRect{0, 0, 59, 39}, kStone);
    p.fillEllipse(TRect{12, 6, 27, 15}, kWall);
}

void paintLamp(TDemoPicture& p) {
    p.fillEllipse(TRect{0, 0, 39, 39}, kLight);
    p.fillRect(TRect{17, 30, 22, 99}, kIron);
}

void paintChest(TDemoPicture& p) {
    p.fillRect(TRect{0, 10, 99, 69}, kBark);
    p.fillRect(TRect{0, 0, 99, 19}, kFloor);
    p.fillRect(TRect{44, 14, 55, 29}, kGold);
}

void paintHero(TDemoPicture& p) {
    p.fillEllipse(TRect{8, 0, 23, 15}, kSkin);
    p.fillRect(TRect{6, 16, 25, 41}, kShirt);
    p.fillRect(TRect{7, 42, 14, 63}, kTrousers);
    p.fillRect(TRect{17, 42, 24, 63}, kTrousers);
}

void paintLoading(TDemoPicture& p) {
    p.fillEllipse(TRect{220, 120, 419, 319}, kSun);
    p.fillRect(TRect{116, 396, 523, 423}, kIron);
}

void paintStatus(TDemoPicture& p) {
    p.fillRect(TRect{0, 4, 399, 7}, kSun);
}

struct TPictureRow {
    TDemoPictureInfo info;
    bool clear;  // transparent around its shapes
    TColour background;
    void (*paint)(TDemoPicture&);
};

// In the order of TDemoPictureId.
const TPictureRow kPictures[] = {
    {{"pics/garden.png", {640, 480}}, false, kSky, paintGarden},
    {{"pics/hall.png", {640, 480}}, false, kWall, paintHall},
    {{"pics/gate.png", {80, 160}}, true, 0, paintGate},
    {{"pics/stone.png", {60, 40}}, true, 0, paintStone},
    {{"pics/lamp.png", {40, 100}}, true, 0, paintLamp},
    {{"pics/chest.png", {100, 70}}, true, 0, paintChest},
    {{"pics/hero.png", {32, 64}}, true, 0, paintHero},
    {{"pics/loading.png", {640, 480}}, false, kNight, paintLoading},
    {{"pics/status.png", {400, 20}}, false, kProgress, paintStatus},
};

static_assert(std::size(kPictures) == kDemoPictureCount);

bool writePicture(const TPictureRow& row, const std::string& path) {
    const TPoint size = row.info.size;
    TDemoPicture picture =
        row.clear ? TDemoPicture(size.x, size.y) : TDemoPicture(size.x, size.y, row.background);
    row.paint(picture);
    return picture.write(path);
}

}  // namespace

const TDemoPictureInfo& demoPictureInfo(TDemoPictureId id) {
    return kPictures[static_cast<int>(id)].info;
}

bool writeDemoPictures(const std::string& directory) {
    for (const TPictureRow& row : kPictures) {
        const std::filesystem::path path = std::filesystem::path(directory) / row.info.path;
        std::error_code ignored;
        std::filesystem::create_directories(path.parent_path(), ignored);
        if (!writePicture(row, path.string())) return false;
    }
    return true;
}

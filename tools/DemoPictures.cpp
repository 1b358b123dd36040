/*
 * Holds the painters of the demo's pictures and the table that ties each picture to its path,
 * size, background and painter. writeDemoPictures walks the table: for each row it makes a
 * TDemoPicture of the given size, lets the painter draw on it and writes the file. demoPictureInfo
 * gives other code the path and size from the same rows, so records and files agree. Painters use
 * fixed pixel coordinates with inclusive bounds, so a changed size in the table mostly needs a
 * changed painter too.
 */
#include "tools/DemoPictures.h"

#include <iterator>

#include "tools/DemoFolder.h"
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
constexpr TColour kWater = makeColour(60, 110, 200);
constexpr TColour kLight = makeColour(255, 240, 170);
constexpr TColour kGold = makeColour(220, 180, 40);
constexpr TColour kSkin = makeColour(240, 200, 160);
constexpr TColour kHair = makeColour(90, 50, 20);
constexpr TColour kEye = makeColour(20, 20, 20);
constexpr TColour kShirt = makeColour(200, 40, 40);
constexpr TColour kTrousers = makeColour(40, 60, 140);
constexpr TColour kNight = makeColour(20, 20, 60);
constexpr TColour kProgress = makeColour(240, 140, 30);
constexpr TColour kBoard = makeColour(50, 40, 70);
constexpr TColour kWhite = makeColour(255, 255, 255);
constexpr TColour kGreen = makeColour(60, 170, 80);
constexpr TColour kRed = makeColour(190, 60, 50);

// The crown is painted after the trunk and hides its upper part. With left 170 the trunk spans x
// 230 to 259 and the crown 170 to 319.
void paintTree(TDemoPicture& p, int left) {
    p.fillRect(TRect{left + 60, 180, left + 89, 329}, kBark);
    p.fillEllipse(TRect{left, 80, left + 149, 219}, kLeaves);
}

// Twice the window's width, so that the view scrolls along with the hero.
void paintGarden(TDemoPicture& p) {
    p.fillRect(TRect{0, 300, 1279, 479}, kGrass);
    p.fillEllipse(TRect{40, 30, 119, 109}, kSun);
    paintTree(p, 170);
    paintTree(p, 860);
    // Reaches the right edge of the 1280 pixel picture, so this part comes into view only when the
    // window has scrolled.
    p.fillRect(TRect{1040, 160, 1279, 369}, kStone);
}

void paintHall(TDemoPicture& p) {
    p.fillRect(TRect{0, 340, 639, 479}, kFloor);
    // Four panels, starting at x 40, 200, 360 and 520; the last ends at 599, which leaves 40
    // pixels free on both sides of the hall.
    for (int left = 40; left < 640; left += 160) p.fillRect(TRect{left, 60, left + 79, 279}, kPanel);
    p.fillRect(TRect{0, 330, 639, 339}, kBark);
}

// The save menu: four frames where the save slots show their pictures.
void paintMenu(TDemoPicture& p) {
    for (int i = 0; i < 4; ++i) {
        // The frames start every 150 pixels, so the last dark field covers x 490 to 609. The
        // border is 4 pixels at the left, top and right and 10 at the bottom. Save slots have to
        // use these same positions to sit inside the frames.
        const int left = 40 + i * 150;
        p.fillRect(TRect{left - 4, 96, left + 123, 199}, kPanel);
        p.fillRect(TRect{left, 100, left + 119, 189}, kNight);
    }
}

void paintGate(TDemoPicture& p) {
    p.fillEllipse(TRect{0, 0, 79, 59}, kIron);
    // Five bars, at x 0, 16, 32, 48 and 64, each 8 wide with gaps of 8 that stay transparent below
    // the arch.
    for (int left = 0; left < 80; left += 16) p.fillRect(TRect{left, 20, left + 7, 159}, kIron);
    p.fillRect(TRect{0, 80, 79, 87}, kIron);
}

void paintStone(TDemoPicture& p) {
    p.fillEllipse(TRect{0, 0, 59, 39}, kStone);
    p.fillEllipse(TRect{12, 6, 27, 15}, kWall);
}

void paintKey(TDemoPicture& p) {
    p.fillEllipse(TRect{0, 0, 13, 13}, kGold);
    // Starts at x 12, inside the ring's bounds, so that the shaft joins the ring without a gap.
    p.fillRect(TRect{12, 5, 29, 8}, kGold);
    p.fillRect(TRect{24, 8, 27, 13}, kGold);
}

void paintWell(TDemoPicture& p) {
    p.fillEllipse(TRect{0, 20, 79, 59}, kStone);
    // Must come after the stone, which would otherwise cover the water.
    p.fillEllipse(TRect{10, 26, 69, 45}, kWater);
}

void paintDoor(TDemoPicture& p) {
    p.fillRect(TRect{0, 0, 69, 149}, kBark);
    p.fillEllipse(TRect{52, 70, 61, 79}, kGold);
}

void paintLamp(TDemoPicture& p) {
    p.fillEllipse(TRect{0, 0, 39, 39}, kLight);
    // Starts at y 30, inside the light's bounds, so the post joins the light and overlaps its
    // lower edge.
    p.fillRect(TRect{17, 30, 22, 99}, kIron);
}

void paintChest(TDemoPicture& p) {
    p.fillRect(TRect{0, 10, 99, 69}, kBark);
    // The lid overlaps the top ten rows of the body and has to be painted after it; the lock comes
    // last because it lies across the seam at y 19.
    p.fillRect(TRect{0, 0, 99, 19}, kFloor);
    p.fillRect(TRect{44, 14, 55, 29}, kGold);
}

// Used as a template argument below, so that the view of each frame is fixed at compile time.
enum class THeroView { Front, Back, Left, Right };

// The hero seen from one side; the second frame swaps which leg steps forward.
void paintHero(TDemoPicture& p, THeroView view, int frame) {
    // Seen from behind the head is all hair, and none of the eye cases below applies, so the back
    // view has no face.
    p.fillEllipse(TRect{8, 0, 23, 15}, view == THeroView::Back ? kHair : kSkin);
    if (view == THeroView::Front) {
        p.fillRect(TRect{11, 5, 12, 7}, kEye);
        p.fillRect(TRect{19, 5, 20, 7}, kEye);
    }
    if (view == THeroView::Left) p.fillRect(TRect{9, 5, 10, 7}, kEye);
    if (view == THeroView::Right) p.fillRect(TRect{21, 5, 22, 7}, kEye);
    p.fillRect(TRect{6, 16, 25, 41}, kShirt);
    // One leg is always 4 pixels shorter. Frame 0 ends the left one at y 63 and the right one at
    // 59; frame 1 gives 59 and 63. The longer leg reaches the picture's last row in both frames.
    const int lift = frame == 0 ? 0 : 4;
    p.fillRect(TRect{7, 42, 14, 63 - lift}, kTrousers);
    p.fillRect(TRect{17, 42, 24, 59 + lift}, kTrousers);
}

// Turns view and frame into a function that takes only the picture, the one signature the table's
// paint pointer accepts.
template <THeroView view, int frame>
void paintHeroFrame(TDemoPicture& p) {
    paintHero(p, view, frame);
}

void paintPanel(TDemoPicture& p) {
    p.fillRect(TRect{0, 0, 639, 3}, kBark);
}

// The white fill stays visible as a 3 pixel border. The size comes from the picture, so one
// painter serves both button sizes: at 90 by 30 the colour covers x 3 to 86 and y 3 to 26.
void paintButton(TDemoPicture& p, TColour colour) {
    p.fillRect(TRect{0, 0, p.width() - 1, p.height() - 1}, kWhite);
    p.fillRect(TRect{3, 3, p.width() - 4, p.height() - 4}, colour);
}

// Takes the colour as a template argument for the same reason as paintHeroFrame, so it accepts
// only compile-time colours.
template <TColour colour>
void paintButtonIn(TDemoPicture& p) {
    paintButton(p, colour);
}

void paintDialogBox(TDemoPicture& p) {
    p.fillRect(TRect{0, 0, 639, 2}, kGold);
}

void paintSpark(TDemoPicture& p) {
    p.fillEllipse(TRect{0, 0, 15, 15}, kWater);
    p.fillEllipse(TRect{4, 4, 11, 11}, kWhite);
}

void paintLoading(TDemoPicture& p) {
    p.fillEllipse(TRect{220, 120, 419, 319}, kSun);
    // This trough is 408 by 28. A status picture of 400 by 20 placed at 120, 396 + 4 leaves an
    // even border of 4 pixels around it.
    p.fillRect(TRect{116, 396, 523, 423}, kIron);
}

void paintStatus(TDemoPicture& p) {
    p.fillRect(TRect{0, 4, 399, 7}, kSun);
}

struct TPictureRow {
    TDemoPictureInfo info;
    bool clear;  // transparent around its shapes
    // Not read when clear is true, which is why those rows hold 0. Button rows hold 0 as well,
    // since their painter covers every pixel.
    TColour background;
    void (*paint)(TDemoPicture&);
};

constexpr TPoint kHeroSize{32, 64};
constexpr TPoint kCommandSize{90, 30};
constexpr TPoint kMenuButtonSize{140, 40};

// In the order of TDemoPictureId.
const TPictureRow kPictures[] = {
    {{"pics/garden.png", {1280, 480}}, false, kSky, paintGarden},
    {{"pics/hall.png", {640, 480}}, false, kWall, paintHall},
    {{"pics/menu.png", {640, 480}}, false, kBoard, paintMenu},
    {{"pics/gate.png", {80, 160}}, true, 0, paintGate},
    {{"pics/stone.png", {60, 40}}, true, 0, paintStone},
    {{"pics/key.png", {30, 14}}, true, 0, paintKey},
    {{"pics/well.png", {80, 60}}, true, 0, paintWell},
    {{"pics/door.png", {70, 150}}, true, 0, paintDoor},
    {{"pics/lamp.png", {40, 100}}, true, 0, paintLamp},
    {{"pics/chest.png", {100, 70}}, true, 0, paintChest},
    {{"pics/hero_front1.png", kHeroSize}, true, 0, paintHeroFrame<THeroView::Front, 0>},
    {{"pics/hero_front2.png", kHeroSize}, true, 0, paintHeroFrame<THeroView::Front, 1>},
    {{"pics/hero_back1.png", kHeroSize}, true, 0, paintHeroFrame<THeroView::Back, 0>},
    {{"pics/hero_back2.png", kHeroSize}, true, 0, paintHeroFrame<THeroView::Back, 1>},
    {{"pics/hero_left1.png", kHeroSize}, true, 0, paintHeroFrame<THeroView::Left, 0>},
    {{"pics/hero_left2.png", kHeroSize}, true, 0, paintHeroFrame<THeroView::Left, 1>},
    {{"pics/hero_right1.png", kHeroSize}, true, 0, paintHeroFrame<THeroView::Right, 0>},
    {{"pics/hero_right2.png", kHeroSize}, true, 0, paintHeroFrame<THeroView::Right, 1>},
    {{"pics/panel.png", {640, 40}}, false, kNight, paintPanel},
    {{"pics/use.png", kCommandSize}, false, 0, paintButtonIn<kGreen>},
    {{"pics/save.png", kMenuButtonSize}, false, 0, paintButtonIn<kGreen>},
    {{"pics/load.png", kMenuButtonSize}, false, 0, paintButtonIn<kSky>},
    {{"pics/back.png", kMenuButtonSize}, false, 0, paintButtonIn<kRed>},
    {{"pics/quit.png", kMenuButtonSize}, false, 0, paintButtonIn<kIron>},
    {{"pics/dialog.png", {640, 100}}, false, kBoard, paintDialogBox},
    {{"pics/spark.png", {16, 16}}, true, 0, paintSpark},
    {{"pics/loading.png", {640, 480}}, false, kNight, paintLoading},
    {{"pics/status.png", {400, 20}}, false, kProgress, paintStatus},
};

// Catches a row missing or added without its id. It cannot notice two swapped rows, which would
// give an id the wrong picture.
static_assert(std::size(kPictures) == kDemoPictureCount);

bool writePicture(const TPictureRow& row, const std::string& path) {
    const TPoint size = row.info.size;
    // The choice of constructor also settles whether the PNG is written as clear.
    TDemoPicture picture =
        row.clear ? TDemoPicture(size.x, size.y) : TDemoPicture(size.x, size.y, row.background);
    row.paint(picture);
    return picture.write(path);
}

}  // namespace

// The id is used directly as the table index, so it must be one of the enum's values. The
// reference points into the static table and stays valid.
const TDemoPictureInfo& demoPictureInfo(TDemoPictureId id) {
    return kPictures[static_cast<int>(id)].info;
}

// Stops at the first picture that fails; those written before it stay in the directory.
bool writeDemoPictures(const std::string& directory) {
    for (const TPictureRow& row : kPictures)
        if (!writePicture(row, demoFileIn(directory, row.info.path))) return false;
    return true;
}

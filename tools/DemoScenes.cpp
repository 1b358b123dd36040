/*
 * Builds the records for the garden, the hall and the save menu from constant tables, and hangs on
 * their objects the actions that make them respond. Each screen comes from addScreen and its
 * objects from addObjects, which hands their references back so that later steps can attach
 * actions and links. The hero's records must exist beforehand; they supply the conditions, the use
 * command and the dialog. The order in addDemoScenes matters: the hall's chest refers to the
 * garden's key, and a passage can be made only when the doors on both sides exist.
 */
#include "tools/DemoScenes.h"

#include <iterator>

#include "schema/OwnedRecord.h"
#include "schema/TableIndex.h"
#include "schema/XmlIds.h"
#include "tools/DemoGame.h"
#include "tools/DemoRecords.h"
#include "tools/DemoSounds.h"

namespace {

constexpr int kWayPointSize = 100;  // percent of the person's size
constexpr int kFacingUp = 90;       // degrees
constexpr int kFade = 1;
constexpr int kKeyF5 = 0x74;
constexpr int kKeySpace = 0x20;
constexpr int kMenuSlots = 4;
constexpr int kScaleToWindow = 1;

// One row holds what addObject needs for a single object. An empty look means that no right click
// action is made, as for the menu buttons; look must not be null, because its first character is
// read.
struct TObjectRow {
    const char* name;
    TDemoPictureId picture;
    TPoint position;  // of the picture's top left corner
    TPoint stand;     // where the hero stands to use it
    const char* look;
};

// The values index both kGarden and the array of references that addObjects fills, so their order
// must match the rows below.
enum TGardenObject { Gate, Stone, Key, Well };
const TObjectRow kGarden[] = {
    {"Gate", TDemoPictureId::Gate, {1100, 200}, {1220, 440}, "The gate leads into the hall."},
    {"Stone", TDemoPictureId::Stone, {300, 390}, {330, 440}, "A round grey stone."},
    {"Key", TDemoPictureId::Key, {380, 418}, {395, 440}, "A small golden key."},
    {"Well", TDemoPictureId::Well, {680, 340}, {720, 445}, "Water sparkles in the old well."},
};
// Way points are joined in this order, so neighbours here are neighbours on the path. The last one
// is the place where the hero stands to use the gate.
const TPoint kGardenWay[] = {{60, 440}, {640, 450}, {1220, 440}};
// The grass strip the hero walks on; his way points lie inside.
constexpr TRect kGardenGround{20, 425, 1260, 465};

enum THallObject { Door, Lamp, Chest };
const TObjectRow kHall[] = {
    {"Door", TDemoPictureId::Door, {40, 190}, {75, 420}, "The way back into the garden."},
    {"Lamp", TDemoPictureId::Lamp, {300, 120}, {320, 420}, "The lamp glows warmly."},
    {"Chest", TDemoPictureId::Chest, {400, 330}, {450, 420}, "A heavy wooden chest."},
};
const TPoint kHallWay[] = {{80, 420}, {560, 420}};
// All stand positions of kHall must fall inside this box: they share y 420, between 400 and 460,
// and their x runs from 75 to 450.
constexpr TRect kHallFloor{20, 400, 620, 460};

enum TMenuObject { Save, Load, Back, Quit };
const TObjectRow kMenu[] = {
    {"Save", TDemoPictureId::SaveButton, {100, 300}, {0, 0}, ""},
    {"Load", TDemoPictureId::LoadButton, {250, 300}, {0, 0}, ""},
    {"Back", TDemoPictureId::BackButton, {400, 300}, {0, 0}, ""},
    {"Quit", TDemoPictureId::QuitButton, {250, 380}, {0, 0}, ""},
};

// The records made so far, and where the files lie.
struct TScene {
    // Both members are references, so a scene must not outlive the arguments given to
    // addDemoScenes.
    const std::string& directory;
    const TDemoHero& hero;
    TFilePath sound(TDemoSoundId id) const { return demoPath(directory, demoSoundPath(id)); }
};

TDataRef addScreen(TDataRef& root, const TScene& scene, const char* name, TDemoPictureId picture) {
    TDataRef screen = createOwnedRecord(root, TableIndex::Screens, XmlId::ScreenLinks);
    screen.setName(name);
    screen.setSprite(XmlId::ScreenSprite, demoSprite(scene.directory, picture, TPoint{0, 0}));
    return screen;
}

// Way points joined one after the other, inside the ground walked on: without the ground
// the hero could stand only on the way points, never where an object wants him.
template <std::size_t count>
void addWay(TDataRef& screen, const TRect& ground, const TPoint (&way)[count]) {
    screen.setPoints(XmlId::ScreenBorderPoints, demoBox(ground));
    // Null until the first point has been made, which therefore gets no link backwards.
    TDataRef previous;
    for (const TPoint& position : way) {
        TDataRef point = createOwnedRecord(screen, TableIndex::Points, XmlId::ScreenPoints);
        point.setPoint(XmlId::PointPosition, position);
        point.setInt(XmlId::PointSize, kWayPointSize);
        if (!previous.isNull()) {
            // Neighbours are linked in both directions, so that the way leads back as well as
            // forth. In the garden the middle point is linked to the first and to the third, while
            // the two ends have no link to each other.
            previous.setLink(XmlId::PointRelations, point);
            point.setLink(XmlId::PointRelations, previous);
        }
        previous = point;
    }
}

TDataRef addObject(TDataRef& screen, const TScene& scene, const TObjectRow& row) {
    TDataRef object = createOwnedRecord(screen, TableIndex::Objects, XmlId::ScreenObjects);
    object.setName(row.name);
    setWords(object.getLink(XmlId::ObjectName), row.name);
    const TSpriteDef picture = demoSprite(scene.directory, row.picture, row.position);
    object.getLink(XmlId::ObjectSprite).setSprite(XmlId::SpriteSprite, picture);
    TRect area = picture.getRect();
    // Moves the picture's rectangle by the row's position, so that the clickable polygon covers
    // the picture where it is drawn on the screen.
    area.offset(row.position);
    object.setPoints(XmlId::ObjectPolygon, demoBox(area));
    object.setPoint(XmlId::ObjectPosition, row.stand);
    object.setInt(XmlId::ObjectDirection, kFacingUp);
    if (*row.look != '\0') addSay(addAction(object, XmlId::ObjectActions, DemoEvent::RightClick), row.look);
    return object;
}

// Every object of rows on screen, in order.
template <std::size_t count>
void addObjects(TDataRef& screen, const TScene& scene, const TObjectRow (&rows)[count],
                TDataRef (&objects)[count]) {
    // Both arrays share the template's count, so a result array of the wrong size does not
    // compile. Filling by row index is what lets callers write objects[Stone] afterwards.
    for (std::size_t i = 0; i < count; ++i) objects[i] = addObject(screen, scene, rows[i]);
}

// Returns the action still without parts; the caller appends what using the object does.
TDataRef addUse(const TDataRef& object, const TScene& scene) {
    TDataRef action = addAction(object, XmlId::ObjectActions, DemoEvent::UseCommand);
    action.setLink(XmlId::ActionCommand, scene.hero.useCommand);
    return action;
}

// Using object takes the hero to target's place on its screen.
void addPassage(const TDataRef& object, const TScene& scene, const TDataRef& target) {
    // The fade is set on the part that addPart returns, not on the action around it.
    addPart(addUse(object, scene), DemoCommand::PlacePersonAndShowScreen, target)
        .setInt(XmlId::ActionPartInt, kFade);
}

// The effect's space: its origin is the window's centre while the view is not scrolled, its
// units 120 pixels of the 640 x 480 window (the default camera), its y axis upwards.
constexpr TPoint kEffectOrigin{320, 240};
constexpr float kPixelsPerUnit = 120.0f;

// A few small sparks rising from the water of the well.
void addParticles(TDataRef& root, TDataRef& screen, const TScene& scene) {
    TDataRef spray = createOwnedRecord(root, TableIndex::Particles, XmlId::ParticlesLinks);
    spray.setName("Spray");
    spray.setPath(XmlId::PartTexture, demoPath(scene.directory, demoPictureInfo(TDemoPictureId::Spark).path));
    const TObjectRow& well = kGarden[Well];
    // The spray starts at the middle of the well's picture, 30 pixels below its top edge.
    const TPoint water{well.position.x + demoPictureInfo(well.picture).size.x / 2, well.position.y + 30};
    // The well's left edge at x 680 gives (680 - 320) / 120 = 3 units, to which half the picture's
    // width is added. The window ends at 320 / 120, about 2.67 units, so the spray comes into view
    // only when the garden scrolls.
    spray.setFloat(XmlId::PartXPos, static_cast<float>(water.x - kEffectOrigin.x) / kPixelsPerUnit);
    // The subtraction is the other way round than for x because the axis points upwards: the water
    // at y 340 + 30 = 370 gives (240 - 370) / 120, about -1.08, below the centre.
    spray.setFloat(XmlId::PartYPos, static_cast<float>(kEffectOrigin.y - water.y) / kPixelsPerUnit);
    spray.setInt(XmlId::PartMaxParticles, 20);
    spray.setFloat(XmlId::PartPerTime, 1.0f);
    spray.setFloat(XmlId::PartMaxSize, 0.08f);
    spray.setFloat(XmlId::PartMinVelocity, 0.004f);
    spray.setFloat(XmlId::PartMaxVelocity, 0.008f);
    TDataRef effect = createOwnedRecord(root, TableIndex::ParticleContainers, XmlId::ParticleContainerLinks);
    effect.setName("Well spray");
    effect.setLink(XmlId::ParticleSystemsLinks, spray);
    // The screen is linked to the container, which in turn links to the spray, not to the spray
    // directly.
    screen.setLink(XmlId::ScreenParticleSystem, effect);
}

void addKeyActions(const TDataRef& key, const TScene& scene) {
    const TDataRef take = addAction(key, XmlId::ObjectActions, DemoEvent::ClickAtObject);
    addPart(take, DemoCommand::AddItem, key);
    // This condition is the one that addGarden ties, negated, to the key object, so setting it
    // also takes the key off the grass.
    addPart(take, DemoCommand::SetConditionTrue, scene.hero.keyTaken);
    addFilePart(take, DemoCommand::PlaySound, scene.sound(TDemoSoundId::Chime), 0, kDemoVolume);
    addSay(take, "I take the key along.");
}

TDataRef addGarden(TDataRef& root, const TScene& scene, TDataRef (&objects)[std::size(kGarden)]) {
    TDataRef garden = addScreen(root, scene, "Garden", TDemoPictureId::Garden);
    // The gate begins at x 1100, far outside a window 640 pixels wide, so it can be reached only
    // if the view scrolls.
    garden.setBool(XmlId::ScreenScroll, true);
    garden.setPath(XmlId::BackgroundMusic, scene.sound(TDemoSoundId::Music));
    addWay(garden, kGardenGround, kGardenWay);
    addObjects(garden, scene, kGarden, objects);
    // The stone answers a double click and a long press; a plain click has nothing to do there.
    addSay(addAction(objects[Stone], XmlId::ObjectActions, DemoEvent::DoubleClick),
           "Tap, tap.\nNothing happens.");
    addSay(addAction(objects[Stone], XmlId::ObjectActions, DemoEvent::LongPress),
           "I push and push.\nIt does not move.");
    // The key lies on the grass until it is taken.
    objects[Key].setLink(XmlId::ObjectCondition, scene.hero.keyTaken);
    // Without the negation the key would appear only after it had been taken.
    objects[Key].setBool(XmlId::ObjectConditionNegate, true);
    addKeyActions(objects[Key], scene);
    addPart(addUse(objects[Well], scene), DemoCommand::StartDialog, scene.hero.wishes);
    addParticles(root, garden, scene);
    return garden;
}

// Says open or shut, by whether the chest is open.
void addChestWords(const TDataRef& action, const TScene& scene, const char* open, const char* shut) {
    // The parts form a flat list and the branch exists only through their order: condition, open
    // words, else, shut words, end. A part added to the action later falls outside the branch.
    addPart(action, DemoCommand::IfCondition, scene.hero.chestOpen);
    addSay(action, open);
    addPart(action, DemoCommand::Else);
    addSay(action, shut);
    addPart(action, DemoCommand::EndIf);
}

// The key on the chest: a cutscene with a spoken text in pages and the movie.
void addChestOpening(const TDataRef& chest, const TDataRef& key, const TScene& scene) {
    TDataRef open = addAction(chest, XmlId::ObjectActions, DemoEvent::PickedItem);
    // Ties the action to this one item, so it is the key that opens the chest.
    open.setLink(XmlId::ActionFixture, key);
    addPart(open, DemoCommand::BeginCutscene);
    addSay(open, "The key turns in the lock.<p2s>Click!<pt>The lid creaks open...<pa>",
           scene.sound(TDemoSoundId::Speech));
    addFilePart(open, DemoCommand::PlayMovie, demoPath(scene.directory, TDemoGame::kMovie), kScaleToWindow,
                0);
    addPart(open, DemoCommand::RemoveItem, key);
    // From here on the looks and uses built by addChestWords give their open answers. The key is
    // removed just before, so the opening cannot be repeated with it.
    addPart(open, DemoCommand::SetConditionTrue, scene.hero.chestOpen);
    addPart(open, DemoCommand::EndCutscene);
    addSay(open, "The chest held\na tiny film.<p>That is the end\nof the demo.<p>F5 opens\nthe save menu.");
}

TDataRef addHall(TDataRef& root, const TScene& scene, const TDataRef& key,
                 TDataRef (&objects)[std::size(kHall)]) {
    TDataRef hall = addScreen(root, scene, "Hall", TDemoPictureId::Hall);
    hall.setPath(XmlId::BackgroundMusic, scene.sound(TDemoSoundId::Music));
    // The hall names the same tune as the garden, and this flag lets it play on instead of
    // starting again at the door.
    hall.setBool(XmlId::ScreenContinueMusic, true);
    addWay(hall, kHallFloor, kHallWay);
    addObjects(hall, scene, kHall, objects);
    addSay(addUse(objects[Lamp], scene), "It is too hot to touch.");
    addChestWords(addAction(objects[Chest], XmlId::ObjectActions, DemoEvent::RightClick), scene,
                  "The chest stands open and empty.", "The chest is locked.");
    addChestWords(addUse(objects[Chest], scene), scene, "There is nothing more inside.",
                  "It is locked.\nPerhaps a key would help.");
    // Needs the key's record from the garden, which is why the hall is built second.
    addChestOpening(objects[Chest], key, scene);
    return hall;
}

// The save menu: a click on a slot selects it, the buttons save into it, load from it, go
// back to the hero's screen, or end the game.
TDataRef addMenu(TDataRef& root, const TScene& scene) {
    TDataRef menu = addScreen(root, scene, "Menu", TDemoPictureId::Menu);
    menu.setBool(XmlId::ScreenMenu, true);
    menu.setBool(XmlId::ScreenBagVisible, false);
    std::vector<TRect> slots;
    // Four areas side by side: the first spans x 40 to 159, the next starts at 190 and the last
    // spans 490 to 609, still inside the 640 pixel window. A fifth would start at 640, outside it.
    for (int i = 0; i < kMenuSlots; ++i) slots.push_back(TRect{40 + i * 150, 100, 159 + i * 150, 189});
    menu.setRects(XmlId::ScreenSavegameAreas, slots);
    // Scrolling by as many entries as there are areas shows a whole new set each time.
    menu.setInt(XmlId::ScreenSavegameScrollStep, kMenuSlots);
    menu.setLink(XmlId::ScreenSavegameFont, scene.hero.textFont);
    TDataRef buttons[std::size(kMenu)];
    addObjects(menu, scene, kMenu, buttons);
    addPart(addAction(buttons[Save], XmlId::ObjectActions, DemoEvent::LeftClick), DemoCommand::SaveGame);
    addPart(addAction(buttons[Load], XmlId::ObjectActions, DemoEvent::LeftClick), DemoCommand::LoadGame);
    // Goes to the screen the hero is on instead of a fixed one, since the menu can be opened from
    // the garden or the hall.
    addPart(addAction(buttons[Back], XmlId::ObjectActions, DemoEvent::LeftClick),
            DemoCommand::ShowPersonScreen, scene.hero.person);
    addPart(addAction(buttons[Quit], XmlId::ObjectActions, DemoEvent::LeftClick), DemoCommand::QuitGame);
    return menu;
}

void addKeys(TDataRef& root, const TDataRef& menu) {
    // Key codes take the place that a DemoEvent has for objects. These actions belong to the root
    // and not to a screen, so they need not be repeated for each place.
    addPart(addAction(root, XmlId::GameActions, kKeyF5), DemoCommand::ChangeScreen, menu);
    addPart(addAction(root, XmlId::GameActions, kKeySpace), DemoCommand::NextTextPage);
}

}  // namespace

void addDemoScenes(TDataRef& root, const std::string& directory, const TDemoHero& hero) {
    const TScene scene{directory, hero};
    TDataRef garden[std::size(kGarden)];
    TDataRef hall[std::size(kHall)];
    root.setLink(XmlId::FirstScreen, addGarden(root, scene, garden));
    // The returned screen is not needed, because the hall is entered through the passage to its
    // door.
    addHall(root, scene, garden[Key], hall);
    addPassage(garden[Gate], scene, hall[Door]);
    addPassage(hall[Door], scene, garden[Gate]);
    addKeys(root, addMenu(root, scene));
    // A copy of the reference, since hero is const here and the link is set through a reference
    // that may change.
    TDataRef person = hero.person;
    person.setLink(XmlId::PersonStartObject, garden[Stone]);
    addSay(createOwnedRecord(root, TableIndex::Actions, XmlId::GameStartAction),
           "Welcome to the demo!\nRight click looks,\nleft click walks and uses.<p>"
           "Something in the hall is locked.\nSpace turns a page,\nF5 opens the save menu.");
}

#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "FakeCommandState.h"
#include "SceneRecordingGraphics.h"
#include "engine/Game.h"
#include "engine/GamePanel.h"
#include "engine/HostPlatform.h"
#include "fixtures/GameArchive.h"
#include "fixtures/GameBuilder.h"
#include "graphics/GraphicsContext.h"
#include "graphics/RendererGuard.h"
#include "graphics/WindowFrame.h"
#include "media/RecordingSoundPlayer.h"
#include "platform/time/TestClock.h"
#include "schema/GameFileWriter.h"
#include "schema/Random.h"
#include "schema/TableIndex.h"
#include "schema/XmlIds.h"
#include "store/DataRefList.h"
#include "support/TempDir.h"

// Every stand-in writes what it is asked to draw or do into one list, beside the renderer's
// begin and end of scene.
using TEvents = std::vector<std::string>;

// The expected strings in the tests rely on this form without spaces: the point 3, 4 becomes
// "(3,4)".
inline std::string at(TPoint p) { return "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")"; }

// Has one fixed size and ignores moves, so window and client rectangle stay equal whatever the
// game asks for.
class TStubWindow : public TWindowFrame {
public:
    TRect getWindowRect() const override { return TRect{0, 0, 640, 480}; }
    TRect getClientRect() const override { return TRect{0, 0, 640, 480}; }
    void setVisible(bool) override {}
    void move(int, int, int, int, bool) override {}
};

class TRecordingPlatform : public THostPlatform {
public:
    explicit TRecordingPlatform(TEvents& events) : events_(events) {}
    // The event is recorded before windowWorks is looked at, so a failed attempt appears in the
    // list too. On failure state.window keeps its former value. On success it points at the member
    // window, so this platform must outlive every use of the state's window.
    bool createGameWindow(TWindowState& state) override {
        events_.push_back("createGameWindow " + std::to_string(state.width) + "x" + std::to_string(state.height));
        if (!windowWorks) return false;
        state.window = &window;
        return true;
    }
    void showWindow(TWindowState&) override { events_.push_back("showWindow"); }
    void showSystemCursor(bool show) override { events_.push_back(show ? "systemCursor on" : "systemCursor off"); }
    // Message boxes are kept out of the event list, so a test that compares frames does not see
    // them. One entry joins the three values with bars, in the order text, caption, style.
    void messageBox(const std::string& text, const std::string& caption, unsigned style) override {
        boxes.push_back(text + "|" + caption + "|" + std::to_string(style));
    }
    // Null means that this platform offers the game no receiver for sound events.
    TSoundEventPoster* soundEvents() override { return nullptr; }

    // Set it to false before the game creates its window to take the failing path.
    bool windowWorks = true;
    TStubWindow window;
    std::vector<std::string> boxes;

private:
    TEvents& events_;
};

// Draws and registrations become events, while visibility, the kind of frames and the number of
// animation steps are kept in public fields for a test to read or preset.
class TRecordingCursor : public THostCursor {
public:
    explicit TRecordingCursor(TEvents& events) : events_(events) {}
    void addCursor(const TDataRef& cursor) override { events_.push_back("addCursor " + cursor.getName()); }
    void useCursorForButton(const TObjectId&, const TObjectId&) override { events_.push_back("buttonCursor"); }
    // Selecting a cursor leaves no trace at all, so a test cannot tell from the events which one
    // was chosen.
    void selectCursor(const TObjectId&, bool) override {}
    void selectButtonCursor(const TObjectId&, bool) override {}
    void selectCursorKeepingState(const TObjectId&) override {}
    void showActiveFrames() override { active = true; }
    void showInactiveFrames() override { active = false; }
    void animate() override { ++animations; }
    bool carriesItem() const override { return carrying; }
    void setWindowSize(int, int) override {}
    bool isVisible() const override { return visible; }
    void setVisible(bool shown) override { visible = shown; }
    // Records the draw even when visible is false. A frame without a cursor event therefore means
    // that the game itself did not ask for the draw.
    void drawAt(TPoint point) override { events_.push_back("cursor " + at(point)); }

    bool visible = true;
    bool carrying = false;
    bool active = false;
    int animations = 0;

private:
    TEvents& events_;
};

class TRecordingLoadingScreen : public THostLoadingScreen {
public:
    explicit TRecordingLoadingScreen(TEvents& events) : events_(events) {}
    // Records the picture's file name without its folder, followed by the screen size, as in
    // "loadingScreen load wait.png 640x480". The screen counts as loaded from then on, since no
    // method sets the flag back.
    void load(const TLoadingDescription& description, TSoundManager*) override {
        events_.push_back("loadingScreen load " + description.picture.getPath().getNameWithExtension() + " " +
                          std::to_string(description.screenWidth) + "x" + std::to_string(description.screenHeight));
        loaded = true;
    }
    bool isLoaded() const override { return loaded; }
    void setSize(int, int) override {}
    void advance() override { events_.push_back("loadingScreen advance"); }
    void draw() override { events_.push_back("loadingScreen draw"); }
    void stopMusic() override { events_.push_back("loadingScreen stopMusic"); }

    bool loaded = false;

private:
    TEvents& events_;
};

class TRecordingMovie : public THostMovie {
public:
    explicit TRecordingMovie(TEvents& events) : events_(events) {}
    void setWindow(TWindowState&) override {}
    // The event holds the file name without its folder, so tests can play files from a temporary
    // directory: "/tmp/a/intro.avi" with clearFirst gives "movie intro.avi clear". The event is
    // written before onPlay runs, so anything the callback causes comes after it in the list. The
    // answer is 1 however the callback changes the game.
    int playCutScene(const std::string& name, bool clearFirst, bool) override {
        events_.push_back(std::string("movie ") + nameWithExtensionOf(name).data() + (clearFirst ? " clear" : ""));
        if (onPlay) onPlay();
        return 1;
    }
    // Stands for what happens while the movie runs, such as a request to quit. It may stay empty,
    // as the call is guarded; calling an empty std::function would throw.
    std::function<void()> onPlay;

private:
    TEvents& events_;
};

class TRecordingPanel : public TGamePanel {
public:
    TRecordingPanel(TEvents& events, const std::string& name, TRect rect) : events_(events), name_(name), rect_(rect) {}
    TDataRef record() const override { return bag; }
    bool containsPoint(TPoint point) const override { return rect_.contains(point); }
    // Answers the same element for every point, even one outside the rectangle; only containsPoint
    // looks at the position.
    TSceneElement* elementAt(TPoint) const override { return element; }
    TSceneElement* findElement(const TDataRef&) const override { return nullptr; }
    void draw() override { events_.push_back("panel " + name_); }
    void selectStandardCommand() override { events_.push_back(name_ + " standard command"); }
    // The panel's name leads the command events, so two panels in one test can be told apart; a
    // draw is written the other way round, as "panel inventory".
    void selectCommand(const TDataRef& button) override { events_.push_back(name_ + " command " + button.getName()); }
    void selectNextCommand() override { events_.push_back(name_ + " next command"); }
    // Stays null even after selectCommand, because a selection is recorded but not remembered.
    TDataRef selectedCommand() const override { return TDataRef(); }
    void deactivateElements() override { events_.push_back(name_ + " deactivated"); }

    TDataRef bag;
    // Not owned; the test that sets it keeps the element alive.
    TSceneElement* element = nullptr;

private:
    TEvents& events_;
    std::string name_;
    TRect rect_;
};

// Knows no time and no pages: a text is active from start until stop or the first nextPage,
// however long it is.
class TRecordingText : public TGameSpeechText {
public:
    explicit TRecordingText(TEvents& events) : events_(events) {}
    void start(const TDataRef& text, const TDataRef& speaker, const TDataRef&, TPoint) override {
        text_ = text;
        speaker_ = speaker;
        active_ = true;
    }
    void stop() override { active_ = false; }
    bool isActive() const override { return active_; }
    // A text has no draw method here, so this event is what shows a text in the list of a frame.
    // It is written whether or not the text is active.
    void update() override { events_.push_back("text " + text_.getName()); }
    void nextPage() override {
        events_.push_back("nextPage");
        active_ = false;
    }
    TDataRef text() const override { return text_; }
    TDataRef speaker() const override { return speaker_; }
    void pause() override {}
    void resume(int) override {}
    void store() const override { events_.push_back("store text " + text_.getName()); }
    // Goes through start, so a restored text is active at once, but has no speaker.
    void restore(const TDataRef& text) override { start(text, TDataRef(), TDataRef(), TPoint{}); }

private:
    TEvents& events_;
    TDataRef text_;
    TDataRef speaker_;
    bool active_ = false;
};

class TRecordingDialog : public TGameDialogArea {
public:
    explicit TRecordingDialog(TEvents& events) : events_(events) {}
    // Being open is nothing but holding a record, so starting a null record leaves the area
    // closed, and end closes it by dropping the record.
    bool isOpen() const override { return !dialog_.isNull(); }
    TDataRef dialog() const override { return dialog_; }
    void start(const TDataRef& dialog) override { dialog_ = dialog; }
    void end() override { dialog_ = TDataRef(); }
    void draw() override { events_.push_back("dialog"); }
    void mouseMovedTo(TPoint point) override { events_.push_back("dialog mouse " + at(point)); }
    void click(TPoint point) override { events_.push_back("dialog click " + at(point)); }
    bool hasPartUnderMouse() const override { return false; }

private:
    TEvents& events_;
    TDataRef dialog_;
};

// A command state that hands a click to the element under the mouse, as the real one does
// for the plain standard command.
class TClickCommandState : public TControllerCommandState {
public:
    TClickCommandState(TEvents& events, TEngineContext& engine) : events_(events), engine_(engine) {}
    // The element is not owned and is kept until the next call or reset. It must stay alive that
    // long, since actionText and handleEvent both use it.
    void setElementUnderMouse(TSceneElement* element) override { under_ = element; }
    TSceneElement* elementUnderMouse() const override { return under_; }
    std::string actionText() override { return under_ ? under_->getObject().getName() : ""; }
    // The event is recorded first, so a click on empty ground is listed too; it just goes no
    // further. The kind is stored in the state before the element is called, so the element
    // handles its command with the current event and not with the one before.
    void handleEvent(int kind) override {
        events_.push_back("event " + std::to_string(kind));
        if (!under_) return;
        state_.event = kind;
        under_->handleCommand(state_, engine_);
    }
    void dropCarriedItem() override { events_.push_back("dropCarriedItem"); }
    // Answers what the test put into walkable, which decides what the game is told about a click
    // on the ground.
    bool walksWithStandardCommand() const override { return walkable; }
    void refresh() override {}
    void reset() override { under_ = nullptr; }
    void rereadElementUnderMouse() override {}
    void rememberElement() override { events_.push_back("rememberElement"); }
    void clickRememberedElement() override { events_.push_back("clickRememberedElement"); }
    void forgetRememberedElement() override { events_.push_back("forgetRememberedElement"); }
    THitOptions hitOptions() const override { return THitOptions(); }
    TDataRef selectedCommand() const override { return TDataRef(); }
    void storeState() const override {}
    void restoreState() override {}

    bool walkable = false;

private:
    TEvents& events_;
    TEngineContext& engine_;
    TSceneElement* under_ = nullptr;
    // One state serves all events, so what an element leaves in it is still there at the next
    // click; only the event kind is renewed.
    TFakeCommandState state_;
};

// A person that stands where it is put and records its steps.
class TRecordingPerson : public TGamePerson {
public:
    TRecordingPerson(TEvents& events, const TDataRef& record, const TDataRef& screen)
        : events_(events), record_(record), screen_(screen) {}
    TDataRef record() const override { return record_; }
    TDataRef screen() const override { return screen_; }
    // The position is kept in the element alone, so person and element cannot disagree about where
    // it stands.
    TPoint position() const override { return element_.getPosition(); }
    int pictureHeight() const override { return height; }
    // Moves the person at once and records it: Hero put at 200, 440 with direction 90 gives "place
    // Hero (200,440) 90". The direction is not stored.
    void placeOn(const TDataRef& screen, TPoint position, int direction) override {
        screen_ = screen;
        element_.setPosition(position);
        events_.push_back("place " + record_.getName() + " " + at(position) + " " + std::to_string(direction));
    }
    void makeCurrent() override { events_.push_back("current " + record_.getName()); }
    TGamePanel* interfacePanel() override { return nullptr; }
    TGamePanel* inventoryPanel() override { return nullptr; }
    // No panel takes up space here, so the whole window is left over. Right and bottom are the
    // last pixels inside, hence the minus one: a window of 640 x 480 gives 0, 0, 639, 479.
    TRect layoutPanels(TPoint window, bool, bool) override { return TRect{0, 0, window.x - 1, window.y - 1}; }
    // Only the request is recorded. The person neither moves nor counts as walking; a test that
    // needs this sets walking or calls moveTo.
    void walkTo(TPoint point, bool quiet) override {
        events_.push_back("walk " + record_.getName() + " " + at(point) + (quiet ? " quiet" : ""));
    }
    void walkToObject(const TDataRef& object, bool quiet) override {
        record("walkToObject " + object.getName() + (quiet ? " quiet" : ""));
    }
    bool isWalking() const override { return walking; }
    void finishWalk() override {}
    void stopWalking() override { record("stopWalking"); }
    void follow(TGamePerson& target, const TDataRef&, int reach) override {
        record("follow " + target.record().getName() + " " + std::to_string(reach));
    }
    void stopFollowing() override { record("stopFollowing"); }
    void addItem(const TDataRef& object) override { record("addItem " + object.getName()); }
    void removeItem(const TDataRef& object) override { record("removeItem " + object.getName()); }
    void removeAllItems() override { record("removeAllItems"); }
    void giveAllItems(TGamePerson& receiver) override { record("giveAllItems " + receiver.record().getName()); }
    void setOutfit(const TDataRef& outfit) override { record("setOutfit " + outfit.getName()); }
    void turnTo(int degrees) override { record("turnTo " + std::to_string(degrees)); }
    void setSpeed(int speed) override { record("setSpeed " + std::to_string(speed)); }
    void setWalkingSound(const std::string& path) override { record("setWalkingSound " + path); }
    void setBag(const TDataRef& bag, bool inventory) override {
        record(std::string(inventory ? "inventory " : "interface ") + bag.getName());
    }
    bool isPanelVisible(bool inventory) const override { return inventory ? inventoryVisible : interfaceVisible; }
    // The conditional expression yields the chosen field itself, not a copy, so the assignment
    // changes inventoryVisible or interfaceVisible directly.
    void setPanelVisible(bool inventory, bool visible) override {
        (inventory ? inventoryVisible : interfaceVisible) = visible;
    }
    TDataRef commandedAnimation() const override { return animation; }
    // The animation stays the commanded one until another is played, since endCommandedAnimation
    // does nothing here.
    void playCommandedAnimation(const TDataRef& played, bool) override { animation = played; }
    void idleStep() override {}
    void walkStep() override {}
    void tick() override {}
    void endCommandedAnimation() override {}
    void resumeTalking() override {}
    void releaseImages() override {}
    void saveState() override {}
    void restoreState() override {}
    std::string walkingSound() const override { return "steps.wav"; }
    int walkingVolume() const override { return 80; }
    TSceneElement& element() override { return element_; }
    // Changes the position without an event and without touching the screen, so a test can arrange
    // the scene without disturbing the list it compares.
    void moveTo(TPoint position) { element_.setPosition(position); }

    int height = 0;
    bool walking = false;
    bool interfaceVisible = true;
    bool inventoryVisible = true;
    TDataRef animation;

private:
    // Shares its name with the public record(), which answers the data record; the argument tells
    // them apart. It puts the person's name first, as in "Hero stopWalking", whereas place,
    // current and walk events begin with the verb.
    void record(const std::string& event) { events_.push_back(record_.getName() + " " + event); }

    TEvents& events_;
    TDataRef record_;
    TDataRef screen_;
    TFakePerson element_;
};

// Makes the replaceable parts when the game asks for them. Persons, texts and the dialog area
// belong to the caller, and no pointer to them is kept; a test reaches them through the game.
class TRecordingParts : public TGamePartsFactory {
public:
    explicit TRecordingParts(TEvents& events) : events_(events) {}
    std::unique_ptr<TControllerCommandState> makeCommandState(TGame& game) override {
        auto made = std::make_unique<TClickCommandState>(events_, game.getEngine());
        // The pointer is taken before ownership passes to the caller. It is valid while the caller
        // keeps the state, and a second call would make it point at the newer one.
        commandState = made.get();
        return made;
    }
    std::unique_ptr<TGameDialogArea> makeDialogArea(TGame&) override { return std::make_unique<TRecordingDialog>(events_); }
    std::unique_ptr<TGamePerson> makePerson(TGame&, const TDataRef& person, const TDataRef& screen) override {
        return std::make_unique<TRecordingPerson>(events_, person, screen);
    }
    std::unique_ptr<TGameSpeechText> makeSpeechText(TGame&, bool) override {
        return std::make_unique<TRecordingText>(events_);
    }

    // The one the game was made with.
    TClickCommandState* commandState = nullptr;

private:
    TEvents& events_;
};

// Both players write into the same list, so the order between them can be checked. The name given
// to each leads its entries, as in "wav: pauseAll" and "graph: pauseAll".
class TRecordingSoundPlayers : public TSoundPlayerFactory {
public:
    explicit TRecordingSoundPlayers(std::vector<std::string>& calls) : calls_(calls) {}
    std::unique_ptr<TSoundPlayer> makeDirectShow() override {
        return std::make_unique<TRecordingSoundPlayer>(calls_, "graph");
    }
    std::unique_ptr<TSoundPlayer> makeDirectSound() override {
        return std::make_unique<TRecordingSoundPlayer>(calls_, "wav");
    }

private:
    std::vector<std::string>& calls_;
};

// A game controller over recording stand-ins, a recording renderer and a test clock.
class TGameHarness {
public:
    TTestClock clock{1000};
    TRandom random;
    TSceneRecordingGraphics graphics;
    // Another name for the list inside graphics, not a second list. It must be declared after
    // graphics and before the platform, which is built from it.
    TEvents& events = graphics.events;
    std::vector<std::string> sounds;
    TRecordingPlatform platform{events};
    // This pointer and the next three refer to objects handed over to the game, so they must not
    // be used once the game is gone.
    TRecordingCursor* cursor = nullptr;
    TRecordingLoadingScreen* loadingScreen = nullptr;
    TRecordingMovie* movie = nullptr;
    TRecordingParts* parts = nullptr;
    TRendererGuard renderer{&graphics};
    TWindowState window;
    // Declared last and so destroyed first, while the clock, the random source, the platform and
    // the lists it refers to still exist.
    std::unique_ptr<TGame> game;

    explicit TGameHarness(bool withSound = true) {
        // This local hides the member of the same name for the rest of the constructor, so the
        // member needs this-> further down.
        THostParts parts;
        parts.platform = &platform;
        auto ownCursor = std::make_unique<TRecordingCursor>(events);
        // The pointer is read before the move, since a unique_ptr that has been moved from is
        // null. The loading screen, the movie and the parts follow the same order.
        cursor = ownCursor.get();
        parts.cursor = std::move(ownCursor);
        auto ownLoading = std::make_unique<TRecordingLoadingScreen>(events);
        loadingScreen = ownLoading.get();
        parts.loadingScreen = std::move(ownLoading);
        auto ownMovie = std::make_unique<TRecordingMovie>(events);
        movie = ownMovie.get();
        parts.movie = std::move(ownMovie);
        // Without sound the pointer stays null, so the game runs with no sound manager and sounds
        // stays empty.
        if (withSound) parts.sounds = std::make_unique<TSoundManager>(std::make_unique<TRecordingSoundPlayers>(sounds));
        auto ownParts = std::make_unique<TRecordingParts>(events);
        this->parts = ownParts.get();
        game = std::make_unique<TGame>(std::move(parts), std::move(ownParts), &clock, &random);
    }

    // The events since the last call.
    TEvents take() {
        TEvents taken = events;
        events.clear();
        return taken;
    }
    // One pass of the main loop: mouse move at the last position, tick, frame.
    void frame() {
        // Reads the harness's own window, so the position is the game's only if the test gave that
        // window to setWindowState.
        game->dispatchMouseEvent(MouseMessage::kMove, window.mouse.x, window.mouse.y);
        game->tick();
        game->renderFrame();
    }
    void click(TPoint p) {
        // The move comes first, so that the game already knows the new position when the release
        // arrives. No press is sent; the release alone makes the click.
        game->dispatchMouseEvent(MouseMessage::kMove, p.x, p.y);
        game->dispatchMouseEvent(MouseMessage::kLeftUp, p.x, p.y);
    }
};

using TBuild = std::function<void(TKorvantineAdventure&, TGameBuilder&)>;

// The record of the table with the name; null when none.
inline TDataRef recordNamed(TKorvantineAdventure& game, int table, const std::string& name) {
    TDataRefList records;
    game.getTableObjects(table, records, false);
    for (int i = 0; i < records.count(); ++i) {
        // The first match wins, so a later record with the same name is never found. The
        // comparison is exact, including upper and lower case.
        if (records.at(i).getName() == name) return records.at(i);
    }
    return TDataRef();
}

// Writes into dir a game of one 640 x 480 screen S1 with the object Door, where its one person
// Hero starts, changed by extra: an archive when packed, else an editor project. Answers the
// file's full name.
inline std::string writeStartGame(const TTempDir& dir, const std::string& name, bool packed,
                                  const TBuild& extra = nullptr) {
    TKorvantineAdventure game;
    TGameBuilder build(game);
    build.root().setPoint(XmlId::WindowResolution, TPoint{640, 480});
    TDataRef screen = build.addScreen("S1", "s1.png", TPoint{640, 480});
    // Picture rectangles include their last pixel, so 0 to 9 makes a door of 10 x 10 pixels.
    TDataRef door = build.addObject(screen, "Door", "door.png", TRect{0, 0, 9, 9});
    door.setPoint(XmlId::ObjectPosition, TPoint{300, 400});
    door.setInt(XmlId::ObjectDirection, -1);
    TDataRef font = build.addFont("font.png", TPoint{8, 8});
    TDataRef hero = build.addPerson("Hero", font, door);
    build.root().setLink(XmlId::GameFirstPerson, hero);
    // Runs when S1, Door and Hero exist and before anything is written, so it can find them by
    // name, and its changes reach the file. An empty function is skipped.
    if (extra) extra(game, build);
    const std::string file = dir.file(name);
    const bool written = packed ? writeGameArchive(game, file, dir.path()) : writeGameFile(game, file);
    // A failed write gives an empty name instead of the name of a file that may not exist.
    return written ? file : "";
}

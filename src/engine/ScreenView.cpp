/*
 * Builds a screen's objects from its record, merges them with the persons on it into one
 * back-to-front list, and uses that list for drawing and, read backwards, for hit tests. A change
 * runs in a fixed order: objects and persons, then background, scroll and menu mode, then panels,
 * sound and particles, and last a draw. The draw order holds bare pointers to elements owned by
 * objects_ or answered by the game, so it is built anew whenever objects_ is. Entering a menu
 * pauses the game, while the last game screen and its scroll are kept aside for saving.
 */
#include "engine/ScreenView.h"

#include <algorithm>

#include "engine/EngineContext.h"
#include "engine/GameServices.h"
#include "graphics/Graphics.h"
#include "graphics/GraphicsContext.h"
#include "schema/XmlIds.h"
#include "store/DataRefList.h"

namespace {

bool isSoundCommand(int command) {
    constexpr int kPlayMusic = 11;
    constexpr int kPlaySound = 24;
    constexpr int kSetScreenMusic = 59;
    constexpr int kPlaySoundLooped = 72;
    return command == kPlayMusic || command == kPlaySound || command == kSetScreenMusic || command == kPlaySoundLooped;
}

void collectActionSounds(const TDataRef& owner, int actionsField, std::vector<std::string>& out) {
    TDataRefList actions;
    owner.getLinkList(actionsField, actions);
    for (int i = 0; i < actions.count(); ++i) {
        TDataRefList parts;
        actions.at(i).getLinkList(XmlId::ActionActionParts, parts);
        for (int j = 0; j < parts.count(); ++j) {
            const TDataRef& part = parts.at(j);
            const TFilePath path = part.getPath(XmlId::ActionPartPath);
            // Both tests must hold: a part with a path but another command is no sound, and a
            // sound command without a file adds no empty name to the preload list.
            if (isSoundCommand(part.getInt(XmlId::ActionPartCommand)) && !path.isEmpty())
                out.push_back(path.getFullName());
        }
    }
}

std::string musicOf(const TDataRef& screen) {
    const TFilePath music = screen.getPath(XmlId::BackgroundMusic);
    return music.isEmpty() ? "" : music.getFullName();
}

// Splits the objects in rebuildDrawOrder: moving ones are sorted with the persons, the others keep
// their place in objects_. Both loops there ask this, so each object lands in the draw order once.
bool movesItself(const TScreenObject& object) {
    return object.currentAnimationMoves();
}

}  // namespace

std::vector<std::string> collectScreenSounds(const TDataRef& screen) {
    std::vector<std::string> sounds;
    collectActionSounds(screen, XmlId::ScreenActions, sounds);
    TDataRefList objects;
    screen.getLinkList(XmlId::ScreenObjects, objects);
    for (int i = 0; i < objects.count(); ++i) collectActionSounds(objects.at(i), XmlId::ObjectActions, sounds);
    const std::string music = musicOf(screen);
    if (!music.empty()) sounds.push_back(music);
    return sounds;
}

std::string screenDisplayName(const TDataRef& screen, const TLanguageTexts& texts) {
    return screen.isNull() ? "" : texts.textOf(screen.getLink(XmlId::ScreenName));
}

// menuMode_ starts true, so a first game screen goes through the resume branch of setMenuMode, and
// a first menu screen pauses nothing and takes no snapshot.
TScreenView::TScreenView(TEngineContext& engine) : engine_(engine), saves_(engine.game()) {}

void TScreenView::enterScreen(const TDataRef& screen, bool fade, bool centre, bool playMusic) {
    // Tested before the animations are dropped, so a null record leaves the running screen
    // untouched.
    if (screen.isNull()) return;
    engine_.game().dropScreenAnimations();
    changeScreen(screen, fade, centre, playMusic);
}

void TScreenView::changeScreen(const TDataRef& screen, bool fade, bool centre, bool playMusic) {
    TGameServices& game = engine_.game();
    buildScreen(screen);
    applySettings();
    // Only after applySettings does menuMode_ describe the new screen.
    game.usePersonPanels(menuMode_);
    // Comes after the settings, so it overrides a pending scroll applied there.
    if (centre) game.centreOnCurrentPerson();
    playScreenSounds(playMusic);
    startParticles();
    game.advanceAnimations();
    draw();
    TGraphics* renderer = TGraphicsContext::get().getCurrent();
    if (fade && renderer) renderer->fadeIn(game.gameRoot().getInt(XmlId::GameFadeDelay));
}

void TScreenView::playScreenSounds(bool playMusic) {
    TGameServices& game = engine_.game();
    const std::string music = musicOf(screen_);
    const bool continueMusic = screen_.getBool(XmlId::ScreenContinueMusic);
    // The screen's own music is spared by name, so a track that two screens share is not cut
    // between them.
    game.stopAllSoundsExcept(music, continueMusic);
    game.preloadSounds(collectScreenSounds(screen_));
    // With ScreenContinueMusic the music already running goes on, and the screen's own file is
    // preloaded but not started.
    if (!playMusic || continueMusic) return;
    if (music.empty())
        game.stopMusic();
    else
        game.playMusic(music, screen_.getInt(XmlId::ScreenMusicBalance), screen_.getInt(XmlId::ScreenMusicVolume));
}

void TScreenView::startParticles() {
    const TDataRef effect = screen_.getLink(XmlId::ScreenParticleSystem);
    // particles_ keeps the effect of an earlier screen when this one has none; the flag stops draw
    // from showing it.
    hasParticles_ = !effect.isNull();
    if (!hasParticles_) return;
    particles_.load(effect);
    particles_.restartClock();
}

void TScreenView::buildScreen(const TDataRef& screen) {
    TGameServices& game = engine_.game();
    screen_ = screen;
    game.preloadSounds(game.walkingSoundsOn(screen));
    TDataRefList records;
    screen.getLinkList(XmlId::ScreenObjects, records);
    // The pointer lists are emptied before objects_ destroys the elements that the draw order
    // points to.
    persons_.clear();
    drawOrder_.clear();
    objects_.clear();
    saves_.clear();
    // The highest order number comes first.
    for (int i = records.count() - 1; i >= 0; --i)
        objects_.push_back(std::make_unique<TScreenObject>(records.at(i), game, *this));
    // Must precede rebuildDrawOrder, which sorts an object by whether its current animation moves.
    for (const auto& object : objects_) game.attachAnimationsTo(*object);
    saves_.build(screen);
    persons_ = game.personsOn(screen, screen.getBool(XmlId::ScreenMenu));
    rebuildDrawOrder();
    game.resetPointerState();
    updateObjectStates();
}

void TScreenView::applySettings() {
    TGameServices& game = engine_.game();
    // menuMode_ still describes the screen being left. Its scroll is taken before sceneSizeChanged
    // resets it; a change from menu to menu keeps the scroll of the game screen behind both.
    if (!menuMode_) gameScreenScroll_ = getScroll();
    background_.releaseTexture();
    background_.assign(screen_.getSprite(XmlId::ScreenSprite));
    // An unset picture size counts 0.
    const int sceneWidth = std::max(0, background_.getWidth());
    const int sceneHeight = std::max(0, background_.getHeight());
    game.sceneSizeChanged(sceneWidth, sceneHeight);
    const TPoint window = game.windowSize();
    setSize(window.x, window.y);
    setSceneSize(sceneWidth, sceneHeight);
    // Both coordinates at -1 mean that no scroll is pending. A pending one, say (120,0), serves a
    // single change and is then reset, so the next change centres on the person again.
    if (pendingScroll_.x == -1 && pendingScroll_.y == -1) {
        game.centreOnCurrentPerson();
    } else {
        setScrollX(static_cast<float>(pendingScroll_.x));
        setScrollY(static_cast<float>(pendingScroll_.y));
        pendingScroll_ = TPoint{-1, -1};
    }
    setScrollEnabled(screen_.getBool(XmlId::ScreenScroll));
    setMenuMode(screen_.getBool(XmlId::ScreenMenu));
    game.resumeTalking(screen_);
    game.setScreenCursor(screen_, menuMode_);
    // Begun after setMenuMode, so that a snapshot taken there precedes the new scene.
    if (TGraphics* renderer = TGraphicsContext::get().getCurrent()) renderer->beginScene();
}

// Acts on the step between game and menu alone: menu to menu does not pause twice, and game to
// game resumes nothing.
void TScreenView::setMenuMode(bool menu) {
    TGameServices& game = engine_.game();
    TGraphics* renderer = TGraphicsContext::get().getCurrent();
    if (menu && !menuMode_) {
        engine_.actions().pauseAllActions();
        game.pauseAnimationsAndTexts();
        if (renderer) renderer->makeSnapshot();
    } else if (!menu && menuMode_) {
        engine_.actions().resumeAllActions();
        game.resumeAnimationsAndTexts();
        if (renderer) renderer->freeSnapshot();
    }
    menuMode_ = menu;
    // A menu leaves gameScreen_ as it is, so a save made there names the game screen behind it.
    if (!menu) gameScreen_ = screen_;
}

void TScreenView::placePerson(const TDataRef& person, TPoint point, int direction, const TDataRef& screen) {
    if (point.x == -1 && point.y == -1) {
        TDataRefList objects;
        screen_.getLinkList(XmlId::ScreenObjects, objects);
        // Without a usable first object the point stays (-1,-1) and is passed on like that.
        if (objects.count() > 0 && !objects.at(0).isNull()) point = objects.at(0).getPoint(XmlId::ObjectPosition);
    }
    engine_.game().placeOnScreen(person, point, direction, screen);
}

bool TScreenView::placeBefore(const TDataRef& person, const TDataRef& object) {
    constexpr int kKeepDirection = -1;
    const TDataRef screen = object.getParent();
    if (screen.isNull()) return false;
    const int facing = object.getInt(XmlId::ObjectDirection);
    // The person takes the direction opposite to the object's: 90 gives 270, and 270 gives 450 %
    // 360 = 90. The keep value needs its own case, since -1 would otherwise become 179.
    const int direction = facing == kKeepDirection ? kKeepDirection : (facing + 180) % 360;
    placePerson(person, object.getPoint(XmlId::ObjectPosition), direction, screen);
    return true;
}

void TScreenView::movePersonToObject(const TDataRef& person, const TDataRef& object) {
    if (!placeBefore(person, object)) return;
    TGameServices& game = engine_.game();
    // The person may have joined or left the shown screen, so the list is asked for again.
    persons_ = game.personsOn(screen_, screen_.getBool(XmlId::ScreenMenu));
    game.refreshCommandState();
    game.usePersonPanels(menuMode_);
}

void TScreenView::changeScreenToObject(const TDataRef& person, const TDataRef& object, bool fade) {
    if (!placeBefore(person, object)) return;
    engine_.game().dropScreenAnimations();
    // The parent is not null here, as placeBefore has tested it. The person is placed first, so
    // buildScreen already finds them on the new screen.
    changeScreen(object.getParent(), fade, true, true);
}

void TScreenView::draw() {
    if (!isVisible()) return;
    publish();
    background_.draw();
    for (TSceneElement* element : drawOrder_) element->draw();
    saves_.draw(engine_.game().fonts());
    if (hasParticles_) particles_.draw(getScroll(), engine_.game().windowSize().y);
}

void TScreenView::rebuildDrawOrder() {
    movers_.assign(persons_.begin(), persons_.end());
    for (const auto& object : objects_)
        if (movesItself(*object)) movers_.push_back(object.get());
    // Stable, so that elements ranked equal keep the game's person order, with persons before
    // moving objects.
    std::stable_sort(movers_.begin(), movers_.end(),
                     [](const TSceneElement* a, const TSceneElement* b) { return compareDrawOrder(*a, *b); });
    drawOrder_.clear();
    auto mover = movers_.begin();
    // Merges the sorted movers into the static objects, which are not sorted themselves. Static
    // keys 10 and 30 with movers 10, 20 and 40 give mover 10, static 10, mover 20, static 30,
    // mover 40.
    for (const auto& object : objects_) {
        if (movesItself(*object)) continue;
        // On equal keys the mover goes first, behind the object.
        while (mover != movers_.end() && !(object->getDrawOrderKey() < (*mover)->getDrawOrderKey()))
            drawOrder_.push_back(*mover++);
        drawOrder_.push_back(object.get());
    }
    drawOrder_.insert(drawOrder_.end(), mover, movers_.end());
}

TSceneElement* TScreenView::elementAt(TPoint windowPoint, const THitOptions& options) const {
    if (!isVisible()) return nullptr;
    const TPoint p = screenToView(windowPoint);
    // What is drawn last lies on top, so the search runs from the end.
    for (auto element = drawOrder_.rbegin(); element != drawOrder_.rend(); ++element)
        if ((*element)->hitTest(p, options)) return *element;
    return nullptr;
}

TSceneElement* TScreenView::findElement(const TDataRef& record) const {
    for (TSceneElement* element : drawOrder_)
        if (element->getObject() == record) return element;
    return nullptr;
}

void TScreenView::updateObjectStates() {
    for (const auto& object : objects_) {
        const TDataRef& record = object->getObject();
        object->setActive(!record.isNull() && objectConditionHolds(record));
    }
    // After the loop, so that this one reading sees the new flag of every object.
    engine_.game().rereadElementUnderMouse();
}

void TScreenView::getSaveState(TDataRef& screen, TPoint& scroll) const {
    screen = gameScreen_;
    // In a menu getScroll() is the menu's own scroll, so the one kept by applySettings is
    // answered.
    scroll = menuMode_ ? gameScreenScroll_ : getScroll();
}

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/SaveSlotPages.h"
#include "engine/SceneParticles.h"
#include "engine/ScreenObject.h"
#include "engine/View.h"
#include "graphics/Sprite.h"

class TEngineContext;
class TLanguageTexts;

// The view of the current screen: it builds the screen's objects, keeps the persons standing
// on it and the draw order of both, draws them over the background, finds the element under
// a point, and changes screens, pausing the game while a menu screen is shown.
class TScreenView : public TView {
public:
    explicit TScreenView(TEngineContext& engine);

    // Drops the animations a screen change ends, then changes to screen; nothing for null.
    void enterScreen(const TDataRef& screen, bool fade, bool centre, bool playMusic);
    // Builds the screen, applies its settings, sets panels, sounds and music, draws it into
    // the scene the settings began, and fades it in when fade is set.
    void changeScreen(const TDataRef& screen, bool fade, bool centre, bool playMusic);

    // Places the person on screen; a point of (-1,-1) means the first object's position.
    void placePerson(const TDataRef& person, TPoint point, int direction, const TDataRef& screen);
    // Places the person before the object on the object's screen, without changing screens.
    void movePersonToObject(const TDataRef& person, const TDataRef& object);
    // The same, then changes to the object's screen, centred and with its music.
    void changeScreenToObject(const TDataRef& person, const TDataRef& object, bool fade);

    // Publishes the view, then draws the background, the elements back to front, the save
    // slots and the screen's particles.
    void draw() override;
    // Persons and moving objects sorted by draw key, merged into the static objects.
    void rebuildDrawOrder();
    // The frontmost element hit at the game-window point; null when none or invisible.
    TSceneElement* elementAt(TPoint windowPoint, const THitOptions& options) const;
    // The first element of the draw order showing the record; null when none.
    TSceneElement* findElement(const TDataRef& record) const;
    // Every object takes its condition's value (exclusive-or its negate flag) as active flag;
    // objects without a record become inactive.
    void updateObjectStates();

    // The screen to save and its scroll: the game screen behind any menu, at the scroll it had.
    void getSaveState(TDataRef& screen, TPoint& scroll) const;
    void setPendingScroll(TPoint scroll) { pendingScroll_ = scroll; }
    bool isMenuMode() const { return menuMode_; }
    const TDataRef& getScreen() const { return screen_; }
    const std::vector<std::unique_ptr<TScreenObject>>& getObjects() const { return objects_; }
    const std::vector<TSceneElement*>& getPersons() const { return persons_; }
    const std::vector<TSceneElement*>& getDrawOrder() const { return drawOrder_; }
    // The save slots of a menu screen.
    TSaveSlotPages& getSaveSlots() { return saves_; }

private:
    void buildScreen(const TDataRef& screen);
    void applySettings();
    void setMenuMode(bool menu);
    void playScreenSounds(bool playMusic);
    // Loads the screen's particle effect, when it has one, with a fresh clock.
    void startParticles();
    // Places the person before the object; false when the object has no screen.
    bool placeBefore(const TDataRef& person, const TDataRef& object);

    TEngineContext& engine_;
    TDataRef screen_;
    TSprite background_;
    TPoint pendingScroll_{-1, -1};
    bool hasParticles_ = false;
    TSceneParticles particles_;
    bool menuMode_ = true;
    TDataRef gameScreen_;
    TPoint gameScreenScroll_{-1, -1};
    std::vector<std::unique_ptr<TScreenObject>> objects_;
    std::vector<TSceneElement*> persons_;
    std::vector<TSceneElement*> drawOrder_;
    TSaveSlotPages saves_;
    // Kept between frames so that the draw order allocates nothing once it has grown.
    std::vector<TSceneElement*> movers_;
};

// The ScreenName of a Screen record in the current language; "" for a null record.
std::string screenDisplayName(const TDataRef& screen, const TLanguageTexts& texts);

// The sound files a screen plays: those of the sound parts of its actions and of its objects'
// actions, in that order, then its music; duplicates stay.
std::vector<std::string> collectScreenSounds(const TDataRef& screen);

#pragma once

#include <string>
#include <vector>

#include "base/Point.h"
#include "base/Rect.h"
#include "engine/SceneArea.h"
#include "store/DataRef.h"

class TAnimationInstance;
class TCommandState;
class TDataRefList;
class TEngineContext;
class TPersonElement;
class TSprite;

// What a hit test may hit: filled by the command state from the current command.
struct THitOptions {
    bool objects = true;
    bool persons = true;
    // A person that may not be hit; null: none.
    TDataRef excludedPerson;
};

// Everything on the screen that the player can point at or that is drawn from a data record:
// its area for hit tests, its place in the draw order, its pictures, and which of its actions
// an event starts.
class TSceneElement {
public:
    TSceneElement() = default;
    explicit TSceneElement(const TDataRef& record) : object_(record) {}
    virtual ~TSceneElement() = default;
    TSceneElement(const TSceneElement&) = delete;
    TSceneElement& operator=(const TSceneElement&) = delete;

    // Starts the element's actions that match the event, then gives the default reaction.
    virtual void handleCommand(TCommandState& state, TEngineContext& engine);
    virtual bool hitTest(TPoint p, const THitOptions& options) const;
    // Active, and inside the area (see TSceneArea::contains).
    virtual bool containsPoint(TPoint p) const;
    virtual bool isWalkable() const { return false; }
    // The person stands exactly at this element's position.
    virtual bool isPersonAt(const TSceneElement& person) const;
    virtual void orientPerson(TPersonElement&) {}
    // The person walks here and performs the remembered command on arrival.
    virtual void sendPersonHere(TPersonElement& person);
    virtual int getDrawOrderKey() const { return drawOrderKey_; }
    // Deactivating stops the current animation.
    virtual void setActive(bool active);
    virtual void setHighlighted(bool) {}
    // While active, the current animation's frame or else the sprite; then the further
    // animations, active or not.
    virtual void draw();
    virtual void releaseImages();
    virtual std::string getDisplayName() const { return ""; }
    virtual void addAnimation(TAnimationInstance* animation);
    virtual void removeAnimation(TAnimationInstance* animation);
    virtual void restoreState() {}
    virtual void saveState() {}
    // The reaction when the event started nothing, and the return to the standard command.
    virtual void finishCommand(TCommandState& state, bool started, bool applies, bool commandChanged, bool itemUsed,
                               bool personAt, TEngineContext& engine);
    // The element's actions; none for the base.
    virtual void getActions(TDataRefList& out) const;
    // Takes the command state's item; the base takes none.
    virtual bool receiveItem(TCommandState&) { return false; }

    // A running animation of the element's record: its ObjectAnimation's becomes current,
    // any other a further one.
    void attachAnimation(TAnimationInstance* animation);
    bool currentAnimationMoves() const;
    // Builds the area from a point list separated by (-10000,-10000).
    void setArea(const std::vector<TPoint>& points) { area_.set(points); }

    const TDataRef& getObject() const { return object_; }
    TPoint getPosition() const { return position_; }
    void setPosition(TPoint position) { position_ = position; }
    TRect getBoundingRect() const { return area_.boundingRect(); }
    const TSceneArea& getArea() const { return area_; }
    bool isActive() const { return active_; }
    TAnimationInstance* getCurrentAnimation() const { return currentAnimation_; }
    const std::vector<TAnimationInstance*>& getFurtherAnimations() const { return furtherAnimations_; }

protected:
    void setDrawOrderKey(int key) { drawOrderKey_ = key; }
    void setInterfaceElement(bool interfaceElement) { interfaceElement_ = interfaceElement; }
    void setNoDefaultReaction(bool none) { noDefaultReaction_ = none; }
    void setSprite(TSprite* sprite) { sprite_ = sprite; }
    void setBoundingRect(const TRect& rect) { area_.setBoundingRect(rect); }
    void setActiveFlag(bool active) { active_ = active; }
    void setCurrentAnimation(TAnimationInstance* animation) { currentAnimation_ = animation; }
    // Stops the current animation, if any, and forgets it.
    void stopCurrentAnimation();

private:
    bool startMatchingActions(TCommandState& state, TEngineContext& engine, const std::vector<int>& kinds);

    TDataRef object_;
    TPoint position_{-1, -1};
    int drawOrderKey_ = -1;
    bool interfaceElement_ = false;
    bool active_ = true;
    // Borrowed: sprite elements point it at a sprite of their own.
    TSprite* sprite_ = nullptr;
    bool noDefaultReaction_ = false;
    // Borrowed from the running-animation list, which removes them here before it deletes them.
    TAnimationInstance* currentAnimation_ = nullptr;
    std::vector<TAnimationInstance*> furtherAnimations_;
    TSceneArea area_;
};

// The sort predicate of the draw order: a is drawn before b.
bool compareDrawOrder(const TSceneElement& a, const TSceneElement& b);

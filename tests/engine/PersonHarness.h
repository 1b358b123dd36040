#pragma once

#include <memory>
#include <string>
#include <vector>

#include "EngineHarness.h"
#include "FakePersonServices.h"
#include "engine/Person.h"
#include "schema/TableIndex.h"
#include "store/DataRefList.h"
#include "store/SpriteDef.h"

// A picture description of a file of the name, w x h, placed at position inside its animation.
inline TSpriteDef picture(const std::string& name, int w, int h, TPoint position = TPoint{0, 0}) {
    TSpriteDef sprite;
    sprite.setPath(TFilePath(name + ".png"));
    sprite.setRect(TRect{0, 0, w - 1, h - 1});
    sprite.setPosition(position, 0);
    return sprite;
}

// The engine harness with person services, and a person whose outfit walks in four directions
// listed in ascending degrees (right, up, left, down), two frames each 32 x 64 with the feet at
// (16, 60), 100 ms per frame; talks and stands animated facing up or down.
class TPersonHarness : public TEngineHarness {
public:
    TFakePersonServices personServices;
    std::vector<std::unique_ptr<TPerson>> persons;

    TPersonHarness() { engine.animations().setAnimationGame(&personServices); }

    // A record with an outfit as above.
    TDataRef personRecord(const std::string& name) {
        TDataRef record = person(name);
        TDataRef outfit = record.getLink(XmlId::PersonCurrentOutfit);
        TDataRefList walk;
        outfit.getLinkList(XmlId::OutfitWalkAnimations, walk);
        const int degrees[] = {0, 90, 180, 270};
        for (int i = 0; i < walk.count(); ++i) {
            TDataRef animation = walk.at(i);
            const std::string facing = std::to_string(degrees[i]);
            animation.setInt(XmlId::AnimationDirection, degrees[i]);
            animation.setSprites(XmlId::AnimationSprites, {picture("walk" + facing + "a", 32, 64), picture("walk" + facing + "b", 32, 64)});
            animation.setSprite(XmlId::AnimationStandingSprite, picture("stand" + facing, 32, 64));
            animation.setPoint(XmlId::AnimationCenter, TPoint{16, 60});
            animation.setInt(XmlId::AnimationPause, 100);
        }
        for (const int facing : {90, 270}) {
            personAnimation(outfit, XmlId::OutfitTalkAnimations, "talk" + std::to_string(facing), facing);
            personAnimation(outfit, XmlId::OutfitStandingAnimations, "idle" + std::to_string(facing), facing);
        }
        return record;
    }
    TDataRef personAnimation(TDataRef& outfit, int fieldId, const std::string& name, int facing) {
        TDataRef animation = game.createObject(TableIndex::Animations, outfit, fieldId);
        animation.setName(name);
        animation.setInt(XmlId::AnimationDirection, facing);
        animation.setSprites(XmlId::AnimationSprites, {picture(name, 30, 60), picture(name, 30, 60)});
        animation.setPoint(XmlId::AnimationCenter, TPoint{15, 58});
        return animation;
    }
    // A person made, set up and placed as the controller does.
    TPerson& addPerson(const TDataRef& record, const TDataRef& on, TPoint at, int degrees = 270) {
        persons.push_back(std::make_unique<TPerson>(record, on, engine, personServices));
        TPerson& made = *persons.back();
        personServices.persons.push_back(&made);
        made.init();
        made.placeOnScreen(on, at, degrees);
        return made;
    }
    // One controller tick of the persons and animations after ms milliseconds.
    void step(TPerson& person, int ms) {
        clock.advance(static_cast<uint32_t>(ms));
        person.walkStep();
        person.tick();
        engine.animations().tickAnimations(engine);
    }
    // Steps of ms until the person stands again (at most limit).
    int walkUntilStanding(TPerson& person, int ms, int limit = 2000) {
        int steps = 0;
        while (person.getWalkState() == TPerson::kWalkingState && steps < limit) {
            step(person, ms);
            ++steps;
        }
        return steps;
    }
};

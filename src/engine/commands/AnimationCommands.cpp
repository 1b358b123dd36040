// The commands on running animations and on the animations persons play on command. An
// Animation listed with an AnimationMirror plays as one mirrored copy, reused by every command;
// its owner and person come from the listed record, since the copy has no parent.
#include "engine/ActionStep.h"
#include "engine/EngineContext.h"
#include "engine/GameServices.h"
#include "engine/SceneElement.h"
#include "engine/RunningAnimation.h"
#include "engine/commands/CommandTable.h"
#include "schema/TableIndex.h"

namespace {

constexpr int16_t kFullSize = 100;

bool isOfTable(const TDataRef& record, int table) {
    return !record.isNull() && record.getId().tableIndex == table;
}

TDataRef recordToPlay(TActionStep& step, const TDataRef& listed) {
    return step.engine().animations().mirrors().recordToPlay(listed);
}

void startAnimation(TActionStep& step) {
    if (step.skipMode() || step.link().isNull()) return;
    const TDataRef owner = step.link().getParent();
    TRunningAnimation* instance =
        step.engine().animations().startAnimation(recordToPlay(step, step.link()), owner, step.intArg() == 1, kFullSize);
    // Without an instance there is nothing to attach. An owner without an element still has its
    // animation started, but no element holds it.
    if (instance == nullptr) return;
    TSceneElement* element = step.game().findElement(owner);
    if (element != nullptr) element->addAnimation(instance);
}

// The person's commanded animation ends when it is animation (or any, for a null one).
void endCommanded(TActionStep& step, const TDataRef& person, const TDataRef& animation) {
    TGameServices& game = step.game();
    const TDataRef playing = game.commandedAnimation(person);
    if (playing.isNull()) return;
    // What plays may be a mirrored copy, so it is traced back to its listed record before it is
    // compared with the one the command names.
    const TDataRef listed = step.engine().animations().mirrors().listedRecordOf(playing);
    if (animation.isNull() || listed == animation) game.endCommandedAnimation(person);
}

// The link's table decides what ends. A person ends whatever it plays on command; an animation
// listed under an outfit ends only if its person, two levels up, is playing that very one; other
// animations are stopped directly. Skip mode is not tested, so a stop also takes effect during a
// skip.
void stopAnimation(TActionStep& step) {
    const TDataRef link = step.link();
    TGameServices& game = step.game();
    if (isOfTable(link, TableIndex::Persons)) {
        endCommanded(step, game.findPerson(link), TDataRef());
    } else if (isOfTable(link, TableIndex::Animations) && isOfTable(link.getParent(), TableIndex::Outfits)) {
        const TDataRef owner = link.getParent().getParent();
        if (!owner.isNull()) endCommanded(step, game.findPerson(owner), link);
    } else if (isOfTable(link, TableIndex::Animations)) {
        game.stopAnimation(recordToPlay(step, link));
    }
}

// Checks again at each execution and holds the action while the animation runs. A skip, a null
// link or a record of another table passes at once.
void waitForAnimation(TActionStep& step) {
    const TDataRef link = step.link();
    if (step.skipMode() || link.isNull()) return;
    bool running = false;
    if (isOfTable(link, TableIndex::Animations)) {
        running = step.engine().animations().isAnimationRunning(recordToPlay(step, link));
    } else if (isOfTable(link, TableIndex::Persons)) {
        // For a person, whichever animation it plays on command counts, not a particular one.
        running = !step.game().commandedAnimation(step.game().findPerson(link)).isNull();
    }
    if (running) step.waitHere();
}

void playPersonAnimation(TActionStep& step) {
    if (step.skipMode() || step.link().isNull()) return;
    TGameServices& game = step.game();
    // The link is an animation two levels below its person, as in stopAnimation.
    const TDataRef person = game.findPerson(step.link().getParent().getParent());
    // A person busy with a commanded animation keeps it: the new command is dropped, neither
    // queued nor put in its place.
    if (!game.commandedAnimation(person).isNull()) return;
    game.playPersonAnimation(person, recordToPlay(step, step.link()), step.intArg() == 1);
}

}  // namespace

void addAnimationCommands(TCommandTable& table) {
    table.set(19, "StartAnimation", startAnimation);
    // Both numbers share one handler, because the link's table already tells persons from
    // animations.
    table.set(20, "StopAnimation", stopAnimation);
    table.set(21, "StopAnimation", stopAnimation);
    table.set(22, "WaitForAnimation", waitForAnimation);
    table.set(61, "PlayPersonAnimation", playPersonAnimation);
}

/*
 * Brings a running cutscene to its end in one call. The animations are undone first, while the
 * entry still tells at which part it waits; then the action is stepped with a skip target, and the
 * game's leftover movement, texts and view are settled to match that target.
 */
#include "engine/CutsceneSkip.h"

#include "engine/EngineContext.h"
#include "engine/GameServices.h"
#include "engine/SkipTarget.h"
#include "schema/XmlIds.h"
#include "store/DataRefList.h"

namespace {

constexpr int kBeginCutscene = 67;
constexpr int kStartAnimation = 19;
constexpr int kPersonAnimation = 61;

int firstPartWith(const TDataRefList& parts, int command) {
    for (int i = 0; i < parts.count(); ++i)
        if (parts.at(i).getInt(XmlId::ActionPartCommand) == command) return i;
    return -1;
}

// Stops what the parts between the cutscene's begin and the waiting part have started.
void undoStartedAnimations(const TRunningAction& entry, TGameServices& game) {
    // A negative index names no waiting part, so there is no range to undo.
    if (entry.continuePart < 0) return;
    TDataRefList parts;
    entry.action.getLinkList(XmlId::ActionActionParts, parts);
    const int begin = firstPartWith(parts, kBeginCutscene);
    if (begin < 0) return;
    // Both ends are left out: with the begin at 1 and the waiting part at 4, parts 2 and 3 are
    // undone.
    for (int i = begin + 1; i < entry.continuePart && i < parts.count(); ++i) {
        const TDataRef part = parts.at(i);
        const TDataRef animation = part.getLink(XmlId::ActionPartLink);
        const int command = part.getInt(XmlId::ActionPartCommand);
        if (command == kStartAnimation) game.stopAnimation(animation);
        // The animation belongs to an outfit, the outfit to its person.
        if (command == kPersonAnimation) game.endCommandedAnimation(animation.getParent().getParent());
    }
}

}  // namespace

void skipCutscene(TEngineContext& engine) {
    TGameServices& game = engine.game();
    // Starts with the present person and screen, so these stay in force if the step leaves the
    // target unchanged.
    TSkipTarget target{game.currentPerson(), game.currentScreen(), TFilePath()};
    TActionLists& actions = engine.actions();
    TRunningAction* entry = actions.findRunning(actions.cutsceneActionId());
    if (!entry) return;
    undoStartedAnimations(*entry, game);
    entry->step(true, &target);
    // Erased after the last use of entry, which points into the running list.
    if (entry->isFinished()) actions.eraseRunning(*entry);
    game.finishAllWalking();
    game.finishScrollToPoint();
    game.resetPointerState();
    game.stopAllTexts();
    game.switchPerson(target.person, target.screen, true);
    game.setPendingScroll(TPoint{-1, -1});
}

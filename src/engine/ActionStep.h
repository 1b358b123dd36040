#pragma once

#include "base/Point.h"
#include "store/DataRef.h"
#include "store/DataRefList.h"

class TEngineContext;
class TGameServices;
struct TRunningAction;
struct TSkipTarget;

// One step of a running action: walks its parts from the continue position, skips if/else
// blocks by depth, and runs each executed part's command from the command table until a part
// waits, ends the step or quits, or the last part has run. The commands read their arguments
// and steer the walk through it.
class TActionStep {
public:
    TActionStep(TRunningAction& action, bool skipMode, TSkipTarget* target);

    void run();

    // The arguments of the executing part.
    int command() const;
    TDataRef link() const;
    TDataRef altLink() const;
    int intArg() const;
    int altInt() const;

    TRunningAction& action() { return action_; }
    TEngineContext& engine();
    TGameServices& game();
    bool skipMode() const { return skipMode_; }
    // The record of what a cutscene skip changes; null outside skip mode.
    TSkipTarget* skipTarget() { return target_; }
    int partIndex() const { return index_; }
    int partCount() const { return parts_.count(); }

    // A failed test: the parts up to the matching Else or EndIf are skipped.
    void failTest() { depth_ = 1; }
    // The action waits at this part; the next step executes it again.
    void waitHere();
    // The step ends after this part (the next continues where the action says).
    void endStep() { ended_ = true; }
    // The step ends at once, without the end-of-step work.
    void quit() { quit_ = true; }
    void conditionChanged() { conditionsChanged_ = true; }
    bool dialogClosed() const { return dialogClosed_; }
    void setDialogClosed() { dialogClosed_ = true; }

private:
    void executePart(int code);
    void finish();

    TRunningAction& action_;
    bool skipMode_;
    TSkipTarget* target_;
    TDataRefList parts_;
    TDataRef part_;
    int index_ = 0;
    int depth_ = 0;
    bool ended_ = false;
    bool quit_ = false;
    bool conditionsChanged_ = false;
    bool dialogClosed_ = false;
};

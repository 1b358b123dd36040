#pragma once

#include <array>

class TActionStep;

// What the interpreter knows of one command number.
struct TCommand {
    using THandler = void (*)(TActionStep& step);

    const char* name = "None";
    THandler run = nullptr;
    // An if-type command: its failure starts skipping, and inside a skipped block it opens a
    // nested one.
    bool isIf = false;
};

// The commands by number, 0 to 107; numbers without a command do nothing.
class TCommandTable {
public:
    static constexpr int kCount = 108;

    TCommandTable();

    // The command of code; the do-nothing entry for a code outside the table.
    const TCommand& at(int code) const;
    // Enters a command while the table is built.
    void set(int code, const char* name, TCommand::THandler run, bool isIf = false);

private:
    std::array<TCommand, kCount> commands_;
};

// The table every step dispatches through.
const TCommand& commandFor(int code);

// Each theme's commands enter themselves into the table.
void addFlowCommands(TCommandTable& table);
void addVariableCommands(TCommandTable& table);
void addTextCommands(TCommandTable& table);
void addGameCommands(TCommandTable& table);
void addPersonCommands(TCommandTable& table);
void addScreenCommands(TCommandTable& table);
void addInterfaceCommands(TCommandTable& table);
void addSoundCommands(TCommandTable& table);
void addAnimationCommands(TCommandTable& table);

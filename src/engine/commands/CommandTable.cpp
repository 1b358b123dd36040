/*
 * Maps command numbers to handlers. The one table is built at the first lookup and stays constant:
 * each entry starts as a no-op and the themes then overwrite their own numbers, so an unclaimed
 * number can still be called.
 */
#include "engine/commands/CommandTable.h"

#include <cstddef>

namespace {

void doNothing(TActionStep&) {}

const TCommandTable& table() {
    static const TCommandTable commands;
    return commands;
}

}  // namespace

TCommandTable::TCommandTable() {
    for (TCommand& command : commands_) command.run = doNothing;
    for (const int unused : {7, 8, 9, 25, 26, 27, 28, 29, 33, 34, 37, 38, 39, 40}) set(unused, "Unused", doNothing);
    addFlowCommands(*this);
    addVariableCommands(*this);
    addTextCommands(*this);
    addGameCommands(*this);
    addPersonCommands(*this);
    addScreenCommands(*this);
    addInterfaceCommands(*this);
    addSoundCommands(*this);
    addAnimationCommands(*this);
}

const TCommand& TCommandTable::at(int code) const {
    // Code 108, for instance, gets entry 0 instead of reading past the array.
    if (code < 0 || code >= kCount) return commands_[0];
    return commands_[static_cast<std::size_t>(code)];
}

void TCommandTable::set(int code, const char* name, TCommand::THandler run, bool isIf) {
    commands_[static_cast<std::size_t>(code)] = TCommand{name, run, isIf};
}

const TCommand& commandFor(int code) {
    return table().at(code);
}

/*
 * Carries out calls that name a person, a panel, a volume or a sound by passing them on to the
 * object that holds it. Every call that takes a person record resolves it through personOrCurrent,
 * and the sound manager is reached through soundsOrMissing. Both helpers report what is missing
 * and return null, so the callers test the result and then do nothing. The remembered element is
 * left to the command state, and the volume settings to the host.
 */
#include "engine/Game.h"
#include "engine/GamePanel.h"

namespace {
// Mode 2 of setPanelVisible.
constexpr int kToggle = 2;
// The sound manager's mode of sounds and speech.
constexpr int kSoundMode = 1;
constexpr int kFullVolume = 100;
}  // namespace

// A record for which no person is found falls back to the current person, so a command with an
// empty or unknown person acts on the current one. Null comes back, after the report, only when
// there is no current person either; callers must test for it.
TGamePerson* TGame::personOrCurrent(const TDataRef& person) const {
    TGamePerson* found = findPersonOrNone(person);
    if (!found) found = currentPerson_;
    if (!found) missing("persons");
    return found;
}

// Reports at each call made without a sound manager, so callers only have to skip their work on
// null.
TSoundManager* TGame::soundsOrMissing() {
    TSoundManager* sounds = getSoundManager();
    if (!sounds) missing("sound manager");
    return sounds;
}

void TGame::giveItem(const TDataRef& person, const TDataRef& object) {
    if (TGamePerson* found = personOrCurrent(person)) found->addItem(object);
}

void TGame::removeItem(const TDataRef& person, const TDataRef& object) {
    if (TGamePerson* found = personOrCurrent(person)) found->removeItem(object);
}

void TGame::removeAllItems(const TDataRef& person) {
    if (TGamePerson* found = personOrCurrent(person)) found->removeAllItems();
}

void TGame::moveAllItems(const TDataRef& receiver, const TDataRef& giver) {
    TGamePerson* to = personOrCurrent(receiver);
    TGamePerson* from = personOrCurrent(giver);
    // Both records fall back to the current person, so two different records can end at the same
    // person. The test compares the resolved persons, not the records, and keeps a person from
    // giving the items to itself.
    if (to && from && to != from) from->giveAllItems(*to);
}

void TGame::walkToObject(const TDataRef& person, const TDataRef& object, bool quiet) {
    if (TGamePerson* found = personOrCurrent(person)) found->walkToObject(object, quiet);
}

void TGame::walkToPoint(const TDataRef& person, TPoint point, bool quiet) {
    if (TGamePerson* found = personOrCurrent(person)) found->walkTo(point, quiet);
}

bool TGame::isWalking(const TDataRef& person) const {
    const TGamePerson* found = personOrCurrent(person);
    return found && found->isWalking();
}

void TGame::stopWalking(const TDataRef& person) {
    if (TGamePerson* found = personOrCurrent(person)) found->stopWalking();
}

void TGame::follow(const TDataRef& follower, const TDataRef& target, const TDataRef& action, int value) {
    TGamePerson* who = personOrCurrent(follower);
    TGamePerson* whom = personOrCurrent(target);
    // As both sides may fall back to the current person, this test also keeps a person from
    // following itself.
    if (who && whom && who != whom) who->follow(*whom, action, value);
}

void TGame::stopFollowing(const TDataRef& person) {
    if (TGamePerson* found = personOrCurrent(person)) found->stopFollowing();
}

void TGame::setOutfit(const TDataRef& person, const TDataRef& outfit) {
    if (TGamePerson* found = personOrCurrent(person)) found->setOutfit(outfit);
}

void TGame::setPersonDirection(const TDataRef& person, int degrees) {
    if (TGamePerson* found = personOrCurrent(person)) found->turnTo(degrees);
}

void TGame::setPersonSpeed(const TDataRef& person, int speed) {
    if (TGamePerson* found = personOrCurrent(person)) found->setSpeed(speed);
}

void TGame::setWalkingSound(const TDataRef& person, const std::string& path) {
    if (TGamePerson* found = personOrCurrent(person)) found->setWalkingSound(path);
}

void TGame::setPersonBag(const TDataRef& person, const TDataRef& bag, bool inventory) {
    if (TGamePerson* found = personOrCurrent(person)) found->setBag(bag, inventory);
}

TDataRef TGame::commandedAnimation(const TDataRef& person) const {
    const TGamePerson* found = personOrCurrent(person);
    // Without a person the answer is an empty reference, so the caller gets a record in any case
    // and no pointer to test.
    return found ? found->commandedAnimation() : TDataRef();
}

void TGame::playPersonAnimation(const TDataRef& person, const TDataRef& animation, bool opposite) {
    if (TGamePerson* found = personOrCurrent(person)) found->playCommandedAnimation(animation, opposite);
}

void TGame::scrollSaveList(bool up) { screenView_.getSaveSlots().scroll(up); }

void TGame::showCursorRecord(const TDataRef& cursor) {
    // Without a cursor nothing happens, and unlike a lacking person or sound manager this is not
    // reported.
    if (THostCursor* shown = getCursor()) shown->selectCursor(cursor.getId(), false);
}

void TGame::selectCommand(const TDataRef& button) {
    if (interfacePanel_) {
        interfacePanel_->selectCommand(button);
    } else {
        missing("interface panel");
    }
}

void TGame::setPanelVisible(bool inventory, int mode) {
    if (!currentPerson_) {
        missing("persons");
        return;
    }
    // Mode 2 inverts what the current person's panel shows now, 0 hides it and any other value
    // shows it. With mode 2 and a visible panel, isPanelVisible gives true, so visible becomes
    // false.
    const bool visible = mode == kToggle ? !currentPerson_->isPanelVisible(inventory) : mode != 0;
    currentPerson_->setPanelVisible(inventory, visible);
}

void TGame::rememberElement() {
    if (commandState_) commandState_->rememberElement();
}

void TGame::clickRememberedElement() {
    if (commandState_) commandState_->clickRememberedElement();
}

void TGame::forgetRememberedElement() {
    if (commandState_) commandState_->forgetRememberedElement();
}

int TGame::volume(TVolume which) const {
    switch (which) {
        case kMusicVolume:
            return getMusicVolume();
        case kSpeechVolume:
            return getSpeechVolume();
        case kSoundVolume:
            // The sound volume is read after the switch, so a value outside the three cases gets
            // it too and every path returns a number.
            break;
    }
    return getSoundVolume();
}

void TGame::setVolume(TVolume which, int volume) {
    switch (which) {
        case kMusicVolume:
            setMusicVolume(volume);
            return;
        case kSpeechVolume:
            setSpeechVolume(volume);
            return;
        case kSoundVolume:
            break;
    }
    // The qualified name selects the host's setting for all sounds; setSoundVolume of this class
    // takes a name and changes one sound.
    TGameHost::setSoundVolume(volume);
}

void TGame::applyMusicVolume() {
    if (TSoundManager* sounds = soundsOrMissing()) {
        // The player's setting scales the base volume as a percentage: base 80 at setting 50 gives
        // 80 * 50 / 100 = 40. Multiplying comes first because 50 / 100 in whole numbers would be
        // 0. The balance is passed back as it was.
        sounds->setMusicVolume(sounds->musicBaseVolume() * getMusicVolume() / kFullVolume, sounds->musicBalance());
    }
}

void TGame::playSound(const std::string& name, int balance, int volume, bool loop) {
    if (TSoundManager* sounds = soundsOrMissing()) sounds->play(name, balance, volume, loop, kSoundMode);
}

void TGame::stopSound(const std::string& name) {
    if (TSoundManager* sounds = soundsOrMissing()) sounds->stop(name);
}

void TGame::setSoundVolume(const std::string& name, int volume, int balance) {
    if (TSoundManager* sounds = soundsOrMissing()) sounds->setVolume(name, volume, balance);
}

void TGame::pauseAllSounds() {
    if (TSoundManager* sounds = soundsOrMissing()) sounds->pauseAll();
}

void TGame::resumeAllSounds() {
    if (TSoundManager* sounds = soundsOrMissing()) sounds->resumeAll();
}

void TGame::playMovie(const std::string& path, bool scaled) {
    if (!getMovie()) missing("movie player");
    TGameHost::playMovie(path, 1, true, scaled);
}

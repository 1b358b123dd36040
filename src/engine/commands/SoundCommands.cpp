// The commands on music, sounds, volumes and movies. Without a sound manager none of them acts.
#include <algorithm>
#include <strings.h>

#include "engine/ActionStep.h"
#include "engine/GameServices.h"
#include "engine/SkipTarget.h"
#include "engine/commands/CommandTable.h"
#include "engine/commands/PartPath.h"
#include "files/FilePath.h"
#include "schema/XmlIds.h"

namespace {

using TVolume = TCommandServices::TVolume;

// Volumes are percentages: this is the divisor in scaled and the upper limit in changeVolume.
constexpr int kFullVolume = 100;

using THandler = void (*)(TActionStep&);

// Every command here runs only when there is a sound manager.
template <THandler run>
void withSound(TActionStep& step) {
    if (step.game().hasSoundManager()) run(step);
}

// Applies the player's setting as a percentage, rounding toward zero: a volume of 80 at a setting
// of 50 gives 40, and 33 at 50 gives 16.
int scaled(TActionStep& step, int volume, TVolume which) {
    return volume * step.game().volume(which) / kFullVolume;
}

std::string screenMusic(const TDataRef& screen) {
    const TFilePath music = screen.getPath(XmlId::BackgroundMusic);
    return music.isEmpty() ? "" : music.getFullName();
}

void playMusic(TActionStep& step) {
    // While skipping, only the path is noted, so that music passed over is not started; Int and
    // AltInt are not kept.
    if (step.skipMode()) {
        step.skipTarget()->music = TFilePath(partPath(step));
        return;
    }
    step.game().playMusic(partPath(step), step.intArg(), step.altInt());
}

void setScreenMusic(TActionStep& step) {
    TGameServices& game = step.game();
    const TDataRef current = game.currentScreen();
    // An empty link means the current screen.
    TDataRef screen = step.link().isNull() ? current : step.link();
    const std::string path = partPath(step);
    screen.setPath(XmlId::BackgroundMusic, TFilePath(path));
    screen.setInt(XmlId::ScreenMusicBalance, step.intArg());
    screen.setInt(XmlId::ScreenMusicVolume, step.altInt());
    // The record is changed for whichever screen is meant, but music starts at once only if that
    // screen is the one being shown.
    if (screen == current) game.playMusic(path, step.intArg(), step.altInt());
    // Clears the music that an earlier skipped PlayMusic may have noted in the skip target.
    if (step.skipMode()) step.skipTarget()->music = TFilePath();
}

void playSound(TActionStep& step, bool loop) {
    // Skipped sounds leave no trace in the skip target, unlike music.
    if (step.skipMode()) return;
    const int volume = scaled(step, step.altInt(), TVolume::kSoundVolume);
    step.game().playSound(partPath(step), step.intArg(), volume, loop);
}

void playSoundOnce(TActionStep& step) {
    playSound(step, false);
}

void playSoundLooped(TActionStep& step) {
    playSound(step, true);
}

void stopSound(TActionStep& step) {
    step.game().stopSound(partPath(step));
}

void setSoundVolume(TActionStep& step) {
    const std::string path = partPath(step);
    const std::string music = screenMusic(step.game().currentScreen());
    // The path is compared with the current screen's music, ignoring case, to choose the setting
    // that scales it: AltInt 60 with a music setting of 50 gives 30. The empty check matters
    // because a part without a path would otherwise match a screen without music.
    const bool isMusic = !path.empty() && strcasecmp(path.c_str(), music.c_str()) == 0;
    const int volume = scaled(step, step.altInt(), isMusic ? TVolume::kMusicVolume : TVolume::kSoundVolume);
    step.game().setSoundVolume(path, volume, step.intArg());
}

// Int 0 sets, 1 lowers, 2 raises by AltInt; the result stays within 0..100.
void changeVolume(TActionStep& step, TVolume which) {
    TGameServices& game = step.game();
    // Computed in long long so that a huge AltInt cannot overflow before the clamp. From 90,
    // raising by 20 gives 110 and is stored as 100; lowering by 100 gives -10 and is stored as 0.
    const long long old = game.volume(which);
    const long long by = step.altInt();
    long long volume = old;
    switch (step.intArg()) {
        case 0: volume = by; break;
        case 1: volume = old - by; break;
        case 2: volume = old + by; break;
        // An unknown Int keeps the old volume, which is then simply set again.
        default: break;
    }
    game.setVolume(which, static_cast<int>(std::clamp<long long>(volume, 0, kFullVolume)));
}

void changeSoundVolume(TActionStep& step) {
    changeVolume(step, TVolume::kSoundVolume);
}

void changeMusicVolume(TActionStep& step) {
    changeVolume(step, TVolume::kMusicVolume);
    // Has to follow changeVolume, so that the new setting is the one applied. The sound and speech
    // commands make no such call.
    step.game().applyMusicVolume();
}

void changeSpeechVolume(TActionStep& step) {
    changeVolume(step, TVolume::kSpeechVolume);
}

void playMovie(TActionStep& step) {
    if (step.skipMode()) return;
    TGameServices& game = step.game();
    // Game sounds are paused around the movie and resume as soon as playMovie returns, so an early
    // return added between the two calls would leave them paused.
    game.pauseAllSounds();
    game.playMovie(partPath(step), step.intArg() == 1);
    game.resumeAllSounds();
}

}  // namespace

void addSoundCommands(TCommandTable& table) {
    // The handlers do not check for a sound manager themselves, so a new command must be wrapped
    // in withSound as well.
    table.set(11, "PlayMusic", withSound<playMusic>);
    table.set(24, "PlaySound", withSound<playSoundOnce>);
    table.set(59, "SetScreenMusic", withSound<setScreenMusic>);
    table.set(66, "PlayMovie", withSound<playMovie>);
    table.set(72, "PlaySoundLooped", withSound<playSoundLooped>);
    table.set(73, "StopSound", withSound<stopSound>);
    table.set(74, "ChangeSoundVolume", withSound<changeSoundVolume>);
    table.set(75, "ChangeMusicVolume", withSound<changeMusicVolume>);
    table.set(76, "ChangeSpeechVolume", withSound<changeSpeechVolume>);
    table.set(77, "SetSoundVolume", withSound<setSoundVolume>);
}

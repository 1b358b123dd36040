/*
 * Opens an SDL playback device whose callback takes its samples from the mixer. open tries the
 * current driver first, then restarts the audio subsystem on the dummy driver, so callers can go
 * on without audible output. ownsSubsystem_ records a successful subsystem start that close must
 * balance.
 */
#include "platform/audio/AudioDevice.h"

#include <SDL.h>

#include <atomic>

#include "base/Log.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioResult.h"

namespace {

constexpr Uint16 kPeriodFrames = 1024;
constexpr char kDummyDriver[] = "dummy";

std::atomic<bool> failOpen{false};

// SDL calls this from its audio thread. The mixer counts frames, not bytes: with 2 channels, 4096
// bytes are 1024 frames.
void SDLCALL fillFromMixer(void* mixer, Uint8* stream, int bytes) {
    static_cast<TAudioMixer*>(mixer)->mix(reinterpret_cast<int16_t*>(stream),
                                          bytes / static_cast<int>(sizeof(int16_t) * TAudioMixer::kChannels));
}

}  // namespace

TAudioDevice::TAudioDevice(TAudioMixer& mixer) : mixer_(mixer) {}

TAudioDevice::~TAudioDevice() {
    close();
}

void TAudioDevice::injectOpenFailure(bool fail) {
    failOpen = fail;
}

int32_t TAudioDevice::open() {
    if (isOpen()) return audio_result::kOk;
    // An injected failure returns before the dummy driver is tried.
    if (failOpen) return audio_result::kNoDriver;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) ownsSubsystem_ = true;
    if (ownsSubsystem_ && openOnCurrentDriver()) return audio_result::kOk;
    logLine(std::string("TAudioDevice::open: no sound device (") + SDL_GetError() + "), sound is silent");
    if (reopenOnDummyDriver()) return audio_result::kOk;
    close();
    return audio_result::kNoDriver;
}

bool TAudioDevice::openOnCurrentDriver() {
    SDL_AudioSpec wanted{};
    wanted.freq = TAudioMixer::kRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = TAudioMixer::kChannels;
    wanted.samples = kPeriodFrames;
    wanted.callback = fillFromMixer;
    wanted.userdata = &mixer_;
    SDL_AudioSpec obtained{};
    // The final 0 allows no format changes, so SDL converts where needed and the callback always
    // sees the wanted format.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device_ == 0) return false;
    const char* driver = SDL_GetCurrentAudioDriver();
    driver_ = driver ? driver : "";
    // SDL opens devices paused; the callback starts running only after this.
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

// Restarts the audio subsystem with the dummy driver chosen over the environment's choice,
// which the reset of the hint then brings back for later starts.
bool TAudioDevice::reopenOnDummyDriver() {
    // SDL picks its driver when the subsystem starts, so this object's start is undone before the
    // hint is set.
    if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, kDummyDriver, SDL_HINT_OVERRIDE);
    ownsSubsystem_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    return ownsSubsystem_ && openOnCurrentDriver();
}

void TAudioDevice::close() {
    // Closing the device first ends the callbacks into the mixer. The reset fields make a repeated
    // close harmless, as when the destructor follows a failed open.
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    device_ = 0;
    driver_.clear();
    if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    ownsSubsystem_ = false;
}

#pragma once

#include <cstdint>
#include <string>

class TAudioMixer;

// The sound card: an SDL audio device whose callback pulls the mixer's output (44 100 Hz,
// 16-bit stereo). Where no device can be opened (a machine without a sound card) it opens
// SDL's "dummy" driver instead, which takes the samples in real time and drops them, so the
// buffers' positions still move and the game runs; one log line says sound is silent.
class TAudioDevice {
public:
    // The mixer is borrowed and must outlive the device.
    explicit TAudioDevice(TAudioMixer& mixer);
    ~TAudioDevice();
    TAudioDevice(const TAudioDevice&) = delete;
    TAudioDevice& operator=(const TAudioDevice&) = delete;

    // Opens the device and starts the callback: audio_result::kOk, or kNoDriver when not
    // even the dummy driver opens (or a failure was injected).
    int32_t open();
    void close();
    bool isOpen() const { return device_ != 0; }
    // The SDL driver in use ("" while closed).
    const std::string& driverName() const { return driver_; }

    // Makes every later open fail, as a machine where sound cannot be created at all.
    static void injectOpenFailure(bool fail);

private:
    bool openOnCurrentDriver();
    bool reopenOnDummyDriver();

    TAudioMixer& mixer_;
    uint32_t device_ = 0;
    bool ownsSubsystem_ = false;
    std::string driver_;
};

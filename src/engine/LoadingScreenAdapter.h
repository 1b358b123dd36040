#pragma once

#include "engine/HostLoadingScreen.h"
#include "engine/LoadingScreen.h"

// The host's loading screen as the loading screen shows it; it keeps the sound manager the
// music was started through, to stop it there.
class TLoadingScreenAdapter : public THostLoadingScreen {
public:
    void load(const TLoadingDescription& description, TSoundManager* sounds) override;
    bool isLoaded() const override { return screen_.isLoaded(); }
    void setSize(int width, int height) override { screen_.setSize(width, height); }
    void advance() override { screen_.advance(); }
    void draw() override { screen_.draw(); }
    void stopMusic() override { screen_.stopMusic(sounds_); }

private:
    TLoadingScreen screen_;
    TSoundManager* sounds_ = nullptr;
};

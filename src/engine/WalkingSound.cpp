#include "engine/WalkingSound.h"

#include "engine/PersonServices.h"
#include "files/FilePath.h"

void TWalkingSound::setPath(const TFilePath& path) {
    // A path without a name still has a full name, its directory: that is no sound.
    name_ = path.getName().empty() ? std::string() : path.getFullName();
}

void TWalkingSound::start(TPersonServices& services, int x, int windowWidth, int scale) {
    if (name_.empty() || playing_ || !services.hasSoundManager()) return;
    // -100 at the window's left edge, 100 at its right edge.
    const double share = windowWidth > 0 ? static_cast<double>(x - services.scrollX()) / windowWidth : 0.5;
    const int balance = static_cast<int>(share * 200 - 100);
    services.playSound(name_, balance, scale, true, TPersonServices::kWalkingSoundMode);
    playing_ = true;
}

void TWalkingSound::stop(TPersonServices& services) {
    if (!playing_) return;
    if (services.hasSoundManager()) services.stopSound(name_);
    playing_ = false;
}

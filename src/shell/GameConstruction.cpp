#include "shell/GameConstruction.h"

#include "engine/Game.h"

std::unique_ptr<TGame> makeGameController(THostPlatform& platform) {
    THostParts parts;
    parts.platform = &platform;
    parts.sounds = std::make_unique<TSoundManager>();
    return std::make_unique<TGame>(std::move(parts), nullptr);
}

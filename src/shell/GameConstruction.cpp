#include "shell/GameConstruction.h"

#include "engine/CursorAdapter.h"
#include "engine/EnginePartsFactory.h"
#include "engine/Game.h"
#include "engine/LoadingScreenAdapter.h"

std::unique_ptr<TGame> makeGameController(THostPlatform& platform) {
    auto cursor = std::make_unique<TCursorAdapter>();
    TCursorManager& cursors = cursor->manager();
    THostParts parts;
    parts.platform = &platform;
    parts.cursor = std::move(cursor);
    parts.loadingScreen = std::make_unique<TLoadingScreenAdapter>();
    parts.sounds = std::make_unique<TSoundManager>();
    return std::make_unique<TGame>(std::move(parts), std::make_unique<TEnginePartsFactory>(&cursors));
}

/*
 * Builds the host's parts on the borrowed platform and mixer and passes them by unique_ptr to the
 * game controller. Whatever others need from an adapter is taken out before that adapter moves
 * into the parts.
 */
#include "shell/GameConstruction.h"

#include "engine/CursorAdapter.h"
#include "engine/EnginePartsFactory.h"
#include "engine/Game.h"
#include "engine/LoadingScreenAdapter.h"
#include "engine/MovieAdapter.h"
#include "media/SoundOutput.h"
#include "shell/MovieMessageHook.h"

std::unique_ptr<TGame> makeGameController(THostPlatform& platform, const TGameMovieParts& movies) {
    auto cursor = std::make_unique<TCursorAdapter>();
    // Moving the unique_ptr below leaves the adapter where it is on the heap, so this reference
    // still holds when the parts factory gets it.
    TCursorManager& cursors = cursor->manager();
    auto movie = std::make_unique<TMovieAdapter>(movies.mixer, movies.screen);
    movies.hook.setMovie(&movie->getMovie());
    THostParts parts;
    parts.platform = &platform;
    parts.cursor = std::move(cursor);
    parts.loadingScreen = std::make_unique<TLoadingScreenAdapter>();
    parts.sounds = std::make_unique<TSoundManager>(std::make_unique<TSoundOutput>(movies.mixer));
    parts.movie = std::move(movie);
    return std::make_unique<TGame>(std::move(parts), std::make_unique<TEnginePartsFactory>(&cursors));
}

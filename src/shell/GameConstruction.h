#pragma once

#include <memory>

class TAudioMixer;
class TGame;
class THostPlatform;
class TMovieMessageHook;
class TMovieScreen;

// What the controller's movie part is made with, all borrowed and outliving the controller:
// the mixer that the game's sounds share, the screen the movies play on, and the window
// procedure's hook, which is pointed at the movie player.
struct TGameMovieParts {
    TAudioMixer& mixer;
    TMovieScreen& screen;
    TMovieMessageHook& hook;
};

// Makes the game controller of the run on the platform (borrowed): the one place that chooses
// the host's parts and the controller's parts factory.
std::unique_ptr<TGame> makeGameController(THostPlatform& platform, const TGameMovieParts& movies);

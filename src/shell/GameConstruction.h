#pragma once

#include <memory>

class TGame;
class THostPlatform;

// Makes the game controller of the run on the platform (borrowed): the one place that chooses
// the host's parts and the controller's parts factory.
std::unique_ptr<TGame> makeGameController(THostPlatform& platform);

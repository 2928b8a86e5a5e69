#pragma once
// The game's three scenes: "Start" (the splash, then the loader), "Loading" (the menu
// loaded with its real progress) and "Menu" (the menus and the arena). Every scene of a
// run gets the player's save data and the game's calendar clock.
#include "engine/storage/Storage.h"
#include "game/match/MenuScene.h"
#include "game/shared/GameClock.h"

namespace sb::app {

// What every scene of the run is given.
struct RunServices {
  eng::Storage* store = nullptr;
  GameClock::LocalTime clockStart{};
};
// Installs them into a scene, before anything asks for them.
void InstallRunServices(eng::Scene& scene, const RunServices& services);

// The menu scene with the training mode and the match's running commentary.
MenuScene BuildMenu(eng::Scene& scene, const MenuSceneOptions& options = {});
// The recording build: the menu scene with the showcase's staged fights and their panel.
MenuScene BuildShowcase(eng::Scene& scene);
void BuildStart(eng::Scene& scene);
void BuildLoading(eng::Scene& scene);
// "Start", "Loading" and "Menu", each given the run's services.
void RegisterGameScenes(const RunServices& services);

}  // namespace sb::app

#include "app/GameScenes.h"

#include "app/MatchReport.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Tween.h"
#include "engine/ui/UISprite.h"
#include "game/economy/UserData.h"
#include "game/modes/TrainingModeController.h"
#include "game/modes/TutorialController.h"
#include "game/modes/VideoBuilder.h"
#include "game/modes/VideoModeController.h"
#include "game/screens/GameLoaderStart.h"
#include "game/screens/LoadUIAsync.h"
#include "game/screens/ScreenKit.h"
#include "game/services/HalvaneBridge.h"

namespace sb::app {

namespace {

using namespace eng;
using namespace eng::ui;

Object* Canvas(Scene& s, const char* name) {
  Object* o = s.CreateObject(name);
  o->AddComponent<ui::Canvas>()->referenceHeight = 720;
  return o;
}

void PlainCamera(Scene& s) {
  Object* cam = s.CreateObject("Main Camera");
  cam->tag = "MainCamera";
  cam->AddComponent<Camera>()->backgroundColor = {0.08f, 0.10f, 0.18f, 1};
}

}  // namespace

void InstallRunServices(Scene& scene, const RunServices& services) {
  if (services.store) UserData::Install(scene, *services.store);
  GameClock::Install(scene, services.clockStart);
}

MenuScene BuildMenu(Scene& scene, const MenuSceneOptions& options) {
  MenuScene menu = MenuScene::Build(scene, options);
  TrainingModeController::Build(scene);
  ReportMatches(scene, menu);
  return menu;
}

MenuScene BuildShowcase(Scene& scene) {
  MenuSceneOptions options;
  options.dailyReward = false;  // recording starts at the menu
  MenuScene menu = BuildMenu(scene, options);
  VideoModeController::Build(scene);
  Object* panel = Canvas(scene, "Showcase Canvas");
  panel->GetComponent<ui::Canvas>()->sortOrder = 15;  // over the screens, under the cover
  VideoBuilder::Build(scene, panel);
  return menu;
}

// The splash: the emblem on its thread, the name and a line under it, fading in.
void BuildStart(Scene& s) {
  PlainCamera(s);
  // The service bridge lives from the first scene to the end of the run.
  s.CreateObject("Bridge")->AddComponent<HalvaneBridge>();
  Object* root = Canvas(s, "Splash");
  UISprite* back = screens::Picture(root, "Backdrop", {}, {1280, 720}, "menu/backdrop", Color::White());
  back->stretch = Stretch::Both;
  back->anchored = true;
  back->depth = 0;
  Object* art = s.CreateObject("Art", root);
  art->AddComponent<AlphaGroup>();
  auto* fade = art->AddComponent<TweenAlpha>();
  fade->from = 0;
  fade->to = 1;
  fade->duration = 1.2f;
  fade->ignoreTimeScale = false;
  // The emblem's own thread ends at its top; this one runs on up to the top of the screen.
  UISprite* thread = screens::Picture(art, "Thread", {0, 300}, {5, 240}, "", {0.93f, 0.95f, 1, 0.8f});
  thread->depth = 1;
  screens::Picture(art, "Emblem", {0, 100}, {250, 250}, "menu/emblem", Color::White());
  screens::Picture(art, "Logo", {0, -90}, {720, 109}, "menu/logo", Color::White());
  screens::Text(art, "Tagline", {0, -168}, 900, "A brawl on many legs", 30, screens::kMuted);
  s.CreateObject("Loader")->AddComponent<GameLoaderStart>();
}

void BuildLoading(Scene& s) {
  PlainCamera(s);
  auto* screen = s.CreateObject("Loading Screen")->AddComponent<LoadUIAsync>();
  screen->loadOnStart = GameLoaderStart::kMenuScene;
  screen->SShow();
  screen->BuildView(Canvas(s, "Loading Canvas"));
}

void RegisterGameScenes(const RunServices& services) {
  SceneManager::RegisterScene("Start", [services](Scene& s) {
    InstallRunServices(s, services);
    BuildStart(s);
  });
  SceneManager::RegisterScene(GameLoaderStart::kLoadingScene, [services](Scene& s) {
    InstallRunServices(s, services);
    BuildLoading(s);
  });
  SceneManager::RegisterScene(
      GameLoaderStart::kMenuScene,
      [services](Scene& s) {
        InstallRunServices(s, services);
        BuildMenu(s);
        // A first run is led through the tutorial before the menu.
        TutorialController::Build(s);
      },
      [] { return MenuScene::Preparation(); });
}

}  // namespace sb::app

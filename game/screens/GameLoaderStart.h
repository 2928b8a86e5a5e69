#pragma once
// The start scene's loader: the splash stays 6 s of game time, then the "Loading" scene
// is loaded. It keeps its object across the loads that follow; a second loader (the start
// scene entered again) destroys itself and starts nothing.
#include <memory>
#include <string>

#include "engine/core/SceneManager.h"
#include "game/shared/Singleton.h"

namespace sb {

class GameLoaderStart : public Singleton<GameLoaderStart> {
 public:
  static constexpr float kSplashSeconds = 6;
  static constexpr const char* kLoadingScene = "Loading";
  static constexpr const char* kMenuScene = "Menu";

  float splashSeconds = kSplashSeconds;
  int sequencesStarted = 0;  // one per run of the game

  void Fields(eng::FieldVisitor& v) override {
    Singleton<GameLoaderStart>::Fields(v);
    v("splashSeconds", splashSeconds);
  }
  void Awake() override;
  void Start() override;

  void LoadSceneLoading();
  void LoadSceneMenu();
  void LoadScene(const std::string& sceneName);

 private:
  eng::Sequence StartSequence();
  eng::Sequence Load(std::string sceneName);
};

}  // namespace sb

#include "game/screens/GameLoaderStart.h"

namespace sb {

SB_COMPONENT(GameLoaderStart)

// The loader goes on into the scenes it loads.
void GameLoaderStart::Awake() {
  DontDestroyOnLoad = true;
  scene()->DontDestroyOnLoad(gameObject());
}

void GameLoaderStart::Start() {
  if (gInstance() != this) return;  // a second loader, on its way out
  ++sequencesStarted;
  StartCoroutine(StartSequence());
}

eng::Sequence GameLoaderStart::StartSequence() {
  co_await eng::WaitForSeconds{splashSeconds};
  LoadSceneLoading();
}

void GameLoaderStart::LoadSceneLoading() { LoadScene(kLoadingScene); }
void GameLoaderStart::LoadSceneMenu() { LoadScene(kMenuScene); }
void GameLoaderStart::LoadScene(const std::string& sceneName) { StartCoroutine(Load(sceneName)); }

eng::Sequence GameLoaderStart::Load(std::string sceneName) {
  std::shared_ptr<eng::SceneLoad> load = eng::SceneManager::LoadSceneAsync(sceneName);
  while (!load->isDone) co_await eng::NextFrame{};
}

}  // namespace sb

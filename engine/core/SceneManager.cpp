#include "engine/core/SceneManager.h"

#include <map>

#include "engine/core/Log.h"

namespace eng::SceneManager {
namespace {
struct State {
  std::map<std::string, Builder> builders;
  std::unique_ptr<Scene> active;
  std::shared_ptr<SceneLoad> pending;
  int framesLeft = 0;
};
State& S() {
  static State s;
  return s;
}
constexpr int kAsyncFrames = 6;

void Swap(const std::string& name) {
  State& s = S();
  auto it = s.builders.find(name);
  if (it == s.builders.end()) {
    Log::Error("no scene named " + name);
    return;
  }
  auto next = std::make_unique<Scene>(name);
  if (s.active) next->AdoptPersistent(*s.active);
  Scene::SetCurrent(next.get());
  s.active.reset();  // the old scene's objects end here
  s.active = std::move(next);
  Scene::SetCurrent(s.active.get());
  it->second(*s.active);
}
}  // namespace

void RegisterScene(const std::string& name, Builder b) { S().builders[name] = std::move(b); }
bool HasScene(const std::string& name) { return S().builders.count(name) > 0; }

Scene& Active() {
  State& s = S();
  if (!s.active) {
    s.active = std::make_unique<Scene>("Empty");
    Scene::SetCurrent(s.active.get());
  }
  return *s.active;
}

void LoadScene(const std::string& name) {
  auto load = std::make_shared<SceneLoad>();
  load->name = name;
  S().pending = load;
  S().framesLeft = 0;
}

std::shared_ptr<SceneLoad> LoadSceneAsync(const std::string& name) {
  auto load = std::make_shared<SceneLoad>();
  load->name = name;
  S().pending = load;
  S().framesLeft = kAsyncFrames;
  return load;
}

void Frame(double realDt) {
  State& s = S();
  Active().Frame(realDt);
  if (!s.pending) return;
  if (s.framesLeft > 0) {
    s.framesLeft--;
    s.pending->progress = 1.f - static_cast<float>(s.framesLeft) / kAsyncFrames;
    if (s.framesLeft > 0) return;
  }
  auto load = std::move(s.pending);
  Swap(load->name);
  load->progress = 1;
  load->isDone = true;
}

void Reset() {
  State& s = S();
  s.pending.reset();
  s.active.reset();
  s.builders.clear();
  Scene::SetCurrent(nullptr);
}

}  // namespace eng::SceneManager

/*
 * Holds the scene in play and replaces it by name. The load functions just leave a request in the
 * shared state; Frame carries it out after running the active scene, by doing one preparation
 * step, counting down one waiting frame, or swapping and building. There is a single pending slot,
 * so a newer request displaces an older one, whose record then stays not done.
 */
#include "engine/core/SceneManager.h"

#include <map>

#include "engine/core/Log.h"

namespace eng::SceneManager {
namespace {
struct Registered {
  Builder build;
  Preparation prepare;
};
struct State {
  std::map<std::string, Registered> builders;
  std::unique_ptr<Scene> active;
  std::shared_ptr<SceneLoad> pending;
  int framesLeft = 0;
  std::vector<Step> steps;  // the pending load's preparation
  size_t stepsDone = 0;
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
  // The new scene becomes current before the old one ends, so teardown code that asks for the
  // current scene does not get the dying one.
  Scene::SetCurrent(next.get());
  s.active.reset();  // the old scene's objects end here
  s.active = std::move(next);
  Scene::SetCurrent(s.active.get());
  it->second.build(*s.active);
}
}  // namespace

void RegisterScene(const std::string& name, Builder b, Preparation prepare) {
  S().builders[name] = {std::move(b), std::move(prepare)};
}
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
  // Steps left from a displaced asynchronous load would otherwise run before this swap.
  S().steps.clear();
  S().stepsDone = 0;
}

std::shared_ptr<SceneLoad> LoadSceneAsync(const std::string& name) {
  State& s = S();
  auto load = std::make_shared<SceneLoad>();
  load->name = name;
  s.pending = load;
  s.steps.clear();
  s.stepsDone = 0;
  if (auto it = s.builders.find(name); it != s.builders.end() && it->second.prepare) s.steps = it->second.prepare();
  // Three steps give progress 1/4, 2/4, 3/4, and the build comes on the fourth frame; without
  // steps, progress climbs by sixths and the sixth frame builds.
  s.framesLeft = s.steps.empty() ? kAsyncFrames : 0;
  return load;
}

void Frame(double realDt) {
  State& s = S();
  Active().Frame(realDt);
  if (!s.pending) return;
  if (s.stepsDone < s.steps.size()) {
    // The step may itself start another load; the record it ran for is kept.
    auto load = s.pending;
    // Moved out and counted before it runs: a step that starts another load clears the vector and
    // zeroes the counter.
    Step step = std::move(s.steps[s.stepsDone]);
    ++s.stepsDone;
    step();
    if (s.pending != load) return;
    // The last step done still leaves the build: the bar reaches its end when it is.
    load->progress = static_cast<float>(s.stepsDone) / static_cast<float>(s.steps.size() + 1);
    return;
  }
  if (s.framesLeft > 0) {
    s.framesLeft--;
    s.pending->progress = 1.f - static_cast<float>(s.framesLeft) / kAsyncFrames;
    if (s.framesLeft > 0) return;
  }
  // Emptying the slot first lets the builder request a further load without it being lost.
  auto load = std::move(s.pending);
  Swap(load->name);
  load->progress = 1;
  load->isDone = true;
}

void Reset() {
  State& s = S();
  s.pending.reset();
  s.steps.clear();
  s.stepsDone = 0;
  s.active.reset();
  s.builders.clear();
  Scene::SetCurrent(nullptr);
}

}  // namespace eng::SceneManager

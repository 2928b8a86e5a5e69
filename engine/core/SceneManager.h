#pragma once
// The scene the game plays now, and loading scenes by name. Game code registers a
// builder for each scene name; loading makes a fresh scene, carries the persistent
// objects over, and builds it. Asynchronous loads finish over a few frames; a scene may
// name the work to do before it is built (reading its assets), which an asynchronous
// load does one step a frame, so its progress tells how much of that work is done.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"

namespace eng {

struct SceneLoad {
  std::string name;
  float progress = 0;  // 0 to 1
  bool isDone = false;
};

namespace SceneManager {

using Builder = std::function<void(Scene&)>;
using Step = std::function<void()>;
// The steps to take before the scene is built; asked for at the start of each load.
using Preparation = std::function<std::vector<Step>()>;
void RegisterScene(const std::string& name, Builder builder, Preparation prepare = {});
bool HasScene(const std::string& name);

Scene& Active();  // makes an empty scene when there is none
// Replaces the active scene at the end of the current frame.
void LoadScene(const std::string& name);
// Starts a load that takes a few frames (one for each preparation step, else a few);
// the returned record shows its progress.
std::shared_ptr<SceneLoad> LoadSceneAsync(const std::string& name);

// One frame of the active scene, then any load that is due.
void Frame(double realDt);
// Drops every scene and builder (tests, shut-down).
void Reset();

}  // namespace SceneManager
}  // namespace eng

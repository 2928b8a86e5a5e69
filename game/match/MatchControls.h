#pragma once
// Where the match meets the player's input and the camera. By default each call goes to
// the scene's input controller and camera rig when they exist, and does nothing when
// they do not; a bot or a test puts its own hook in their place. One table per scene,
// made with the defaults when first asked for.
#include <functional>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "game/arena/LevelBounds.h"

namespace sb {

class SpiderController;
class CameraController;

class MatchControls : public eng::SceneSystem {
 public:
  explicit MatchControls(eng::Scene& scene) : scene_(scene) { Reset(); }
  static MatchControls& Of(eng::Scene& scene);

  std::function<void(SpiderController* spider)> enableController;
  std::function<void()> disableController;
  std::function<void(const Bounds& bounds)> enableOverviewCamera;
  std::function<void()> disableOverviewCamera;
  std::function<void()> enableChooseWeaponView;
  std::function<void()> disableChooseWeaponsView;
  std::function<void(eng::Object* target)> setMainTarget;
  std::function<void(eng::Object* target, float radius)> addSubTarget;

  // Back to the scene's input controller and camera rig.
  void Reset();

  // A match's camera rig in `scene`: the main camera on a virtual camera that frames the
  // target group (overview anchor, follow point, then the enemies), with screen shake.
  static CameraController* BuildCameraRig(eng::Scene& scene);

  void EnableController(SpiderController* spider) {
    if (enableController) enableController(spider);
  }
  void DisableController() {
    if (disableController) disableController();
  }
  void EnableOverviewCamera(const Bounds& bounds) {
    if (enableOverviewCamera) enableOverviewCamera(bounds);
  }
  void DisableOverviewCamera() {
    if (disableOverviewCamera) disableOverviewCamera();
  }
  void EnableChooseWeaponView() {
    if (enableChooseWeaponView) enableChooseWeaponView();
  }
  void DisableChooseWeaponsView() {
    if (disableChooseWeaponsView) disableChooseWeaponsView();
  }
  void SetMainTarget(eng::Object* target) {
    if (setMainTarget && target) setMainTarget(target);
  }
  void AddSubTarget(eng::Object* target, float radius) {
    if (addSubTarget && target) addSubTarget(target, radius);
  }
 private:
  eng::Scene& scene_;
};

}  // namespace sb

#pragma once
// Where the match meets the player's input and the camera. By default each call goes to
// the scene's input controller and camera rig when they exist, and does nothing when
// they do not; a bot or a test puts its own hook in their place.
#include <functional>

#include "engine/core/Object.h"
#include "game/arena/LevelBounds.h"

namespace sb {

class SpiderController;

struct MatchControls {
  static inline std::function<void(SpiderController* spider)> enableController;
  static inline std::function<void()> disableController;
  static inline std::function<void(const Bounds& bounds)> enableOverviewCamera;
  static inline std::function<void()> disableOverviewCamera;
  static inline std::function<void()> enableChooseWeaponView;
  static inline std::function<void()> disableChooseWeaponsView;
  static inline std::function<void(eng::Object* target)> setMainTarget;
  static inline std::function<void(eng::Object* target, float radius)> addSubTarget;

  // Back to the scene's input controller and camera rig.
  static void Reset();

  static void EnableController(SpiderController* spider) {
    if (enableController) enableController(spider);
  }
  static void DisableController() {
    if (disableController) disableController();
  }
  static void EnableOverviewCamera(const Bounds& bounds) {
    if (enableOverviewCamera) enableOverviewCamera(bounds);
  }
  static void DisableOverviewCamera() {
    if (disableOverviewCamera) disableOverviewCamera();
  }
  static void EnableChooseWeaponView() {
    if (enableChooseWeaponView) enableChooseWeaponView();
  }
  static void DisableChooseWeaponsView() {
    if (disableChooseWeaponsView) disableChooseWeaponsView();
  }
  static void SetMainTarget(eng::Object* target) {
    if (setMainTarget && target) setMainTarget(target);
  }
  static void AddSubTarget(eng::Object* target, float radius) {
    if (addSubTarget && target) addSubTarget(target, radius);
  }
};

}  // namespace sb

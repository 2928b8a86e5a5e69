#pragma once
// Where the match meets the player's input and the camera without knowing their classes.
// The control room fills these when its input controller and camera rig exist; until
// then the match runs without input or camera (a bot or a test steers the creature).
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

  // Nothing connected: every call does nothing.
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

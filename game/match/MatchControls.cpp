#include "game/match/MatchControls.h"

#include "game/control/CameraController.h"
#include "game/control/InputController.h"

namespace sb {

void MatchControls::Reset() {
  enableController = [](SpiderController* spider) {
    if (auto* input = InputController::gInstance()) input->EnableController(spider);
  };
  disableController = [] {
    if (auto* input = InputController::gInstance()) input->DisableController();
  };
  enableOverviewCamera = [](const Bounds& bounds) {
    if (auto* camera = CameraController::gInstance()) camera->EnableOverviewCamera(bounds);
  };
  disableOverviewCamera = [] {
    if (auto* camera = CameraController::gInstance()) camera->DisableOverviewCamera();
  };
  enableChooseWeaponView = [] {
    if (auto* camera = CameraController::gInstance()) camera->EnableChooseWeaponView();
  };
  disableChooseWeaponsView = [] {
    if (auto* camera = CameraController::gInstance()) camera->DisableChooseWeaponsView();
  };
  setMainTarget = [](eng::Object* target) {
    if (auto* camera = CameraController::gInstance()) camera->SetMainTarget(target);
  };
  addSubTarget = [](eng::Object* target, float radius) {
    if (auto* camera = CameraController::gInstance()) camera->AddSubTarget(target, radius);
  };
}

namespace {
// Connected before any match or test can change the hooks.
[[maybe_unused]] const bool kDefaults = (MatchControls::Reset(), true);
}  // namespace

}  // namespace sb

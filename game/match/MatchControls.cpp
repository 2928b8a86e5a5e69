#include "game/match/MatchControls.h"

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRig.h"
#include "game/control/CameraController.h"
#include "game/control/CameraEffects.h"
#include "game/control/InputController.h"

namespace sb {

MatchControls& MatchControls::Of(eng::Scene& scene) {
  if (auto* m = scene.GetSystem<MatchControls>()) return *m;
  return *scene.AddSystem<MatchControls>(scene);
}

void MatchControls::Reset() {
  enableController = [this](SpiderController* spider) {
    if (auto* input = InputController::Of(scene_)) input->EnableController(spider);
  };
  disableController = [this] {
    if (auto* input = InputController::Of(scene_)) input->DisableController();
  };
  enableOverviewCamera = [this](const Bounds& bounds) {
    if (auto* camera = CameraController::Of(scene_)) camera->EnableOverviewCamera(bounds);
  };
  disableOverviewCamera = [this] {
    if (auto* camera = CameraController::Of(scene_)) camera->DisableOverviewCamera();
  };
  enableChooseWeaponView = [this] {
    if (auto* camera = CameraController::Of(scene_)) camera->EnableChooseWeaponView();
  };
  disableChooseWeaponsView = [this] {
    if (auto* camera = CameraController::Of(scene_)) camera->DisableChooseWeaponsView();
  };
  setMainTarget = [this](eng::Object* target) {
    if (auto* camera = CameraController::Of(scene_)) camera->SetMainTarget(target);
  };
  addSubTarget = [this](eng::Object* target, float radius) {
    if (auto* camera = CameraController::Of(scene_)) camera->AddSubTarget(target, radius);
  };
}

CameraController* MatchControls::BuildCameraRig(eng::Scene& s) {
  using namespace eng;
  Object* cam = s.CreateObject("Main Camera");
  cam->tag = "MainCamera";
  cam->AddComponent<Camera>()->backgroundColor = {0.08f, 0.10f, 0.15f, 1};
  auto* vcam = cam->AddComponent<VirtualCamera>();
  // Near enough that the player's creature stays a good size at the widest view the
  // player may choose by default (about 80 pixels across of 720); the overview widens the
  // view to hold a whole level from here.
  vcam->distance = 250;
  vcam->damping = 0.35f;
  vcam->zoomDamping = 0.6f;
  cam->AddComponent<CameraImpulseSource>();
  cam->AddComponent<CameraEffects>()->impulseSource = cam->GetComponent<CameraImpulseSource>();
  Object* rig = s.CreateObject("Camera Rig");
  auto* group = rig->AddComponent<CameraTargetGroup>();
  vcam->follow = group;
  Object* anchor = s.CreateObject("Overview Anchor", rig);
  Object* follow = s.CreateObject("Follow Point", rig);
  group->AddMember(anchor, 0, 0);
  group->AddMember(follow, 1, 40);
  // Made switched off so that its fields are in place when it wakes and applies the
  // player's saved field of view.
  Object* controllerObject = s.CreateObject("Camera Controller", rig);
  controllerObject->SetActive(false);
  auto* controller = controllerObject->AddComponent<CameraController>();
  controller->AnchorPoint000 = anchor;
  controller->_targetGroup = group;
  controller->followTransform = follow->AddComponent<FollowTransform>();
  controller->_virtualCamera = vcam;
  controllerObject->SetActive(true);
  return controller;
}

}  // namespace sb

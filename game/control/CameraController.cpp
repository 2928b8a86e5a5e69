/*
 * Steers the fight camera through the weights and radii of a target group and the field of view
 * limits of a virtual camera. Each Update drops enemies whose objects are gone, then weights the
 * rest by distance from the follow point. The overview and weapon-choice views are switched by
 * paired calls, and playMaxFOV_ holds the preferred limit that the overview returns to.
 */
#include "game/control/CameraController.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/storage/Storage.h"
#include "engine/ui/Canvas.h"
#include "game/economy/SaveKeys.h"
#include "game/economy/UserData.h"

namespace sb {

SB_COMPONENT(CameraController)

void CameraController::Fields(eng::FieldVisitor& v) {
  Singleton::Fields(v);
  v("AnchorPoint000", AnchorPoint000);
  v("_targetGroup", _targetGroup);
  v("followTransform", followTransform);
  v("radiusChooseWeapon", radiusChooseWeapon);
  v("radiusPlaying", radiusPlaying);
  v("_virtualCamera", _virtualCamera);
  v("minFOV", minFOV);
  v("maxFOV", maxFOV);
  v("uiSliderCameraFOV", uiSliderCameraFOV);
}

void CameraController::Awake() {
  // However close the group draws together, the player's creature is never blown up to
  // fill the screen.
  if (_virtualCamera) _virtualCamera->minimumFOV = FieldOfViewFor(kClosestHeight, _virtualCamera->distance);
  float saved = UserData::Of(*scene()).Store().GetFloat(SaveKeys::CameraFOV, kDefaultCameraFOV);
  SetCameraFOV(saved);
  if (eng::ui::Slider* slider = uiSliderCameraFOV.get()) {
    slider->Set(std::clamp(saved, 0.001f, 1.f), false);
    sliderSubscription_ = slider->onChange.Subscribe([this](float value) { SetCameraFOV(value); });
  }
}

void CameraController::Update() {
  CleanTargetArray();
  UpdateRadius();
}

// The pointer goes into the group's vector, so use it at once: adding or erasing members can
// invalidate it. Null when there is no group or no such member.
eng::CameraTargetGroup::Target* CameraController::Member(int index) const {
  eng::CameraTargetGroup* group = _targetGroup.get();
  if (!group || index < 0 || index >= static_cast<int>(group->targets.size())) return nullptr;
  return &group->targets[static_cast<size_t>(index)];
}

void CameraController::SetMainTarget(eng::Object* target) {
  if (followTransform) followTransform->transformToFollow = target;
}

void CameraController::AddSubTarget(eng::Object* target, float radius) {
  // A provisional weight, the one SubTargetWeight gives at distance 300; UpdateRadius replaces it
  // with the real one.
  if (_targetGroup) _targetGroup->AddMember(target, kSubTargetWeight, radius);
}

// The overview anchor and the follow point keep their places even if their objects go:
// every operation here finds them by index.
void CameraController::CleanTargetArray() {
  eng::CameraTargetGroup* group = _targetGroup.get();
  if (!group) return;
  auto& members = group->targets;
  // i moves on only past a kept member, since erasing shifts the next one into its place.
  for (size_t i = kFirstSubTarget; i < members.size();) {
    if (members[i].target)
      ++i;
    else
      members.erase(members.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

float CameraController::OverviewRadius(eng::Vec3 size, int screenWidth, int screenHeight) {
  constexpr float kShare = 0.46666667f;  // 7/15
  float aspect = screenWidth > 0 ? static_cast<float>(screenHeight) / static_cast<float>(screenWidth) : 1.f;
  // Width times aspect is the height needed to show that width: a 400 by 150 level on 1280 by 720
  // pixels gives max(105, 70) = 105.
  return std::max(size.x * aspect * kShare, size.y * kShare);
}

void CameraController::EnableOverviewCamera(const Bounds& bounds) {
  if (AnchorPoint000) AnchorPoint000->transform.SetPosition(bounds.center);
  eng::CameraTargetGroup::Target* anchor = Member(kOverviewMember);
  if (!anchor) return;
  int w = eng::ui::Canvas::ScreenWidth(), h = eng::ui::Canvas::ScreenHeight();
  if (_virtualCamera)
    if (eng::Camera* cam = _virtualCamera->drivenCamera()) w = cam->pixelWidth, h = cam->pixelHeight;
  // Dwarfs the enemies' weights, which UpdateRadius keeps at 0.8 or less.
  anchor->weight = 100;
  anchor->radius = OverviewRadius(bounds.size, w, h);
  // The widest view the player likes may not hold the whole level: the overview widens
  // it for as long as it lasts.
  if (eng::VirtualCamera* v = _virtualCamera.get()) {
    // Diameter over framingSize: radius 105 at 0.5 gives a height of 420. The clamp keeps the
    // divisor off zero.
    float framed = 2 * anchor->radius / eng::Mathf::Clamp(v->framingSize, 0.05f, 1.f);
    v->maximumFOV = std::max(playMaxFOV_, FieldOfViewFor(framed, v->distance));
  }
}

void CameraController::DisableOverviewCamera() {
  // Weight 0 takes away the anchor's pull but keeps its slot, on which the member indices depend.
  if (auto* anchor = Member(kOverviewMember)) anchor->weight = 0;
  if (_virtualCamera) _virtualCamera->maximumFOV = playMaxFOV_;
}

void CameraController::EnableChooseWeaponView() {
  if (_virtualCamera) _virtualCamera->screenX = 0.25f;
  if (auto* follow = Member(kFollowMember)) follow->radius = radiusChooseWeapon;
}

// Puts back 0.5 and radiusPlaying, not whatever was set before the view was enabled.
void CameraController::DisableChooseWeaponsView() {
  if (_virtualCamera) _virtualCamera->screenX = 0.5f;
  if (auto* follow = Member(kFollowMember)) follow->radius = radiusPlaying;
}

void CameraController::SetCameraFOV(float value) {
  // std::clamp would let a NaN through, and it would then be saved.
  if (std::isnan(value)) value = kDefaultCameraFOV;
  value = std::clamp(value, 0.001f, 1.f);
  UserData::Of(*scene()).Store().SetFloat(SaveKeys::CameraFOV, value);
  // With limits 60 and 80, the default 0.25 gives 65 degrees.
  playMaxFOV_ = minFOV + value * (maxFOV - minFOV);
  if (_virtualCamera) _virtualCamera->maximumFOV = playMaxFOV_;
}

float CameraController::FieldOfViewFor(float height, float distance) {
  // Half the height over the distance is the tangent of half the angle: 200 at distance 100 gives
  // 90 degrees. The floor avoids dividing by zero.
  return 2 * std::atan(height / (2 * std::max(distance, 1e-3f))) * eng::kRad2Deg;
}

float CameraController::SubTargetWeight(float distance) {
  // Gives 0.8 up to 200 away, 0.4 at 300 and 0 from 400 on.
  return 0.8f * eng::Mathf::Clamp01(1 - (distance - 200) / 200);
}

// Sets the members' weights; their radii are left alone.
void CameraController::UpdateRadius() {
  eng::CameraTargetGroup* group = _targetGroup.get();
  if (!group || !followTransform) return;
  eng::Vec3 f = followTransform->transform()->position();
  for (size_t j = kFirstSubTarget; j < group->targets.size(); ++j) {
    auto& member = group->targets[j];
    if (!member.target) continue;
    member.weight = SubTargetWeight((member.target->transform.position() - f).Length());
  }
}

}  // namespace sb

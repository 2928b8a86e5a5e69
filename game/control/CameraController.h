#pragma once
// Decides what the fight's camera frames: member 0 of the target group is the overview
// anchor (the whole level at the start of a match), member 1 the follow point on the
// player's creature, members from 2 on the enemies, whose pull fades with their distance
// from the player. It also keeps the player's preferred widest view.
#include "engine/core/Object.h"
#include "engine/render/CameraRig.h"
#include "engine/ui/Slider.h"
#include "game/arena/FollowTransform.h"
#include "game/arena/LevelBounds.h"
#include "game/shared/Singleton.h"

namespace sb {

class CameraController : public Singleton<CameraController> {
 public:
  static constexpr int kOverviewMember = 0, kFollowMember = 1, kFirstSubTarget = 2;
  static constexpr float kSubTargetWeight = 0.4f;
  static constexpr float kDefaultCameraFOV = 0.25f;
  // The player's creature is this wide, legs and arm included; framed alone, or close
  // by its enemies, it fills at most 170 of 720 pixels, so the view is never narrower
  // than this height.
  static constexpr float kCreatureWidth = 35;
  static constexpr float kClosestHeight = kCreatureWidth * 720 / 170;

  eng::Ref<eng::Object> AnchorPoint000;
  eng::Ref<eng::CameraTargetGroup> _targetGroup;
  // The follow point: it takes the main target's position at the end of every frame.
  eng::Ref<FollowTransform> followTransform;
  float radiusChooseWeapon = 20;
  float radiusPlaying = 40;
  eng::Ref<eng::VirtualCamera> _virtualCamera;
  float minFOV = 60;
  float maxFOV = 80;
  eng::Ref<eng::ui::Slider> uiSliderCameraFOV;

  void Fields(eng::FieldVisitor& v) override;
  void Awake() override;
  void Update() override;

  void SetMainTarget(eng::Object* target);
  void AddSubTarget(eng::Object* target, float radius);
  void CleanTargetArray();
  void EnableOverviewCamera(const Bounds& bounds);
  void DisableOverviewCamera();
  void EnableChooseWeaponView();
  void DisableChooseWeaponsView();
  void SetCameraFOV(float value);
  void UpdateRadius();

  // The overview radius that keeps a level of `size` in view on a screen of the given
  // pixels: the wider of its width (seen through the screen's aspect) and its height.
  static float OverviewRadius(eng::Vec3 size, int screenWidth, int screenHeight);
  // A sub target's pull at `distance` from the follow point.
  static float SubTargetWeight(float distance);
  // The vertical field of view, in degrees, that shows `height` at `distance`.
  static float FieldOfViewFor(float height, float distance);

 private:
  eng::CameraTargetGroup::Target* Member(int index) const;

  eng::Subscription sliderSubscription_;
  // The widest view of the fight, the player's preference; the overview may go wider.
  float playMaxFOV_ = 0;
};

}  // namespace sb

#pragma once
// Decides what the fight's camera frames: member 0 of the target group is the overview
// anchor (the whole level at the start of a match), member 1 the follow point on the
// player's creature, members from 2 on the enemies, whose pull fades with their distance
// from the player. It also keeps the player's preferred widest view.
#include "engine/core/Object.h"
#include "engine/render/CameraRig.h"
#include "engine/ui/Slider.h"
#include "game/shared/Singleton.h"

namespace sb {

class CameraController : public Singleton<CameraController> {
 public:
  static constexpr int kOverviewMember = 0, kFollowMember = 1, kFirstSubTarget = 2;
  static constexpr float kSubTargetWeight = 0.4f;
  static constexpr float kDefaultCameraFOV = 0.25f;

  eng::Ref<eng::Object> AnchorPoint000;
  eng::Ref<eng::CameraTargetGroup> _targetGroup;
  // The follow point: it takes the main target's position at the end of every frame.
  eng::Ref<eng::Object> followTransform;
  float radiusChooseWeapon = 20;
  float radiusPlaying = 40;
  eng::Ref<eng::VirtualCamera> _virtualCamera;
  float minFOV = 60;
  float maxFOV = 80;
  eng::Ref<eng::ui::Slider> uiSliderCameraFOV;

  CameraController() = default;
  // A copy has no main target and listens to no slider yet.
  CameraController(const CameraController& o)
      : Singleton(o),
        AnchorPoint000(o.AnchorPoint000),
        _targetGroup(o._targetGroup),
        followTransform(o.followTransform),
        radiusChooseWeapon(o.radiusChooseWeapon),
        radiusPlaying(o.radiusPlaying),
        _virtualCamera(o._virtualCamera),
        minFOV(o.minFOV),
        maxFOV(o.maxFOV),
        uiSliderCameraFOV(o.uiSliderCameraFOV) {}

  void Fields(eng::FieldVisitor& v) override;
  void Awake() override;
  void Update() override;
  void LateUpdate() override;

  void SetMainTarget(eng::Object* target);
  eng::Object* mainTarget() const { return transformToFollow_.get(); }
  void AddSubTarget(eng::Object* target, float radius);
  void CleanTargetArray();
  // Any axis-aligned box with a centre and a size (the map's level bounds).
  template <class Box>
  void EnableOverviewCamera(const Box& bounds) {
    EnableOverviewCamera(eng::Vec3(bounds.center), eng::Vec3(bounds.size));
  }
  void EnableOverviewCamera(eng::Vec3 center, eng::Vec3 size);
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

 private:
  eng::CameraTargetGroup::Target* Member(int index) const;
  void Follow();

  eng::Ref<eng::Object> transformToFollow_;
  eng::Subscription sliderSubscription_;
};

}  // namespace sb

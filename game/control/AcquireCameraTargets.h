#pragma once
// Extra framing targets from member 4 of a target group upwards: something worth a
// look (an explosion, a weapon drop) takes the first free member for a while.
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/CameraRig.h"
#include "game/control/SpiderCameraTracker.h"
#include "game/shared/Singleton.h"

namespace sb {

class AcquireCameraTargets : public Singleton<AcquireCameraTargets> {
 public:
  static constexpr int kFirstMember = 4;
  // A time this long or longer keeps the target until it is removed.
  static constexpr float kKeepTime = 100;

  eng::Ref<eng::CameraTargetGroup> targetGroup;
  eng::Ref<eng::Object> _enemyTracker;
  std::vector<eng::Ref<SpiderCameraTracker>> mainTargets;

  void Fields(eng::FieldVisitor& v) override;

  void AddSubTarget(eng::Object* goj, float timeClear);
  void SetRadius(eng::Object* goj, float radius);
  void RemoveSubTarget(eng::Object* goj);

 private:
  eng::Sequence ClearAfter(size_t member, eng::Ref<eng::Object> goj, float seconds);
};

}  // namespace sb

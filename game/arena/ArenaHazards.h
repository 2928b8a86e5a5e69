#pragma once
// Where an arena kills: its kill zones and its turret beams, as they stand now. The
// devices list themselves while they are on; the computer creatures and the autoplay
// bot ask before they step, jump or fetch. One list per scene, made when first asked for.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

namespace sb {

class DeathZone;
class LaserTurret;

class ArenaHazards : public eng::SceneSystem {
 public:
  static ArenaHazards& Of(eng::Scene& scene);
  // Out of line, where the devices' types are known: only there are the lists made and
  // ended.
  ArenaHazards();
  ~ArenaHazards() override;

  void Add(DeathZone* zone);
  void Remove(DeathZone* zone);
  void Add(LaserTurret* turret);
  void Remove(LaserTurret* turret);

  // `point` lies within `margin` of a kill zone or a burning beam.
  bool Threatens(eng::Vec2 point, float margin) const;
  // The straight way from `from` to `to` comes within `margin` of one.
  bool Crosses(eng::Vec2 from, eng::Vec2 to, float margin) const;
  // The way out from `point`: away from the nearest hazard it is within `margin` of; (0, 0)
  // when none is that near.
  eng::Vec2 WayOut(eng::Vec2 point, float margin) const;
  bool empty() const { return zones_.empty() && turrets_.empty(); }

 private:
  std::vector<eng::Ref<DeathZone>> zones_;
  std::vector<eng::Ref<LaserTurret>> turrets_;
  // The nearest point of any hazard to `point`, and how far it is; false with none.
  bool Nearest(eng::Vec2 point, eng::Vec2& at, float& distance) const;
};

}  // namespace sb

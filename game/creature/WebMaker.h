#pragma once
// The web line: shot in the air, it sticks to the nearest surface along the shot and
// pulls the creature towards its anchor, so that it swings for as long as jump is held.
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"

namespace sb {

class SpiderController;
class SpiderHealthSystem;

class WebMaker : public eng::Behaviour {
 public:
  // The names its delayed calls go by: one spelling for scheduling and cancelling.
  static constexpr const char* kDisconnectWebCall = "DisconnectWeb";

  eng::LayerMask layerMask;
  std::vector<eng::Ref<eng::Object>> webDecals;  // templates
  float pullForce = 12000;
  eng::Ref<eng::Rigidbody2D> body;
  SpiderController* spiderController = nullptr;  // found above
  eng::Ref<SpiderHealthSystem> spiderHealthSystem;
  eng::Ref<eng::AudioSource> webAudio;
  float webRange = 200;
  eng::LineRenderer* _lineRenderer = nullptr;  // on our object
  eng::Ref<eng::Object> _webSpatter;
  eng::Ref<eng::SpriteRenderer> _webSpatterSprite;
  eng::Ref<eng::Object> _origin;
  eng::Ref<eng::Rigidbody2D> _attachedRigidBody2D;
  bool _webConnected = false;
  float _boostActiveTill = 0;
  eng::Ref<eng::Object> hook;

  void Fields(eng::FieldVisitor& v) override;
  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void Update() override;
  void OnDestroy() override;

  void ShootWeb(eng::Transform* origin, eng::Vec2 direction);
  void DisconnectWeb() { _webConnected = false; }
  bool WebConnected() const { return _webConnected; }
  // Ray first, then ever wider circle casts: a shot roughly towards a surface finds it.
  eng::RaycastHit2D FindTarget(eng::Vec2 from, eng::Vec2 direction) const;
  eng::Object* webSpatter() const { return _webSpatter.get(); }

 private:
  void PlaceSplat(eng::Vec2 at, eng::Transform* parent);
};

}  // namespace sb

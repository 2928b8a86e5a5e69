#include "engine/render/CameraRig.h"

#include <algorithm>
#include <cmath>

#include "engine/core/DrawnPoses.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"

namespace eng {

ENG_COMPONENT(CameraTargetGroup)
ENG_COMPONENT(CameraImpulseSource)
ENG_COMPONENT(VirtualCamera)

// --- target group ------------------------------------------------------------------

void CameraTargetGroup::AddMember(Object* target, float weight, float radius) {
  Target t;
  t.target = target;
  t.weight = weight;
  t.radius = radius;
  targets.push_back(t);
}

void CameraTargetGroup::RemoveMember(const Object* target) {
  int i = FindMember(target);
  if (i >= 0) targets.erase(targets.begin() + i);
}

int CameraTargetGroup::FindMember(const Object* target) const {
  if (!target) return -1;
  for (size_t i = 0; i < targets.size(); ++i)
    if (targets[i].target.get() == target) return static_cast<int>(i);
  return -1;
}

bool CameraTargetGroup::HasPull() const {
  return std::any_of(targets.begin(), targets.end(), [](const Target& t) { return t.target && t.weight > 0; });
}

namespace {
// The framing follows the members where they are drawn, so that the camera moves as
// evenly as they do between the physics steps.
Vec3 DrawnAt(const Object& o) {
  Scene* s = o.scene();
  DrawnPoses* poses = s ? s->GetSystem<DrawnPoses>() : nullptr;
  return poses ? poses->Position(o.transform) : o.transform.position();
}
}  // namespace

Vec3 CameraTargetGroup::Center() const {
  Vec3 sum;
  float weights = 0;
  for (const Target& t : targets) {
    if (!t.target || t.weight <= 0) continue;
    sum += DrawnAt(*t.target) * t.weight;
    weights += t.weight;
  }
  return weights > 0 ? sum * (1 / weights) : transform()->position();
}

// A member's circle as the framing sees it: at the strongest pull, where it is; at a
// weaker one, drawn towards the group's centre and shrunk by its share of that pull, so
// a member whose pull fades leaves the framing smoothly instead of holding the zoom open
// until its weight reaches 0.
CameraTargetGroup::Reach CameraTargetGroup::ReachOf(const Target& t, Vec3 center, float strongest) {
  float share = strongest > 0 ? Mathf::Clamp01(t.weight / strongest) : 0.f;
  Vec2 c = center.xy(), p = DrawnAt(*t.target).xy();
  return {c + (p - c) * share, std::max(0.f, t.radius) * share};
}

float CameraTargetGroup::StrongestPull() const {
  float strongest = 0;
  for (const Target& t : targets)
    if (t.target) strongest = std::max(strongest, t.weight);
  return strongest;
}

Rect CameraTargetGroup::Bounds() const {
  bool any = false;
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  const Vec3 c = Center();
  const float strongest = StrongestPull();
  for (const Target& t : targets) {
    if (!t.target || t.weight <= 0) continue;
    Reach reach = ReachOf(t, c, strongest);
    Vec2 p = reach.center;
    float r = reach.radius;
    if (!any) {
      x0 = p.x - r, y0 = p.y - r, x1 = p.x + r, y1 = p.y + r;
      any = true;
    } else {
      x0 = std::min(x0, p.x - r), y0 = std::min(y0, p.y - r);
      x1 = std::max(x1, p.x + r), y1 = std::max(y1, p.y + r);
    }
  }
  if (!any) {
    Vec2 p = transform()->position().xy();
    return {p.x, p.y, 0, 0};
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

// --- shakes ------------------------------------------------------------------------

namespace {
float SmoothStep01(float t) {
  t = Mathf::Clamp01(t);
  return t * t * (3 - 2 * t);
}
}  // namespace

float CameraShake::Envelope(double time) const {
  float t = static_cast<float>(time - startTime);
  if (t < 0 || t >= Duration()) return 0;
  if (t < attack) return SmoothStep01(t / attack);
  t -= attack;
  if (t < sustain) return 1;
  t -= sustain;
  return decay > 0 ? 1 - SmoothStep01(t / decay) : 0;
}

Vec2 CameraShake::Offset(double time) const {
  float env = Envelope(time);
  if (env <= 0) return {};
  // Two sines per axis at unrelated ratios read as a shake, not as a wobble; the
  // weights add up to 1 so the push never exceeds the amplitude.
  float w = 2 * kPi * frequency * static_cast<float>(time - startTime);
  float x = 0.7f * std::sin(w + phase) + 0.3f * std::sin(2.3f * w + 1.3f * phase + 1);
  float y = 0.7f * std::sin(1.1f * w + phase + 2) + 0.3f * std::sin(2.9f * w + 0.7f * phase + 4);
  return Vec2{x, y} * (amplitude * env);
}

CameraImpulses& CameraImpulses::Of(Scene& scene) {
  if (auto* s = scene.GetSystem<CameraImpulses>()) return *s;
  return *scene.AddSystem<CameraImpulses>();
}

void CameraImpulses::Add(const CameraShake& s) {
  CameraShake copy = s;
  copy.phase += 2.4f * static_cast<float>(fired_++);  // golden-angle steps: never in step
  // Without a camera to ask for the push (a headless match), nothing else forgets them.
  Forget(copy.startTime);
  shakes_.push_back(copy);
}

void CameraImpulses::Forget(double time) {
  std::erase_if(shakes_, [time](const CameraShake& s) { return time >= s.startTime + s.Duration(); });
}

Vec2 CameraImpulses::Offset(double time) {
  Forget(time);
  Vec2 sum;
  for (const CameraShake& s : shakes_) sum += s.Offset(time);
  return sum;
}

void CameraImpulseSource::Fields(FieldVisitor& v) {
  v("amplitudeGain", amplitudeGain);
  v("frequencyGain", frequencyGain);
  v("attackTime", attackTime);
  v("sustainTime", sustainTime);
  v("decayTime", decayTime);
}

void CameraImpulseSource::GenerateImpulse() {
  Scene* s = scene();
  if (!s) return;
  CameraShake shake;
  shake.startTime = Time::time();
  shake.amplitude = amplitudeGain;
  shake.frequency = frequencyGain;
  shake.attack = std::max(0.f, attackTime);
  shake.sustain = std::max(0.f, sustainTime);
  shake.decay = std::max(0.f, decayTime);
  CameraImpulses::Of(*s).Add(shake);
}

// --- virtual camera ----------------------------------------------------------------

namespace {
// Runs every enabled virtual camera of the scene once all LateUpdates are done.
class CameraRigSystem : public SceneSystem {
 public:
  std::vector<VirtualCamera*> cameras;
  void OnLateFrame() override {
    auto list = cameras;
    for (VirtualCamera* c : list)
      if (std::find(cameras.begin(), cameras.end(), c) != cameras.end()) c->Step(Time::deltaTime());
  }
  void OnComponentGone(Component* c) override {
    if (auto* v = dynamic_cast<VirtualCamera*>(c)) std::erase(cameras, v);
  }
};
}  // namespace

void VirtualCamera::Fields(FieldVisitor& v) {
  v("follow", follow);
  v("camera", camera);
  v("distance", distance);
  v("screenX", screenX);
  v("screenY", screenY);
  v("framingSize", framingSize);
  v("minimumFOV", minimumFOV);
  v("maximumFOV", maximumFOV);
  v("damping", damping);
  v("zoomDamping", zoomDamping);
  v("impulseGain", impulseGain);
}

void VirtualCamera::OnEnable() {
  Scene* s = scene();
  if (!s) return;
  auto* rig = s->GetSystem<CameraRigSystem>();
  if (!rig) rig = s->AddSystem<CameraRigSystem>();
  if (std::find(rig->cameras.begin(), rig->cameras.end(), this) == rig->cameras.end()) rig->cameras.push_back(this);
  placed_ = false;  // coming back on is a cut
}

void VirtualCamera::OnDisable() {
  if (Scene* s = scene())
    if (auto* rig = s->GetSystem<CameraRigSystem>()) std::erase(rig->cameras, this);
}

Camera* VirtualCamera::drivenCamera() const {
  if (Camera* c = camera.get()) return c;
  return GetComponent<Camera>();
}

VirtualCamera::Pose VirtualCamera::FramedPose() const {
  Camera* cam = drivenCamera();
  CameraTargetGroup* group = follow.get();
  if (!group || !group->HasPull()) {
    if (placed_ || !cam) return pose_;
    return {cam->transform()->position(), cam->fieldOfView};
  }
  const Vec3 c = group->Center();
  // How far the members reach from the centre on each side.
  float left = 0, right = 0, down = 0, up = 0;
  const float strongest = group->StrongestPull();
  for (const auto& t : group->targets) {
    if (!t.target || t.weight <= 0) continue;
    const CameraTargetGroup::Reach reach = CameraTargetGroup::ReachOf(t, c, strongest);
    const Vec2 p = reach.center;
    const float r = reach.radius;
    left = std::max(left, c.x - (p.x - r));
    right = std::max(right, p.x + r - c.x);
    down = std::max(down, c.y - (p.y - r));
    up = std::max(up, p.y + r - c.y);
  }
  // The centre sits at (sx, sy) of the screen; the members must stay within the framing
  // share of the room on each side of it.
  const float sx = Mathf::Clamp(screenX, 0.05f, 0.95f), sy = Mathf::Clamp(screenY, 0.05f, 0.95f);
  const float f = Mathf::Clamp(framingSize, 0.05f, 1.f);
  const float aspect = cam ? cam->aspect() : 16.f / 9.f;
  float needW = std::max(left / (f * sx), right / (f * (1 - sx)));
  float needH = std::max({down / (f * sy), up / (f * (1 - sy)), needW / aspect});
  const float d = std::max(distance, 1e-3f);
  float lo = std::max(0.01f, std::min(minimumFOV, maximumFOV)), hi = std::min(179.f, std::max(minimumFOV, maximumFOV));
  float fov = Mathf::Clamp(2 * std::atan(needH / (2 * d)) * kRad2Deg, lo, hi);
  float h = 2 * d * std::tan(fov * 0.5f * kDeg2Rad), w = h * aspect;
  return {{c.x + (0.5f - sx) * w, c.y + (0.5f - sy) * h, c.z - d}, fov};
}

void VirtualCamera::Step(float dt) {
  Pose target = FramedPose();
  if (!placed_) {
    pose_ = target;
    placed_ = true;
  } else if (dt > 0) {
    float kp = damping > 0 ? 1 - std::exp(-dt / damping) : 1;
    float kz = zoomDamping > 0 ? 1 - std::exp(-dt / zoomDamping) : 1;
    pose_.position = pose_.position + (target.position - pose_.position) * kp;
    pose_.fieldOfView += (target.fieldOfView - pose_.fieldOfView) * kz;
  }
  Camera* cam = drivenCamera();
  if (!cam) return;
  Vec2 shake;
  if (Scene* s = scene()) shake = CameraImpulses::Of(*s).Offset(Time::time()) * impulseGain;
  cam->transform()->SetPosition(pose_.position + Vec3(shake));
  cam->fieldOfView = pose_.fieldOfView;
}

void VirtualCamera::SnapToTarget() {
  placed_ = false;
  Step(0);
}

}  // namespace eng

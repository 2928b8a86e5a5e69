#pragma once
// Particle systems: emission over time and in bursts from a cone, an arc or a box;
// lifetime, speed, size, colour and their change over life; gravity; simulation in world
// or local space. The simulation advances in physics steps, so particle collisions can
// be told once per struck object per step.
//
// Collisions go through one hook that the physics room fills in (SetParticleCollisionQuery):
// given the segment a particle moved along in a step and the layers it collides with, it
// answers the first collider crossed. Without a hook particles fly through everything.
#include <functional>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/render/Drawable.h"

namespace eng {

class ParticleSystem;

// What the collision hook answers: the first collider a segment crosses.
struct ParticleRayHit {
  Object* object = nullptr;  // the struck collider's object
  Vec2 point;                // where the segment enters it
  Vec2 normal;               // the surface normal there, pointing out of the collider
  float fraction = 0;        // 0..1 along the segment
};
using ParticleCollisionQuery =
    std::function<bool(Scene& scene, Vec2 from, Vec2 to, LayerMask mask, ParticleRayHit& hit)>;
void SetParticleCollisionQuery(ParticleCollisionQuery query);
const ParticleCollisionQuery& GetParticleCollisionQuery();

// One particle's collision.
struct ParticleCollisionEvent {
  Vec2 intersection;
  Vec2 normal;
  Vec2 velocity;  // the particle's velocity when it struck, units per second
};

// Handed to Component::OnParticleCollision of every component on the particle system's
// object: once per struck object per physics step.
struct ParticleHit {
  ParticleSystem* system = nullptr;
  Object* other = nullptr;
  int count = 0;  // particles that struck `other` in this step
  std::vector<ParticleCollisionEvent> events;  // one per particle, in the order they struck
};

// A value drawn uniformly between two bounds (equal bounds: a constant).
struct MinMax {
  float min = 0, max = 0;
  MinMax() = default;
  MinMax(float v) : min(v), max(v) {}
  MinMax(float a, float b) : min(a), max(b) {}
  void Fields(FieldVisitor& v) {
    v("min", min);
    v("max", max);
  }
  float Draw() const;
};

struct ColorKey {
  float time = 0;
  Color color;
  void Fields(FieldVisitor& v) {
    v("time", time);
    v("color", color);
  }
};
// Colour keys over 0..1; between keys colours blend linearly. No keys: white.
struct Gradient {
  std::vector<ColorKey> keys;
  void Fields(FieldVisitor& v) { v("keys", keys); }
  Color Evaluate(float t) const;
};

struct ParticleBurst {
  float time = 0;
  int count = 10;
  int cycles = 1;        // 0: repeat for as long as the system emits
  float interval = 0.1f;
  void Fields(FieldVisitor& v) {
    v("time", time);
    v("count", count);
    v("cycles", cycles);
    v("interval", interval);
  }
};

enum class ParticleShapeType { Cone, Arc, Box };
enum class ParticleSpace { Local, World };
enum class ParticleStopAction { None, Disable, Destroy };
template <> struct EnumNames<ParticleShapeType> {
  static constexpr const char* list[] = {"Cone", "Arc", "Box"};
  static constexpr const char* const* names = list;
  static constexpr int count = 3;
};
template <> struct EnumNames<ParticleSpace> {
  static constexpr const char* list[] = {"Local", "World"};
  static constexpr const char* const* names = list;
  static constexpr int count = 2;
};
template <> struct EnumNames<ParticleStopAction> {
  static constexpr const char* list[] = {"None", "Disable", "Destroy"};
  static constexpr const char* const* names = list;
  static constexpr int count = 3;
};

struct ParticleMain {
  float duration = 5;
  bool looping = true;
  bool playOnAwake = true;
  MinMax startLifetime{5};
  MinMax startSpeed{5};
  MinMax startSize{1};
  MinMax startRotation{0};  // degrees
  Color startColor = Color::White();
  float gravityModifier = 0;
  ParticleSpace simulationSpace = ParticleSpace::Local;
  int maxParticles = 1000;
  ParticleStopAction stopAction = ParticleStopAction::None;
  void Fields(FieldVisitor& v);
};

struct ParticleEmission {
  bool enabled = true;
  float rateOverTime = 10;
  std::vector<ParticleBurst> bursts;
  void Fields(FieldVisitor& v);
};

// Where particles start, relative to the system's object. Cone: from a segment of
// `radius` across the shape's x axis, flying along its y axis spread by up to ±`angle`.
// Arc: from a circle of `radius`, between 0 and `arc` degrees counter-clockwise from
// the shape's x axis, flying outwards. Box: anywhere inside a unit box (sized by
// `scale`), flying along the shape's y axis.
struct ParticleShape {
  bool enabled = true;
  ParticleShapeType shapeType = ParticleShapeType::Cone;
  float angle = 25;
  float radius = 1;
  float arc = 360;
  Vec3 position;
  Vec3 rotation;  // degrees; z turns the shape in the plane
  Vec3 scale{1, 1, 1};
  float randomizeDirection = 0;  // 0..1: blend towards a random direction
  void Fields(FieldVisitor& v);
};

struct ParticleCollision {
  bool enabled = false;
  LayerMask collidesWith = LayerMask::Everything();
  float bounce = 0.5f;         // share of the speed kept, mirrored about the normal
  float lifetimeLoss = 0;      // share of its lifetime a particle loses per collision
  bool sendCollisionMessages = true;
  void Fields(FieldVisitor& v);
};

struct ParticleRenderer {
  std::string sprite;  // art drawn for each particle; empty: a soft round glow
  BlendMode blend = BlendMode::Alpha;
  void Fields(FieldVisitor& v);
};

struct Particle {
  Vec2 position;  // world or local, as the system simulates
  Vec2 velocity;
  float age = 0, lifetime = 1;
  float size = 1;
  float rotation = 0;
  Color color;
};

class ParticleSystem : public Drawable {
 public:
  ParticleMain main;
  ParticleEmission emission;
  ParticleShape shape;
  bool colorOverLifetimeEnabled = false;
  Gradient colorOverLifetime;
  bool sizeOverLifetimeEnabled = false;
  AnimationCurve sizeOverLifetime;  // multiplier over 0..1 of the life
  ParticleCollision collision;
  ParticleRenderer renderer;

  void Fields(FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void FixedUpdate() override;
  void Draw(DrawContext& ctx) override;
  Rect WorldBounds() const override;

  // Starts emitting (again from the start of its duration unless paused).
  void Play();
  // Stops emitting; live particles play out. With clear, they vanish too.
  void Stop(bool clear = false);
  void Pause();
  void Clear() { particles_.clear(); }
  // n particles at once, whatever the play state.
  void Emit(int n);
  bool IsPlaying() const { return playing_; }
  bool IsPaused() const { return paused_; }
  // Playing, or particles still alive.
  bool IsAlive() const { return playing_ || !particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  float time() const { return time_; }

  // Advances the simulation by dt: emission, motion, collisions, hits delivered.
  // FixedUpdate calls it with the fixed step.
  void Simulate(float dt);

  // Gravity that gravityModifier scales, units/s^2 (the physics room may set its own).
  static void SetGravity(Vec2 g);
  static Vec2 Gravity();

 private:
  void EmitOne();
  Vec2 ToWorld(Vec2 p) const;
  void DeliverHits();

  std::vector<Particle> particles_;
  bool playing_ = false, paused_ = false;
  float time_ = 0;          // within the current cycle of the duration
  float emitDebt_ = 0;      // fractional particles owed by the rate
  std::vector<int> burstCyclesDone_;
  struct PendingHit {
    Ref<Object> other;
    Object* raw;
    std::vector<ParticleCollisionEvent> events;
  };
  std::vector<PendingHit> hits_;
  std::vector<Vertex> scratch_;
  std::vector<int> idx_;
};

}  // namespace eng

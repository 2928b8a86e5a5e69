#include "engine/render/ParticleSystem.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Art.h"

namespace eng {

ENG_COMPONENT(ParticleSystem)

namespace {
ParticleCollisionQuery& Query() {
  static ParticleCollisionQuery q;
  return q;
}
Vec2& GravityVec() {
  static Vec2 g{0, -98.1f};
  return g;
}
Vec2 Rotate(Vec2 v, float degrees) {
  float a = degrees * kDeg2Rad, c = std::cos(a), s = std::sin(a);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}
}  // namespace

void SetParticleCollisionQuery(ParticleCollisionQuery q) { Query() = std::move(q); }
const ParticleCollisionQuery& GetParticleCollisionQuery() { return Query(); }
void ParticleSystem::SetGravity(Vec2 g) { GravityVec() = g; }
Vec2 ParticleSystem::Gravity() { return GravityVec(); }

float MinMax::Draw() const { return min == max ? min : Random::Range(std::min(min, max), std::max(min, max)); }

Color Gradient::Evaluate(float t) const {
  if (keys.empty()) return Color::White();
  if (t <= keys.front().time) return keys.front().color;
  for (size_t i = 1; i < keys.size(); ++i)
    if (t <= keys[i].time) {
      float span = keys[i].time - keys[i - 1].time;
      return Color::Lerp(keys[i - 1].color, keys[i].color, span > 0 ? (t - keys[i - 1].time) / span : 1.f);
    }
  return keys.back().color;
}

void ParticleMain::Fields(FieldVisitor& v) {
  v("duration", duration);
  v("looping", looping);
  v("playOnAwake", playOnAwake);
  v("startLifetime", startLifetime);
  v("startSpeed", startSpeed);
  v("startSize", startSize);
  v("startRotation", startRotation);
  v("startColor", startColor);
  v("gravityModifier", gravityModifier);
  v("simulationSpace", simulationSpace);
  v("maxParticles", maxParticles);
  v("stopAction", stopAction);
}
void ParticleEmission::Fields(FieldVisitor& v) {
  v("enabled", enabled);
  v("rateOverTime", rateOverTime);
  v("bursts", bursts);
}
void ParticleShape::Fields(FieldVisitor& v) {
  v("enabled", enabled);
  v("shapeType", shapeType);
  v("angle", angle);
  v("radius", radius);
  v("arc", arc);
  v("position", position);
  v("rotation", rotation);
  v("scale", scale);
  v("randomizeDirection", randomizeDirection);
}
void ParticleCollision::Fields(FieldVisitor& v) {
  v("enabled", enabled);
  v("collidesWith", collidesWith);
  v("bounce", bounce);
  v("lifetimeLoss", lifetimeLoss);
  v("sendCollisionMessages", sendCollisionMessages);
}
void ParticleRenderer::Fields(FieldVisitor& v) {
  v("sprite", sprite);
  int b = static_cast<int>(blend);
  static const char* const names[] = {"Alpha", "Additive"};
  v.VisitEnum("blend", b, names, 2);
  blend = static_cast<BlendMode>(b);
}

void ParticleSystem::Fields(FieldVisitor& v) {
  v("main", main);
  v("emission", emission);
  v("shape", shape);
  v("colorOverLifetimeEnabled", colorOverLifetimeEnabled);
  v("colorOverLifetime", colorOverLifetime);
  v("sizeOverLifetimeEnabled", sizeOverLifetimeEnabled);
  v("sizeOverLifetime", sizeOverLifetime);
  v("collision", collision);
  v("renderer", renderer);
  Drawable::Fields(v);
}

void ParticleSystem::Awake() {
  if (main.playOnAwake) Play();
}

void ParticleSystem::OnEnable() { Drawable::OnEnable(); }

void ParticleSystem::Play() {
  if (paused_) {
    paused_ = false;
    playing_ = true;
    return;
  }
  if (playing_) return;
  playing_ = true;
  time_ = 0;
  emitDebt_ = 0;
  burstCyclesDone_.assign(emission.bursts.size(), 0);
}

void ParticleSystem::Stop(bool clear) {
  playing_ = false;
  paused_ = false;
  if (clear) particles_.clear();
}

void ParticleSystem::Pause() {
  if (playing_ || !particles_.empty()) paused_ = true;
  playing_ = false;
}

void ParticleSystem::Emit(int n) {
  for (int i = 0; i < n; ++i) EmitOne();
}

Vec2 ParticleSystem::ToWorld(Vec2 p) const {
  return main.simulationSpace == ParticleSpace::World ? p : transform()->TransformPoint(p);
}

void ParticleSystem::EmitOne() {
  if (static_cast<int>(particles_.size()) >= std::max(0, main.maxParticles)) return;
  Vec2 p, dir{0, 1};
  if (shape.enabled) {
    switch (shape.shapeType) {
      case ParticleShapeType::Cone:
        p = {Random::Range(-shape.radius, shape.radius), 0};
        dir = Rotate({0, 1}, Random::Range(-shape.angle, shape.angle));
        break;
      case ParticleShapeType::Arc: {
        float a = Random::Range(0.f, shape.arc);
        dir = Rotate({1, 0}, a);
        p = dir * shape.radius;
        break;
      }
      case ParticleShapeType::Box:
        p = {Random::Range(-0.5f, 0.5f), Random::Range(-0.5f, 0.5f)};
        break;
    }
    p = shape.position.xy() + Rotate(Vec2::Scale(p, shape.scale.xy()), shape.rotation.z);
    dir = Rotate(dir, shape.rotation.z);
    if (shape.randomizeDirection > 0) {
      Vec2 r = Random::OnUnitCircle();
      dir = (dir * (1 - shape.randomizeDirection) + r * shape.randomizeDirection).Normalized();
      if (dir == Vec2{}) dir = r;
    }
  }
  Particle q;
  float speed = main.startSpeed.Draw();
  if (main.simulationSpace == ParticleSpace::World) {
    q.position = transform()->TransformPoint(p);
    q.velocity = transform()->TransformDirection(dir) * speed;
  } else {
    q.position = p;
    q.velocity = dir * speed;
  }
  q.lifetime = std::max(1e-4f, main.startLifetime.Draw());
  q.size = main.startSize.Draw();
  q.rotation = main.startRotation.Draw();
  q.color = main.startColor;
  particles_.push_back(q);
}

void ParticleSystem::FixedUpdate() { Simulate(Time::fixedDeltaTime()); }

void ParticleSystem::Simulate(float dt) {
  if (paused_ || dt <= 0) return;
  bool wasAlive = IsAlive();
  // Most systems wait, stopped and empty, for their next play.
  if (!wasAlive && hits_.empty()) return;

  // Age and move what lives; then emit, so a new particle shows at its start point.
  Vec2 g = GravityVec() * main.gravityModifier;
  bool world = main.simulationSpace == ParticleSpace::World;
  if (!world && !particles_.empty()) g = transform()->InverseTransformDirection(g);
  const ParticleCollisionQuery& query = Query();
  bool collide = collision.enabled && query && scene();
  size_t keep = 0;
  for (size_t i = 0; i < particles_.size(); ++i) {
    Particle q = particles_[i];
    q.age += dt;
    if (q.age >= q.lifetime) continue;
    q.velocity += g * dt;
    Vec2 next = q.position + q.velocity * dt;
    if (collide) {
      Vec2 from = ToWorld(q.position), to = ToWorld(next);
      ParticleRayHit hit;
      if (from != to && query(*scene(), from, to, collision.collidesWith, hit) && hit.object) {
        Vec2 vWorld = world ? q.velocity : transform()->TransformDirection(q.velocity);
        ParticleCollisionEvent ev{hit.point, hit.normal, vWorld};
        auto it = std::find_if(hits_.begin(), hits_.end(), [&](const PendingHit& h) { return h.raw == hit.object; });
        if (it == hits_.end()) {
          hits_.push_back({Ref<Object>(hit.object), hit.object, {}});
          it = hits_.end() - 1;
        }
        it->events.push_back(ev);
        // Mirror the normal part of the velocity, keep the part along the surface.
        Vec2 n = hit.normal.Normalized();
        float vn = Vec2::Dot(vWorld, n);
        Vec2 vOut = vn < 0 ? vWorld - n * (vn * (1 + collision.bounce)) : vWorld;
        Vec2 rest = hit.point + n * 0.01f;
        q.velocity = world ? vOut : transform()->InverseTransformDirection(vOut);
        next = world ? rest : transform()->InverseTransformPoint(rest);
        q.age += q.lifetime * collision.lifetimeLoss;
        if (q.age >= q.lifetime) continue;
      }
    }
    q.position = next;
    particles_[keep++] = q;
  }
  particles_.resize(keep);

  if (playing_) {
    time_ += dt;
    if (emission.enabled) {
      emitDebt_ += std::max(0.f, emission.rateOverTime) * dt;
      int n = static_cast<int>(emitDebt_);
      emitDebt_ -= n;
      Emit(n);
      if (burstCyclesDone_.size() != emission.bursts.size()) burstCyclesDone_.resize(emission.bursts.size(), 0);
      for (size_t b = 0; b < emission.bursts.size(); ++b) {
        const ParticleBurst& burst = emission.bursts[b];
        int& done = burstCyclesDone_[b];
        while ((burst.cycles <= 0 || done < burst.cycles) && time_ >= burst.time + done * std::max(burst.interval, 1e-3f) &&
               burst.time + done * std::max(burst.interval, 1e-3f) < main.duration + 1e-6f) {
          Emit(burst.count);
          ++done;
        }
      }
    }
    if (time_ >= main.duration) {
      if (main.looping) {
        time_ -= main.duration;
        burstCyclesDone_.assign(emission.bursts.size(), 0);
      } else {
        playing_ = false;
      }
    }
  }

  if (!hits_.empty()) DeliverHits();

  if (wasAlive && !IsAlive() && main.stopAction != ParticleStopAction::None && gameObject()) {
    if (main.stopAction == ParticleStopAction::Disable)
      gameObject()->SetActive(false);
    else if (scene())
      scene()->Destroy(gameObject());
  }
}

void ParticleSystem::DeliverHits() {
  std::vector<PendingHit> hits;
  hits.swap(hits_);
  if (!collision.sendCollisionMessages) return;
  Ref<ParticleSystem> self(this);
  for (auto& h : hits) {
    Object* other = h.other.get();
    if (!other || !self) continue;
    ParticleHit hit{this, other, static_cast<int>(h.events.size()), std::move(h.events)};
    std::vector<Ref<Component>> listeners;
    for (auto& c : gameObject()->components()) listeners.emplace_back(c.get());
    for (auto& l : listeners) {
      if (!self || !h.other) break;
      if (Component* c = l.get(); c && c->enabled()) c->OnParticleCollision(hit);
    }
  }
}

Rect ParticleSystem::WorldBounds() const {
  if (particles_.empty()) {
    Vec2 p = transform()->position().xy();
    return {p.x, p.y, 0, 0};
  }
  float x0 = 1e30f, x1 = -1e30f, y0 = 1e30f, y1 = -1e30f, s = 0;
  for (auto& q : particles_) {
    Vec2 w = ToWorld(q.position);
    x0 = std::min(x0, w.x);
    x1 = std::max(x1, w.x);
    y0 = std::min(y0, w.y);
    y1 = std::max(y1, w.y);
    s = std::max(s, q.size);
  }
  return {x0 - s / 2, y0 - s / 2, x1 - x0 + s, y1 - y0 + s};
}

void ParticleSystem::Draw(DrawContext& ctx) {
  if (particles_.empty()) return;
  ctx.SetClip(std::nullopt);
  float z = transform()->position().z;
  float ppu = ctx.PixelsPerUnit(z);
  if (ppu <= 0) return;
  ScreenMap m = ctx.WorldMap(z);
  Texture* tex = nullptr;
  if (!renderer.sprite.empty()) {
    int px = Art::SizeBucket(std::max(main.startSize.min, main.startSize.max) * ppu);
    tex = ctx.renderer.SvgTexture(Art::PathOf(renderer.sprite), px, px);
  }
  if (!tex) tex = ctx.renderer.GlowTexture();
  scratch_.clear();
  idx_.clear();
  scratch_.reserve(particles_.size() * 4);
  idx_.reserve(particles_.size() * 6);
  float W = static_cast<float>(ctx.view.pixelWidth), H = static_cast<float>(ctx.view.pixelHeight);
  // The low renderer draws every other particle; the simulation keeps them all.
  const size_t stride = ctx.view.rendererIndex <= Camera::kLowRenderer ? 2 : 1;
  for (size_t n = 0; n < particles_.size(); n += stride) {
    auto& q = particles_[n];
    float t = q.age / q.lifetime;
    float size = q.size * (sizeOverLifetimeEnabled && !sizeOverLifetime.empty() ? sizeOverLifetime.Evaluate(t) : 1.f);
    if (size <= 0) continue;
    Color c = colorOverLifetimeEnabled ? q.color * colorOverLifetime.Evaluate(t) : q.color;
    if (c.a <= 0) continue;
    Vec2 centre = m(main.simulationSpace == ParticleSpace::World ? q.position : ctx.DrawnPoint(*transform(), q.position));
    float h = size * ppu * 0.5f;
    if (centre.x + h < 0 || centre.y + h < 0 || centre.x - h > W || centre.y - h > H) continue;
    Vec2 ax{h, 0}, ay{0, h};
    if (q.rotation != 0) {
      float a = -q.rotation * kDeg2Rad, cs = std::cos(a), sn = std::sin(a);
      ax = {cs * h, sn * h};
      ay = {-sn * h, cs * h};
    }
    int base = static_cast<int>(scratch_.size());
    scratch_.push_back({centre - ax - ay, c, {0, 0}});
    scratch_.push_back({centre + ax - ay, c, {1, 0}});
    scratch_.push_back({centre + ax + ay, c, {1, 1}});
    scratch_.push_back({centre - ax + ay, c, {0, 1}});
    for (int k : {0, 1, 2, 0, 2, 3}) idx_.push_back(base + k);
  }
  ctx.Triangles(tex, renderer.blend, scratch_.data(), static_cast<int>(scratch_.size()), idx_.data(),
                static_cast<int>(idx_.size()));
}

}  // namespace eng

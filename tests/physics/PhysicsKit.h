#pragma once
// A small world for the physics tests: a running scene that is current, the game's layer
// settings, and helpers that build bodies in game units.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"

namespace physics_test {

// Box2D keeps a thin skin around polygons (0.2 units at our scale) and lets them sink
// into each other by its slop: two boxes at rest stand this far apart.
inline constexpr float kRestGap = 0.3f;

class PhysicsKit : public ::testing::Test {
 protected:
  eng::Scene scene{"physics-test"};

  void SetUp() override {
    eng::Scene::SetCurrent(&scene);
    ASSERT_TRUE(eng::LoadPhysicsSettings(SILKBRAWL_CONTENT_DIR "/physics.json"));
    eng::PhysicsWorld::Of(scene).SetGravity({0, -250});
  }
  void TearDown() override { eng::Scene::SetCurrent(nullptr); }

  // Fixed steps of 0.02 s, through the scene's own frame.
  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) scene.Frame(eng::Time::kFixedDeltaTime);
  }

  eng::Object* StaticBox(eng::Vec2 pos, eng::Vec2 size, const char* layer = "World") {
    eng::Object* o = scene.CreateObject("ground");
    o->layer = eng::Layers::NameToLayer(layer);
    o->transform.SetPosition(pos);
    o->AddComponent<eng::BoxCollider2D>()->SetSize(size);
    return o;
  }

  eng::Rigidbody2D* DynamicBox(eng::Vec2 pos, eng::Vec2 size, float mass = 1) {
    eng::Object* o = scene.CreateObject("box");
    o->transform.SetPosition(pos);
    auto* rb = o->AddComponent<eng::Rigidbody2D>();
    rb->mass = mass;
    o->AddComponent<eng::BoxCollider2D>()->SetSize(size);
    return rb;
  }

  eng::Rigidbody2D* DynamicCircle(eng::Vec2 pos, float radius, float mass = 1) {
    eng::Object* o = scene.CreateObject("ball");
    o->transform.SetPosition(pos);
    auto* rb = o->AddComponent<eng::Rigidbody2D>();
    rb->mass = mass;
    o->AddComponent<eng::CircleCollider2D>()->SetRadius(radius);
    return rb;
  }

  eng::Vec2 Pos(eng::Rigidbody2D* rb) { return rb->gameObject()->transform.position().xy(); }
};

}  // namespace physics_test

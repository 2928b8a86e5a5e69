/*
 * Builds a fresh scene for each test and fills it on request. SetUp makes the scene current and
 * loads the layer settings before the Make methods look up layers by name, then Step drives
 * everything frame by frame. Weapons report back along two paths: holder events add to the
 * counters of StandInSpider, and hits become records in StandInTarget, which tests read
 * afterwards. The scene owns the objects, while the fixture owns the weapon properties, which must
 * outlive it.
 */
#pragma once
// A small arena for the weapon tests: the game's layers, a running scene, stand-in
// creatures and targets that record what reaches them, and weapons built in code.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "game/match/GameData.h"
#include "game/rules/IWeaponHolder.h"
#include "game/weapons/Weapon.h"
#include "game/weapons/WeaponManager.h"
#include "game/weapons/WeaponSpawnedManager.h"

namespace weapons_test {

using eng::Vec2;
using eng::Vec3;
using sb::WeaponParameterType;

// Stands in for a creature: counts what the weapons report.
class StandInSpider : public eng::Behaviour, public sb::IWeaponHolder {
 public:
  int shoot = 0, pickupWeapon = 0, throwWeapon = 0;
  float vacuum = 0;
  bool dead = false, stunned = false;
  float damageMultiply = 1;

  // Weapons only compare and pass this on, so the stand-in's own address serves.
  sb::SpiderController* Spider() override { return reinterpret_cast<sb::SpiderController*>(this); }
  bool IsDead() override { return dead; }
  bool IsStunned() override { return stunned; }
  float GetTotalDamageMultiplyPercent() override { return damageMultiply; }
  void AddShoot(int n) override { shoot += n; }
  void AddPickupWeapon() override { ++pickupWeapon; }
  void AddThrowWeapon() override { ++throwWeapon; }
  void AddVacuumTime(float s) override { vacuum += s; }
};

// Something that can be hit: records every hit and push.
class StandInTarget : public eng::Behaviour, public sb::IDamageable {
 public:
  struct Hit {
    bool isDamage;
    float damage;
    Vec3 force, point;
    bool stun;
    sb::SpiderController* attacker;
  };
  std::vector<Hit> hits;

  // A push is recorded with damage 0, whatever damage the hit carries.
  void Impact(const sb::Hit& h) override { hits.push_back({false, 0, h.force, h.point, h.stun, h.attacker}); }
  void Damage(const sb::Hit& h) override { hits.push_back({true, h.damage, h.force, h.point, h.stun, h.attacker}); }
  sb::SpiderController* Spider() override { return sb::SpiderOf(gameObject()); }
  bool IsMain() override { return true; }

  int DamageCount() const {
    int n = 0;
    // A bool adds 0 or 1, so two damaging hits among five records give 2 here and leave 3 for
    // ImpactCount.
    for (auto& h : hits) n += h.isDamage;
    return n;
  }
  int ImpactCount() const { return static_cast<int>(hits.size()) - DamageCount(); }
};

// A creature: a root with the stand-in, a round body on "Player" and a hand.
struct Creature {
  // Plain pointers to what the scene owns; each is good only until its object is destroyed.
  StandInSpider* spider;
  eng::Object* body;
  StandInTarget* bodyTarget;
  eng::Rigidbody2D* bodyRb;
  sb::WeaponManager* hand;
};

class WeaponsKit : public ::testing::Test {
 protected:
  std::unique_ptr<eng::Scene> scene;
  // Each property has its own allocation, so the pointers held by weapons stay good while the
  // vector grows.
  std::vector<std::unique_ptr<sb::WeaponProperty>> properties;

  void SetUp() override {
    scene = std::make_unique<eng::Scene>("weapons-test");
    eng::Scene::SetCurrent(scene.get());
    ASSERT_TRUE(eng::LoadPhysicsSettings(SILKBRAWL_CONTENT_DIR "/physics.json"));
    eng::PhysicsWorld::Of(*scene).SetGravity({0, 0});
  }
  void TearDown() override {
    // The scene is destroyed while still set as current, so a component that looks it up during
    // its own destruction finds it; the pointer is cleared right after, before the next test.
    scene.reset();
    eng::Scene::SetCurrent(nullptr);
  }

  // One fixed step per frame.
  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) scene->Frame(eng::Time::kFixedDeltaTime);
  }
  // Adding 0.5 rounds to the nearest whole step: with steps of 0.02, 1.9 seconds are 95 steps,
  // even if the division comes out as 94.9999.
  void Seconds(float s) { Step(static_cast<int>(s / eng::Time::kFixedDeltaTime + 0.5f)); }

  static int Layer(const char* name) { return eng::Layers::NameToLayer(name); }
  static eng::LayerMask Mask(std::initializer_list<const char*> names) { return eng::LayerMask::GetMask(names); }

  sb::WeaponProperty* Property(std::vector<sb::WeaponParameter> rows) {
    properties.push_back(std::make_unique<sb::WeaponProperty>());
    properties.back()->WeaponParameters = std::move(rows);
    return properties.back().get();
  }
  static sb::WeaponParameter Fixed(WeaponParameterType t, float v) {
    sb::WeaponParameter p;
    p.type = t;
    // Equal base and maximum leave nothing for an upgrade to change, so the weapon has just the
    // value the test names.
    p.baseValue = p.maxValue = v;
    p.IsUpgradable = false;
    return p;
  }

  // A loose weapon with the given damage and ammunition, lying at `at`.
  sb::Weapon* MakeWeapon(Vec2 at, float damage = 10, float ammo = 10, sb::WeaponType type = sb::WeaponType::RailVolver,
                         int id = 0) {
    eng::Object* o = scene->CreateObject("weapon");
    // The object stays inactive until its property, type and grip are set, so the weapon first
    // becomes active fully built.
    o->SetActive(false);
    o->layer = Layer("Pickup");
    o->transform.SetPosition(at);
    auto* rb = o->AddComponent<eng::Rigidbody2D>();
    rb->gravityScale = 0;
    o->AddComponent<eng::BoxCollider2D>()->SetSize({2, 6});
    auto* w = o->AddComponent<sb::Weapon>();
    w->Property = Property({Fixed(WeaponParameterType::Damage, damage), Fixed(WeaponParameterType::Ammo, ammo)});
    w->Type = type;
    w->WeaponIdentifier.weaponId = id;
    eng::Object* grip = scene->CreateObject("Grip", o);
    w->grip = grip;
    o->SetActive(true);
    return w;
  }

  Creature MakeCreature(Vec2 at) {
    eng::Object* root = scene->CreateObject("creature");
    root->transform.SetPosition(at);
    auto* spider = root->AddComponent<StandInSpider>();
    eng::Object* body = scene->CreateObject("Body", root);
    body->layer = Layer("Player");
    auto* rb = body->AddComponent<eng::Rigidbody2D>();
    rb->gravityScale = 0;
    rb->mass = 30;
    body->AddComponent<eng::CircleCollider2D>()->SetRadius(4);
    auto* target = body->AddComponent<StandInTarget>();
    eng::Object* handObject = scene->CreateObject("Hand", root);
    auto* hand = handObject->AddComponent<sb::WeaponManager>();
    // A hit on a held weapon is passed on to this body, where the StandInTarget records it.
    hand->healthSystem = body;
    hand->pickupLayer = Mask({"Pickup"});
    hand->worldLayers = Mask({"World"});
    hand->throwForce = 40;
    return {spider, body, target, rb, hand};
  }

  // A body to hit with no StandInSpider or hand, for tests that need no holder.
  StandInTarget* MakeTarget(Vec2 at, float radius = 3, const char* layer = "Player") {
    eng::Object* o = scene->CreateObject("target");
    o->layer = Layer(layer);
    o->transform.SetPosition(at);
    auto* rb = o->AddComponent<eng::Rigidbody2D>();
    rb->gravityScale = 0;
    rb->mass = 30;
    o->AddComponent<eng::CircleCollider2D>()->SetRadius(radius);
    return o->AddComponent<StandInTarget>();
  }

  eng::Object* Ground(Vec2 at, Vec2 size) {
    eng::Object* o = scene->CreateObject("ground");
    o->layer = Layer("World");
    o->transform.SetPosition(at);
    // No Rigidbody2D is added, so the ground stays fixed when bodies strike it.
    o->AddComponent<eng::BoxCollider2D>()->SetSize(size);
    return o;
  }
};

}  // namespace weapons_test

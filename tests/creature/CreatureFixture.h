#pragma once
// A small world for the creature's scene tests: the game's layers and content, a ground,
// and creatures made from the shipped template, stepped in fixed steps.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/assets/Assets.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Art.h"
#include "engine/storage/Storage.h"
#include "game/creature/SpiderController.h"
#include "game/creature/SpiderHealthSystem.h"
#include "game/creature/Stabilizer.h"
#include "game/creature/WebMaker.h"

namespace creature_test {

class CreatureScene : public ::testing::Test {
 protected:
  eng::Scene scene{"creature-test"};

  void SetUp() override {
    eng::Scene::SetCurrent(&scene);
    ASSERT_TRUE(eng::LoadPhysicsSettings(SILKBRAWL_CONTENT_DIR "/physics.json"));
    eng::Assets::SetContentDir(SILKBRAWL_CONTENT_DIR);
    eng::Art::SetContentRoot(SILKBRAWL_CONTENT_DIR);
  }
  void TearDown() override {
    eng::Scene::SetCurrent(nullptr);
    eng::Assets::Reset();
  }

  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) scene.Frame(eng::Time::kFixedDeltaTime);
  }
  static int Steps(float seconds) { return static_cast<int>(seconds / eng::Time::kFixedDeltaTime + 0.5f); }

  eng::Object* Box(eng::Vec2 center, eng::Vec2 size) {
    eng::Object* o = scene.CreateObject("ground");
    o->layer = eng::Layers::NameToLayer("World");
    o->transform.SetPosition(center);
    o->AddComponent<eng::BoxCollider2D>()->SetSize(size);
    return o;
  }
  // Flat ground whose top is at y = 0.
  eng::Object* Floor(float width = 2000) { return Box({0, -10}, {width, 20}); }

  sb::SpiderController* Spawn(eng::Vec2 at) {
    std::string error;
    sb::SpiderController* c = sb::SpiderController::Spawn(scene, sb::SpiderController::kTemplate, at, &error);
    EXPECT_NE(c, nullptr) << error;
    return c;
  }
  // Lets a creature dropped just above the floor land and settle.
  sb::SpiderController* Standing(eng::Vec2 at = {0, 10}) {
    sb::SpiderController* c = Spawn(at);
    Step(Steps(1.5f));
    return c;
  }
};

}  // namespace creature_test

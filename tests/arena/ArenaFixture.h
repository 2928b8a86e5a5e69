#pragma once
// A running scene with the game's layers and content, and builders for ground pieces.
#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/audio/Audio.h"
#include "engine/core/Random.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Art.h"
#include "game/arena/CombatantHooks.h"
#include "support/TestScene.h"

namespace arena_test {

class ArenaTest : public sbtest::SceneTest {
 protected:
  void SetUp() override {
    sbtest::SceneTest::SetUp();
    ASSERT_TRUE(eng::LoadPhysicsSettings(SILKBRAWL_CONTENT_DIR "/physics.json"));
    eng::Assets::SetContentDir(SILKBRAWL_CONTENT_DIR);
    eng::Art::SetContentRoot(SILKBRAWL_CONTENT_DIR);
    eng::Audio::SetContentRoot(SILKBRAWL_CONTENT_DIR);
    eng::Random::Seed(1234);
  }

  // Frames of 1/60 s until `seconds` of game time have passed.
  void GameSeconds(float seconds) { RealSeconds(seconds); }

  template <class Ground>
  Ground* PolygonGround(std::vector<eng::Vec2> outline, eng::Vec2 at = {}, float angle = 0) {
    eng::Object* o = scene->CreateObject("ground");
    o->layer = eng::Layers::NameToLayer("World");
    o->SetActive(false);  // the outline is in place before the ground wakes
    o->transform.SetPosition(at);
    o->transform.SetRotation(angle);
    o->AddComponent<eng::PolygonCollider2D>()->points = std::move(outline);
    auto* g = o->AddComponent<Ground>();
    o->SetActive(true);
    return g;
  }
};

}  // namespace arena_test

#pragma once
// Tests that play the game's own content files: templates, art and physics layers read
// from the content folder, the asset cache emptied afterwards.
#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Art.h"

namespace sbtest {

class ShippedContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Assets::SetContentDir(SILKBRAWL_CONTENT_DIR);
    eng::Art::SetContentRoot(SILKBRAWL_CONTENT_DIR);
    ASSERT_TRUE(eng::LoadPhysicsSettings(SILKBRAWL_CONTENT_DIR "/physics.json"));
  }
  void TearDown() override { eng::Assets::Reset(); }
};

}  // namespace sbtest

#pragma once
// A fresh scene (with its own clock) for each test, stepped like the headless loop.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Scene.h"

namespace sbtest {

class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene = std::make_unique<eng::Scene>("Test");
    eng::Scene::SetCurrent(scene.get());
  }
  void TearDown() override { scene.reset(); }
  // Frames of 1/60 s of real time.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene->Frame(1.0 / 60.0);
  }
  // Runs frames until `seconds` of real time have passed.
  void RealSeconds(double seconds) {
    int n = static_cast<int>(seconds * 60.0 + 0.5);
    Frames(n);
  }
  std::unique_ptr<eng::Scene> scene;
};

}  // namespace sbtest

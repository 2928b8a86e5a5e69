#pragma once
// A running scene with one canvas on a 1920 x 1080 window (reference height 720, so one
// canvas unit is 1.5 window pixels), and helpers to build widgets and run frames.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UIRect.h"

namespace uitest {

class UIFixture : public ::testing::Test {
 protected:
  UIFixture() {
    eng::Scene::SetCurrent(&scene);
    eng::ui::Canvas::SetScreenSize(1920, 1080);
    root = scene.CreateObject("UI");
    canvas = root->AddComponent<eng::ui::Canvas>();
    input = &eng::ui::UIInput::Of(scene);
  }
  ~UIFixture() override {
    eng::Time::SetTimeScale(1);
    eng::Scene::SetCurrent(nullptr);
  }

  template <class T = eng::ui::UIRect>
  T* Add(const char* name, eng::Vec2 position, eng::Vec2 size, eng::Object* parent = nullptr) {
    eng::Object* o = scene.CreateObject(name, parent ? parent : root);
    o->transform.SetLocalPosition(eng::Vec3(position));
    T* c = o->AddComponent<T>();
    c->size = size;
    return c;
  }

  // Window pixels of a canvas point.
  eng::Vec2 Px(eng::Vec2 canvasPoint) const { return canvas->CanvasToWindow(canvasPoint); }
  void Click(eng::Vec2 canvasPoint) {
    input->PointerDown(Px(canvasPoint));
    input->PointerUp(Px(canvasPoint));
  }
  void Run(double seconds, double dt = 0.05) {
    for (double t = 0; t < seconds - 1e-9; t += dt) scene.Frame(dt);
  }

  eng::Scene scene;
  eng::Object* root = nullptr;
  eng::ui::Canvas* canvas = nullptr;
  eng::ui::UIInput* input = nullptr;
};

}  // namespace uitest

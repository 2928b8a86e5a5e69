#pragma once
// The match's control widgets on a 1920 x 1080 window (one canvas unit is 1.5 window
// pixels), with a stand-in creature, hand and vacuum that write down every call.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "game/control/ControlSeams.h"
#include "game/control/DesktopControls.h"
#include "game/control/InputController.h"
#include "game/control/JoystickMove.h"
#include "game/screens/ControlsLayout.h"
#include "ui/UIFixture.h"

namespace controltest {

// SDL's scancodes (the USB usage ids), gamepad buttons and axes.
enum Key { kA = 4, kD = 7, kJ = 13, kK = 14, kS = 22, kW = 26, kSpace = 44, kEscape = 41, kRight = 79, kLeft = 80 };
enum Pad { kPadA = 0, kPadB = 1, kLeftX = 0, kRightTrigger = 5 };

using Calls = std::vector<std::string>;

inline std::string Move(eng::Vec2 v) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "move(%.3f,%.3f)", v.x + 0.f, v.y + 0.f);
  return buf;
}

class FakeSpider : public eng::Behaviour, public sb::IControlledSpider {
 public:
  Calls* calls = nullptr;
  std::vector<eng::Vec2> moves;
  void OnMove(eng::Vec2 v) override {
    moves.push_back(v);
    calls->push_back(Move(v));
  }
  void OnJump(bool p) override { calls->push_back(p ? "jump+" : "jump-"); }
};

class FakeHand : public eng::Behaviour, public sb::IControlledWeapons {
 public:
  Calls* calls = nullptr;
  void OnFire(bool p) override { calls->push_back(p ? "fire+" : "fire-"); }
  void OnEquip(bool p) override { calls->push_back(p ? "equip+" : "equip-"); }
  void ManualAimDirection(eng::Vec2) override { calls->push_back("aim"); }
  void AimPosition(eng::Vec2 p) override {
    aimedAt.push_back(p);
    calls->push_back("aim at");
  }
  void DisableAutoAim() override { calls->push_back("no auto aim"); }
  std::vector<eng::Vec2> aimedAt;
};

class FakeVacuum : public eng::Behaviour, public sb::IControlledVacuum {
 public:
  Calls* calls = nullptr;
  void OnEquip(bool p) override { calls->push_back(p ? "vacuum+" : "vacuum-"); }
};

class ControlFixture : public uitest::UIFixture {
 protected:
  ControlFixture() {
    eng::Input::Reset();
    controller = sb::ControlsLayout::Build(root);
    stick = controller->joystickMove.get();
    eng::Object* creature = scene.CreateObject("Creature");
    spider = creature->AddComponent<FakeSpider>();
    spider->calls = &calls;
    hand = scene.CreateObject("Hand", creature)->AddComponent<FakeHand>();
    hand->calls = &calls;
    vacuum = scene.CreateObject("Vacuum", creature)->AddComponent<FakeVacuum>();
    vacuum->calls = &calls;
    Frame();
  }
  ~ControlFixture() override {
    eng::Input::Reset();
  }

  void Frame(int n = 1) {
    // As the window's loop does: the events of a frame arrive before it runs, and its
    // presses and releases are forgotten when the next one begins.
    for (int i = 0; i < n; ++i) {
      scene.Frame(1.0 / 60.0);
      eng::Input::BeginFrame();
    }
  }
  // Control on, and the widgets' show played out.
  void Enable() {
    controller->EnableController(spider);
    Frame(30);
    calls.clear();
  }
  // Window pixels of a widget's centre.
  eng::Vec2 Centre(eng::Object* o) { return Px(o->GetComponent<eng::ui::UIRect>()->CanvasBounds().Center()); }
  eng::Object* Named(const char* name) { return scene.Find(name); }

  sb::InputController* controller = nullptr;
  sb::JoystickMove* stick = nullptr;
  FakeSpider* spider = nullptr;
  FakeHand* hand = nullptr;
  FakeVacuum* vacuum = nullptr;
  Calls calls;
};

}  // namespace controltest

#pragma once
// The two-state switch of the settings: a knob that sits right for On and left for Off,
// and the new state told to whoever listens.
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Label.h"
#include "engine/ui/UISprite.h"

namespace sb {

enum class OnOffState { On = 0, Off = 1 };

class ButtonOnOff : public eng::Behaviour {
 public:
  OnOffState currentState = OnOffState::Off;
  eng::Ref<eng::Object> knob;
  float switchPosition = 20;  // the knob's x offset: + for On, - for Off
  // Shown with the state: the track tinted, the label naming it.
  eng::Ref<eng::ui::UISprite> track;
  eng::Ref<eng::ui::Label> label;
  std::string onText = "On", offText = "Off";
  eng::Color onColor{0.30f, 0.78f, 0.45f, 1}, offColor{0.32f, 0.36f, 0.46f, 1};
  eng::Event<OnOffState> OnStateChange;

  void Fields(eng::FieldVisitor& v) override;
  void SetState(OnOffState state);
  void ClickThis();
  bool isOn() const { return currentState == OnOffState::On; }
};

}  // namespace sb

namespace eng {
template <>
struct EnumNames<sb::OnOffState> {
  static constexpr const char* const names[] = {"On", "Off"};
  static constexpr int count = 2;
};
}  // namespace eng

#pragma once
// The keys and the pad on the screens. The screens shown last take them: arrows, WASD,
// the d-pad or the left stick move the focus between the top screen's actions (or move a
// focused slider), Confirm presses the focused one, Back takes the screen's way out, and
// Pause (Esc, Start) does the same on a screen, or with no screen up is announced for the
// match to open its settings. One key does one thing a frame, on one screen only. The
// focused action wears a frame on screen.
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Scene.h"
#include "engine/ui/UISprite.h"

namespace sb {

class ScreenBase;

class ScreenNavigator : public eng::SceneSystem {
 public:
  static constexpr float kAxisThreshold = 0.5f;
  static constexpr float kRepeatDelay = 0.4f, kRepeatPeriod = 0.15f;  // real time

  static ScreenNavigator& Of(eng::Scene& scene);

  // Pause pressed with no screen taking the keys.
  eng::Event<> onPause;

  void Push(ScreenBase* screen);
  void Remove(ScreenBase* screen);
  // The screen the keys go to now, or none.
  ScreenBase* Top() const;

  void OnLateFrame() override;
  void OnComponentGone(eng::Component* c) override;

 private:
  void Navigate(ScreenBase& top);
  void ShowFrames();
  eng::Vec2 Direction();

  std::vector<ScreenBase*> stack_;
  std::vector<std::pair<ScreenBase*, eng::Ref<eng::ui::UISprite>>> frames_;
  eng::Vec2 held_;
  float nextRepeat_ = 0;
};

}  // namespace sb

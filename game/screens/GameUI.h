#pragma once
// The base of every screen: a scene singleton with a root group that is shown and
// hidden, optionally through a show and a hide tween group, and a click guard.
//
// A screen also names what can be done on it (its actions: "Play", "Settings",
// "GraphicsNext"...), each with the widget that does it once the screen has a view. Keys
// and a pad reach them (ScreenNavigator: arrows or the stick move the focus, Confirm
// presses, Back takes the screen's way out), and the command line's --press presses them
// by name. A screen without a view (headless, tests) still answers its actions.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/weapons/RuntimeSubscription.h"
#include "engine/ui/TweenGroup.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UISprite.h"
#include "game/shared/Singleton.h"

namespace sb {

// A group of tweens played as one: how screens come on and go off.
using TweenManager = eng::ui::TweenGroup;

enum class StartAction { Show = 0, Hide = 1 };

class ScreenBase {
 public:
  static constexpr float kClickGuardSeconds = 0.5f;

  bool debug = false;
  eng::Ref<eng::Object> _group;
  eng::Ref<TweenManager> _tweenManagerSHOW, _tweenManagerHIDE;
  StartAction _startAction = StartAction::Hide;
  bool IsShow = false;
  // Real time of the last accepted click; long ago until the first.
  float lastTimeClick = -1e9f;
  // Whether the keys go to the screen while it is shown (a notice or the HUD leaves them
  // to the screens under it).
  bool takesKeys = true;

  virtual ~ScreenBase();

  virtual void SShow();
  virtual void HHide();
  // True, once, when more than 0.5 s of real time passed since the last accepted click
  // on this screen; that click sounds. Otherwise false and nothing happens.
  bool CanClick();

  // The screen's name for the command line: its class name ("MenuUI").
  std::string ScreenName() const;

  // ---- actions ----
  struct Action {
    std::string name;
    std::function<void()> press;
    // Left and right on a focused slider move its value a step.
    std::function<void(int direction)> adjust;
    eng::Ref<eng::ui::UIRect> widget;  // where it is on screen, once there is a view
    bool focusable = true;             // reached by moving the focus (else by name only)
  };
  // Declares an action; the first focusable one is where the focus starts.
  Action& AddAction(const std::string& name, std::function<void()> press, bool focusable = true);
  // Gives an action its widget; a widget that is a button presses the action when clicked,
  // unless `clicks` is false (a widget of another screen that its own screen presses).
  void Bind(const std::string& name, eng::ui::UIRect* widget, bool clicks = true);
  Action* FindAction(const std::string& name);
  // Takes an action away (an entry of a list that is made again).
  void RemoveAction(const std::string& name);
  const std::vector<Action>& actions() const { return actions_; }
  std::vector<std::string> ActionNames() const;
  // The action Back takes; empty: none.
  std::string backAction;
  // The action Pause (Esc, Start) takes on this screen; empty: the Back one.
  std::string pauseAction;
  // Where the focus goes when the screen is shown; empty: the first focusable action.
  std::string defaultFocus;
  // The line of key hints of the screen, shown while the keys are the screen's.
  eng::Ref<eng::Object> keyHints;

  // Presses an action as a player would: not while the screen is hidden, nor when its
  // widget is switched off or its button disabled. False when nothing was pressed.
  bool Press(const std::string& name);
  // Whether the player can reach the action now (shown, widget on and enabled).
  bool Reachable(const Action& a) const;

  // The focused action (for the keys), or none.
  Action* Focused();
  void Focus(const std::string& name);
  // Moves the focus to the nearest reachable action in a direction on screen.
  bool MoveFocus(eng::Vec2 direction);

 protected:
  virtual eng::Component& Self() = 0;
  const eng::Component& Self() const { return const_cast<ScreenBase*>(this)->Self(); }
  void ScreenFields(eng::FieldVisitor& v);
  // The creation step: the group shown or hidden as `_startAction` says.
  void ApplyStartAction();
  // Gives the screen its view's root: switched on exactly while the screen is shown.
  void SetGroup(eng::Object* root);
  // Leaves the keys' stack (the screen is going away).
  void Forget();

 private:
  friend class ScreenNavigator;
  std::vector<Action> actions_;
  std::string focused_;
  // A deque: growing it never moves (and so never drops) the subscriptions it holds.
  std::deque<RuntimeSubscription> clickLinks_;
  void Enlist(bool shown);
};

template <class T>
class GameUI : public Singleton<T>, public ScreenBase {
 public:
  void Fields(eng::FieldVisitor& v) override {
    Singleton<T>::Fields(v);
    ScreenFields(v);
  }
  void Awake() override {
    Singleton<T>::Awake();
    ApplyStartAction();
  }
  void OnDestroy() override { Forget(); }

 protected:
  eng::Component& Self() override { return *this; }
};

}  // namespace sb

namespace eng {
template <>
struct EnumNames<sb::StartAction> {
  static constexpr const char* const names[] = {"Show", "Hide"};
  static constexpr int count = 2;
};
}  // namespace eng

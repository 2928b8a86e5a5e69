#pragma once
// The tutorial's screens. TutorialUI shows the lesson's prompts, one at a time, at the
// top of the arena: what to do and the control that does it, named from the player's
// live mapping (a remapped key shows as remapped) or, while a finger or the mouse steers
// with the on-screen controls, those controls. Esc (Pause) during the lesson opens
// TutorialSkipUI, which offers to leave it. TutorialCompleteUI closes the lesson: it
// pays the tutorial's coins when shown and leads back to the menu. The lesson itself is
// run by the tutorial controller of the special modes; these screens only show it.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/ui/Label.h"
#include "engine/ui/UISprite.h"
#include "game/screens/GameUI.h"
#include "game/weapons/RuntimeSubscription.h"

namespace sb {

class TutorialUI : public GameUI<TutorialUI> {
 public:
  // The six prompts, in the order the lesson asks for them.
  enum class Prompt { None, Move, Jump, Pickup, Attack, Throw, Kill };
  // Opens the offer to leave the lesson (Esc during the lesson, or by name).
  static constexpr const char* kSkip = "Skip";

  eng::Ref<eng::ui::Label> lblPrompt, lblStep;
  eng::Ref<eng::ui::UISprite> sprIcon;

  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

  // Shows one prompt in place of the one shown before.
  void ShowPrompt(Prompt prompt);
  // Hides `prompt` if it is the one shown.
  void HidePrompt(Prompt prompt);
  void HideAll() { HidePrompt(shown_); }
  Prompt Shown() const { return shown_; }
  // What the prompt shown says now, the controls named.
  const std::string& PromptShown() const { return text_; }
  // What a prompt says: for keys and a pad the keys of the live mapping, for touch and
  // the mouse the on-screen controls.
  static std::string PromptText(Prompt prompt, bool onScreenControls);
  void ClickSkip();

  void BuildView(eng::Object* canvasRoot);

 private:
  Prompt shown_ = Prompt::None;
  std::string text_;
  RuntimeSubscription pauseLink_;
  void Refresh();
};

// "Skip the tutorial?" The game stands still while it is asked. Skipping counts the
// tutorial as played without its coins; going back returns to the lesson.
class TutorialSkipUI : public GameUI<TutorialSkipUI> {
 public:
  static constexpr const char* kSkip = "Skip";
  static constexpr const char* kBack = "Back";

  // The lesson's answer to a skip; set by the tutorial when it starts.
  std::function<void()> onSkip;

  void Awake() override;
  void SShow() override;
  void ClickSkip();
  void ClickBack();

  void BuildView(eng::Object* canvasRoot);

 private:
  void Resume();
};

class TutorialCompleteUI : public GameUI<TutorialCompleteUI> {
 public:
  static constexpr const char* kMenu = "Menu";
  static constexpr int64_t kReward = 1000;  // coins

  void Awake() override;
  // Shows the screen, keeps the callback and adds the tutorial's coins to the balance.
  void Show(std::function<void()> onCompleteTutorial);
  // The screen's button: hides it, runs a short loading cover and then the callback.
  void ClickMenu();

  void BuildView(eng::Object* canvasRoot);

 private:
  std::function<void()> onCompleteTutorial_;
  eng::Sequence Leave();
};

}  // namespace sb

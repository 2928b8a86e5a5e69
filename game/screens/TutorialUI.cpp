#include "game/screens/TutorialUI.h"

#include "engine/core/Log.h"
#include "game/control/DesktopControls.h"
#include "game/control/KeyHint.h"
#include "game/economy/UserData.h"
#include "game/screens/ControlsLayout.h"
#include "game/screens/GameSettings.h"
#include "game/screens/LoadUIAsync.h"
#include "game/screens/ScreenKit.h"
#include "game/screens/ScreenNavigator.h"

namespace sb {

SB_COMPONENT(TutorialUI)
SB_COMPONENT(TutorialSkipUI)
SB_COMPONENT(TutorialCompleteUI)

namespace {

using Prompt = TutorialUI::Prompt;

struct PromptLine {
  Prompt prompt;
  const char* step;
  const char* icon;
  const char* keys;   // "{Action}" names the key the mapping binds to it
  const char* touch;  // the same with the on-screen controls
};

// One line per prompt, in the lesson's order.
constexpr PromptLine kLines[] = {
    {Prompt::Move, "1 / 6  Move", "control_stick_knob", "Walk with {Move}",
     "Drag on the left half of the screen to walk"},
    {Prompt::Jump, "2 / 6  Jump and swing", "control_icon_jump",
     "Jump with {Jump}, then press {Jump} again in the air to swing on a web line",
     "Tap the green jump button, then tap it again in the air to swing on a web line"},
    {Prompt::Pickup, "3 / 6  Pick up", "control_icon_pickup", "Walk to a weapon and pick it up with {PickUp}",
     "Walk to a weapon and tap the blue pick-up button"},
    {Prompt::Attack, "4 / 6  Shoot", "control_icon_fire", "Fire with {Fire}",
     "Hold the red fire button, or press the mouse button over the arena"},
    {Prompt::Throw, "5 / 6  Throw", "control_icon_pickup", "Throw the weapon away with {PickUp}",
     "Tap the blue pick-up button to throw the weapon away"},
    {Prompt::Kill, "6 / 6  Fight", "control_icon_fire", "Take a weapon and defeat the practice enemy: fire with {Fire}",
     "Take a weapon and defeat the practice enemy with the red fire button"},
};

const PromptLine* LineOf(Prompt prompt) {
  for (const PromptLine& l : kLines)
    if (l.prompt == prompt) return &l;
  return nullptr;
}

// While a finger or the mouse steers with the on-screen controls, the prompts name them.
bool OnScreenControlsInUse() {
  OnScreenControls* controls = OnScreenControls::gInstance();
  return controls && controls->touchInUse;
}

}  // namespace

// ---- the prompts -----------------------------------------------------------------------

void TutorialUI::Awake() {
  takesKeys = false;  // the lesson's keys are the creature's
  GameUI<TutorialUI>::Awake();
  AddAction(kSkip, [this] { ClickSkip(); }, false);
}

void TutorialUI::Start() {
  // Esc or Start while a prompt is up asks whether to leave the lesson.
  pauseLink_ = ScreenNavigator::Of(*scene()).onPause.Subscribe([this] {
    if (IsShow) ClickSkip();
  });
}

void TutorialUI::OnDestroy() {
  pauseLink_.Reset();
  GameUI<TutorialUI>::OnDestroy();
}

std::string TutorialUI::PromptText(Prompt prompt, bool onScreenControls) {
  const PromptLine* line = LineOf(prompt);
  if (!line) return {};
  return onScreenControls ? line->touch : KeyHint::Expand(line->keys);
}

void TutorialUI::ShowPrompt(Prompt prompt) {
  if (prompt == Prompt::None) return HideAll();
  // The lesson asks for its prompt every physics step; the one up stays as it is (the
  // frame's refresh follows a change of controls).
  if (prompt == shown_ && IsShow) return;
  const bool changed = shown_ != prompt;
  shown_ = prompt;
  Refresh();
  SShow();
  if (changed) eng::Log::Info(std::string("tutorial: ") + LineOf(prompt)->step + ": " + text_);
}

void TutorialUI::HidePrompt(Prompt prompt) {
  if (prompt != shown_ || shown_ == Prompt::None) return;
  shown_ = Prompt::None;
  text_.clear();
  HHide();
}

void TutorialUI::LateUpdate() {
  // A player who changes from the keys to the touch controls mid-step reads the new ones.
  if (IsShow) Refresh();
}

void TutorialUI::Refresh() {
  const PromptLine* line = LineOf(shown_);
  if (!line) return;
  text_ = PromptText(shown_, OnScreenControlsInUse());
  if (lblPrompt) lblPrompt->text = text_;
  if (lblStep) lblStep->text = line->step;
  if (sprIcon) sprIcon->sprite = line->icon;
}

void TutorialUI::ClickSkip() {
  if (!IsShow) return;
  if (auto* confirm = TutorialSkipUI::gInstance(); confirm && !confirm->IsShow) confirm->SShow();
}

void TutorialUI::BuildView(eng::Object* canvasRoot) {
  using namespace screens;
  using namespace eng::ui;
  eng::Object* root = Child(canvasRoot, "Tutorial View");
  // Across the top, under the HUD's title (the lesson has no points bar there), clear of
  // the marker over the player's creature and of the controls.
  UISprite* panel = Panel(root, "Prompt", {}, {880, 118});
  panel->anchored = true;
  panel->anchor = {0.5f, 1};
  panel->anchorOffset = {0, -120};
  panel->raycastTarget = false;  // the arena under it stays the player's
  panel->depth = 6;
  eng::Object* p = panel->gameObject();
  sprIcon = Picture(p, "Icon", {-380, 0}, {72, 72}, "control_icon_jump", eng::Color::White());
  sprIcon->depth = 7;
  lblStep = Text(p, "Step", {40, 30}, 760, "", 22, kGold);
  lblPrompt = Text(p, "Text", {40, -12}, 760, "", 26);
  Label* skip = HintLine(p, "Skip Hint", {40, -46}, 760, "{Pause} skip the tutorial", 17);
  lblStep->depth = lblPrompt->depth = skip->depth = 7;
  SetGroup(root);
}

// ---- the offer to skip -------------------------------------------------------------------

void TutorialSkipUI::Awake() {
  GameUI<TutorialSkipUI>::Awake();
  AddAction(kBack, [this] { ClickBack(); });
  AddAction(kSkip, [this] { ClickSkip(); });
  backAction = kBack;  // Esc again, or Back: on with the lesson
  defaultFocus = kBack;
}

void TutorialSkipUI::SShow() {
  GameUI<TutorialSkipUI>::SShow();
  if (auto* settings = GameSettings::gInstance()) settings->PauseGame();
}

void TutorialSkipUI::Resume() {
  HHide();
  if (auto* settings = GameSettings::gInstance()) settings->SetGamePaused(false);
}

void TutorialSkipUI::ClickBack() {
  if (!IsShow || !CanClick()) return;
  Resume();
}

void TutorialSkipUI::ClickSkip() {
  if (!IsShow || !CanClick()) return;
  Resume();
  eng::Log::Info("tutorial: skipped");
  if (onSkip) onSkip();
}

void TutorialSkipUI::BuildView(eng::Object* canvasRoot) {
  using namespace screens;
  using namespace eng::ui;
  eng::Object* root = Child(canvasRoot, "Tutorial Skip View");
  Backdrop(root, 0.6f);
  UISprite* panel = Panel(root, "Panel", {}, {640, 300});
  eng::Object* p = panel->gameObject();
  Text(p, "Title", {0, 95}, 580, "Skip the tutorial?", 40, kGold);
  Text(p, "Text", {0, 40}, 580, "It will not be shown again, and its coins are not paid.", 22, kMuted);
  Button* back = CaptionButton(p, "Back Button", {-140, -60}, {240, 76}, "Keep learning", kGo);
  Button* skip = CaptionButton(p, "Skip Button", {140, -60}, {240, 76}, "Skip", kNeutral);
  HintLine(p, "Key Hints", {0, -122}, 580, "{Move} choose   {Confirm} select   {Back} keep learning");
  Bind(kBack, back->GetComponent<UISprite>());
  Bind(kSkip, skip->GetComponent<UISprite>());
  SetGroup(root);
}

// ---- the end of the lesson -----------------------------------------------------------------

void TutorialCompleteUI::Awake() {
  GameUI<TutorialCompleteUI>::Awake();
  AddAction(kMenu, [this] { ClickMenu(); });
  backAction = kMenu;
}

void TutorialCompleteUI::Show(std::function<void()> onCompleteTutorial) {
  // Shown once per lesson, paid once per showing.
  if (IsShow) return;
  SShow();
  onCompleteTutorial_ = std::move(onCompleteTutorial);
  UserData::Of(*scene()).EarnCurrency(Currency(CurrencyType::Coin, kReward));
  eng::Log::Info("tutorial: completed, " + std::to_string(kReward) + " coins");
}

void TutorialCompleteUI::ClickMenu() {
  if (!IsShow || !CanClick()) return;
  StartCoroutine(Leave());
}

eng::Sequence TutorialCompleteUI::Leave() {
  HHide();
  co_await eng::WaitForSecondsRealtime{0.2f};
  if (auto* cover = LoadUIAsync::gInstance()) {
    cover->FakeShow(0.5f);
    co_await eng::WaitForSecondsRealtime{0.2f};
  }
  auto next = std::move(onCompleteTutorial_);
  onCompleteTutorial_ = nullptr;
  if (next) next();
}

void TutorialCompleteUI::BuildView(eng::Object* canvasRoot) {
  using namespace screens;
  using namespace eng::ui;
  eng::Object* root = Child(canvasRoot, "Tutorial Complete View");
  Backdrop(root, 0.6f);
  UISprite* panel = Panel(root, "Panel", {}, {700, 380});
  eng::Object* p = panel->gameObject();
  Text(p, "Title", {0, 130}, 640, "Tutorial complete!", 44, kGold);
  Text(p, "Text", {0, 78}, 640, "You are ready for the arena.", 24, kMuted);
  Picture(p, "Coin", {-70, 4}, {64, 64}, "menu/icon_coin", eng::Color::White())->depth = 3;
  Text(p, "Reward", {40, 4}, 240, "+" + std::to_string(kReward), 40, kGold);
  Button* menu = CaptionButton(p, "Menu Button", {0, -110}, {260, 80}, "Menu", kGo);
  KeyCap(p, {0, -170}, 116, DesktopControls::kConfirm);
  Bind(kMenu, menu->GetComponent<UISprite>());
  SetGroup(root);
}

}  // namespace sb

/*
 * Covers the screen with a bar filled either by a timed coroutine or by the real progress of an
 * asynchronous scene load. FakeShow, LoadMenu and LoadGameplay share one coroutine handle, so
 * starting one stops whichever was running before. SetProgress keeps the value even when there is
 * no sprite, and BuildView starts its bar from that value, so a view built late shows the right
 * fill.
 */
#include "game/screens/LoadUIAsync.h"

#include <algorithm>
#include <random>

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/UIRect.h"
#include "game/screens/ScreenKit.h"

namespace sb {

SB_COMPONENT(LoadUIAsync)

namespace {

// The cover's bar jitters on a generator of its own: how fast a cover fills is no part
// of a match, so it must not move the game's seeded draws.
float Jitter() {
  // The fixed seed and the static give one sequence that runs on from cover to cover.
  static std::minstd_rand gen(20250301);
  return std::uniform_real_distribution<float>(0.5f, 2.f)(gen);
}

const char* const kTips[] = {
    "Hold a direction towards a wall and the legs take hold: climb it.",
    "In the air, jump again to shoot your web; hold it to swing, let go to fly.",
    "K throws the weapon you hold; hold K near another to take it.",
    "Your kills are worth 100 points, any other death 60.",
    "Esc pauses a match and opens the settings.",
};

}  // namespace

void LoadUIAsync::Fields(eng::FieldVisitor& v) {
  GameUI<LoadUIAsync>::Fields(v);
  v("delayLoadMenu", delayLoadMenu);
  v("loadOnStart", loadOnStart);
  v("sprProgress", sprProgress);
  v("lblText", lblText);
}

void LoadUIAsync::Start() {
  SetProgress(0);
  if (!loadOnStart.empty()) Invoke("LoadMenu", delayLoadMenu, [this] { LoadMenu(); });
}

void LoadUIAsync::SetProgress(float p) {
  // The clamp is needed because the last jittered step of FakeLoading can overshoot 1.
  progress = std::clamp(p, 0.f, 1.f);
  if (sprProgress) sprProgress->fillAmount = progress;
}

void LoadUIAsync::FakeShow(float time) {
  // A cover still running would otherwise reach its own HHide and take the new one down early.
  if (running_) StopCoroutine(running_);
  running_ = 0;
  SShow();
  SetProgress(0);
  // Also true for NaN, and it keeps FakeLoading from dividing by zero.
  if (!(time > 0)) {
    SetProgress(1);
    HHide();
    return;
  }
  running_ = StartCoroutine(FakeLoading(time));
}

eng::Sequence LoadUIAsync::FakeLoading(float time) {
  float p = 0;
  // The jitter averages 1.25, so a time of 2 gives e = 0.01, a mean step of 0.0125 and about 80
  // steps of 0.02 s: some 1.6 s, plus the 0.2 s lead-in.
  const float e = kStep / time;
  co_await eng::WaitForSecondsRealtime{kLeadIn};
  while (p < 1) {
    p += e * Jitter();
    SetProgress(p);
    co_await eng::WaitForSecondsRealtime{kStep};
  }
  SetProgress(1);
  running_ = 0;
  HHide();
}

void LoadUIAsync::LoadMenu() {
  if (running_) StopCoroutine(running_);
  running_ = StartCoroutine(Loading(loadOnStart.empty() ? "Menu" : loadOnStart));
}

void LoadUIAsync::LoadGameplay() {
  if (running_) StopCoroutine(running_);
  running_ = StartCoroutine(Loading("Gameplay"));
}

// The name is taken by value because the coroutine outlives the call that started it.
eng::Sequence LoadUIAsync::Loading(std::string sceneName) {
  SShow();
  SetProgress(0);
  if (lblText) lblText->text = "Loading";
  co_await eng::WaitForSecondsRealtime{kLeadIn};
  std::shared_ptr<eng::SceneLoad> load = eng::SceneManager::LoadSceneAsync(sceneName);
  while (!load->isDone) {
    SetProgress(load->progress);
    co_await eng::NextFrame{};
  }
  // The scene this screen belongs to ends with the load, unless it was carried over.
  SetProgress(1);
  running_ = 0;
  HHide();
}

void LoadUIAsync::BuildView(eng::Object* canvasRoot) {
  using namespace screens;
  using namespace eng::ui;
  eng::Object* root = Child(canvasRoot, "Loading View");
  UISprite* back = Picture(root, "Backdrop", {}, {1280, 720}, "menu/backdrop", eng::Color::White());
  back->stretch = Stretch::Both;
  back->anchored = true;
  back->raycastTarget = true;  // nothing under the cover is pressed
  back->depth = 0;
  Picture(root, "Emblem", {0, 110}, {170, 170}, "menu/emblem", eng::Color::White());
  lblText = Text(root, "Label", {0, -22}, 600, "Loading", 34, eng::Color::White());
  UISprite* track = Picture(root, "Bar Track", {0, -78}, {520, 22}, "ui_pill", {0.06f, 0.08f, 0.15f, 0.9f});
  track->sliceBorder = {11, 11};
  UISprite* fill = Picture(track->gameObject(), "Bar Fill", {}, {512, 14}, "ui_pill", kGold);
  fill->sliceBorder = {7, 7};
  fill->fillMethod = FillMethod::Horizontal;
  fill->fillAmount = progress;
  fill->depth = 3;
  sprProgress = fill;
  // Picks by frame number, with no random draw: frame 137 gives 137 % 5 = 2, the third tip. The
  // tip is chosen once per built view.
  const size_t tip = static_cast<size_t>(eng::Time::frameCount()) % (sizeof kTips / sizeof kTips[0]);
  Label* tipLabel = Text(root, "Tip", {0, -140}, 900, std::string("Tip: ") + kTips[tip], 20, kMuted);
  tipLabel->depth = 3;
  SetGroup(root);
}

}  // namespace sb

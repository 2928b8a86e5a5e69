/*
 * Runs one timed break at a time and reports its outcome to AdsBridge. The bridge calls Present
 * through the presenter registered in Awake; Update then ends the break when time runs out, or
 * ClickClose ends it early. Both go through Finish, which only sets the bridge's flags, so the
 * caller is answered later by the bridge's own check.
 */
#include "game/screens/SponsorUI.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/UIRect.h"
#include "game/control/DesktopControls.h"
#include "game/screens/ScreenKit.h"

namespace sb {

SB_COMPONENT(SponsorUI)

void SponsorUI::Awake() {
  GameUI<SponsorUI>::Awake();
  AddAction(kClose, [this] { ClickClose(); });
  backAction = kClose;
  // A second copy of the screen must not replace the presenter of the registered instance.
  if (gInstance() != this) return;
  AdsBridge::Of(*scene()).SetPresenter([this] { return Present(); });
}

void SponsorUI::OnDestroy() {
  // The presenter captures this object, so it has to go before the object does. GetSystem is used
  // instead of Of, which would create a bridge during teardown just to clear it.
  if (gInstance() == this)
    if (auto* ads = scene()->GetSystem<AdsBridge>()) ads->ClearPresenter();
  GameUI<SponsorUI>::OnDestroy();
}

bool SponsorUI::Present() {
  if (IsShow) return false;
  SShow();
  started_ = eng::Time::realtimeSinceStartup();
  return true;
}

float SponsorUI::TimeLeft() const {
  if (!IsShow) return 0;
  // Computed from the start time on each call: with duration 3, started at 10 and now 11.2, it
  // gives 1.8. A late frame gives 0, not a negative.
  return std::max(0.f, duration - (eng::Time::realtimeSinceStartup() - started_));
}

void SponsorUI::Update() {
  if (IsShow && TimeLeft() <= 0) Finish(true);
}

void SponsorUI::ClickClose() {
  if (IsShow) Finish(false);
}

void SponsorUI::Finish(bool earned) {
  HHide();
  eng::Log::Info(std::string("Sponsor: ") + (earned ? "watched" : "closed"));
  AdsBridge& ads = AdsBridge::Of(*scene());
  // The reward is flagged before the hide, so the bridge finds both and need not wait for a late
  // reward.
  if (earned) ads.OnRewardReceived();
  ads.OnAdHidden();
}

void SponsorUI::LateUpdate() {
  if (!IsShow) return;
  float left = TimeLeft();
  if (sprFill) sprFill->fillAmount = duration > 0 ? left / duration : 0;
  // Rounded up, so 2.4 seconds left reads 3 and the count reaches 0 only when no time remains.
  if (lblCount) lblCount->text = "Your reward in " + std::to_string(static_cast<int>(std::ceil(left)));
}

void SponsorUI::BuildView(eng::Object* canvasRoot) {
  using namespace screens;
  using namespace eng::ui;
  eng::Object* root = Child(canvasRoot, "Sponsor View");
  Backdrop(root, 0.92f);
  UISprite* panel = Panel(root, "Panel", {}, {640, 360});
  eng::Object* p = panel->gameObject();
  Text(p, "Presented", {0, 130}, 600, "Sponsor break", 22, kMuted);
  Text(p, "Brand", {0, 60}, 600, "[FFD24A]SILK[-] & [6BC8FF]STEEL[-] Co.", 52);
  Text(p, "Slogan", {0, 0}, 600, "Threads that hold when nothing else does.", 24);
  auto* track = Child(p, "Bar Track", {0, -60})->AddComponent<UISprite>();
  track->size = {480, 14};
  track->color = {0.05f, 0.06f, 0.10f, 0.8f};
  track->depth = 2;
  auto* fill = Child(track->gameObject(), "Bar Fill")->AddComponent<UISprite>();
  fill->size = {474, 9};
  fill->color = kGold;
  fill->fillMethod = FillMethod::Horizontal;
  fill->depth = 3;
  sprFill = fill;
  lblCount = Text(p, "Count", {-70, -120}, 360, "", 22, kMuted);
  Button* close = CaptionButton(p, "Close Button", {200, -120}, {150, 56}, "Close", kNeutral);
  KeyCap(p, {200, -204}, 116, DesktopControls::kBack);  // under the panel: it has no room beside Close
  btnClose = close;
  Bind(kClose, close->GetComponent<UISprite>());
  SetGroup(root);
}

}  // namespace sb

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
  Singleton<SponsorUI>::Awake();
  if (gInstance() != this) return;
  AdsBridge::Of(*scene()).SetPresenter([this](AdsBridge::Callback done, AdsBridge::Callback closed) {
    return Present(std::move(done), std::move(closed));
  }, [this] { return isShow; });
}

void SponsorUI::OnDestroy() {
  if (gInstance() == this) AdsBridge::Of(*scene()).ClearPresenter();
}

bool SponsorUI::Present(AdsBridge::Callback onCompleted, AdsBridge::Callback onFailed) {
  if (isShow) return false;
  isShow = true;
  started_ = eng::Time::realtimeSinceStartup();
  onCompleted_ = std::move(onCompleted);
  onFailed_ = std::move(onFailed);
  return true;
}

float SponsorUI::TimeLeft() const {
  if (!isShow) return 0;
  return std::max(0.f, duration - (eng::Time::realtimeSinceStartup() - started_));
}

void SponsorUI::Update() {
  if (isShow && TimeLeft() <= 0) Finish(true);
  if (isShow && screens::Pressed(DesktopControls::kBack)) ClickClose();
}

void SponsorUI::ClickClose() {
  if (isShow) Finish(false);
}

void SponsorUI::Finish(bool earned) {
  isShow = false;
  eng::Log::Info(std::string("Sponsor: ") + (earned ? "watched" : "closed"));
  auto done = std::move(onCompleted_);
  auto closed = std::move(onFailed_);
  onCompleted_ = onFailed_ = nullptr;
  if (earned && done) done();
  if (!earned && closed) closed();
}

void SponsorUI::LateUpdate() {
  screens::ShowRoot(view.get(), isShow);
  if (!isShow) return;
  float left = TimeLeft();
  if (sprFill) sprFill->fillAmount = duration > 0 ? left / duration : 0;
  if (lblCount) lblCount->text = "Your reward in " + std::to_string(static_cast<int>(std::ceil(left)));
}

void SponsorUI::BuildView(eng::Object* canvasRoot) {
  using namespace screens;
  using namespace eng::ui;
  eng::Object* root = Child(canvasRoot, "Sponsor View");
  view = root;
  Backdrop(root, 0.92f);
  UISprite* panel = Panel(root, "Panel", {}, {640, 360});
  eng::Object* p = panel->gameObject();
  Text(p, "Presented", {0, 130}, 600, "A word from our sponsor", 22, kMuted);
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
  closeLink_ = close->onClick.Subscribe([this](const PointerEvent&) { ClickClose(); });
  root->SetActive(false);
}

}  // namespace sb

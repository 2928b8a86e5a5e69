/*
 * Shows a short notice that something is not available yet and takes it away again after a fixed
 * time. Tell is the entry for other code: it writes the log and passes the words to the screen, if
 * there is one. Show fills in the labels and starts the timer coroutine that hides the notice.
 */
#include "game/screens/ComingSoonUI.h"

#include "engine/core/Log.h"
#include "engine/ui/UIRect.h"
#include "game/screens/ScreenKit.h"

namespace sb {

SB_COMPONENT(ComingSoonUI)

void ComingSoonUI::Awake() {
  takesKeys = false;  // a notice: the keys stay with the screen under it
  GameUI<ComingSoonUI>::Awake();
}

// The log line is written even when no notice screen exists. "Skins" with plural set reads "Skins
// are coming soon".
void ComingSoonUI::Tell(eng::Scene& scene, const std::string& what, bool plural, const std::string& icon) {
  std::string notice = what + (plural ? " are" : " is") + " coming soon";
  eng::Log::Info("menu: " + notice + "; this version does not have " + (plural ? "them" : "it") + " yet");
  (void)scene;
  if (ComingSoonUI* ui = ComingSoonUI::gInstance()) ui->Show(what, plural, icon);
}

void ComingSoonUI::Show(const std::string& what, bool plural, const std::string& icon) {
  lastNotice = what + (plural ? " are" : " is") + " coming soon";
  ++notices;
  if (lblTitle) lblTitle->text = lastNotice;
  if (sprIcon) sprIcon->sprite = icon.empty() ? "menu/icon_gear" : icon;
  if (lblText) lblText->text = std::string(plural ? "They are" : "It is") + " not in this version of the game yet.";
  SShow();
  // The earlier timer is stopped, or it would hide the new notice before its full time.
  if (hideId_) StopCoroutine(hideId_);
  hideId_ = StartCoroutine(HideLater());
}

eng::Sequence ComingSoonUI::HideLater() {
  co_await eng::WaitForSecondsRealtime{kShownSeconds};
  // Forgotten before hiding, so the next Show does not try to stop a coroutine that has finished.
  hideId_ = 0;
  HHide();
}

void ComingSoonUI::BuildView(eng::Object* canvasRoot) {
  using namespace screens;
  using namespace eng::ui;
  eng::Object* root = Child(canvasRoot, "Coming Soon View");
  // Low on the screen, between the menu's tiles and its key hints.
  UISprite* panel = Panel(root, "Panel", {}, {600, 88});
  panel->anchored = true;
  panel->anchor = {0.5f, 0};
  panel->anchorOffset = {0, 96};
  panel->raycastTarget = false;  // a notice, not a wall: the menu stays pressable
  panel->depth = 6;
  auto* p = panel->gameObject();
  sprIcon = Picture(p, "Icon", {-250, 0}, {56, 56}, "menu/icon_gear", eng::Color::White());
  sprIcon->depth = 7;
  lblTitle = Text(p, "Title", {30, 16}, 500, "", 28, kGold);
  lblText = Text(p, "Text", {30, -20}, 500, "", 19, kMuted);
  // One above the panel's depth of 6, like the icon, so the text is drawn over it.
  lblTitle->depth = lblText->depth = 7;
  SetGroup(root);
}

}  // namespace sb

/*
 * Shows the achievements and pays them out through the scene's MissionManager. Awake loads that
 * data and sizes the rows, which BuildView then lays out, so Awake has to run first. A click goes
 * to the manager, and the rows only redraw what it holds.
 */
#include "game/screens/AchievementUI.h"

#include "game/control/DesktopControls.h"
#include "game/progression/MissionManager.h"
#include "game/screens/ScreenKit.h"
#include "game/services/AdsBridge.h"

namespace sb {

SB_COMPONENT(AchievementUI)

void AchievementUI::Awake() {
  GameUI<AchievementUI>::Awake();
  MissionManager& missions = MissionManager::Of(*scene());
  missions.LoadData();
  const size_t count = missions.achievements.size();
  rows.resize(count);
  for (int i = 0; i < static_cast<int>(count); ++i) AddAction(CollectAction(i), [this, i] { ClickCollect(i); });
  AddAction(kBack, [this] { ClickBack(); });
  backAction = kBack;
}

void AchievementUI::SShow() {
  GameUI<AchievementUI>::SShow();
  Refresh();
}

void AchievementUI::Refresh() {
  MissionManager& missions = MissionManager::Of(*scene());
  // The row count is fixed in Awake, so a row beyond the end of the current list is handed null
  // instead of reading past it.
  for (size_t i = 0; i < rows.size(); ++i)
    rows[i].Refresh(i < missions.achievements.size() ? missions.achievements[i].get() : nullptr, false);
}

void AchievementUI::LateUpdate() {
  if (IsShow) Refresh();
}

void AchievementUI::ClickCollect(int row) {
  if (!IsShow) return;
  MissionManager& missions = MissionManager::Of(*scene());
  if (row < 0 || row >= static_cast<int>(missions.achievements.size())) return;
  if (missions.CollectAchievement(*missions.achievements[static_cast<size_t>(row)])) Refresh();
}

void AchievementUI::ClickBack() {
  if (IsShow && CanClick()) HHide();
}

void AchievementUI::BuildView(eng::Object* canvasRoot) {
  using namespace screens;
  using namespace eng::ui;
  eng::Object* root = Child(canvasRoot, "Achievements View");
  Backdrop(root, 0.6f);
  const float rowStep = 54;
  const float listHeight = rowStep * static_cast<float>(rows.size());
  // The panel grows with the list. Five rows make listHeight 270, a panel 440 high and top 220;
  // the title sits at 180, the rows run from 120 down to -96, and the back button is at -180.
  UISprite* panel = Panel(root, "Panel", {}, {860, listHeight + 170});
  eng::Object* p = panel->gameObject();
  const float top = listHeight / 2 + 85;
  Text(p, "Title", {0, top - 40}, 800, "Achievements", 40, kGold);
  for (size_t i = 0; i < rows.size(); ++i) {
    MissionRowUI& row = rows[i];
    row.Build(p, "Achievement " + std::to_string(i + 1), {0, top - 100 - rowStep * static_cast<float>(i)});
    // The backing is cut to 48 within a step of 54, leaving a gap of 6 between rows.
    if (auto* back = row.root->FindChild("Row"))
      if (auto* s = back->GetComponent<UISprite>()) s->size.y = rowStep - 6;
    Bind(CollectAction(static_cast<int>(i)), row.btnCollect->GetComponent<UISprite>());
  }
  Button* back = CaptionButton(p, "Back Button", {0, -top + 40}, {200, 50}, "Back", kNeutral);
  KeyCap(p, {172, -top + 40}, 116, DesktopControls::kBack);
  Bind(kBack, back->GetComponent<UISprite>());
  SetGroup(root);
}

}  // namespace sb

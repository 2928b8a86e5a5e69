/*
 * Shows the scene's daily missions as rows with collect buttons, and swaps the rows for a video
 * offer once all of them are taken. Awake ties action names to click handlers, and BuildView binds
 * the same names to the buttons it creates. What is shown comes from MissionManager through
 * Refresh, which runs on show, after a successful collect and on each LateUpdate while the screen
 * is up. Clicks change the manager's missions first and redraw afterwards.
 */
#include "game/screens/DailyMissionUI.h"

#include "engine/core/Log.h"
#include "game/control/DesktopControls.h"
#include "game/progression/MissionManager.h"
#include "game/screens/ScreenKit.h"
#include "game/services/AdsBridge.h"

namespace sb {

SB_COMPONENT(DailyMissionUI)

void DailyMissionUI::Awake() {
  GameUI<DailyMissionUI>::Awake();
  // The row number is captured by value, so each handler keeps its own row after the loop has
  // ended.
  for (int i = 0; i < kRows; ++i) AddAction(CollectAction(i), [this, i] { ClickCollect(i); });
  AddAction(kWatchVideo, [this] { ClickWatchVideo(); });
  AddAction(kBack, [this] { ClickBack(); });
  backAction = kBack;
}

void DailyMissionUI::SShow() {
  GameUI<DailyMissionUI>::SShow();
  Refresh();
}

void DailyMissionUI::Refresh() {
  MissionManager& missions = MissionManager::Of(*scene());
  // An empty list counts as not taken, so the video offer stays away when there are no missions.
  // Otherwise a single untaken mission clears the flag. Rows past the end of the list are
  // refreshed with null.
  allTaken = !missions.todayMissions.empty();
  for (size_t i = 0; i < rows.size(); ++i) {
    DailyMission* m = i < missions.todayMissions.size() ? missions.todayMissions[i].get() : nullptr;
    rows[i].Refresh(m, m && m->IsTook());
    if (m && !m->IsTook()) allTaken = false;
  }
  if (missionGroup) missionGroup->SetActive(!allTaken);
  if (watchVideoGroup) watchVideoGroup->SetActive(allTaken);
  const bool video = AdsBridge::Of(*scene()).IsRewardedAvailable();
  if (btnWatchVideo) btnWatchVideo->SetInteractable(video);
  if (lblWatchVideo) lblWatchVideo->text = video ? "Sponsor break: four new missions" : "No video available";
}

void DailyMissionUI::LateUpdate() {
  if (IsShow) Refresh();
}

void DailyMissionUI::ClickCollect(int row) {
  if (!IsShow) return;
  MissionManager& missions = MissionManager::Of(*scene());
  // There can be fewer missions than rows, so the index is checked against the current list before
  // it is used.
  if (row < 0 || row >= static_cast<int>(missions.todayMissions.size())) return;
  if (missions.CollectDaily(*missions.todayMissions[static_cast<size_t>(row)])) Refresh();
}

void DailyMissionUI::ClickWatchVideo() {
  if (!IsShow) return;
  // allTaken dates from the last refresh, so it is worked out again before the offer is judged.
  Refresh();
  if (!allTaken) return;
  // The deal happens in the callback, and Refresh follows it so that the rows and allTaken are
  // read from the new list.
  AdsBridge::Of(*scene()).ShowRewardedAd([this] {
    MissionManager& missions = MissionManager::Of(*scene());
    missions.RandomDailyMission();
    missions.CheckNotification();
    Refresh();
    AdsBridge::Of(*scene()).LogRewarded("Rewarded_ResetDailyMission");
  });
}

void DailyMissionUI::ClickBack() {
  if (IsShow && CanClick()) HHide();
}

void DailyMissionUI::BuildView(eng::Object* canvasRoot) {
  using namespace screens;
  using namespace eng::ui;
  eng::Object* root = Child(canvasRoot, "Daily Missions View");
  Backdrop(root, 0.6f);
  UISprite* panel = Panel(root, "Panel", {}, {860, 470});
  eng::Object* p = panel->gameObject();
  Text(p, "Title", {0, 190}, 800, "Daily missions", 42, kGold);
  Text(p, "Subtitle", {0, 150}, 800, "Four new missions every day", 20, kMuted);
  eng::Object* list = Child(p, "Missions");
  missionGroup = list;
  for (int i = 0; i < kRows; ++i) {
    // Rows step down by 66 units: 95, 29, -37, -103.
    rows[static_cast<size_t>(i)].Build(list, "Mission " + std::to_string(i + 1), {0, 95 - 66.f * static_cast<float>(i)});
    Bind(CollectAction(i), rows[static_cast<size_t>(i)].btnCollect->GetComponent<UISprite>());
  }
  eng::Object* watch = Child(p, "Watch Video");
  Text(watch, "Done", {0, 60}, 760, "All of today's missions are done!", 30);
  Button* video = CaptionButton(watch, "Watch Video Button", {0, -20}, {460, 70}, "", kGold);
  lblWatchVideo = video->GetComponentInChildren<Label>();
  btnWatchVideo = video;
  Bind(kWatchVideo, video->GetComponent<UISprite>());
  watchVideoGroup = watch;
  watch->SetActive(false);
  Button* back = CaptionButton(p, "Back Button", {0, -195}, {200, 54}, "Back", kNeutral);
  KeyCap(p, {172, -195}, 116, DesktopControls::kBack);
  Bind(kBack, back->GetComponent<UISprite>());
  SetGroup(root);
}

}  // namespace sb

/*
 * Runs the season pass screen and its upgrade dialog over BattlePassManager and UserData.
 * BuildView makes the fixed frame with empty areas; EnsureEntries fills them with mission rows and
 * reward columns once the pass is loaded, and again when its generation changes. Each entry keeps
 * a pointer to the manager's own mission or reward, so clicks act on that object and its events
 * redraw the entry. Point changes redraw the level and all entries, while an upgrade redraws only
 * the upgrade button. Weeks and level pages are switched by hiding and showing objects that
 * already exist.
 */
#include "game/screens/BattlePassUI.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/Art.h"
#include "engine/ui/UIRect.h"
#include "game/economy/EquipmentProperty.h"
#include "game/economy/UserData.h"
#include "game/progression/BattlePassManager.h"
#include "game/rules/MatchRules.h"
#include "game/screens/App.h"
#include "game/screens/ScreenKit.h"
#include "game/weapons/Weapon.h"

namespace sb {

SB_COMPONENT(BattlePassUI)
SB_COMPONENT(BattlePassUpgradeUI)

using namespace eng;
using namespace eng::ui;

namespace {

constexpr Color kPaid{0.62f, 0.44f, 0.92f, 1};

}  // namespace

// ---- rows and items --------------------------------------------------------------------

void BattlePassMissionItemUI::Refresh() {
  if (!mission) return;
  const int progress = mission->Progress();
  const bool took = mission->IsTook();
  // The labels and objects exist only when a view was built, so an item can also be refreshed
  // without one.
  if (lblProgress) {
    lblProgress->text = std::to_string(progress) + "/" + std::to_string(mission->Amount);
    lblProgress->gameObject()->SetActive(!took);
  }
  // Exactly one of the three is shown. With an Amount of 5, progress 3 shows the not-yet text and
  // progress 5 the collect button; once taken, only the completed mark remains, whatever the
  // progress.
  screens::SetShown(notYet, !took && progress < mission->Amount);
  screens::SetShown(btnCollect, !took && progress >= mission->Amount);
  screens::SetShown(completed, took);
}

void BattlePassRewardItemUI::Refresh() {
  // An empty slot hides its own tile, not the column. ShowLevelPage switches only columns, so
  // turning pages does not bring the tile back.
  if (!reward || reward->type == RewardType::None) {
    screens::SetShown(root, false);
    return;
  }
  screens::SetShown(lock, !reward->CanReward());
  screens::SetShown(tick, reward->IsTook());
}

// ---- the upgrade -----------------------------------------------------------------------

void BattlePassUpgradeUI::Awake() {
  GameUI<BattlePassUpgradeUI>::Awake();
  AddAction(kBuy, [this] { ClickBuy(); });
  AddAction(kBack, [this] { ClickBack(); });
  backAction = kBack;
}

void BattlePassUpgradeUI::Start() {
  // The title is stored as well as written to the label, because BuildView prints the stored text.
  // The label therefore ends up right whether the view is built before or after this.
  title = "Shellwarden Pass Elite Season " + std::to_string(BattlePassManager::Of(*scene()).battlePassSeason);
  if (lblTitle) lblTitle->text = title;
}

bool BattlePassUpgradeUI::ClickBuy() {
  if (!CanClick()) return false;
  BattlePassManager& pass = BattlePassManager::Of(*scene());
  // The gem check comes after these tests, so a pass that is unavailable or already upgraded is
  // turned away before any gems are asked for.
  if (!pass.IsAvailable() || pass.IsUpgradePass()) return false;
  if (!UserData::Of(*scene()).CheckGemAndSpent(BattlePassManager::kUpgradeGems)) return false;
  pass.UpgradePass();
  Log::Info("season pass: upgraded for season " + std::to_string(pass.battlePassSeason));
  HHide();
  return true;
}

void BattlePassUpgradeUI::ClickBack() {
  if (CanClick()) HHide();
}

void BattlePassUpgradeUI::BuildView(Object* canvasRoot) {
  using namespace screens;
  Object* root = Child(canvasRoot, "Season Pass Upgrade View");
  Backdrop(root, 0.6f);
  UISprite* panel = Panel(root, "Panel", {}, {640, 380});
  Object* p = panel->gameObject();
  lblTitle = Text(p, "Title", {0, 130}, 600, title, 30, kGold);
  Text(p, "Text", {0, 60}, 580, "The second track's rewards and missions, until the month ends.", 20, kMuted);
  Picture(p, "Icon", {0, -10}, {90, 90}, "menu/icon_pass", Color::White())->depth = 3;
  Button* buy = CaptionButton(p, "Buy Button", {-110, -120}, {220, 70}, "", kPaid);
  Picture(buy->gameObject(), "Gem", {-50, 2}, {34, 34}, "menu/icon_gem", Color::White())->depth = 4;
  Text(buy->gameObject(), "Price", {20, 2}, 120, std::to_string(BattlePassManager::kUpgradeGems), 30, kGold)->depth = 4;
  Bind(kBuy, buy->GetComponent<UISprite>());
  Button* back = CaptionButton(p, "Back Button", {130, -120}, {180, 70}, "Back", kStop);
  Bind(kBack, back->GetComponent<UISprite>());
  SetGroup(root);
}

// ---- the pass --------------------------------------------------------------------------

std::string BattlePassUI::WeekAction(int week) { return "Week" + std::to_string(week + 1); }
std::string BattlePassUI::MissionAction(int week, int order) {
  return "Mission" + std::to_string(week) + "_" + std::to_string(order);
}
std::string BattlePassUI::RewardAction(int level, int order) {
  return "Reward" + std::to_string(level) + "_" + std::to_string(order);
}

void BattlePassUI::Awake() {
  GameUI<BattlePassUI>::Awake();
  // The week is captured by value, since the loop variable is gone by the time a button is
  // pressed.
  for (int w = 0; w < BattlePassManager::kWeeks; ++w) AddAction(WeekAction(w), [this, w] { ShowWeek(w); });
  AddAction(kCollectAll, [this] { ClickCollectAll(); });
  AddAction(kUpgrade, [this] { ClickUpgrade(); });
  AddAction(kPrevLevels, [this] { TurnLevels(-1); });
  AddAction(kNextLevels, [this] { TurnLevels(1); });
  AddAction(kBack, [this] { ClickBack(); });
  backAction = kBack;
  UserData& save = UserData::Of(*scene());
  links_.emplace_back();
  links_.back() = save.OnBattlePassPointChange.Subscribe([this] { RefreshAll(); });
  links_.emplace_back();
  links_.back() = BattlePassManager::Of(*scene()).OnUpgradePass.Subscribe([this] { RefreshUpgrade(); });
}

void BattlePassUI::Start() {
  // This does nothing while the pass is not yet loaded; SShow tries again each time the screen is
  // opened.
  EnsureEntries();
  RefreshUpgrade();
}

void BattlePassUI::OnDestroy() {
  // The handlers capture this screen, so both sets of subscriptions are dropped before the base
  // class takes the screen down.
  links_.clear();
  entryLinks_.clear();
  GameUI<BattlePassUI>::OnDestroy();
}

void BattlePassUI::SShow() {
  // Entries must exist before ShowWeek below, because their rows are built hidden and ShowWeek is
  // what reveals them.
  EnsureEntries();
  if (IsShow) return;
  GameUI<BattlePassUI>::SShow();
  // currentWeek may lie beyond the last tab; the screen then opens on the last week.
  ShowWeek(std::min(BattlePassManager::Of(*scene()).currentWeek, BattlePassManager::kWeeks - 1));
  RefreshAll();
  Log::Info("season pass: open");
}

void BattlePassUI::ClickBack() {
  if (CanClick()) HHide();
}

void BattlePassUI::ClickCollectAll() { BattlePassManager::Of(*scene()).TakeAllReward(); }

void BattlePassUI::ClickUpgrade() {
  if (!CanClick()) return;
  if (auto* upgrade = BattlePassUpgradeUI::gInstance()) upgrade->SShow();
}

void BattlePassUI::ClickMission(BattlePassMission& mission) {
  // The mission's address is the key of the click guard, so collecting one mission does not delay
  // the click on another.
  if (!CanClickButton(&mission)) return;
  // Without the upgrade, a click on an elite mission leads to the offer and takes nothing.
  if (mission.IsPaidMission && !BattlePassManager::Of(*scene()).IsUpgradePass()) {
    if (auto* upgrade = BattlePassUpgradeUI::gInstance()) upgrade->SShow();
    return;
  }
  mission.TakeReward();
}

void BattlePassUI::ClickReward(BattlePassReward& reward) {
  // The guard is asked first, so a click on a reward that cannot be had still counts as a click.
  // The upgrade offer below is reached only by a paid reward whose CanReward is already true.
  if (!CanClickButton(&reward) || !reward.CanReward()) return;
  if (reward.Origin == RewardOrigin::Paid && !BattlePassManager::Of(*scene()).IsUpgradePass()) {
    if (auto* upgrade = BattlePassUpgradeUI::gInstance()) upgrade->SShow();
    return;
  }
  reward.TakeReward();
}

void BattlePassUI::RefreshLevel() {
  UserData& save = UserData::Of(*scene());
  const int level = save.BattlePassLevel();
  // Levels count from 0 in the save and from 1 on the screen.
  levelText = std::to_string(level + 1);
  // From the top level on, the bar is pinned full, because the remainder below would show a partly
  // filled bar for a finished pass.
  if (level > UserData::kMaxBattlePassLevel - 1) {
    progressText = "100/100";
    progressFill = 1;
  } else {
    // Only the points within the current level count here. A remainder of 45 gives the text
    // 45/100, a fill of 0.45 and a bar 126 wide out of 280.
    const int points = save.BattlePassPoint() % UserData::kPointsPerBattlePassLevel;
    progressText = std::to_string(points) + "/100";
    progressFill = static_cast<float>(points) / 100.f;
  }
  if (lblCurrentLevel) lblCurrentLevel->text = "Level " + levelText;
  if (lblProgress) lblProgress->text = progressText;
  if (UISprite* bar = sprProgress.get()) bar->size.x = 280 * progressFill;
}

void BattlePassUI::RefreshAll() {
  RefreshLevel();
  // The items point into the manager's lists. After a change of generation those pointers belong
  // to the earlier lists, so they are left alone; the level above is read from the save and can be
  // redrawn regardless.
  if (builtFor_ != BattlePassManager::Of(*scene()).generation()) return;  // made again when next shown
  for (BattlePassMissionItemUI& m : missionItems) m.Refresh();
  for (BattlePassRewardItemUI& r : rewardItems) r.Refresh();
}

void BattlePassUI::RefreshUpgrade() {
  upgradeShown = !BattlePassManager::Of(*scene()).IsUpgradePass();
  screens::SetShown(buttonUpgrade, upgradeShown);
  Log::Info(std::string("season pass: ") + (upgradeShown ? "not upgraded" : "upgraded"));
}

void BattlePassUI::ShowWeek(int week) {
  shownWeek = std::clamp(week, 0, BattlePassManager::kWeeks - 1);
  // The mission pointer is read without a test, as EnsureEntries sets it for each item it adds.
  // The root may be none when there is no view.
  for (BattlePassMissionItemUI& m : missionItems) screens::SetShown(m.root, m.mission->weekOrder == shownWeek);
  for (size_t w = 0; w < weekButtons_.size(); ++w)
    if (Object* b = weekButtons_[w].get())
      if (auto* face = b->GetComponent<UISprite>()) face->color = static_cast<int>(w) == shownWeek ? screens::kGold : screens::kNeutral;
}

void BattlePassUI::TurnLevels(int direction) {
  // The division rounds up, so a partly filled last page counts: at 5 levels a page, 12 levels
  // give (12 + 4) / 5 = 3 pages.
  const int pages = (static_cast<int>(BattlePassManager::Of(*scene()).battlePassRewardsLevels.size()) + kLevelsPerPage - 1) /
                    kLevelsPerPage;
  // Turning stops at both ends instead of wrapping round. An empty list gives 0 pages, and the
  // page then stays at 0.
  levelPage = std::clamp(levelPage + direction, 0, std::max(0, pages - 1));
  ShowLevelPage();
}

void BattlePassUI::ShowLevelPage() {
  for (BattlePassRewardItemUI& r : rewardItems) {
    // The column is found as the parent of the tile. The three tiles of a level share one column
    // and switch it the same way, so the repetition changes nothing.
    Object* column = r.root ? r.root->parentObject() : nullptr;
    if (column) column->SetActive(r.reward->level / kLevelsPerPage == levelPage);
  }
}

void BattlePassUI::ClearEntries() {
  // Subscriptions go first, because their handlers index into the item lists cleared at the end.
  entryLinks_.clear();
  for (const std::string& a : entryActions_) RemoveAction(a);
  entryActions_.clear();
  // Only the top object of each row or column is recorded here. A reference whose object is
  // already gone is skipped.
  for (Ref<Object>& o : entryRoots_)
    if (Object* obj = o.get()) scene()->Destroy(obj);
  entryRoots_.clear();
  missionItems.clear();
  rewardItems.clear();
}

void BattlePassUI::EnsureEntries() {
  BattlePassManager& pass = BattlePassManager::Of(*scene());
  if (!pass.loaded() || builtFor_ == pass.generation()) return;
  ClearEntries();
  // This is set before the entries are filled, since RefreshAll at the end skips the items unless
  // the generations match.
  builtFor_ = pass.generation();
  using namespace screens;
  if (lblSeason) lblSeason->text = "Season " + std::to_string(pass.battlePassSeason);
  // The week buttons: dates and locks.
  for (int w = 0; w < BattlePassManager::kWeeks && w < static_cast<int>(weekButtons_.size()); ++w) {
    Object* b = weekButtons_[static_cast<size_t>(w)].get();
    if (!b) continue;
    if (Object* dates = b->FindChild("Dates"))
      if (auto* l = dates->GetComponent<Label>()) l->text = pass.GetTimeSpanOfWeek(w);
    // Only weeks after the current one are locked: with currentWeek 1, indices 0 and 1 are open
    // and 2 onwards show the padlock.
    if (Object* lock = b->FindChild("Lock")) lock->SetActive(pass.currentWeek < w);
  }
  // One row per mission, under its week.
  std::vector<int> rowsInWeek(BattlePassManager::kWeeks, 0);
  // The loop must run by reference. The address of each mission is kept in its item and its click
  // action, and a copy would be gone after the iteration.
  for (BattlePassMission& m : pass.missions) {
    missionItems.emplace_back();
    BattlePassMissionItemUI& item = missionItems.back();
    item.mission = &m;
    BattlePassMission* mission = &m;
    const std::string action = MissionAction(m.weekOrder, m.orderInWeek);
    AddAction(action, [this, mission] { ClickMission(*mission); });
    entryActions_.push_back(action);
    entryLinks_.emplace_back();
    // The handler keeps an index, not a reference to the item, because the list is still growing
    // and its items may move.
    entryLinks_.back() = m.onChange.Subscribe([this, idx = missionItems.size() - 1] { missionItems[idx].Refresh(); });
    // Without a view the item, its action and its subscription still exist; only the visible parts
    // are left out.
    if (!missionArea_) continue;
    // Rows are counted separately for each week, so every week starts at the top. The third row of
    // a week sits at 110 - 156 = -46. Weeks overlap in place, which works because ShowWeek shows
    // one at a time.
    const int row = rowsInWeek[static_cast<size_t>(m.weekOrder)]++;
    Object* r = Child(missionArea_.get(), "Mission " + action, {0, 110.f - 78.f * static_cast<float>(row)});
    item.root = r;
    entryRoots_.emplace_back(r);
    UISprite* face = Picture(r, "Face", {}, {560, 70}, "ui_cell", m.IsPaidMission ? Color{0.30f, 0.22f, 0.42f, 1} : Color{0.20f, 0.24f, 0.33f, 1});
    face->sliceBorder = {14, 14};
    if (m.IsPaidMission) {
      UISprite* frame = Picture(r, "Elite", {-236, 22}, {80, 22}, "ui_pill", kPaid);
      frame->sliceBorder = {10, 10};
      frame->depth = 3;
      Text(frame->gameObject(), "Text", {}, 80, "ELITE", 13)->depth = 4;
      item.paidFrame = frame->gameObject();
    }
    item.lblDescription = Text(r, "Description", {-90, 4}, 340, m.Description(), 19);
    item.lblDescription->alignment = TextAlign::Left;
    item.lblProgress = Text(r, "Progress", {-90, -20}, 340, "", 16, kMuted);
    item.lblProgress->alignment = TextAlign::Left;
    Text(r, "Points", {130, 0}, 80, "+" + std::to_string(m.PointEarn), 22, kGold);
    Button* collect = CaptionButton(r, "Collect", {220, 0}, {110, 50}, "Collect", kGo);
    if (Label* c = collect->GetComponentInChildren<Label>()) c->fontSize = 20;
    item.btnCollect = collect->gameObject();
    Bind(action, collect->GetComponent<UISprite>());
    item.notYet = Text(r, "Not Yet", {220, 0}, 110, "Not yet", 18, kMuted)->gameObject();
    Object* done = Child(r, "Completed", {220, 0});
    Picture(done, "Tick", {}, {34, 34}, "ui_check", kGo)->depth = 4;
    item.completed = done;
    // Rows start hidden, since missions of all weeks share the same positions.
    r->SetActive(false);
  }
  // One column per level, three rewards in it.
  int index = 0;
  for (BattlePassRewardLevel& l : pass.battlePassRewardsLevels) {
    // Columns of different pages share positions too. The place comes from the list index and the
    // page from the level number, so the two agree only while levels are listed in order from 0.
    Object* column = rewardArea_ ? Child(rewardArea_.get(), "Level " + std::to_string(l.level + 1),
                                         {-220.f + 110.f * static_cast<float>(index % kLevelsPerPage), 0})
                                 : nullptr;
    if (column) entryRoots_.emplace_back(column);
    if (column) Text(column, "Level", {0, 190}, 100, "Lv " + std::to_string(l.level + 1), 20, kGold);
    int order = 0;
    // The order is free, first paid, second paid. It also picks the tile's height and colour and
    // forms the end of the action name, so changing it moves all of these together.
    for (BattlePassReward* r : {&l.rewardsFree, &l.rewardsPaid1, &l.rewardsPaid2}) {
      rewardItems.emplace_back();
      BattlePassRewardItemUI& item = rewardItems.back();
      item.reward = r;
      const std::string action = RewardAction(l.level, order);
      AddAction(action, [this, r] { ClickReward(*r); });
      entryActions_.push_back(action);
      entryLinks_.emplace_back();
      entryLinks_.back() = r->OnTakeReward.Subscribe([this, idx = rewardItems.size() - 1] { rewardItems[idx].Refresh(); });
      if (column) {
        const float y = order == 0 ? 110.f : (order == 1 ? 0.f : -100.f);
        UISprite* tile = Picture(column, "Reward " + std::to_string(order), {0, y}, {96, 90}, "ui_cell",
                                 order == 0 ? Color{0.20f, 0.24f, 0.33f, 1} : Color{0.30f, 0.22f, 0.42f, 1});
        tile->sliceBorder = {14, 14};
        tile->gameObject()->AddComponent<Button>()->pressedColor = {0.82f, 0.82f, 0.82f, 1};
        Object* t = tile->gameObject();
        item.root = t;
        ICatalogue* catalogue = MatchRules::Of(*scene()).catalogue;
        std::string art;
        std::string amount;
        // Outfits and weapons need the catalogue for their picture. If it is absent, or the outfit
        // is unknown, art stays empty and the tile is drawn without a picture.
        if (r->type == RewardType::Outfit && catalogue) {
          if (const EquipmentProperty* e = catalogue->GetEquipmentProperty(r->outfitType, r->outfitID)) art = e->equipmentSprite;
        } else if (r->type == RewardType::Weapon && catalogue) {
          if (Weapon* w = catalogue->GetWeapon(r->weaponID)) art = w->WeaponIdentifier.weaponTexture;
        } else if (r->type == RewardType::Currency) {
          art = r->currencyReward.type == CurrencyType::Gem ? "menu/icon_gem" : "menu/icon_coin";
          amount = std::to_string(r->currencyReward.value);
        }
        if (!art.empty()) {
          Vec2 size = Art::NaturalSize(art) * Art::kPixelsPerUnit;
          Vec2 box = amount.empty() ? Vec2{80, 64} : Vec2{44, 44};
          // The smaller ratio keeps the proportions: 160 by 64 in a box of 80 by 64 gives 0.5,
          // hence 80 by 32. Small art is enlarged by the same rule, and art of no known width
          // takes the box itself.
          float shrink = size.x > 0 && size.y > 0 ? std::min(box.x / size.x, box.y / size.y) : 1.f;
          Picture(t, "Picture", {0, amount.empty() ? 0.f : 10.f}, size.x > 0 ? size * shrink : box, art, Color::White())->depth = 4;
        }
        if (!amount.empty()) Text(t, "Amount", {0, -28}, 92, amount, 18, kGold)->depth = 4;
        // The cover has the tile's size and lies at depth 5, dimming the picture and amount at
        // depth 4, while the padlock and the tick stay above it at 6.
        UISprite* lock = Picture(t, "Lock", {}, {96, 90}, "ui_cell", {0.03f, 0.04f, 0.07f, 0.6f});
        lock->sliceBorder = {14, 14};
        lock->depth = 5;
        Picture(lock->gameObject(), "Padlock", {0, 0}, {34, 34}, "menu/icon_lock", Color::White())->depth = 6;
        item.lock = lock->gameObject();
        UISprite* tick = Picture(t, "Tick", {32, 30}, {28, 28}, "ui_check", kGo);
        tick->depth = 6;
        item.tick = tick->gameObject();
        // The whole tile is the button here, whereas a mission row binds only its collect button.
        Bind(action, tile);
      }
      ++order;
    }
    ++index;
  }
  // New columns all start visible on top of one another, so the page is applied at once. levelPage
  // is kept across a rebuild.
  ShowLevelPage();
  RefreshAll();
}

void BattlePassUI::BuildView(Object* canvasRoot) {
  using namespace screens;
  Object* root = Child(canvasRoot, "Season Pass View");
  view_ = root;
  Backdrop(root, 0.72f);
  UISprite* panel = Panel(root, "Panel", {0, -6}, {1220, 680});
  Object* p = panel->gameObject();
  Text(p, "Title", {-470, 300}, 260, "Season pass", 36, kGold);
  lblSeason = Text(p, "Season", {-470, 264}, 260, "", 20, kMuted);
  lblCurrentLevel = Text(p, "Level", {-170, 290}, 220, "Level 1", 32);
  UISprite* barBack = Picture(p, "Progress Back", {90, 290}, {286, 22}, "", {0.30f, 0.34f, 0.44f, 1});
  barBack->depth = 2;
  // The bar hangs from its left edge and grows rightwards from -50. Full at 280 it ends at 230,
  // within a back that spans -53 to 233, so 3 units of border remain on each side.
  UISprite* bar = Picture(p, "Progress", {-50, 290}, {0, 16}, "", {0.24f, 0.70f, 0.66f, 1});
  bar->pivot = {0, 0.5f};
  bar->depth = 3;
  sprProgress = bar;
  lblProgress = Text(p, "Progress Text", {90, 262}, 200, "0/100", 18, kMuted);
  Button* upgrade = CaptionButton(p, "Upgrade Button", {360, 290}, {200, 58}, "Go elite", kPaid);
  buttonUpgrade = upgrade->gameObject();
  Bind(kUpgrade, upgrade->GetComponent<UISprite>());
  Button* back = CaptionButton(p, "Back Button", {530, 290}, {120, 58}, "Back", kStop);
  Bind(kBack, back->GetComponent<UISprite>());

  // The weeks and their missions on the left.
  Object* left = Child(p, "Missions", {-300, -30});
  for (int w = 0; w < BattlePassManager::kWeeks; ++w) {
    Button* b = CaptionButton(left, "Week " + std::to_string(w + 1), {-210.f + 140.f * static_cast<float>(w), 200},
                              {132, 74}, "", kNeutral);
    Text(b->gameObject(), "Week", {0, 12}, 130, "Week " + std::to_string(w + 1), 22)->depth = 4;
    // EnsureEntries looks up the Dates and Lock children by these names, so a rename here must be
    // made there as well.
    Text(b->gameObject(), "Dates", {0, -16}, 130, "", 15, kMuted)->depth = 4;
    Object* lock = Child(b->gameObject(), "Lock", {50, 22});
    Picture(lock, "Padlock", {}, {24, 24}, "menu/icon_lock", Color::White())->depth = 5;
    // Buttons are added in week order, and ShowWeek and EnsureEntries use the position in this
    // list as the week number.
    weekButtons_.emplace_back(b->gameObject());
    Bind(WeekAction(w), b->GetComponent<UISprite>());
  }
  missionArea_ = Child(left, "Rows");

  // The reward levels on the right.
  Object* right = Child(p, "Rewards", {310, -30});
  Text(right, "Free", {-300, 110}, 60, "Free", 16, kMuted)->transform()->SetLocalRotation(90);
  Text(right, "Elite", {-300, -50}, 80, "Elite", 16, kPaid)->transform()->SetLocalRotation(90);
  // This area stays empty until EnsureEntries fills it. Like the mission rows' parent, it outlives
  // the entries, which are destroyed and rebuilt beneath it.
  rewardArea_ = Child(right, "Levels");
  Button* prev = CaptionButton(right, "Prev Levels", {-120, -190}, {64, 46}, "\u25C0", kNeutral);
  Button* next = CaptionButton(right, "Next Levels", {120, -190}, {64, 46}, "\u25B6", kNeutral);
  Bind(kPrevLevels, prev->GetComponent<UISprite>());
  Bind(kNextLevels, next->GetComponent<UISprite>());
  Button* all = CaptionButton(right, "Collect All", {0, -262}, {240, 60}, "Collect all", kGo);
  Bind(kCollectAll, all->GetComponent<UISprite>());
  SetGroup(root);
}

}  // namespace sb

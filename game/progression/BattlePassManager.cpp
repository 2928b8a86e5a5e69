/*
 * Turns the authored season pass into the current month's season, counts reported play towards its
 * missions and hands out the rewards. LoadSeason copies the asset and stamps each mission and
 * reward with its season and position; the save keys are built from these stamps, and progress and
 * taken flags live in the save data, not in the copies. A report reaches the missions through
 * availableMissionList, and their points raise the pass level that opens the rewards. Until a
 * season is loaded the lists are empty, so reports move no mission and TakeAllReward grants
 * nothing.
 */
#include "game/progression/BattlePassManager.h"

#include <algorithm>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "game/economy/OutfitData.h"
#include "game/economy/SaveKeys.h"
#include "game/economy/SaveValues.h"
#include "game/economy/UserData.h"
#include "game/shared/Extensions.h"
#include "game/shared/GameClock.h"
#include "game/shared/Singleton.h"
#include "game/weapons/Weapon.h"

namespace sb {

using namespace std::chrono;

// ---- missions --------------------------------------------------------------------------

std::string BattlePassMission::Description() const {
  const std::string n = std::to_string(Amount);
  // There is no default label, so a compiler can warn when a new type has no text here. A value
  // outside the enum drops through to the log line.
  switch (type) {
    case BattlePassMissionType::CompleteLevel: return "Play " + n + " matches";
    case BattlePassMissionType::WinLevel: return "Win " + n + " levels";
    case BattlePassMissionType::Kill: return "Kill " + n + " enemies";
    case BattlePassMissionType::PickUpWeapon: return "Pickup " + n + " weapons";
    case BattlePassMissionType::PickUpItem: return "Pickup " + n + " buff item";
    case BattlePassMissionType::KillWithSaber: return "Kill " + n + " enemies with Saber Blade";
    case BattlePassMissionType::KillWithSniper: return "Kill " + n + " enemies with Sniper";
    case BattlePassMissionType::DealDamage: return "Deal " + n + " damages";
    case BattlePassMissionType::KillWithLaserCanon: return "Kill " + n + " enemies with Laser Canon";
    case BattlePassMissionType::KillWhileAir: return "Kill " + n + " while air";
    case BattlePassMissionType::Headshot: return "Headshot " + n + " enemies";
    case BattlePassMissionType::CompleteDailyMission: return "Complete " + n + " missions";
    case BattlePassMissionType::Shoot: return "Shoot " + n + " bullets";
    case BattlePassMissionType::KillWithRocket: return "Kill " + n + " enemies with Rocket Launcher";
    case BattlePassMissionType::KillWithElectricGun: return "Kill " + n + " enemies with Electric Gun";
    case BattlePassMissionType::KillWithWaterSpray: return "Kill " + n + " enemies with Water Spray";
    case BattlePassMissionType::CompleteLevelWith50Heal: return "Complete " + n + " levels with 50% health";
  }
  eng::Log::Error("Why here");
  return {};
}

int BattlePassMission::Progress() const {
  return save ? save->Store().GetInt(SaveKeys::BattlePassMissionProgress(season, weekOrder, orderInWeek), 0) : 0;
}

// Stores the value as given; the limit to 0..Amount is applied in SetMissionProgress. The event
// follows the write, so a listener reads the new progress.
void BattlePassMission::SetProgress(int value) {
  if (!save) return;
  save->Store().SetInt(SaveKeys::BattlePassMissionProgress(season, weekOrder, orderInWeek), value);
  onChange.Invoke();
}

bool BattlePassMission::IsTook() const {
  return save && SaveValues::GetFlag(save->Store(), SaveKeys::BattlePassMissionTook(season, weekOrder, orderInWeek));
}

void BattlePassMission::SetIsTook(bool took) {
  if (!save) return;
  SaveValues::SetFlag(save->Store(), SaveKeys::BattlePassMissionTook(season, weekOrder, orderInWeek), took);
  onChange.Invoke();
}

// The sum is made in 64 bits, so a large damage report does not overflow int before it is limited.
// With Amount 3 and progress 2, a report of 5 gives 7, stored as 3.
void BattlePassMission::AddMissionProgress(int64_t amount) {
  SetMissionProgress(static_cast<int64_t>(Progress()) + amount);
}

// The clamp needs Amount to be at least 0, which OnLoaded ensures by refusing anything below 1.
// Its result lies in 0..Amount, so the cast to int loses nothing.
void BattlePassMission::SetMissionProgress(int64_t value) {
  SetProgress(static_cast<int>(std::clamp<int64_t>(value, 0, Amount)));
}

// The points are added before the flag is set, and SetIsTook raises onChange, so listeners see
// both the new points and the taken mark. The flag turns a second call into a no-op.
void BattlePassMission::TakeReward() {
  if (!save || !CanReward() || IsTook()) return;
  save->SetBattlePassPoint(save->BattlePassPoint() + PointEarn);
  SetIsTook(true);
}

// ---- rewards ---------------------------------------------------------------------------

bool BattlePassReward::CanReward() const { return save && save->BattlePassLevel() >= level; }

bool BattlePassReward::IsTook() const {
  return save && SaveValues::GetFlag(save->Store(), SaveKeys::BattlePassRewardTook(season, level, orderInLevel));
}

void BattlePassReward::SetIsTook(bool took) {
  if (save) SaveValues::SetFlag(save->Store(), SaveKeys::BattlePassRewardTook(season, level, orderInLevel), took);
}

// Tests the level and the taken flag but not the upgrade, so a caller must check IsUpgradePass
// before taking a second-track reward. The flag is set before the grant, so a nested call during
// the grant stops at IsTook. A reward of type None is still marked as taken and raises the event.
void BattlePassReward::TakeReward() {
  if (!CanReward() || IsTook()) return;
  SetIsTook(true);
  switch (type) {
    case RewardType::Outfit: save->UnlockEquipment(outfitType, outfitID); break;
    case RewardType::Weapon: save->UnlockWeapon(weaponID); break;
    case RewardType::Currency: save->EarnCurrency(currencyReward); break;
    case RewardType::None: break;
  }
  eng::Log::Info(std::string("Collect Reward BattlePass: Origin:") + (Origin == RewardOrigin::Free ? "Free" : "Paid") +
                 " Level:" + std::to_string(level));
  OnTakeReward.Invoke();
}

// ---- the asset -------------------------------------------------------------------------

void BattlePassData::Fields(eng::FieldVisitor& v) {
  v("missionsFreeWeek0", missionsFreeWeek0);
  v("missionsPaidWeek0", missionsPaidWeek0);
  v("missionsFreeWeek1", missionsFreeWeek1);
  v("missionsPaidWeek1", missionsPaidWeek1);
  v("missionsFreeWeek2", missionsFreeWeek2);
  v("missionsPaidWeek2", missionsPaidWeek2);
  v("missionsFreeWeek3", missionsFreeWeek3);
  v("missionsPaidWeek3", missionsPaidWeek3);
  v("battlePassRewardsLevels", battlePassRewardsLevels);
}

std::vector<BattlePassMission>& BattlePassData::Week(int week, bool paid) {
  std::vector<BattlePassMission>* lists[] = {&missionsFreeWeek0, &missionsPaidWeek0, &missionsFreeWeek1,
                                             &missionsPaidWeek1, &missionsFreeWeek2, &missionsPaidWeek2,
                                             &missionsFreeWeek3, &missionsPaidWeek3};
  // Free and second-track lists alternate, two per week: week 2 on the second track is 2 * 2 + 1 =
  // 5, missionsPaidWeek2. Weeks outside 0 to 3 use the nearest end.
  return *lists[std::clamp(week, 0, 3) * 2 + (paid ? 1 : 0)];
}

// Collects every fault before throwing, so one failed load names them all. An Amount below 1 would
// count as reached with no progress, and a negative PointEarn would take points away.
void BattlePassData::OnLoaded() {
  std::string faults;
  if (static_cast<int>(battlePassRewardsLevels.size()) != kLevels)
    faults += "battlePassRewardsLevels: " + std::to_string(battlePassRewardsLevels.size()) + " levels, not 30; ";
  for (int w = 0; w < 4; ++w)
    for (bool paid : {false, true})
      for (const BattlePassMission& m : Week(w, paid))
        if (m.Amount < 1 || m.PointEarn < 0) faults += "a mission of week " + std::to_string(w) + " cannot pay; ";
  if (!faults.empty()) throw eng::AssetError("content/" + path + ".json", "", faults);
}

// ---- the season ------------------------------------------------------------------------

BattlePassManager& BattlePassManager::Of(eng::Scene& scene) {
  if (auto* m = scene.GetSystem<BattlePassManager>()) return *m;
  return *scene.AddSystem<BattlePassManager>(scene);
}

// The day is replaced by 1, so only year and month count. Any day of March 2022 is one month after
// the start and gives season 2.
int BattlePassManager::SeasonOf(year_month_day day) {
  DateTime start{static_cast<int>(day.year()), static_cast<int>(static_cast<unsigned>(day.month())), 1};
  return DateTimeExtension::MonthDifference(start, DateTime{2022, 2, 1}) + 1;
}

// Day 7 gives 6 / 7 = 0, day 8 gives 1, and days 29 to 31 give 4. Week 4 has no missions of its
// own, but by then all four weeks are open.
int BattlePassManager::WeekOf(year_month_day day) { return (static_cast<int>(static_cast<unsigned>(day.day())) - 1) / 7; }

void BattlePassManager::LoadData() {
  BattlePassData* data = nullptr;
  // The first entry of the right type wins. When none is found, whatever season was loaded before
  // stays in place.
  for (eng::Asset* a : eng::Assets::LoadDataList(BattlePassData::kListName))
    if ((data = dynamic_cast<BattlePassData*>(a))) break;
  if (!data) {
    eng::Log::Warning("season pass: no BattlePassData");
    return;
  }
  LoadSeason(*data, GameClock::Of(*scene_).Today());
}

void BattlePassManager::LoadSeason(const BattlePassData& source, year_month_day today) {
  BattlePassData data = source;  // the asset stays as authored
  UserData* save = &UserData::Of(*scene_);
  StartTime = today.year() / today.month() / 1;
  battlePassSeason = SeasonOf(today);
  const int daysFromStart = static_cast<int>(static_cast<unsigned>(today.day())) - 1;
  currentWeek = WeekOf(today);
  eng::Log::Info("CheckWeek: DayFromStart: " + std::to_string(daysFromStart) +
                 " || CurrentWeek: " + std::to_string(currentWeek));

  // Destroys the rewards of an earlier load, so pointers to them must not be kept across a reload.
  battlePassRewardsLevels.clear();
  int i = 0;
  for (BattlePassRewardLevel& level : data.battlePassRewardsLevels) {
    battlePassRewardsLevels.push_back(level);
    BattlePassRewardLevel& l = battlePassRewardsLevels.back();
    // Levels count from 0, so the first entry needs only pass level 0.
    l.level = i;
    int order = 0;
    // The position in this list, 0 to 2, becomes part of the save key. Reordering it would tie
    // taken flags already stored to a different reward.
    for (BattlePassReward* r : {&l.rewardsFree, &l.rewardsPaid1, &l.rewardsPaid2}) {
      r->level = i;
      r->season = battlePassSeason;
      r->orderInLevel = order;
      r->Origin = order == 0 ? RewardOrigin::Free : RewardOrigin::Paid;
      r->save = save;
      ++order;
    }
    ++i;
  }

  missions.clear();
  availableMissionList.clear();
  for (int w = 0; w < kWeeks; ++w) {
    // The count runs on from the free to the second track, because the save key names no track:
    // after four free missions the first paid one gets 4. Inserting a mission during a season
    // shifts the keys of those behind it.
    int order = 0;
    for (bool paid : {false, true})
      for (const BattlePassMission& m : data.Week(w, paid)) {
        missions.push_back(m);
        // Pointers to these copies go into availableMissionList. A deque keeps its elements in
        // place on push_back; a vector could move them and leave the pointers dangling.
        BattlePassMission& copy = missions.back();
        copy.weekOrder = w;
        copy.IsPaidMission = paid;
        copy.season = battlePassSeason;
        copy.orderInWeek = order++;
        copy.save = save;
        // Earlier weeks stay open: on day 10 the week is 1, so weeks 0 and 1 are listed, both
        // tracks alike, whether or not the pass is upgraded.
        if (w <= currentWeek) availableMissionList.push_back(&copy);
      }
  }
  loaded_ = true;
  ++generation_;
}

bool BattlePassManager::IsAvailable() const { return IsAvailableOn(GameClock::Of(*scene_).Today()); }

// Fewer than 28 whole days since midnight on the first of the month.
bool BattlePassManager::IsAvailableOn(year_month_day day) {
  return day.ok() && static_cast<unsigned>(day.day()) <= 28;
}

std::string BattlePassManager::GetTimeSpanOfWeek(int weekOrder) const {
  // Needs a loaded season for StartTime. Counting in sys_days carries over month ends: for a
  // season starting 1 March, week 1 is "8/3 - 14/3" and week 4 is "29/3 - 4/4".
  const sys_days start = sys_days{StartTime} + days{7 * weekOrder};
  const year_month_day a{start}, b{start + days{6}};
  auto dm = [](year_month_day d) {
    return std::to_string(static_cast<unsigned>(d.day())) + "/" + std::to_string(static_cast<unsigned>(d.month()));
  };
  return dm(a) + " - " + dm(b);
}

// The total and the report list keep the full amount even when no open mission matches. Each match
// gets all of it, up to its own goal: 5 kills bring goals of 3 and 10 to 3 and 5. Missions that
// open later are not credited with earlier reports.
void BattlePassManager::AddMissionProgress(BattlePassMissionType type, int64_t amount) {
  progress_[type] += amount;
  reports_.push_back({type, amount});
  for (BattlePassMission* m : availableMissionList)
    if (m->type == type) m->AddMissionProgress(amount);
}

// Calling it again grants nothing twice, since each reward checks its own taken flag.
void BattlePassManager::TakeAllReward() {
  const bool upgraded = IsUpgradePass();
  const int level = UserData::Of(*scene_).BattlePassLevel();
  for (BattlePassRewardLevel& l : battlePassRewardsLevels) {
    if (l.level > level) continue;
    l.rewardsFree.TakeReward();
    if (upgraded) {
      l.rewardsPaid1.TakeReward();
      l.rewardsPaid2.TakeReward();
    }
  }
}

bool BattlePassManager::IsUpgradePass() const {
  if (!loaded_) return false;
  // Nothing has to be reset at the turn of the month: an upgrade dated 20 March is on or after 1
  // March, but before 1 April once that season is loaded.
  return sys_days{UserData::Of(*scene_).BattlePassUpgradeDateTime()} >= sys_days{StartTime};
}

// Only records the date; the gems are not charged here, so the caller has to do that. The date is
// stored before the event, so listeners can already ask IsUpgradePass.
void BattlePassManager::UpgradePass() {
  UserData::Of(*scene_).SetBattlePassUpgradeDateTime(GameClock::Of(*scene_).Today());
  OnUpgradePass.Invoke();
}

// Includes weeks that are not open yet. The pointers lead into missions and end with the next
// LoadSeason.
std::vector<BattlePassMission*> BattlePassManager::MissionsOf(int week) {
  std::vector<BattlePassMission*> out;
  for (BattlePassMission& m : missions)
    if (m.weekOrder == week) out.push_back(&m);
  return out;
}

int64_t BattlePassManager::ReportedProgress(BattlePassMissionType type) {
  auto it = progress_.find(type);
  return it == progress_.end() ? 0 : it->second;
}

const std::vector<BattlePassManager::Report>& BattlePassManager::Reports() { return reports_; }

}  // namespace sb

using sb::BattlePassData;
SB_ASSET(BattlePassData)

namespace sb {
namespace {

// Every reward names a weapon of the catalogue or an outfit of the outfit catalogue.
std::vector<eng::AssetError> CheckSeasonPassRewards() {
  std::vector<eng::AssetError> faults;
  std::vector<int> weapons;
  std::vector<OutfitData*> outfits;
  try {
    for (eng::Object* o : eng::Assets::LoadTemplates("Weapon"))
      if (auto* w = o->GetComponent<Weapon>()) weapons.push_back(w->WeaponIdentifier.weaponId);
    for (eng::Asset* a : eng::Assets::LoadDataList(OutfitData::kListName))
      if (auto* o = dynamic_cast<OutfitData*>(a)) outfits.push_back(o);
  } catch (const eng::AssetError&) {
    return faults;  // the loading pass reports it
  }
  for (const std::string& path : eng::Assets::List(BattlePassData::kListName)) {
    BattlePassData* data = nullptr;
    try {
      data = eng::Assets::Load<BattlePassData>(path);
    } catch (const eng::AssetError&) {
      continue;
    }
    if (!data) continue;
    const std::string file = "content/" + path + ".json";
    for (size_t i = 0; i < data->battlePassRewardsLevels.size(); ++i) {
      BattlePassRewardLevel& l = data->battlePassRewardsLevels[i];
      // Numbered like orderInLevel, so "/battlePassRewardsLevels/4 reward 1" is the fifth entry's
      // first second-track reward.
      int order = 0;
      for (const BattlePassReward* r : {&l.rewardsFree, &l.rewardsPaid1, &l.rewardsPaid2}) {
        const std::string where = "/battlePassRewardsLevels/" + std::to_string(i) + " reward " + std::to_string(order++);
        if (r->type == RewardType::Weapon && std::find(weapons.begin(), weapons.end(), r->weaponID) == weapons.end())
          faults.emplace_back(file, where, "no weapon " + std::to_string(r->weaponID) + " in the catalogue");
        // Outfits are looked up in the first outfit asset only. The empty test must come first, as
        // front() on an empty vector is undefined; with no outfit asset, every outfit reward is a
        // fault.
        if (r->type == RewardType::Outfit &&
            (outfits.empty() || std::none_of(outfits.front()->Slot(r->outfitType).begin(),
                                             outfits.front()->Slot(r->outfitType).end(),
                                             [&](const EquipmentProperty& e) { return e.id == r->outfitID; })))
          faults.emplace_back(file, where, "no outfit " + std::to_string(r->outfitID) + " in that slot");
        if (r->type == RewardType::Currency && r->currencyReward.value <= 0)
          faults.emplace_back(file, where, "pays nothing");
      }
    }
  }
  return faults;
}

}  // namespace
}  // namespace sb

ENG_CONTENT_CHECK("season pass", sb::CheckSeasonPassRewards)

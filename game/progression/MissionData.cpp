/*
 * Reads the mission catalogue and checks it before play relies on it. Load takes the first asset
 * of the list and throws when there is none or it has another type; Faults runs the same checks
 * over the three pools and gathers messages. The "missions" content check joins the two, turning
 * both a failed load and each fault into an AssetError.
 */
#include "game/progression/MissionData.h"

#include <set>

#include "game/shared/Singleton.h"

namespace sb {

void MissionData::Fields(eng::FieldVisitor& v) {
  v("achievementPool", achievementPool);
  v("dailyMissionPool", dailyMissionPool);
  v("inGameMissionPool", inGameMissionPool);
}

MissionData* MissionData::Load() {
  std::vector<std::string> paths = eng::Assets::List(kListName);
  if (paths.empty()) throw eng::AssetError("assets.json", std::string("lists.") + kListName, "the list is empty or missing");
  auto* data = eng::Assets::Load<MissionData>(paths.front());
  if (!data) throw eng::AssetError(paths.front(), "type", "not a MissionData");
  return data;
}

namespace {

// Appends each problem it finds rather than stopping at the first, so one run shows them all.
void CheckPool(const std::string& name, const std::vector<MissionEntry>& pool, size_t atLeast,
               std::vector<std::string>& faults) {
  if (pool.size() < atLeast)
    faults.push_back(name + ": " + std::to_string(pool.size()) + " entries, at least " + std::to_string(atLeast) + " needed");
  std::set<MissionType> seen;
  for (size_t i = 0; i < pool.size(); ++i) {
    const MissionEntry& e = pool[i];
    const std::string at = name + "[" + std::to_string(i) + "]";
    // An unknown type is not put into `seen`, so it is reported as unknown and not as a repeat
    // too.
    if (MissionTypeName(e.type).empty()) faults.push_back(at + ".type: not a mission type");
    else if (!seen.insert(e.type).second)
      faults.push_back(at + ".type: " + std::string(MissionTypeName(e.type)) +
                       " again (goals of one kind and type share their progress)");
    // With an amount of 0 a goal could be collected without any progress. A reward of 0 is
    // allowed.
    if (e.baseAmount <= 0) faults.push_back(at + ".baseAmount: must be above 0");
    if (e.baseReward < 0) faults.push_back(at + ".baseReward: must not be below 0");
  }
}

}  // namespace

std::vector<std::string> MissionData::Faults() const {
  std::vector<std::string> faults;
  CheckPool("achievementPool", achievementPool, 1, faults);
  CheckPool("dailyMissionPool", dailyMissionPool, kTodayCount, faults);
  // The last challenge entry is the highest index, 6, so the pool needs 7 entries.
  CheckPool("inGameMissionPool", inGameMissionPool, static_cast<size_t>(kChallengeEntries[3]) + 1, faults);
  return faults;
}

}  // namespace sb

using sb::MissionData;
SB_ASSET(MissionData)

ENG_CONTENT_CHECK("missions", []() {
  std::vector<eng::AssetError> out;
  try {
    MissionData* data = MissionData::Load();
    for (const std::string& f : data->Faults()) out.emplace_back(data->path, "", f);
  } catch (const eng::AssetError& e) {
    out.push_back(e);
  }
  return out;
})

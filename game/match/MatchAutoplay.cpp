/*
 * Drives a viewless menu scene frame by frame, answers its screens through their Click methods and
 * writes what happened as JSON lines. Run installs the save data, builds the scene with a bot in
 * it, gets past the tutorial and the daily reward, then loops over the matches. The scene advances
 * only when Run calls its frame helper, which also lets the item watcher look at the new state.
 * Kills are gathered from the points event, and each match's line is put together once a result
 * shows or the time limit passes. A guard object puts the previous current scene back on every way
 * out.
 */
#include "game/match/MatchAutoplay.h"

#include <cmath>
#include <functional>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/ai/EnemyHitTally.h"
#include "game/arena/EnemySpawnManager.h"
#include "game/arena/InGameItem.h"
#include "game/arena/ItemsInPlay.h"
#include "game/arena/Map.h"
#include "game/creature/SpiderController.h"
#include "game/economy/UserData.h"
#include "game/match/AutoplayBot.h"
#include "game/match/AutoplaySpender.h"
#include "game/match/GameController.h"
#include "game/match/GameData.h"
#include "game/match/MenuScene.h"
#include "game/economy/SaveKeys.h"
#include "game/economy/SaveValues.h"
#include "game/progression/MissionManager.h"
#include "game/screens/ChooseWeaponPregameUI.h"
#include "game/screens/DailyRewardUI.h"
#include "game/screens/EndgameUI.h"
#include "game/screens/MenuUI.h"
#include "game/screens/RevivalUI_Rewarded.h"
#include "game/screens/TutorialUI.h"
#include "game/services/AdsBridge.h"
#include "game/weapons/Weapon.h"

namespace sb {

namespace {

using json = nlohmann::ordered_json;

// The fixed step of every frame. waitFor turns seconds into frames with its own factor of 60, so
// the two must change together.
constexpr double kFrame = 1.0 / 60.0;

// Collects the fields that a stat's Fields call hands over, in the order visited, since the JSON
// type is the ordered one.
class StatWriter final : public eng::FieldVisitor {
 public:
  json out = json::object();
  void Visit(const char* name, int& v) override { Put(name, v); }
  // Rounding after widening to double keeps float noise out of the line: 0.1f prints as 0.1, not
  // as 0.10000000149.
  void Visit(const char* name, float& v) override { Put(name, std::round(static_cast<double>(v) * 1000.0) / 1000.0); }

 private:
  template <class T>
  void Put(const char* name, T v) {
    // A field without a name has no key to be stored under and is left out.
    if (name) out[name] = v;
  }
};

// Three decimals, as in StatWriter: 12.34567 becomes 12.346.
double Rounded(double v) { return std::round(v * 1000.0) / 1000.0; }

// What became of the buff items in a match: how many of each kind were taken and, for
// every freeze, how many of the enemies then in the fight it held and how far the held
// ones moved while it lasted (nothing, when it works).
class ItemWatch {
 public:
  void Reset() {
    counted_.clear();
    held_.clear();
    for (int& n : byKind_) n = 0;
    freezes_ = enemies_ = frozen_ = 0;
    travel_ = 0;
  }

  // Must run after the scene's own frame, so that an item taken in that frame has already had its
  // effect on the enemies.
  void Frame(eng::Scene& scene) {
    std::erase_if(counted_, [](const eng::Ref<InGameItem>& r) { return !r; });
    for (InGameItem* item : ItemsInPlay::Of(scene).Items()) {
      // A taken item can stay listed for several frames; counted_ remembers it, so it adds one to
      // its kind and not one per frame.
      if (!item->taken() || Counted(item)) continue;
      counted_.emplace_back(item);
      ++byKind_[static_cast<int>(item->Kind())];
      if (item->Kind() == ItemType::Freeze) Freeze();
    }
    const float now = eng::Time::time();
    // Adds up the path and not the net shift: 3 units out and 3 back count as 6. An enemy that is
    // dead, thawed or past its time adds nothing.
    for (Held& h : held_) {
      SpiderController* s = h.enemy.get();
      if (!s || s->IsDead() || !s->IsFreeze() || now > h.until) continue;
      travel_ += (s->GetPosition() - h.last).Length();
      h.last = s->GetPosition();
    }
    std::erase_if(held_, [now](const Held& h) { return !h.enemy || now > h.until; });
  }

  json Report() const {
    json kinds = json::object();
    for (ItemType kind : kAllItemTypes)
      kinds[eng::EnumNames<ItemType>::names[static_cast<int>(kind)]] = byKind_[static_cast<int>(kind)];
    // Starts as a JSON null and becomes an object with the first key stored.
    json freeze;
    freeze["taken"] = freezes_;
    freeze["enemiesInFight"] = enemies_;
    freeze["enemiesHeld"] = frozen_;
    freeze["heldTravel"] = Rounded(travel_);
    json out;
    out["taken"] = std::move(kinds);
    out["freeze"] = std::move(freeze);
    return out;
  }

 private:
  struct Held {
    eng::Ref<SpiderController> enemy;
    eng::Vec2 last;
    float until;
  };
  std::vector<eng::Ref<InGameItem>> counted_;
  std::vector<Held> held_;
  // Indexed by the enum's value, so the kinds must be numbered from 0 without reaching past the
  // size of kAllItemTypes.
  int byKind_[std::size(kAllItemTypes)] = {};
  int freezes_ = 0, enemies_ = 0, frozen_ = 0;
  double travel_ = 0;

  bool Counted(const InGameItem* item) const {
    for (const auto& r : counted_)
      if (r.get() == item) return true;
    return false;
  }
  // Counts every living enemy as in the fight, but only those already frozen as held: five alive
  // with four frozen adds 5 and 4. The held ones get a starting position and an end time for Frame
  // to follow.
  void Freeze() {
    ++freezes_;
    auto* enemies = EnemySpawnManager::gInstance();
    if (!enemies) return;
    for (eng::Object* o : enemies->GetAliveEnemyList()) {
      SpiderController* s = o ? o->GetComponent<SpiderController>() : nullptr;
      if (!s || s->IsDead()) continue;
      ++enemies_;
      if (!s->IsFreeze()) continue;
      ++frozen_;
      held_.push_back({s, s->GetPosition(), eng::Time::time() + SpiderController::kFreezeItemTime});
    }
  }
};

}  // namespace

int MatchAutoplay::Run(const AutoplayOptions& options, eng::Storage& store, std::ostream& out, std::ostream& err) {

  auto scene = std::make_unique<eng::Scene>("Menu");
  UserData& save = UserData::Install(*scene, store);
  // A level of 0 or below is stored as 1.
  if (options.level) save.SetCurrentLevel(std::max(1, *options.level));
  if (options.clockStart) GameClock::Install(*scene, *options.clockStart);
  eng::Scene* previous = eng::Scene::current();
  eng::Scene::SetCurrent(scene.get());
  // Destroys the scene while it is still the current one, and only then brings the previous one
  // back. Locals declared further down, such as the points subscription and the hit tally, go
  // before this guard and so never outlive the scene.
  struct Restore {
    eng::Scene* previous;
    std::unique_ptr<eng::Scene>& scene;
    ~Restore() {
      scene.reset();
      eng::Scene::SetCurrent(previous);
    }
  } restore{previous, scene};

  MenuSceneOptions menuOptions;
  menuOptions.view = false;
  menuOptions.cameraRig = false;
  AutoplayBot* bot = nullptr;
  // MenuScene::Build calls this hook before it makes the match, so bot is set by the time Build
  // returns without an error.
  menuOptions.beforeMatch = [&bot](eng::Scene& s) { bot = s.CreateObject("Bot")->AddComponent<AutoplayBot>(); };
  MenuScene menu = MenuScene::Build(*scene, menuOptions);
  if (!menu.error.empty()) {
    err << "autoplay: " << menu.error << "\n";
    return 2;
  }
  if (options.tutorial) options.tutorial(*scene);
  // Asked once the hook above has had its chance to add the tutorial, and before any frame can
  // play it.
  const bool firstRun = MatchRules::Of(*scene).TutorialPending();
  GameController* game = menu.game;
  ChooseWeaponPregameUI* loadout = menu.loadout;
  RevivalUI_Rewarded* revival = menu.revival;
  RevivalUI_RewardedInterstitial* revivalAuto = menu.revivalAuto;
  EndgameUI* results = menu.results;
  EnemyHitTally enemyHits(*scene);
  enemyHits.AddFamilies(GameData::Of(*scene).weaponPool);

  // Points tell who made each kill: 100 for the player's, 60 for any other.
  int killsByPlayer = 0, killsByOthers = 0;
  float lastPoints = 0;
  auto pointsLink = game->OnProgressPointChange.Subscribe([&](float, bool) {
    // The half point allows for float error. With the points told above, a rise from 340 to 440 is
    // the player's kill and one from 440 to 500 another's; a fall only moves lastPoints.
    float delta = game->currentMatchPoint() - lastPoints;
    lastPoints = game->currentMatchPoint();
    if (delta >= GameController::POINT_KILL - 0.5f) ++killsByPlayer;
    else if (delta > 0) ++killsByOthers;
  });

  ItemWatch items;
  auto frame = [&] {
    scene->Frame(kFrame);
    items.Frame(*scene);
  };
  // Frames until `done` holds, at most `seconds` of real time; false when it never did.
  auto waitFor = [&](const std::function<bool()>& done, double seconds) {
    // Counts frames and not game time, so a wait ends even when game time stands still: 5 seconds
    // is at most 300 frames. The condition is tested before each frame, so one that already holds
    // costs none.
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      if (done()) return true;
      frame();
    }
    return done();
  };
  AdsBridge& ads = AdsBridge::Of(*scene);
  const int64_t coinsBefore = save.Coin();

  // A first run: the lesson, until its completion screen is left for the menu.
  DailyRewardUI* daily = menu.dailyReward;
  if (firstRun) {
    const float start = eng::Time::time();
    bool left = waitFor(
        [&] {
          if (menu.tutorialComplete->IsShow) menu.tutorialComplete->ClickMenu();
          return daily->IsShow || menu.menu->ButtonsShown();
        },
        options.matchSecondsLimit);
    json line;
    // Takes both the menu reached and the flag in the store. Only failing to reach the menu ends
    // the run.
    line["tutorial"] = left && SaveValues::GetFlag(store, SaveKeys::IsPlayTutorial) ? "completed" : "unfinished";
    line["seconds"] = Rounded(eng::Time::time() - start);
    line["coins"] = save.Coin();
    out << line.dump() << "\n";
    out.flush();
    if (!left) {
      err << "autoplay: the tutorial did not reach the menu\n";
      return 1;
    }
  }
  // The start-up: the daily reward when it is offered, then the menu's buttons.
  waitFor([&] { return daily->IsShow || menu.menu->ButtonsShown(); }, 5);
  if (daily->IsShow) {
    if (options.sponsor) {
      daily->ClickClaimX2();
      waitFor([&] { return !daily->IsShow; }, 10);
    }
    // The plain claim serves when the doubled one was not wanted, or did not close the screen
    // within its ten seconds.
    frame();
    if (daily->IsShow) daily->ClickClaim();
    waitFor([&] { return !daily->IsShow; }, 2);
  }
  waitFor([&] { return menu.menu->ButtonsShown(); }, 5);

  int unfinished = 0;
  for (int match = 1; match <= options.matches; ++match) {
    const int levelBefore = save.CurrentLevel();
    // lastPoints goes back to 0 with the counters, so the first change of the new match is not
    // measured from the last one's total.
    killsByPlayer = killsByOthers = 0;
    lastPoints = 0;
    std::vector<std::string> spent;
    if (options.spend) spent = AutoplaySpender::Spend(*scene);
    const float start = eng::Time::time();
    items.Reset();
    // The first match starts from the menu, later ones from the results screen. When the last
    // match ran out of time there is no such screen, and the controller is told directly.
    if (match == 1) {
      game->PlayPlay();
    } else if (results->IsShow) {
      results->ClickContinue();
      if (results->IsShow) {  // within the click guard: a moment later
        // A condition that never holds makes waitFor a plain pause, here of 36 frames.
        waitFor([] { return false; }, 0.6);
        results->ClickContinue();
      }
    } else {
      game->ContinuePlay();
    }
    frame();

    bool answered = false;
    std::string result = "unfinished";
    std::string mapName;
    // The fight is the time the bot holds the controls of a living creature; armed, the
    // part of it with a weapon in hand that still has ammunition.
    double fightSeconds = 0, armedSeconds = 0;
    while (eng::Time::time() - start < options.matchSecondsLimit) {
      if (mapName.empty() && game->currentPlayingMap) mapName = game->currentPlayingMap->gameObject()->name;
      if (SpiderController* s = bot->controlled(); s && !s->IsDead()) {
        // Scaled to game time like the match's seconds: at half speed a frame adds 1/120 of a
        // second.
        fightSeconds += kFrame * eng::Time::timeScale();
        if (Weapon* w = s->GetCurrentWeapon(); w && w->CurrentAmmo() > 0) armedSeconds += kFrame * eng::Time::timeScale();
      }
      if (loadout->IsShow) loadout->ClickFight();
      if (revival->IsShow && !answered) {
        // Asking for the video is all a player can do; without one the offer runs out.
        if (options.revive) revival->ClickWatchVideo();
        else revival->ClickNoThanks();
        // One answer for each showing; the flag is cleared below once the offer is gone, so a
        // later offer is answered too.
        answered = true;
      }
      if (revivalAuto->IsShow && !options.revive) revivalAuto->ClickNoThanks();
      if (!revival->IsShow) answered = false;
      if (results->IsShow) {
        result = results->isWin ? "win" : "loss";
        break;
      }
      frame();
    }
    if (result == "unfinished") ++unfinished;
    // Taken before the waits below, so the count-up and the video are not part of the match's
    // time.
    const float matchSeconds = eng::Time::time() - start;
    bool watched = false;
    if (results->IsShow) {
      // The challenges' coins are counted up into the balance; then the x5 offer.
      waitFor([&] { return results->ButtonsShown() || results->WatchVideoShown(); }, 15);
      if (options.sponsor && results->WatchVideoShown()) {
        results->ClickWatchVideo();
        waitFor([&] { return !ads.IsShowing(); }, 10);
        watched = results->WatchVideoPaid();
      }
      waitFor([&] { return results->ButtonsShown(); }, 5);
    }

    json line;
    line["match"] = match;
    line["result"] = result;
    line["map"] = mapName;
    line["seconds"] = Rounded(matchSeconds);
    line["fightSeconds"] = Rounded(fightSeconds);
    line["armedSeconds"] = Rounded(armedSeconds);
    line["points"] = Rounded(game->currentMatchPoint());
    line["target"] = Rounded(game->TargetPoint());
    line["killsByPlayer"] = killsByPlayer;
    line["killsByOthers"] = killsByOthers;
    StatWriter stat;
    // A creature destroyed at its death takes its own count with it; the bot kept one.
    GameplayStat record = game->player ? game->player->stat : bot->matchStat();
    // record is a copy, so the visitor's non-const references never reach the creature's own stat.
    record.Fields(stat);
    line["stat"] = std::move(stat.out);
    line["items"] = items.Report();
    line["levelBefore"] = levelBefore;
    line["levelAfter"] = save.CurrentLevel();
    line["challengeCoins"] = Rounded(results->IsShow ? results->totalCoin : 0);
    line["x5Watched"] = watched;
    line["coins"] = save.Coin();
    if (options.spend) {
      line["spentBefore"] = spent;
      line["gems"] = save.Gem();
      line["seasonPassPoints"] = save.BattlePassPoint();
    }
    out << line.dump() << "\n";
    out.flush();
  }
  // Once for the whole run: whether the computer creatures hit with every weapon family.
  json byFamily = json::object();
  for (const auto& [family, hits] : enemyHits.hits()) byFamily[family] = hits;
  json summary;
  summary["enemyHitsByFamily"] = std::move(byFamily);
  // What the run leaves in the save data: coins, the daily reward, today's missions.
  summary["coinsBefore"] = coinsBefore;
  summary["coinsAfter"] = save.Coin();
  summary["dailyRewardDay"] = save.Store().GetString(SaveKeys::DailyRewardDay, "");
  summary["dailyRewardCount"] = save.Store().GetInt(SaveKeys::DailyReward_LoginCount, 0);
  summary["missionDay"] = save.Store().GetString(SaveKeys::MissionDay, "");
  // Made an array at once, so that a day without missions prints [] and not null.
  json today = json::array();
  for (const auto& m : MissionManager::Of(*scene).todayMissions)
    today.push_back({{"type", std::string(MissionTypeName(m->type))},
                     {"progress", m->Progress()},
                     {"amount", m->GetAmount()},
                     {"took", m->IsTook()}});
  summary["todayMissions"] = std::move(today);
  out << summary.dump() << "\n";
  // A single match without a result is enough for 1, though the matches after it are still played.
  return unfinished > 0 ? 1 : 0;
}

}  // namespace sb

#include "game/match/MatchAutoplay.h"

#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>

#include "engine/assets/Assets.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/ai/EnemyHitTally.h"
#include "game/arena/DecalManager.h"
#include "game/arena/EnemySpawnManager.h"
#include "game/creature/SpiderController.h"
#include "game/economy/UserData.h"
#include "game/match/AutoplayBot.h"
#include "game/match/GameController.h"
#include "game/match/GameData.h"
#include "game/screens/ChooseWeaponPregameUI.h"
#include "game/screens/EndgameUI.h"
#include "game/screens/GameSettings.h"
#include "game/screens/InGameUI.h"
#include "game/screens/MenuUI.h"
#include "game/screens/RevivalUI_Rewarded.h"
#include "game/services/HalvaneBridge.h"
#include "game/weapons/WeaponSpawnedManager.h"

namespace sb {

namespace {

using json = nlohmann::ordered_json;

constexpr double kFrame = 1.0 / 60.0;

class StatWriter final : public eng::FieldVisitor {
 public:
  json out = json::object();
  void Visit(const char* name, int& v) override { Put(name, v); }
  void Visit(const char* name, float& v) override { Put(name, std::round(static_cast<double>(v) * 1000.0) / 1000.0); }

 private:
  template <class T>
  void Put(const char* name, T v) {
    if (name) out[name] = v;
  }
};

double Rounded(double v) { return std::round(v * 1000.0) / 1000.0; }

}  // namespace

int MatchAutoplay::Run(const AutoplayOptions& options, eng::Storage& store, std::ostream& out, std::ostream& err) {

  auto scene = std::make_unique<eng::Scene>("Menu");
  UserData& save = UserData::Install(*scene, store);
  if (options.level) save.SetCurrentLevel(std::max(1, *options.level));
  eng::Scene* previous = eng::Scene::current();
  eng::Scene::SetCurrent(scene.get());
  struct Restore {
    eng::Scene* previous;
    std::unique_ptr<eng::Scene>& scene;
    ~Restore() {
      scene.reset();
      eng::Scene::SetCurrent(previous);
    }
  } restore{previous, scene};

  scene->CreateObject("Settings")->AddComponent<GameSettings>();
  scene->CreateObject("Bridge")->AddComponent<HalvaneBridge>();
  scene->CreateObject("Menu")->AddComponent<MenuUI>();
  scene->CreateObject("HUD")->AddComponent<InGameUI>();
  auto* loadout = scene->CreateObject("Loadout")->AddComponent<ChooseWeaponPregameUI>();
  auto* revival = scene->CreateObject("Revival")->AddComponent<RevivalUI_Rewarded>();
  auto* revivalAuto = scene->CreateObject("Revival Auto")->AddComponent<RevivalUI_RewardedInterstitial>();
  auto* results = scene->CreateObject("Results")->AddComponent<EndgameUI>();
  scene->CreateObject("Enemies")->AddComponent<EnemySpawnManager>();
  scene->CreateObject("Weapons")->AddComponent<WeaponSpawnedManager>();
  scene->CreateObject("Decals")->AddComponent<DecalManager>();
  auto* bot = scene->CreateObject("Bot")->AddComponent<AutoplayBot>();
  eng::Object* g = scene->CreateObject("GameController");
  g->SetActive(false);
  auto* game = g->AddComponent<GameController>();
  try {
    game->spiderPrefab = eng::Assets::LoadTemplate(SpiderController::kTemplate);
  } catch (const eng::AssetError& e) {
    err << "autoplay: " << e.what() << "\n";
    return 2;
  }
  g->SetActive(true);
  EnemyHitTally enemyHits(*scene);
  enemyHits.AddFamilies(GameData::Of(*scene).weaponPool);

  // Points tell who made each kill: 100 for the player's, 60 for any other.
  int killsByPlayer = 0, killsByOthers = 0;
  float lastPoints = 0;
  auto pointsLink = game->OnProgressPointChange.Subscribe([&](float, bool) {
    float delta = game->currentMatchPoint() - lastPoints;
    lastPoints = game->currentMatchPoint();
    if (delta >= GameController::POINT_KILL - 0.5f) ++killsByPlayer;
    else if (delta > 0) ++killsByOthers;
  });

  auto frame = [&] { scene->Frame(kFrame); };
  int unfinished = 0;
  for (int match = 1; match <= options.matches; ++match) {
    const int levelBefore = save.CurrentLevel();
    killsByPlayer = killsByOthers = 0;
    lastPoints = 0;
    const float start = eng::Time::time();
    if (match == 1) game->PlayPlay();
    else if (results->isShow) results->ClickContinue();
    else game->ContinuePlay();
    frame();

    bool answered = false;
    std::string result = "unfinished";
    while (eng::Time::time() - start < options.matchSecondsLimit) {
      if (loadout->isShow) loadout->ClickFight();
      if (revival->isShow && !answered) {
        // Asking for the video is all a player can do; without one the offer runs out.
        if (options.revive) revival->ClickWatchVideo();
        else revival->ClickNoThanks();
        answered = true;
      }
      if (revivalAuto->isShow && !options.revive) revivalAuto->ClickNoThanks();
      if (!revival->isShow) answered = false;
      if (results->isShow) {
        result = results->isWin ? "win" : "loss";
        break;
      }
      frame();
    }
    if (result == "unfinished") ++unfinished;

    json line;
    line["match"] = match;
    line["result"] = result;
    line["seconds"] = Rounded(eng::Time::time() - start);
    line["points"] = Rounded(game->currentMatchPoint());
    line["target"] = Rounded(game->TargetPoint());
    line["killsByPlayer"] = killsByPlayer;
    line["killsByOthers"] = killsByOthers;
    StatWriter stat;
    // A creature destroyed at its death takes its own count with it; the bot kept one.
    GameplayStat record = game->player ? game->player->stat : bot->matchStat();
    record.Fields(stat);
    line["stat"] = std::move(stat.out);
    line["levelBefore"] = levelBefore;
    line["levelAfter"] = save.CurrentLevel();
    out << line.dump() << "\n";
    out.flush();
  }
  // Once for the whole run: whether the computer creatures hit with every weapon family.
  json byFamily = json::object();
  for (const auto& [family, hits] : enemyHits.hits()) byFamily[family] = hits;
  json summary;
  summary["enemyHitsByFamily"] = std::move(byFamily);
  out << summary.dump() << "\n";
  return unfinished > 0 ? 1 : 0;
}

}  // namespace sb

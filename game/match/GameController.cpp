/*
 * Drives a match as a chain of coroutines, from PlayFromMenu through CreateGame and StartGame to
 * EndGame, with ShowRevival and Revival as a side path. Enemy deaths come back through
 * OnSpiderDie, which adds points, and the match is won once the points reach the target with no
 * enemy alive. The player's first death brings the revival offer, and a second one loses.
 * _isEndGame and IsShowRevival carry that state between the coroutines, so CreateGame resets both.
 * Before another match DestroyOld has to stop the coroutines and remove the old arena, creatures
 * and weapons.
 */
#include "game/match/GameController.h"

#include <algorithm>
#include <cstdio>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/ai/AimHelper.h"
#include "game/ai/SpiderBrain.h"
#include "game/arena/CombatantHooks.h"
#include "game/arena/DecalManager.h"
#include "game/arena/EnemySpawnManager.h"
#include "game/arena/Map.h"
#include "game/arena/MapStyle.h"
#include "game/creature/SpiderController.h"
#include "game/creature/SpiderHealthSystem.h"
#include "game/economy/UserData.h"
#include "game/match/GameData.h"
#include "game/match/MatchControls.h"
#include "game/progression/BattlePassManager.h"
#include "game/progression/MissionManager.h"
#include "game/screens/ChooseWeaponPregameUI.h"
#include "game/screens/DailyRewardUI.h"
#include "game/screens/EndgameUI.h"
#include "game/screens/GameSettings.h"
#include "game/screens/InGameUI.h"
#include "game/screens/LoadUIAsync.h"
#include "game/screens/MenuUI.h"
#include "game/screens/RevivalUI_Rewarded.h"
#include "game/services/HalvaneBridge.h"
#include "game/weapons/Weapon.h"
#include "game/weapons/WeaponManager.h"
#include "game/weapons/WeaponSpawnedManager.h"

namespace sb {

SB_COMPONENT(GameController)

namespace {

// SpawnEnemy picks from these with Range(0, 3), whose upper end is exclusive, so the 3 there has
// to follow the number of skins here.
const char* const kEnemySkins[] = {"red", "blue", "green"};

// Like the helpers below, this does nothing when its singleton is absent, so a scene without the
// bridge, the settings or the HUD can still run a match.
void LogEvent(const std::string& name) {
  if (auto* bridge = HalvaneBridge::gInstance()) bridge->LogEvent(name);
}

void SlowTime() {
  if (auto* s = GameSettings::gInstance()) s->SlowTime();
}
// The end of a slow motion; the settings' pause, when they are open, holds.
void NormalTime() {
  if (auto* s = GameSettings::gInstance()) s->NormalTime();
}
void UnpauseGame() {
  if (auto* s = GameSettings::gInstance()) s->UnpauseGame();
}

InGameUI* Hud() { return InGameUI::gInstance(); }
void ShowTime(const char* text, float seconds) {
  if (auto* hud = Hud()) hud->ShowTime(text, seconds);
}

// Accepts null, so the result of Instantiate or an entry of the enemy list can be passed straight
// in. Null comes back when there is no object or it carries no SpiderController.
SpiderController* SpiderOf(eng::Object* o) { return o ? o->GetComponent<SpiderController>() : nullptr; }

}  // namespace


// The health component can sit on another object than the controller. That object is preferred,
// and the controller's own is the fallback for a creature without health. Null in gives null out.
eng::Object* GameController::HealthBody(SpiderController* spider) {
  if (!spider) return nullptr;
  return spider->health ? spider->health->gameObject() : spider->gameObject();
}

// The spider must not be null here, unlike in HealthBody and BrainOf. A creature without an
// AimHelper is left as it is.
void GameController::SetAccurate(SpiderController* spider, int level) {
  if (auto* aim = spider->GetComponent<AimHelper>()) aim->SetAccurate(level);
}

// The direct reference is tried first; a search through the children follows when it is unset or
// its object carries no SpiderBrain. The result may still be null, so callers check it.
SpiderBrain* GameController::BrainOf(SpiderController* spider) {
  if (!spider) return nullptr;
  if (spider->spiderBrain)
    if (auto* brain = spider->spiderBrain->GetComponent<SpiderBrain>()) return brain;
  return spider->gameObject()->GetComponentInChildren<SpiderBrain>(true);
}

GameController* GameController::Build(eng::Scene& scene, std::string* error) {
  eng::Object* g = scene.CreateObject("GameController");
  g->SetActive(false);  // woken once its values are in place
  auto* game = g->AddComponent<GameController>();
  game->worldLayers = eng::PhysicsWorld::Of(scene).groundLayers();
  // A failed load leaves spiderPrefab empty instead of stopping the build. SpawnPlayer and
  // SpawnEnemy then log an error and return null.
  try {
    game->spiderPrefab = eng::Assets::LoadTemplate(SpiderController::kTemplate);
  } catch (const eng::AssetError& e) {
    if (error) *error = e.what();
  }
  g->SetActive(true);
  return game;
}

// Only the configured values are listed. What a match makes for itself, such as the player, the
// current arena and the equipped weapon, is left out.
void GameController::Fields(eng::FieldVisitor& v) {
  Singleton<GameController>::Fields(v);
  v("isTesting", isTesting);
  v("spiderTest", spiderTest);
  v("enemysTest", enemysTest);
  v("testMap", testMap);
  v("worldLayers", worldLayers);
  v("spiderPrefab", spiderPrefab);
  v("curveIncreasePoint", curveIncreasePoint);
  v("videoBuild", videoBuild);
}

GameData& GameController::Data() const { return GameData::Of(*scene()); }
UserData& GameController::Save() const { return UserData::Of(*scene()); }
MissionManager& GameController::Missions() const { return MissionManager::Of(*scene()); }
BattlePassManager& GameController::SeasonPass() const { return BattlePassManager::Of(*scene()); }
CombatantHooks& GameController::Combatants() const { return CombatantHooks::Of(*scene()); }
MatchControls& GameController::Controls() const { return MatchControls::Of(*scene()); }

// The match registers itself and hands down the settings before any data is loaded. GameData loads
// ahead of the others and on the way gives the save data its catalogue; the daily check then works
// on missions that are already loaded.
void GameController::Awake() {
  MatchRules& rules = MatchRules::Of(*scene());
  rules.match = this;
  HandDownSettings();
  // Later changes reach MatchRules through the same method, so its two flags do not go stale
  // during a match.
  settingsLink_ = Save().OnSettingsChange.Subscribe([this] { HandDownSettings(); });
  Data().LoadData();
  SeasonPass().LoadData();
  Missions().LoadData();
  Missions().CheckDailyMission();
  ConnectCombatants();
}

// The creatures show damage numbers and shake the pad as the player's settings say.
void GameController::HandDownSettings() {
  MatchRules& rules = MatchRules::Of(*scene());
  rules.showDamage = Save().ShowDamage();
  rules.vibration = Save().Vibration();
}

// The arena's spawners make, freeze and wake enemies through these.
void GameController::ConnectCombatants() {
  // Several of these hooks capture `this`, which is why OnDestroy resets them before the
  // controller is gone.
  Combatants().spawnEnemy = [this](eng::Vec3 position, bool pushEventDie) -> eng::Object* {
    SpiderController* enemy = SpawnEnemy(position, pushEventDie);
    return enemy ? enemy->gameObject() : nullptr;
  };
  // An object without a SpiderController counts as not dead.
  Combatants().isDead = [](eng::Object* o) {
    SpiderController* s = SpiderOf(o);
    return s && s->IsDead();
  };
  Combatants().freeze = [](eng::Object* o, bool frozen) {
    SpiderController* s = SpiderOf(o);
    if (!s) return;
    // A hidden enemy cannot show the freeze effect.
    if (frozen) s->Freeze(false);
    else s->DeFreeze();
  };
  Combatants().startFighting = [](eng::Object* o) {
    if (SpiderBrain* brain = BrainOf(SpiderOf(o))) brain->StartFighting();
  };
  Combatants().isEnoughPoints = [this] { return IsEnoughPoints(); };
}

// Both steps check that this controller is the registered one, so destroying a duplicate does not
// unhook the controller still in use. MatchRules is looked up with GetSystem and tested, as the
// scene may no longer have it.
void GameController::OnDestroy() {
  if (gInstance() == this) Combatants().Reset();
  if (MatchRules* rules = scene()->GetSystem<MatchRules>(); rules && rules->match == this) rules->match = nullptr;
}

void GameController::Start() {
  // A piece equipped while a creature exists is put on it at once. Without a creature the call
  // does nothing, and SpawnPlayer later reads the equipped ids from the save data.
  equipLink_ = Save().onEquipEquipment.Subscribe([this](EquipmentType type, int id) { EquipEquipmentForPlayer(type, id); });
  // A first run is led through the tutorial before the daily reward; a scene without one,
  // or a player who has had it, goes straight to the reward.
  MatchRules& rules = MatchRules::Of(*scene());
  if (rules.TutorialPending()) rules.tutorial->StartTutorial([this] { DailyRewardCheck(); });
  else DailyRewardCheck();
}

void GameController::DailyRewardCheck() {
  // Handed to the reward screen as its callback, and called directly when there is no such screen,
  // so the menu gets its buttons either way.
  auto showButtons = [] {
    if (auto* menu = MenuUI::gInstance()) menu->ShowButton();
  };
  if (auto* daily = DailyRewardUI::gInstance()) daily->CheckDaily(showButtons);
  else showButtons();
}

// ---- points ----------------------------------------------------------------------------

void GameController::SetCurrentMatchPoint(float value) {
  // The value is stored before the event goes out, so a listener that asks for currentMatchPoint()
  // sees the new one. The progress is not capped: 200 points against a target of 150 are sent as
  // about 1.33.
  _currentMatchPoint = value;
  OnProgressPointChange.Invoke(value / TargetPoint(), false);
}

// The level is scaled to 0..1 over 200 levels and bent by the curve. With the default straight
// line, level 0 needs 150 points, level 100 needs 0.5 * 1400 + 150 = 850, and from level 200 on it
// stays at 1550.
float GameController::TargetPoint() const {
  float t = std::clamp(static_cast<float>(Save().CurrentLevel()) / 200.f, 0.f, 1.f);
  return curveIncreasePoint.Evaluate(t) * 1400.f + BASE_POINT;
}

// ---- the match -------------------------------------------------------------------------

void GameController::PlayPlay() {
  if (isTesting) PlayTestScene();
  else StartCoroutine(PlayFromMenu());
}

// The menu goes away 0.2 seconds after the cover was asked for, less than the 0.3 the cover is
// given, and the match is built after that.
eng::Sequence GameController::PlayFromMenu() {
  if (auto* menu = MenuUI::gInstance()) menu->HideButton();
  if (auto* cover = LoadUIAsync::gInstance()) cover->FakeShow(0.3f);
  co_await eng::WaitForSeconds{0.2f};
  if (auto* menu = MenuUI::gInstance()) menu->HHide();
  StartCoroutine(CreateGame());
}

// DestroyOld has to come first: it stops all coroutines of this controller and would stop a
// CreateGame started before it.
void GameController::ContinuePlay() {
  DestroyOld();
  StartCoroutine(CreateGame());
}

void GameController::DestroyOld() {
  // What the last match still had running must not reach into the next one.
  StopAllCoroutines();
  // This also drops a thaw still pending from FreezeAllEnemy(time), which would otherwise fire in
  // the next match.
  CancelInvoke();
  if (currentPlayingMap) scene()->Destroy(currentPlayingMap->gameObject());
  currentPlayingMap = nullptr;
  if (player) scene()->Destroy(player->gameObject());
  player = nullptr;
  equippingWeapon = nullptr;
  if (auto* enemies = EnemySpawnManager::gInstance()) enemies->DestroyAll();
  if (auto* weapons = WeaponSpawnedManager::gInstance()) weapons->DestroyAllWeapon();
  if (auto* decals = DecalManager::gInstance()) decals->ClearDecals();
  // Each creature listened to adds one link, and links of creatures that died during the match
  // stay in the list until this point.
  deathLinks_.clear();
  // A match taken down in its slow motion (or under the paused settings) leaves the
  // clock running at its normal rate.
  UnpauseGame();
}

eng::Sequence GameController::CreateGame() {
  co_await eng::WaitForFixedUpdate{};
  Missions().RandomInGameMission();
  if (auto* hud = Hud()) {
    hud->SShow();
    hud->SetTextLevel("Level " + std::to_string(Save().CurrentLevel()));
    hud->ShowPointsBar(true);
  }
  SetCurrentMatchPoint(0);
  // OnSpiderDie ignores deaths while _isEndGame is set, and IsShowRevival turns the next death
  // into a defeat. Left over from the last match, either would spoil this one.
  _isEndGame = false;
  IsShowRevival = false;
  Map* map = CreateMap();
  if (auto* decals = DecalManager::gInstance()) decals->ClearDecals();
  // The overview of the whole arena stays for the three seconds below, before the player's
  // creature appears. Without an arena there are no bounds to show, and the creature is later
  // placed at the origin.
  if (map) Controls().EnableOverviewCamera(map->GetLevelBound());
  Controls().DisableController();
  if (auto* enemies = EnemySpawnManager::gInstance()) enemies->MaxEnemy = 2;

  co_await eng::WaitForSeconds{3};
  Controls().DisableOverviewCamera();
  eng::Vec2 at = map ? map->GetPlayerSpawnPosition() : eng::Vec2{};
  if (SpiderController* p = SpawnPlayer(eng::Vec3(at, 0))) {
    // The creature stands frozen, without the freeze effect, until StartGame thaws it after the
    // countdown.
    p->Freeze(false);
    ListenForDeath(p);
  }

  co_await eng::WaitForSeconds{1};
  auto* loadout = ChooseWeaponPregameUI::gInstance();
  // StartGame is started from this callback alone, so the countdown waits until the player is done
  // with the loadout.
  bool opened = loadout && loadout->Show([this] {
    eng::Log::Info("Done");
    StartCoroutine(StartGame());
    Controls().DisableChooseWeaponsView();
  });
  if (!opened) {
    eng::Log::Error("GameController: the loadout screen could not be opened");
    LogEvent("stuck_at_start");
  }
  Controls().EnableChooseWeaponView();
  LogEvent(PlayEventName(Save().CurrentLevel()));
}

// Integer division groups ten levels under one name: levels 50 to 59 all give "play_005" and level
// 1234 gives "play_123". A negative level is counted as 0.
std::string GameController::PlayEventName(int level) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%03d", std::max(0, level / 10));
  return std::string("play_") + digits;
}

Map* GameController::CreateMap() {
  // No arena is expected under -1, so the first lookup fails and leads to the first draw.
  int mapId = -1;
  int draws = 0;
  while (!Data().GetMap(mapId)) {
    ++draws;
    // The lookup of -1 counts as the first failure, so nine drawn ids are tried before the search
    // settles on map 0. This bound keeps a bag full of unknown ids from looping forever.
    if (draws >= 10) {
      eng::Log::Info("asd");
      mapId = 0;
      break;
    }
    // Players below level 10 draw from the easy arenas only.
    mapId = Save().CurrentLevel() < 10 ? Save().GetRandomEasyMapId() : Save().GetRandomMapId();
  }
  Map* tmpl = Data().GetMap(mapId);
  // There may be no map 0 to fall back on; the first arena of the catalogue serves then.
  if (!tmpl && !Data().maps.empty()) tmpl = Data().maps.front();
  if (!tmpl) {
    eng::Log::Error("GameController: the catalogue has no arena");
    currentPlayingMap = nullptr;
    return nullptr;
  }
  Map* map = InstantiateMap(*tmpl);
  currentPlayingMap = map;
  return map;
}

Map* GameController::InstantiateMap(Map& tmpl) {
  // The index is drawn for the number of styles loaded now. A negative one means no style, and the
  // copy keeps the look of its template.
  const int style = Save().DrawMapStyleIndex(static_cast<int>(Data().mapStyles.size()));
  eng::Object* copy = scene()->Instantiate(tmpl.gameObject(), eng::Vec3{0, 0, 0});
  copy->SetActive(true);
  Map* map = copy->GetComponent<Map>();
  if (style >= 0) map->SetStyle(*Data().mapStyles[static_cast<size_t>(style)]);
  return map;
}

// "Fight!" comes two seconds after the start: half a second of waiting and three counts of half a
// second. The enemies follow one second later, so the player has a moment to move and reach a
// weapon.
eng::Sequence GameController::StartGame() {
  co_await eng::WaitForSeconds{0.5f};
  for (const char* count : {"3", "2", "1"}) {
    ShowTime(count, 0.25f);
    co_await eng::WaitForSeconds{0.5f};
  }
  ShowTime("Fight!", 0.5f);
  // The player and the arena are read afresh after the waits, as either may have gone in the
  // meantime. Clearing the statistics here makes them count from the start of the fight.
  if (SpiderController* p = player.get()) {
    p->DeFreeze();
    p->RestoreHealth(100);
    p->stat = GameplayStat{};
    Controls().EnableController(p);
  }
  if (Map* map = currentPlayingMap.get()) {
    // The arena gets its list of weapons before the first drop and the regular spawning are
    // started.
    map->SetSpawnWeaponList(Data().GetSpawnListWeapon());
    map->SpawnWeaponFirst();
    map->StartSpawnWeapon(true);
    map->StartSpawnItem(true);
  }
  if (auto* hud = Hud()) hud->ShowButtonSetting(true);
  co_await eng::WaitForSeconds{1};
  if (Map* map = currentPlayingMap.get()) map->StartSpawnEnemy(true);
}

// ---- creatures -------------------------------------------------------------------------

void GameController::ListenForDeath(SpiderController* spider) {
  deathLinks_.push_back(spider->OnSpiderDie.Subscribe(
      [this](SpiderController* caller, SpiderController* attacker) { OnSpiderDie(caller, attacker); }));
}

// Serves both the start of a match and a revival, so a creature from before is destroyed first.
// The new one is neither frozen nor listened to; the callers do both. Null means there is no
// usable template.
SpiderController* GameController::SpawnPlayer(eng::Vec3 position) {
  if (player) scene()->Destroy(player->gameObject());
  player = nullptr;
  if (!spiderPrefab) {
    eng::Log::Error("GameController: no creature template");
    return nullptr;
  }
  SpiderController* p = SpiderOf(scene()->Instantiate(spiderPrefab.get(), position));
  if (!p) {
    eng::Log::Error("GameController: the creature template has no SpiderController");
    return nullptr;
  }
  player = p;
  SetAccurate(p, 100);
  p->IsPlayer = true;
  p->SetSkin("robot");
  // The template may come dressed, so everything is taken off before the saved pieces go on. A
  // slot whose saved id is not in the catalogue stays bare.
  p->UnEquipEquipmentAll();
  for (EquipmentType type : kEquipmentSlots)
    if (const EquipmentProperty* piece = Data().GetEquipmentProperty(type, Save().EquippingEquipmentID(type)))
      p->EquipEquipment(piece);
  p->SetBrain(false);
  p->canTakeItem = true;
  p->EnableArrowDirection(true);
  p->stat = GameplayStat{};
  p->SetPosition(position);
  // The base is set before the health is filled, so that the filling works on the new base. At
  // level 10 it is 10 * 3 + 300 = 330, against 110 for an enemy.
  p->SetBaseHealth(PlayerBaseHealth(Save().CurrentLevel()));
  p->RestoreHealth(100);
  Controls().SetMainTarget(HealthBody(p));
  return p;
}

// At level 19 the upper bound is 19 / 20 - 1 = -1 and nothing is worn. Levels 20 to 39 give 0,
// which leaves -1 as the only draw. Level 40 gives 1, so the draw is -1 or 0. With five hats the
// bound stops at 5, reached at level 120, and the highest id drawn is 4.
int GameController::DrawEnemyOutfitId(int level, int hatCount) {
  int upper = std::clamp(level / 20 - 1, -1, hatCount);
  if (upper <= -1) return -1;
  return eng::Random::Range(-1, upper);
}

// With pushEventDie false nobody here hears of the death, so it brings no points and does not
// check for the end of the match. The brain is switched on but not told to fight; the
// startFighting hook does that.
SpiderController* GameController::SpawnEnemy(eng::Vec3 position, bool pushEventDie) {
  if (!spiderPrefab) {
    eng::Log::Error("GameController: no creature template");
    return nullptr;
  }
  SpiderController* e = SpiderOf(scene()->Instantiate(spiderPrefab.get(), position));
  if (!e) {
    eng::Log::Error("GameController: the creature template has no SpiderController");
    return nullptr;
  }
  const int level = Save().CurrentLevel();
  e->IsPlayer = false;
  // The enemy's level sets its aim, its brain's difficulty, its top speed and its health, while
  // the player's aim stays at 100.
  SetAccurate(e, level);
  e->SetSkin(kEnemySkins[eng::Random::Range(0, 3)]);
  e->UnEquipEquipmentAll();
  e->SetBrain(true);
  e->canTakeItem = false;
  e->EnableArrowDirection(false);
  if (SpiderBrain* brain = BrainOf(e)) brain->SetAIDifficult(level);
  e->SetLimitVelocity(EnemyLimitVelocity(level));
  // Freezing and the check for the end of the match both work from this list, so an enemy missing
  // from it would be passed over by them.
  if (auto* enemies = EnemySpawnManager::gInstance()) enemies->AddToList(e->gameObject());
  e->SetPosition(position);
  e->SetBaseHealth(EnemyBaseHealth(level));
  e->RestoreHealth(100);
  e->SetHealBarColor(kEnemyHealBarColor);
  // One id dresses all slots, so an enemy wears a matching set. The range is taken from the number
  // of hats, and a slot without that id stays bare.
  int outfit = DrawEnemyOutfitId(level, static_cast<int>(Data().outfitData.hats.size()));
  for (EquipmentType type : kEquipmentSlots)
    if (const EquipmentProperty* piece = Data().GetEquipmentProperty(type, outfit)) e->EquipEquipment(piece);
  if (pushEventDie) ListenForDeath(e);
  Controls().AddSubTarget(HealthBody(e), kSubTargetRadius);
  return e;
}

// The old weapon goes even when no new one can be given. The hand lets go of it before it is
// destroyed, so that it does not keep hold of a dead object.
void GameController::EquipWeaponForPlayer(int weaponID, bool isFreeTrial) {
  WeaponManager* hand = player ? player->gameObject()->GetComponentInChildren<WeaponManager>(true) : nullptr;
  if (equippingWeapon) {
    if (hand) hand->UnEquipWeapon();
    scene()->Destroy(equippingWeapon->gameObject());
    equippingWeapon = nullptr;
  }
  Weapon* tmpl = Data().GetWeapon(weaponID);
  // GetWeapon falls back to the first weapon for an unknown id, so this is reached only when the
  // pool is empty.
  if (!tmpl) {
    eng::Log::Error("GameController: no weapon " + std::to_string(weaponID) + " in the catalogue");
    return;
  }
  if (!hand) {
    eng::Log::Warning("GameController: the player's creature has no weapon hand");
    return;
  }
  // A hand is found only through the player, so the player is known to exist here. Without a hold
  // point the weapon starts at the creature's own position.
  eng::Vec3 at = hand->targetHold ? hand->targetHold->transform.position() : player->transform()->position();
  Weapon* copy = scene()->Instantiate(tmpl, at);
  copy->isFreeTrialWeapon = isFreeTrial;
  copy->SetParameter(Save().GetWeaponParameterDatas(weaponID));
  equippingWeapon = copy;
  hand->EquipWeapon(copy);
}

void GameController::EquipEquipmentForPlayer(EquipmentType type, int id) {
  if (!player) return;
  if (const EquipmentProperty* piece = Data().GetEquipmentProperty(type, id)) player->EquipEquipment(piece);
}

// ---- deaths and the end ----------------------------------------------------------------

void GameController::OnSpiderDie(SpiderController* caller, SpiderController* attacker) {
  if (_isEndGame) return;
  if (caller && caller == player.get()) {
    Controls().DisableController();
    StartCoroutine(ShowRevival());
    return;
  }
  bool byPlayer = attacker && attacker == player.get();
  SetCurrentMatchPoint(_currentMatchPoint + (byPlayer ? POINT_KILL : POINT_ASSIST));
  CheckEndGame();
}

// Enough points alone do not win: the last living enemy has to fall too. Without a spawn manager
// the number alive is taken as 0. A test scene is not ended from here.
void GameController::CheckEndGame() {
  if (isTesting || _isEndGame) return;
  auto* enemies = EnemySpawnManager::gInstance();
  int alive = enemies ? enemies->GetAliveEnemyCount() : 0;
  if (IsEnoughPoints() && alive == 0) StartCoroutine(EndGame(true));
}

eng::Sequence GameController::ShowRevival() {
  SlowTime();
  // The wait is in real time, since the game clock is slowed and would stretch it.
  co_await eng::WaitForSecondsRealtime{1};
  NormalTime();
  if (_isEndGame) co_return;  // the match ended during the slow second
  // The offer was already made in this match, so this death is final.
  if (IsShowRevival) {
    StartCoroutine(EndGame(false));
    co_return;
  }
  IsShowRevival = true;
  // A freeze item's pending thaw would let the enemies loose while the offer is open.
  CancelInvoke(kDeFreezeAllEnemyCall);
  // This freeze has no timer and lasts until the answer. A refusal thaws the enemies at once,
  // while Revival thaws them after its countdown.
  FreezeAllEnemy();
  // Only `this` is captured, because the coroutine returns while the screen may still be open and
  // none of its locals would be left.
  auto onHide = [this](bool isRevival) {
    if (isRevival) {
      StartCoroutine(Revival());
    } else {
      DeFreezeAllEnemy();
      StartCoroutine(EndGame(false));
    }
  };
  std::string by;
  // The configuration chooses between the two revival screens; any other value, or no bridge,
  // leads to the plain rewarded one.
  if (auto* bridge = HalvaneBridge::gInstance()) by = bridge->GetConfig("revival_by");
  if (by == "rewarded_interstitial") {
    if (auto* screen = RevivalUI_RewardedInterstitial::gInstance()) {
      screen->Show(onHide);
      co_return;
    }
  } else if (auto* screen = RevivalUI_Rewarded::gInstance()) {
    screen->Show(onHide);
    co_return;
  }
  // With no screen to make the offer, nobody can accept it.
  eng::Log::Error("GameController: no revival screen");
  onHide(false);
}

// The countdown takes four waits of 0.3 seconds, 1.2 in all, in real time. The new creature and
// the enemies stay frozen through it and are thawed together, so nobody can strike first.
eng::Sequence GameController::Revival() {
  eng::Vec2 at = currentPlayingMap ? currentPlayingMap->GetPlayerSpawnPosition() : eng::Vec2{};
  if (SpiderController* p = SpawnPlayer(eng::Vec3(at, 0))) {
    p->Freeze(false);
    ListenForDeath(p);
  }
  co_await eng::WaitForSecondsRealtime{0.3f};
  ShowTime("3", 0.5f);
  co_await eng::WaitForSecondsRealtime{0.3f};
  ShowTime("2", 0.5f);
  co_await eng::WaitForSecondsRealtime{0.3f};
  ShowTime("1", 0.2f);
  co_await eng::WaitForSecondsRealtime{0.3f};
  // The empty text with no duration clears the last count.
  ShowTime("", 0);
  if (SpiderController* p = player.get()) {
    p->DeFreeze();
    Controls().EnableController(p);
  }
  DeFreezeAllEnemy();
  LogEvent("revival");
}

eng::Sequence GameController::EndGame(bool isWin) {
  // Set before the wait, so that deaths during the slow motion neither add points nor start a
  // second ending.
  _isEndGame = true;
  Controls().DisableController();
  if (auto* hud = Hud()) hud->ShowButtonSetting(false);
  SlowTime();
  co_await eng::WaitForSecondsRealtime{2};
  if (videoBuild) co_await eng::WaitForSecondsRealtime{2};
  NormalTime();
  if (player) ReportStatistics(player->stat);
  // Counted for a defeat as well as a victory, as is the health goal below, which needs strictly
  // more than 50 percent.
  SeasonPass().AddMissionProgress(BattlePassMissionType::CompleteLevel, 1);
  if (isWin) {
    Missions().SetMissionProgress(MissionType::Victory, 1);
    SeasonPass().AddMissionProgress(BattlePassMissionType::WinLevel, 1);
    // From here on TargetPoint() uses the new level. With the default curve a win at level 20
    // moves the target from 290 to 297.
    Save().SetCurrentLevel(Save().CurrentLevel() + 1);
  }
  if (player && player->GetHealthPercent() > 50)
    SeasonPass().AddMissionProgress(BattlePassMissionType::CompleteLevelWith50Heal, 1);
  if (Map* map = currentPlayingMap.get()) {
    map->StartSpawnEnemy(false);
    map->StartSpawnItem(false);
    map->StartSpawnWeapon(false);
  }
  if (auto* hud = Hud()) hud->HHide();
  if (auto* results = EndgameUI::gInstance()) results->SShow(isWin);
}

// The totals are turned into whole numbers once per match, with the fraction cut off: 12.9 units
// moved are reported as 12.
void GameController::ReportStatistics(const GameplayStat& s) {
  auto whole = [](float v) { return static_cast<int64_t>(v); };
  Missions().AddMissionProgress(MissionType::Headshot, s.headshot);
  Missions().AddMissionProgress(MissionType::Kill, s.kill);
  Missions().AddMissionProgress(MissionType::Move, whole(s.moveUnit));
  Missions().AddMissionProgress(MissionType::Shooting, s.shoot);
  Missions().AddMissionProgress(MissionType::DealDamage, whole(s.damage));
  Missions().AddMissionProgress(MissionType::PickupWeapon, s.pickupWeapon);
  Missions().AddMissionProgress(MissionType::WebMaker, s.webMaker);
  using B = BattlePassMissionType;
  SeasonPass().AddMissionProgress(B::Headshot, s.headshot);
  SeasonPass().AddMissionProgress(B::Kill, s.kill);
  SeasonPass().AddMissionProgress(B::Shoot, s.shoot);
  SeasonPass().AddMissionProgress(B::DealDamage, whole(s.damage));
  SeasonPass().AddMissionProgress(B::PickUpWeapon, s.pickupWeapon);
  SeasonPass().AddMissionProgress(B::KillWithRocket, whole(s.killWithRocket));
  SeasonPass().AddMissionProgress(B::KillWithSaber, whole(s.killWithSaber));
  SeasonPass().AddMissionProgress(B::KillWithSniper, whole(s.killWithSniper));
  SeasonPass().AddMissionProgress(B::KillWithElectricGun, whole(s.killWithElectricGun));
  SeasonPass().AddMissionProgress(B::KillWithLaserCanon, whole(s.killWithLaserCanon));
  SeasonPass().AddMissionProgress(B::KillWithWaterSpray, whole(s.killWithWaterSpray));
  SeasonPass().AddMissionProgress(B::KillWhileAir, whole(s.killWhileAir));
  SeasonPass().AddMissionProgress(B::PickUpItem, whole(s.pickupItem));
}

// ---- freezing --------------------------------------------------------------------------

void GameController::FreezeAllEnemy(float time) {
  FreezeAllEnemy();
  // Cancelling first keeps a single thaw pending. A freeze of 5 seconds followed by another at
  // second 3 ends at second 8, not at 5.
  CancelInvoke(kDeFreezeAllEnemyCall);
  Invoke(kDeFreezeAllEnemyCall, time, [this] { DeFreezeAllEnemy(); });
}

void GameController::FreezeAllEnemy() {
  auto* enemies = EnemySpawnManager::gInstance();
  if (!enemies) return;
  // Works on the enemies alive at this moment; one that spawns later is not frozen by this call.
  for (eng::Object* o : enemies->GetAliveEnemyList())
    if (SpiderController* s = SpiderOf(o)) s->Freeze(true);
}

void GameController::DeFreezeAllEnemy() {
  auto* enemies = EnemySpawnManager::gInstance();
  if (!enemies) return;
  for (eng::Object* o : enemies->GetAliveEnemyList())
    if (SpiderController* s = SpiderOf(o)) s->DeFreeze();
}

// ---- scene test mode -------------------------------------------------------------------

void GameController::PlayTestScene() {
  if (auto* menu = MenuUI::gInstance()) menu->HHide();
  if (auto* hud = Hud()) hud->SShow();
  if (SpiderController* p = spiderTest.get()) {
    Controls().EnableController(p);
    p->SetBrain(false);
    p->canTakeItem = true;
    SetAccurate(p, 100);
    Controls().DisableOverviewCamera();
    Controls().SetMainTarget(HealthBody(p));
    player = p;
  }
  for (auto& ref : enemysTest) {
    SpiderController* e = ref.get();
    if (!e) continue;
    e->IsPlayer = false;
    e->canTakeItem = false;
    e->SetBrain(true);
    // A fixed, very large base replaces the level rule, so a test enemy lasts through long trials.
    e->SetBaseHealth(20000);
    e->RestoreHealth(100);
    Controls().AddSubTarget(HealthBody(e), kSubTargetRadius);
    if (auto* enemies = EnemySpawnManager::gInstance()) enemies->AddToList(e->gameObject());
    // No arena spawner wakes these enemies, so they are told to fight here.
    if (SpiderBrain* brain = BrainOf(e)) brain->StartFighting();
  }
  if (Map* map = testMap.get()) {
    map->StartSpawnItem(true);
    map->SetSpawnWeaponList(Data().GetSpawnListWeapon());
    map->StartSpawnWeapon(true);
  }
}

}  // namespace sb

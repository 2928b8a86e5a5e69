/*
 * Runs an endless practice fight on its own arena. Play starts a coroutine that hides the menu,
 * and SetUp then replaces the arena, spawns the player and turns on enemies and weapons. After
 * that the mode is driven by events: a death of the player schedules SpawnPlayer, which links
 * itself to the new creature in turn. DestroyAll breaks that chain and clears away what was
 * spawned. From Awake to OnDestroy the object is registered in MatchRules, where other code can
 * find it.
 */
#include "game/modes/TrainingModeController.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/arena/DecalManager.h"
#include "game/arena/EnemySpawnController.h"
#include "game/arena/EnemySpawnManager.h"
#include "game/arena/MapStyle.h"
#include "game/match/GameController.h"
#include "game/match/MatchControls.h"
#include "game/modes/ModeArenas.h"
#include "game/screens/InGameUI.h"
#include "game/screens/LoadUIAsync.h"
#include "game/screens/MenuUI.h"
#include "game/services/HalvaneBridge.h"
#include "game/weapons/WeaponSpawnedManager.h"

namespace sb {

SB_COMPONENT(TrainingModeController)

TrainingModeController* TrainingModeController::Build(eng::Scene& scene) {
  eng::Object* o = scene.CreateObject("Training");
  o->SetActive(false);  // woken once its arena is in place
  auto* training = o->AddComponent<TrainingModeController>();
  training->trainingMapPrefab = FirstArenaOf("TrainingMap", "training");
  o->SetActive(true);
  return training;
}

void TrainingModeController::Fields(eng::FieldVisitor& v) {
  Singleton<TrainingModeController>::Fields(v);
  v("spiderPrefab", spiderPrefab);
  v("trainingMapPrefab", trainingMapPrefab);
  // The arena copy and the player belong to one session, so unlike the prefabs they are marked as
  // runtime state.
  v("trainingMap", trainingMap, eng::FieldKind::Runtime);
  v("player", player, eng::FieldKind::Runtime);
}

void TrainingModeController::Awake() {
  Singleton<TrainingModeController>::Awake();
  MatchRules::Of(*scene()).training = this;
}

void TrainingModeController::OnDestroy() {
  // Cleared only while it still points here, so a mode that registered later is left alone.
  if (MatchRules* rules = scene()->GetSystem<MatchRules>(); rules && rules->training == this) rules->training = nullptr;
  Singleton<TrainingModeController>::OnDestroy();
}

GameController* TrainingModeController::Game() const { return GameController::Of(*scene()); }

void TrainingModeController::Play() {
  // A second start begins again from the top; the set-up replaces the arena.
  StopAllCoroutines();
  running_ = true;
  StartCoroutine(StartUp());
  if (auto* bridge = HalvaneBridge::gInstance()) bridge->LogEvent(kPlayEvent);
}

eng::Sequence TrainingModeController::StartUp() {
  if (auto* menu = MenuUI::gInstance()) menu->HideButton();
  // The menu goes 0.6 s after Play: 0.4 s here, then 0.2 s after the cover is asked for, which
  // gives the cover a head start.
  co_await eng::WaitForSeconds{0.4f};
  if (auto* cover = LoadUIAsync::gInstance()) cover->FakeShow(0.4f);
  co_await eng::WaitForSeconds{0.2f};
  if (auto* menu = MenuUI::gInstance()) menu->HHide();
  StartCoroutine(SetUp());
}

eng::Sequence TrainingModeController::SetUp() {
  co_await eng::WaitForFixedUpdate{};
  if (auto* hud = InGameUI::gInstance()) {
    hud->SShow();
    hud->SetTextLevel(kLevelText);
  }
  if (auto* decals = DecalManager::gInstance()) decals->ClearDecals();
  if (auto* enemies = EnemySpawnManager::gInstance()) enemies->MaxEnemy = kMaxEnemy;
  GameController* game = Game();
  if (game) game->SetCurrentMatchPoint(0);

  // The old arena goes first and the reference is cleared at once, so an early return below leaves
  // none behind and SpawnPlayer then does nothing.
  if (trainingMap) scene()->Destroy(trainingMap->gameObject());
  trainingMap = nullptr;
  if (!trainingMapPrefab) {
    eng::Log::Error("training: no training arena to play on");
    co_return;
  }
  Map* map = game ? game->InstantiateMap(*trainingMapPrefab) : nullptr;
  if (!map) co_return;
  trainingMap = map;

  SpawnPlayer();
  // Practice kills count for nothing: the match hears of no enemy's death, so there is
  // no points total, no win, no results and no level up, whatever the arena says.
  if (EnemySpawnController* spawner = map->enemySpawnController()) spawner->pushEventDie = false;
  // Started only after the flag above is set, so the first enemies are covered too.
  map->StartSpawnEnemy(true);
  map->StartAutoSpawnWeapon();
  if (auto* hud = InGameUI::gInstance()) hud->ShowButtonSetting(true);
}

void TrainingModeController::SpawnPlayer() {
  GameController* game = Game();
  if (!game || !trainingMap) return;
  const eng::Vec2 at = trainingMap->GetPlayerSpawnPosition();
  SpiderController* p = game->SpawnPlayer(eng::Vec3(at, 0));
  player = p;
  // The link to the previous creature is dropped before the new one is checked, so a failed spawn
  // leaves no old link that could schedule a respawn.
  deathLink_.Reset();
  if (!p) return;
  // No revival offer and no results: the player is simply back a moment later.
  deathLink_ = p->OnSpiderDie.Subscribe([this](SpiderController*, SpiderController*) {
    Invoke(kSpawnPlayerCall, kRespawnDelay, [this] { SpawnPlayer(); });
  });
  MatchControls::Of(*scene()).EnableController(p);
}

void TrainingModeController::DestroyAll() {
  // Nothing it had started may run on behind the menu: not the start-up, not a respawn.
  StopAllCoroutines();
  // Respawns are delayed calls, not coroutines, so they need a cancel of their own.
  CancelInvoke();
  deathLink_.Reset();
  running_ = false;
  if (trainingMap) scene()->Destroy(trainingMap->gameObject());
  trainingMap = nullptr;
  if (player) scene()->Destroy(player->gameObject());
  player = nullptr;
  if (auto* enemies = EnemySpawnManager::gInstance()) enemies->DestroyAll();
  if (auto* weapons = WeaponSpawnedManager::gInstance()) weapons->DestroyAllWeapon();
  if (auto* decals = DecalManager::gInstance()) decals->ClearDecals();
}

}  // namespace sb

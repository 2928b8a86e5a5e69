/*
 * Stages three fights for recording, apart from a normal match: two duels and a ten-creature
 * fight. Each start clears the stage, hides the menu, puts an arena in place, makes creatures at
 * its markers and then sets their brains fighting, at once or after a delay. The arena must come
 * before the creatures, because their positions are read from `playingMap`. The duels keep their
 * creatures in `player` and `enemy`, the crowd in `players`, and handed-out weapons go into
 * `spawnedList`; ClearStage empties them all, so one fight replaces another whatever its kind.
 */
#include "game/modes/VideoModeController.h"

#include <algorithm>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "game/ai/SpiderBrain.h"
#include "game/ai/SpiderMoveHelper.h"
#include "game/arena/EnemySpawnController.h"
#include "game/arena/MapStyle.h"
#include "game/arena/PlayerSpawnController.h"
#include "game/creature/SpiderHealthSystem.h"
#include "game/match/GameController.h"
#include "game/match/GameData.h"
#include "game/match/MatchControls.h"
#include "game/modes/ModeArenas.h"
#include "game/modes/VideoBuilder.h"
#include "game/screens/ButtonCoinAndGemUI.h"
#include "game/screens/MenuUI.h"
#include "game/screens/SoundAndMusicController.h"
#include "game/weapons/WeaponManager.h"

namespace sb {

SB_COMPONENT(VideoModeController)

namespace {

// One of these three is drawn at random for each opponent of the crowd, so the draw's upper bound
// of 3 in StartGame3 must follow the length of this list.
const char* const kCrowdSkins[] = {"blue", "green", "red"};
// Catalogue ids of the ten-creature fight's weapons.
constexpr int kRocketWeaponId = 14;
constexpr int kUziWeaponId = 2;

void StopMusic() {
  if (auto* sound = SoundAndMusicController::gInstance()) sound->StopMusic();
}

// The recording build's buttons go while a fight is staged and come back when it ends
// (where the build has them out at all).
void ShowShowcaseButtons(bool shown) {
  // `shown` alone is not enough: if the build's own `show` is off, the end of a fight leaves the
  // buttons hidden.
  if (auto* builder = VideoBuilder::gInstance()) builder->ShowButton(shown && builder->show);
}

}  // namespace

const char* VideoModeController::KeyMapping() {
  // One line ties an action to one key, so an action with two lines answers to either: the crowd
  // starts on Keypad_+ or F5.
  return "ShowcaseDuel key F1\n"
         "ShowcaseStopDuel key F2\n"
         "ShowcaseDuel2 key F3\n"
         "ShowcaseStopDuel2 key F4\n"
         "ShowcaseCrowd key Keypad_+\n"
         "ShowcaseCrowd key F5\n"
         "ShowcaseStopCrowd key Keypad_-\n"
         "ShowcaseStopCrowd key F6\n"
         "ShowcaseRandomWeapon key Keypad_1\n"
         "ShowcaseRandomWeapon key F7\n";
}

VideoModeController* VideoModeController::Build(eng::Scene& scene) {
  eng::Object* o = scene.CreateObject("Showcase");
  o->SetActive(false);  // woken once its arenas are in place
  auto* showcase = o->AddComponent<VideoModeController>();
  eng::Object* fight = scene.CreateObject("Staged Fight", o);
  // The group sleeps until BeginStaging switches it on; arenas, creatures and the second duel's
  // maps all hang under it.
  fight->SetActive(false);
  showcase->group = fight;
  // A failed load is logged and the showcase is still built; `spiderPrefab` then stays empty and
  // MakeCreature refuses with an error of its own.
  try {
    showcase->spiderPrefab = eng::Assets::LoadTemplate(SpiderController::kTemplate);
  } catch (const eng::AssetError& e) {
    eng::Log::Error(std::string("showcase: no creature: ") + e.what());
  }
  showcase->mapPrefab = FirstArenaOf("ShowcaseMap", "showcase");
  showcase->mapMode3 = FirstArenaOf("ShowcaseCrowdMap", "showcase");
  try {
    for (eng::Object* t : eng::Assets::LoadTemplates("ShowcaseDuelMaps")) {
      if (!t->GetComponent<Map>()) continue;
      // These arenas are copied once, here, and later switched on and off, while the other two
      // fights copy their arena anew at each start through UseMapCopy.
      eng::Object* copy = scene.Instantiate(t, eng::Vec3{0, 0, 0}, 0.f, &fight->transform);
      copy->SetActive(false);
      showcase->maps.push_back(copy->GetComponent<Map>());
    }
  } catch (const eng::AssetError& e) {
    eng::Log::Error(std::string("showcase: ") + e.what());
  }
  // The catalogue's weapons: the whole pool to switch between, a rocket for the player's
  // creature of the ten-creature fight and a quick gun for the others.
  GameData& data = GameData::Of(scene);
  for (Weapon* w : data.WeaponPool()) showcase->showcaseWeapons.push_back(w);
  showcase->weaponPlayer = data.GetWeapon(kRocketWeaponId);
  showcase->weaponEnemy = data.GetWeapon(kUziWeaponId);
  // Waking runs Awake, which registers this object as the rules' staged fight and loads its keys.
  o->SetActive(true);
  return showcase;
}

// The entries marked Runtime hold the state of the fight in progress.
void VideoModeController::Fields(eng::FieldVisitor& v) {
  Singleton<VideoModeController>::Fields(v);
  v("group", group);
  v("spiderPrefab", spiderPrefab);
  v("player", player, eng::FieldKind::Runtime);
  v("enemy", enemy, eng::FieldKind::Runtime);
  v("playerPosition", playerPosition);
  v("enemyPosition", enemyPosition);
  v("mapPrefab", mapPrefab);
  v("maps", maps);
  v("mapMode3", mapMode3);
  v("playingMap", playingMap, eng::FieldKind::Runtime);
  v("spawnedList", spawnedList, eng::FieldKind::Runtime);
  v("playing", playing, eng::FieldKind::Runtime);
  v("players", players, eng::FieldKind::Runtime);
  v("playersPos", playersPos);
  v("weaponPlayer", weaponPlayer);
  v("weaponEnemy", weaponEnemy);
  v("showcaseWeapons", showcaseWeapons);
}

void VideoModeController::Awake() {
  Singleton<VideoModeController>::Awake();
  MatchRules::Of(*scene()).stagedFight = this;
  for (const std::string& problem : eng::Input::LoadMapping(KeyMapping(), true))
    eng::Log::Error("showcase keys: " + problem);
}

void VideoModeController::OnDestroy() {
  // The entry is cleared only if it still points here, so another showcase that has registered
  // since keeps its place. GetSystem is used because the rules may already be gone when the scene
  // is taken down.
  if (MatchRules* rules = scene()->GetSystem<MatchRules>(); rules && rules->stagedFight == this) rules->stagedFight = nullptr;
}

// Several keys in one frame are handled in this order. A start and its stop together leave nothing
// staged, and two starts leave the later one, since each start clears the stage first.
void VideoModeController::Update() {
  using eng::Input::GetButtonDown;
  if (GetButtonDown(kCrowdKey)) StartGame3();
  if (GetButtonDown(kStopCrowdKey)) StopGame3();
  if (GetButtonDown(kRandomWeaponKey)) SwitchToRandomShowcaseWeapon();
  if (GetButtonDown(kDuelKey)) StartGame();
  if (GetButtonDown(kStopDuelKey)) StopGame();
  if (GetButtonDown(kDuel2Key)) StartGame2();
  if (GetButtonDown(kStopDuel2Key)) StopGame2();
}

// ---- who fights whom ---------------------------------------------------------------------

SpiderController* VideoModeController::StagedPlayer() const {
  // A duel's creature comes first; in the crowd `player` is empty and the front of `players` is
  // the one under the player's input. That slot is null if the creature could not be made.
  if (player) return player.get();
  return players.empty() ? nullptr : players.front().get();
}

std::vector<SpiderController*> VideoModeController::StagedCreatures() const {
  std::vector<SpiderController*> out;
  for (const eng::Ref<SpiderController>& c : {player, enemy})
    if (c) out.push_back(c.get());
  for (const eng::Ref<SpiderController>& c : players)
    if (c) out.push_back(c.get());
  return out;
}

// ---- setting up and taking down ------------------------------------------------------------

// Whatever fight is staged goes, of either kind: its creatures, its arena, its weapons and
// what it still had scheduled (a delayed start, a weapon on its way to a hand), so a
// fight that was to begin 4 s after its start never begins on creatures that are gone.
void VideoModeController::ClearStage() {
  // Pending coroutines are stopped before the objects go, so none of them wakes between two
  // fights.
  StopAllCoroutines();
  DestroySpawned();
  DestroyDuel();
  DestroyCrowd();
  RemoveMap();
}

// Clearing comes first, which lets a start key be pressed in the middle of another fight. The
// group must be on before the arena and creatures are put under it, or they would not be active in
// the scene.
void VideoModeController::BeginStaging() {
  ClearStage();
  playing = true;
  if (group) group->SetActive(true);
  ShowShowcaseButtons(false);
  if (auto* menu = MenuUI::gInstance()) menu->HHide();
  // The menu's coin and gem counters stay out of the picture too.
  if (auto* wallet = ButtonCoinAndGemUI::gInstance()) wallet->HHide();
}

void VideoModeController::EndStaging() {
  ClearStage();
  playing = false;
  if (group) group->SetActive(false);
  // The player's input was handed to the staged creature by SetUpPlayersCreature, so it is
  // released here once that creature is destroyed.
  MatchControls::Of(*scene()).DisableController();
  ShowShowcaseButtons(true);
}

// Weapons are listed from the moment they are made, so this takes those in a hand, those dropped
// and those still waiting to be equipped. Entries already destroyed are passed over.
void VideoModeController::DestroySpawned() {
  for (eng::Ref<Weapon>& w : spawnedList)
    if (w) scene()->Destroy(w->gameObject());
  spawnedList.clear();
}

void VideoModeController::RemoveMap() {
  // The second duel's arenas belong to the showcase: they are switched off, not destroyed.
  for (eng::Ref<Map>& m : maps)
    if (m) m->gameObject()->SetActive(false);
  // A copy from UseMapCopy is not found in `maps` and is destroyed; an arena of the second duel is
  // found there and has just been switched off, ready to be drawn again.
  if (Map* m = playingMap.get(); m && std::find(maps.begin(), maps.end(), playingMap) == maps.end())
    scene()->Destroy(m->gameObject());
  playingMap = nullptr;
}

void VideoModeController::UseMapCopy(Map* tmpl) {
  // With no template `playingMap` stays empty, and the creatures are then placed at the origin by
  // Marker.
  if (!tmpl || !group) return;
  eng::Object* copy = scene()->Instantiate(tmpl->gameObject(), eng::Vec3{0, 0, 0}, 0.f, &group->transform);
  copy->SetActive(true);
  Map* map = copy->GetComponent<Map>();
  const auto& styles = GameData::Of(*scene()).mapStyles;
  // The upper bound is excluded: with three styles the index is 0, 1 or 2. With an empty list the
  // arena keeps its own look.
  if (!styles.empty()) map->SetStyle(*styles[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(styles.size())))]);
  playingMap = map;
}

void VideoModeController::DestroyDuel() {
  // Pointers to the members are walked, so that the members themselves are emptied and not copies
  // of them.
  for (eng::Ref<SpiderController>* c : {&player, &enemy}) {
    if (*c) scene()->Destroy((*c)->gameObject());
    *c = nullptr;
  }
}

void VideoModeController::DestroyCrowd() {
  for (eng::Ref<SpiderController>& c : players)
    if (c) scene()->Destroy(c->gameObject());
  players.clear();
}

// A marker of the arena playing; without one, a spawn point of the arena's own.
eng::Vec3 VideoModeController::Marker(const eng::Ref<eng::Object>& marker, bool enemySide) const {
  if (marker) return marker->transform.position();
  Map* map = playingMap.get();
  if (!map) return {};
  if (enemySide)
    if (EnemySpawnController* spawner = map->enemySpawnController(); spawner && spawner->transform()->childCount() > 0)
      return spawner->transform()->GetChild(0)->position();
  return eng::Vec3(map->GetPlayerSpawnPosition(), 0);
}

// Returns null after logging when the template is missing or lacks the component, so callers check
// before setting the creature up.
SpiderController* VideoModeController::MakeCreature(eng::Vec3 at) {
  if (!spiderPrefab || !group) {
    eng::Log::Error("showcase: no creature template");
    return nullptr;
  }
  eng::Object* o = scene()->Instantiate(spiderPrefab.get(), at, std::nullopt, &group->transform);
  SpiderController* c = o ? o->GetComponent<SpiderController>() : nullptr;
  if (!c) {
    eng::Log::Error("showcase: the creature template has no SpiderController");
    return nullptr;
  }
  c->UnEquipEquipmentAll();  // no outfits in any slot
  c->SetPosition(at);
  return c;
}

void VideoModeController::GiveWeapon(SpiderController* who, Weapon* tmpl) {
  if (!who || !tmpl) return;
  Weapon* copy = scene()->Instantiate(tmpl, who->transform()->position());
  // Listed before it is equipped, so that ClearStage can remove a weapon whose equipping was
  // cancelled.
  spawnedList.push_back(copy);
  StartCoroutine(EquipNextStep(who, copy));
}

// The list is taken by value because the coroutine outlives the caller's local vector. It holds
// references rather than raw pointers, so a creature that goes during the wait is noticed.
// Creatures without a brain are passed over.
eng::Sequence VideoModeController::FightLater(std::vector<eng::Ref<SpiderController>> fighters) {
  co_await eng::WaitForSecondsRealtime{kDelayedFight};
  for (eng::Ref<SpiderController>& c : fighters)
    if (SpiderBrain* brain = GameController::BrainOf(c.get())) brain->StartFighting();
}

// The player's creature of a fight: in yellow under the player's input, the camera's main
// target, at full health and full accuracy.
void VideoModeController::SetUpPlayersCreature(SpiderController* c, float health) {
  c->IsPlayer = true;
  c->canTakeItem = true;
  // The base goes in before the restore, so the creature is filled up to the new base and not to
  // the template's.
  c->SetBaseHealth(health);
  c->RestoreHealth(100);
  c->SetSkin("yellow");
  // The brain is off because this creature takes its moves from the controller enabled below.
  c->SetBrain(false);
  GameController::SetAccurate(c, 100);
  MatchControls& controls = MatchControls::Of(*scene());
  controls.SetMainTarget(GameController::HealthBody(c));
  controls.EnableController(c);
}

// A computer creature of a fight: its brain on, at full health and full accuracy, a sub
// target of the camera.
void VideoModeController::SetUpOpponent(SpiderController* c, float health, const char* skin) {
  c->IsPlayer = false;
  c->canTakeItem = false;
  c->SetBaseHealth(health);
  c->RestoreHealth(100);
  c->SetSkin(skin);
  // An active brain does not begin the fight by itself here; the start methods call StartFighting,
  // directly or through FightLater.
  c->SetBrain(true);
  GameController::SetAccurate(c, 100);
  MatchControls::Of(*scene()).AddSubTarget(GameController::HealthBody(c), GameController::kSubTargetRadius);
}

// The two duels, at the markers of the arena playing: the player's creature against a
// computer creature in blue.
void VideoModeController::StartDuel(float health) {
  // The markers are looked up afresh for each duel, since those of the previous arena may have
  // been destroyed with it. A marker that is not found stays null and Marker picks a spawn point
  // instead.
  eng::Object* arena = playingMap ? playingMap->gameObject() : nullptr;
  playerPosition = arena ? arena->FindChild("Decoration/PlayerPosition") : nullptr;
  enemyPosition = arena ? arena->FindChild("Decoration/EnemyPosition") : nullptr;
  StopMusic();
  SpiderController* p = MakeCreature(Marker(playerPosition, false));
  SpiderController* e = MakeCreature(Marker(enemyPosition, true));
  // Stored even when null, so StartGame and StartGame2 can test `enemy` to see whether there is an
  // opponent to set up further.
  player = p;
  enemy = e;
  if (p) SetUpPlayersCreature(p, health);
  if (e) SetUpOpponent(e, health, "blue");
}

void VideoModeController::StartGame() {
  eng::Log::Info("showcase: the duel");
  BeginStaging();
  UseMapCopy(mapPrefab.get());
  // Both sides get 200 base health, and the opponent plays at difficulty 100 but waits for
  // FightLater before it begins.
  StartDuel(200);
  if (SpiderController* e = enemy.get()) {
    if (SpiderBrain* brain = GameController::BrainOf(e)) brain->SetAIDifficult(100);
    // It fights where it stands.
    if (auto* planner = e->gameObject()->GetComponentInChildren<SpiderMoveHelper>(true)) planner->SetEnabled(false);
    StartCoroutine(FightLater({enemy}));
  }
}

void VideoModeController::StartGame2() {
  eng::Log::Info("showcase: the second duel");
  BeginStaging();
  if (!maps.empty()) {
    // The draw may repeat the arena of the last fight. It is switched on and made `playingMap`
    // before StartDuel, which reads the markers from it.
    eng::Ref<Map>& chosen = maps[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(maps.size())))];
    if (chosen) {
      chosen->gameObject()->SetActive(true);
      playingMap = chosen;
    }
  }
  StartDuel(400);
  if (SpiderController* e = enemy.get()) {
    // Must follow StartDuel, where SetUpOpponent gave the creature an accuracy of 100. This duel
    // is the easier one: accuracy 50, difficulty 20, 400 health on both sides, and the brain
    // starts without the delay.
    GameController::SetAccurate(e, 50);
    if (SpiderBrain* brain = GameController::BrainOf(e)) {
      brain->SetAIDifficult(20);
      brain->StartFighting();
    }
  }
}

void VideoModeController::StartGame3() {
  eng::Log::Info("showcase: the ten-creature fight");
  BeginStaging();
  UseMapCopy(mapMode3.get());
  // The old markers belonged to an arena that BeginStaging has just removed, so the list is
  // refilled from the new copy.
  playersPos.clear();
  if (playingMap)
    if (eng::Object* markers = playingMap->gameObject()->FindChild("Decoration/PlayersPos"))
      for (eng::Transform* t : markers->transform.children()) playersPos.push_back(t->object());
  StopMusic();
  std::vector<eng::Ref<SpiderController>> fighters;
  for (int k = 0; k < kCrowd; ++k) {
    // Markers are reused in turn when there are fewer than creatures: with four, creature 5 stands
    // at marker 1. With none, the first creature takes the player's spawn point and the others the
    // enemy's.
    eng::Vec3 at = playersPos.empty() ? Marker(nullptr, k > 0)
                                      : playersPos[static_cast<size_t>(k) % playersPos.size()]->transform.position();
    SpiderController* c = MakeCreature(at);
    // Added before the null check, so that slot 0 remains the player's even when its creature
    // could not be made and an opponent is never taken for it.
    players.push_back(c);
    if (!c) continue;
    if (k == 0) {
      SetUpPlayersCreature(c, 400);
      GiveWeapon(c, weaponPlayer.get());
    } else {
      SetUpOpponent(c, 200, kCrowdSkins[eng::Random::Range(0, 3)]);
      c->SetHealBarColor(GameController::kEnemyHealBarColor);
      if (SpiderBrain* brain = GameController::BrainOf(c)) brain->SetAIDifficult(50);
      c->EnableArrowDirection(false);
      c->SetLimitVelocity(150);
      GiveWeapon(c, weaponEnemy.get());
      // The player's creature is left out of this list, as its brain is off and must not be
      // started.
      fighters.push_back(c);
    }
  }
  StartCoroutine(FightLater(std::move(fighters)));
}

void VideoModeController::StopGame() {
  eng::Log::Info("showcase: the duel ends");
  EndStaging();
}

// Both duels keep their creatures in the same members and EndStaging clears any kind of fight, so
// one stop serves both.
void VideoModeController::StopGame2() { StopGame(); }

void VideoModeController::StopGame3() {
  eng::Log::Info("showcase: the ten-creature fight ends");
  EndStaging();
}

// Works on staged creatures, where SwitchWeaponInOrder of the recording panel works on the
// creature of a normal match. It does nothing when no fight is staged.
void VideoModeController::SwitchToRandomShowcaseWeapon() {
  SpiderController* p = StagedPlayer();
  WeaponManager* hand = p ? p->weaponManager : nullptr;
  if (!hand || showcaseWeapons.empty()) return;
  // The pointer is taken before the unequip, because the old weapon must be destroyed afterwards
  // rather than left lying in the arena. Its entry in `spawnedList` stays behind and is skipped
  // when the stage is cleared.
  if (Weapon* held = hand->HeldWeapon()) {
    hand->UnEquipWeapon();
    scene()->Destroy(held->gameObject());
  }
  Weapon* tmpl = showcaseWeapons[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(showcaseWeapons.size())))].get();
  if (!tmpl) return;
  Weapon* copy = scene()->Instantiate(tmpl, p->transform()->position());
  using T = WeaponParameterType;
  // Set on the copy before it reaches the hand, so the catalogue's template keeps its own values
  // and whichever weapon is drawn gets these same ones.
  copy->SetParameter(std::vector<WeaponParameterData>{
      {T::Ammo, 100}, {T::Recoil, 5}, {T::Accurate, 5}, {T::ShootingRate, 1}, {T::BladeLength, 3}});
  spawnedList.push_back(copy);
  StartCoroutine(EquipNextStep(p, copy));
}

}  // namespace sb

#include "game/modes/TutorialController.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/arena/LevelBounds.h"
#include "game/arena/Map.h"
#include "game/arena/MapStyle.h"
#include "game/creature/SpiderController.h"
#include "game/economy/SaveKeys.h"
#include "game/economy/SaveValues.h"
#include "game/economy/UserData.h"
#include "game/match/GameController.h"
#include "game/match/GameData.h"
#include "game/match/MatchControls.h"
#include "game/modes/ModeArenas.h"
#include "game/screens/InGameUI.h"
#include "game/screens/MenuUI.h"
#include "game/screens/TutorialUI.h"
#include "game/weapons/Weapon.h"
#include "game/weapons/WeaponIdentifier.h"

namespace sb {

SB_COMPONENT(TutorialController)

namespace {

using Prompt = TutorialUI::Prompt;

eng::Vec3 PositionOf(const eng::Ref<eng::Object>& marker) {
  return marker ? marker->transform.position() : eng::Vec3{};
}

}  // namespace

TutorialController* TutorialController::Build(eng::Scene& scene) {
  eng::Object* o = scene.CreateObject("Tutorial");
  o->SetActive(false);  // woken once its arena is in place
  auto* tutorial = o->AddComponent<TutorialController>();
  // A returning player's store says the lesson was had: its arena is not read, and the
  // controller goes as it wakes.
  if (!tutorial->IsPlayTutorial()) tutorial->mapTemplate = FirstArenaOf(kMapList, "tutorial");
  o->SetActive(true);
  return tutorial;
}

void TutorialController::Fields(eng::FieldVisitor& v) {
  Singleton<TutorialController>::Fields(v);
  v("mapTemplate", mapTemplate);
  // What a running lesson made and where it stands: shown, neither loaded nor copied.
  v("mapTutorial", mapTutorial, eng::FieldKind::Runtime);
  v("player", player, eng::FieldKind::Runtime);
  v("enemy", enemy, eng::FieldKind::Runtime);
  v("playerSpawnPosition", playerSpawnPosition, eng::FieldKind::Runtime);
  v("enemySpawnPosition", enemySpawnPosition, eng::FieldKind::Runtime);
  v("weapons", weapons, eng::FieldKind::Runtime);
  v("start", start, eng::FieldKind::Runtime);
  v("move", move, eng::FieldKind::Runtime);
  v("jumpAndWebmaker", jumpAndWebmaker, eng::FieldKind::Runtime);
  v("jump", jump, eng::FieldKind::Runtime);
  v("webMaker", webMaker, eng::FieldKind::Runtime);
  v("attack", attack, eng::FieldKind::Runtime);
  v("pickup", pickup, eng::FieldKind::Runtime);
  v("throwWeapon", throwWeapon, eng::FieldKind::Runtime);
  v("kill", kill, eng::FieldKind::Runtime);
}

void TutorialController::Awake() {
  Singleton<TutorialController>::Awake();
  if (IsPlayTutorial() || !mapTemplate) {
    DestroyTutorial();
    return;
  }
  MatchRules::Of(*scene()).tutorial = this;
}

void TutorialController::OnDestroy() {
  if (MatchRules* rules = scene()->GetSystem<MatchRules>(); rules && rules->tutorial == this) rules->tutorial = nullptr;
  if (auto* confirm = TutorialSkipUI::gInstance()) confirm->onSkip = nullptr;
  Singleton<TutorialController>::OnDestroy();
}

bool TutorialController::IsPlayTutorial() const {
  return SaveValues::GetFlag(UserData::Of(*scene()).Store(), SaveKeys::IsPlayTutorial);
}

void TutorialController::SetIsPlayTutorial(bool played) {
  SaveValues::SetFlag(UserData::Of(*scene()).Store(), SaveKeys::IsPlayTutorial, played);
}

TutorialUI* TutorialController::Prompts() const { return TutorialUI::gInstance(); }

// ---- the start ---------------------------------------------------------------------------

void TutorialController::StartTutorial(std::function<void()> onComplete) {
  eng::Log::Info("Start tutorial");
  onCompleteTutorial = std::move(onComplete);
  start = true;
  if (TutorialUI* ui = Prompts()) ui->HideAll();
  kill = move = jumpAndWebmaker = jump = webMaker = attack = pickup = throwWeapon = false;
  weaponsOn_ = false;

  GameData& data = GameData::Of(*scene());
  eng::Object* copy = scene()->Instantiate(mapTemplate->gameObject(), eng::Vec3{}, 0.f, transform());
  copy->SetActive(true);
  mapTutorial = copy->GetComponent<Map>();
  if (mapTutorial && !data.mapStyles.empty()) mapTutorial->SetStyle(*data.mapStyles.front());
  playerSpawnPosition = copy->FindChild(kPlayerSpawnPosition);
  enemySpawnPosition = copy->FindChild(kEnemySpawnPosition);

  // The weapons wait in their set, switched off as the arena has it, for the pick-up
  // step; where the first lay is kept, so that one can be laid there again.
  weapons.clear();
  weaponLinks_.clear();
  weaponSpot_.reset();
  weaponSet_ = copy->FindChild(kWeapons);
  if (eng::Object* set = weaponSet_.get()) {
    for (Weapon* w : set->GetComponentsInChildren<Weapon>(true)) {
      KeepWeapon(w);
      if (!weaponSpot_) weaponSpot_ = WeaponSpot{w->WeaponIdentifier.weaponId, w->transform()->position()};
    }
  }

  // The arena's bounds, read once: asking an arena without them logs an error each time.
  levelBounds_.reset();
  if (Map* map = mapTutorial.get()) {
    const Bounds bounds = map->GetLevelBound();
    if (bounds.size.x > 0 && bounds.size.y > 0) levelBounds_ = bounds;
  }

  SpawnPlayer();

  if (auto* confirm = TutorialSkipUI::gInstance()) confirm->onSkip = [this] { SkipTutorial(); };
  if (auto* menu = MenuUI::gInstance()) menu->HHide();
  if (auto* hud = InGameUI::gInstance()) {
    hud->SShow();  // the in-match music with it
    hud->SetTextLevel("Tutorial");
  }
}

void TutorialController::SpawnPlayer() {
  GameController* game = GameController::Of(*scene());
  if (!game) return;
  // The match controller's spawn takes the previous creature away.
  player = nullptr;
  playerLinks_.clear();
  SpiderController* p = game->SpawnPlayer(PositionOf(playerSpawnPosition));
  if (!p) return;
  p->gameObject()->transform.SetParent(transform());
  p->SetBaseHealth(kPlayerBaseHealth);
  p->RestoreHealth(100);
  player = p;
  playerLinks_.push_back(p->OnSpiderDie.Subscribe([this](SpiderController*, SpiderController*) {
    // The steps done stay done; the creature comes back at the start.
    Invoke(kSpawnPlayerCall, kRespawnSeconds, [this] { SpawnPlayer(); });
  }));
  MatchControls::Of(*scene()).EnableController(p);
  playerLinks_.push_back(p->onJump.Subscribe([this] {
    if (TutorialUI* ui = Prompts(); ui && ui->Shown() == Prompt::Jump) jump = true;
  }));
  playerLinks_.push_back(p->onWebMaker.Subscribe([this] {
    if (TutorialUI* ui = Prompts(); ui && ui->Shown() == Prompt::Jump) webMaker = true;
  }));
}

void TutorialController::SpawnEnemy() {
  GameController* game = GameController::Of(*scene());
  SpiderController* e = game ? game->SpawnEnemy(PositionOf(enemySpawnPosition), false) : nullptr;
  if (!e) return;
  e->gameObject()->transform.SetParent(transform());
  e->SetSkin(kEnemySkin);
  e->SetBaseHealth(kEnemyBaseHealth);
  e->RestoreHealth(100);
  // Its brain is never told to start fighting: it stands and takes it.
  enemy = e;
  enemyLink_ = e->OnSpiderDie.Subscribe([this](SpiderController*, SpiderController*) {
    if (kill) return;
    kill = true;
    if (TutorialUI* ui = Prompts()) ui->HidePrompt(Prompt::Kill);
    CompleteTutorial();
  });
}

void TutorialController::KeepWeapon(Weapon* weapon) {
  // The weapons gone since (spent and dissolved, lost with a creature) leave the list
  // first, each with its link: the two lists go in step.
  for (size_t i = weapons.size(); i-- > 0;)
    if (!weapons[i]) {
      weapons.erase(weapons.begin() + static_cast<std::ptrdiff_t>(i));
      weaponLinks_.erase(weaponLinks_.begin() + static_cast<std::ptrdiff_t>(i));
    }
  weapons.emplace_back(weapon);
  weaponLinks_.push_back(weapon->OnPickup.Subscribe([this] { OnPickup(); }));
}

void TutorialController::OnPickup() {
  TutorialUI* ui = Prompts();
  if (!ui || ui->Shown() != Prompt::Pickup) return;
  pickup = true;
  ui->HidePrompt(Prompt::Pickup);
}

// ---- the lesson --------------------------------------------------------------------------

void TutorialController::FixedUpdate() {
  SpiderController* p = player.get();
  if (!start || !p) return;
  if (weaponsOn_ && !kill) KeepWeaponInReach(*p);
  StepLesson(*p);
}

void TutorialController::StepLesson(SpiderController& p) {
  TutorialUI* ui = Prompts();
  auto show = [ui](Prompt prompt) {
    if (ui) ui->ShowPrompt(prompt);
  };
  auto shown = [ui](Prompt prompt) { return ui && ui->Shown() == prompt; };
  auto done = [ui](Prompt prompt, bool& flag) {
    flag = true;
    if (ui) ui->HidePrompt(prompt);
  };
  if (!move) {
    show(Prompt::Move);
    if (p.stat.moveUnit > kMoveDistance && shown(Prompt::Move)) done(Prompt::Move, move);
  } else if (!jumpAndWebmaker) {
    show(Prompt::Jump);
    if (jump && webMaker) done(Prompt::Jump, jumpAndWebmaker);
  } else if (!pickup) {
    if (!weaponsOn_) {
      weaponsOn_ = true;
      show(Prompt::Pickup);
      if (eng::Object* set = weaponSet_.get()) set->SetActive(true);
    }
  } else if (!attack) {
    show(Prompt::Attack);
    if (p.stat.shoot > 1) done(Prompt::Attack, attack);
  } else if (!throwWeapon) {
    show(Prompt::Throw);
    if (p.stat.throwWeapon > 0) done(Prompt::Throw, throwWeapon);
  } else if (!kill) {
    if (!enemy) SpawnEnemy();
    show(Prompt::Kill);
  }
}

// Whatever became of the tutorial's weapons (spent and dissolved, thrown out of the
// arena, dropped with a creature that died), the steps that need one always have one: a
// weapon is laid again at the first one's spot when the player holds none with ammunition
// left and none lies in the arena.
void TutorialController::KeepWeaponInReach(SpiderController& p) {
  if (Weapon* held = p.GetCurrentWeapon(); held && held->CurrentAmmo() > 0) return;
  if (WeaponLying() || !weaponSpot_) return;
  Weapon* tmpl = GameData::Of(*scene()).GetWeapon(weaponSpot_->weaponId);
  if (!tmpl) return;
  eng::Transform* under = mapTutorial ? mapTutorial->transform() : transform();
  Weapon* copy = scene()->Instantiate(tmpl, weaponSpot_->at, std::nullopt, under);
  copy->gameObject()->SetActive(true);
  KeepWeapon(copy);
  eng::Log::Info("tutorial: a weapon laid again at its spot");
}

bool TutorialController::WeaponLying() const {
  for (const auto& ref : weapons) {
    Weapon* w = ref.get();
    if (!w || !w->gameObject()->activeInHierarchy() || w->equipped || w->isDissolving() || !w->CanPickUp ||
        w->CurrentAmmo() <= 0)
      continue;
    if (!levelBounds_) return true;
    const eng::Vec3 at = w->transform()->position(), lo = levelBounds_->min(), hi = levelBounds_->max();
    if (at.x >= lo.x && at.x <= hi.x && at.y >= lo.y && at.y <= hi.y) return true;
  }
  return false;
}

// ---- the end -----------------------------------------------------------------------------

void TutorialController::EndLesson() {
  SetIsPlayTutorial(true);
  start = false;
  CancelInvoke(kSpawnPlayerCall);
  MatchControls::Of(*scene()).DisableController();
  if (auto* hud = InGameUI::gInstance()) hud->HHide();
  if (TutorialUI* ui = Prompts()) ui->HideAll();
}

void TutorialController::CompleteTutorial() {
  if (!start) return;
  EndLesson();
  if (auto* screen = TutorialCompleteUI::gInstance()) screen->Show([this] { LeaveForMenu(); });
  else LeaveForMenu();
}

void TutorialController::SkipTutorial() {
  if (!start) return;
  EndLesson();
  LeaveForMenu();
}

void TutorialController::LeaveForMenu() {
  auto next = std::move(onCompleteTutorial);
  onCompleteTutorial = nullptr;
  DestroyTutorial();
  if (auto* menu = MenuUI::gInstance()) menu->SShow();
  if (next) next();
}

void TutorialController::DestroyTutorial() {
  if (TutorialUI* ui = Prompts()) ui->HideAll();
  // What a lesson set up left in the match's lists (its creatures, the weapons, the
  // decals) goes the way a match's does.
  if (mapTutorial)
    if (GameController* game = GameController::Of(*scene())) game->DestroyOld();
  start = false;
  scene()->Destroy(gameObject());
}

}  // namespace sb

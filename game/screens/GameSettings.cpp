#include "game/screens/GameSettings.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "game/economy/SaveKeys.h"
#include "game/economy/SaveValues.h"
#include "game/economy/UserData.h"

namespace sb {

SB_COMPONENT(GameSettings)

void GameSettings::Fields(eng::FieldVisitor& v) {
  Singleton<GameSettings>::Fields(v);
  v("buttonShowDamage", buttonShowDamage);
  v("buttonVibration", buttonVibration);
  v("buttonTouchControls", buttonTouchControls);
  v("lblGraphic", lblGraphic);
  v("_defaultTimeScale", _defaultTimeScale);
}

void GameSettings::LoadOnceTime() {
  _defaultGravity = eng::PhysicsWorld::Of(*scene()).gravity();
  gravityKnown_ = true;
  ApplyGraphics();
  ConnectSwitches();
}

void GameSettings::Awake() { MatchRules::Of(*scene()).settings = this; }

void GameSettings::OnDestroy() {
  if (MatchRules* rules = scene()->GetSystem<MatchRules>(); rules && rules->settings == this) rules->settings = nullptr;
}

// ---- graphics --------------------------------------------------------------------------

// A stored level out of range (an old or damaged save) is read as the nearest one.
int GameSettings::CurrentGraphic() {
  return std::clamp(UserData::Of(*scene()).Store().GetInt(SaveKeys::Graphic, kMedium), kLow, kHigh);
}

void GameSettings::NextGraphics() {
  int level = CurrentGraphic();
  if (level == kHigh) return;
  UserData::Of(*scene()).Store().SetInt(SaveKeys::Graphic, level + 1);
  ApplyGraphics();
}

void GameSettings::PrevGraphics() {
  int level = CurrentGraphic();
  if (level == kLow) return;
  UserData::Of(*scene()).Store().SetInt(SaveKeys::Graphic, level - 1);
  ApplyGraphics();
}

const char* GameSettings::GraphicName(int level) {
  return level == kLow ? "LOW" : level == kMedium ? "MEDIUM" : "HIGH";
}

void GameSettings::ApplyGraphics() {
  int level = CurrentGraphic();
  if (eng::Camera* camera = eng::Camera::main()) camera->rendererIndex = level;
  if (lblGraphic) lblGraphic->text = GraphicName(level);
}

// ---- switches --------------------------------------------------------------------------

void GameSettings::ConnectSwitches() {
  UserData& save = UserData::Of(*scene());
  auto connect = [](ButtonOnOff* b, RuntimeSubscription& link, bool on, std::function<void(bool)> store) {
    if (!b) return;
    link.Reset();
    b->SetState(on ? OnOffState::On : OnOffState::Off);
    link = b->OnStateChange.Subscribe([store](OnOffState s) { store(s == OnOffState::On); });
  };
  connect(buttonVibration.get(), vibrationLink_, save.Vibration(), [&save](bool on) { save.SetVibration(on); });
  connect(buttonShowDamage.get(), damageLink_, save.ShowDamage(), [&save](bool on) { save.SetShowDamage(on); });
  connect(buttonTouchControls.get(), touchLink_, ShowTouchControls(), [this](bool on) { SetShowTouchControls(on); });
}

bool GameSettings::ShowTouchControls() {
  return SaveValues::GetFlag(UserData::Of(*scene()).Store(), SaveKeys::ShowTouchControls);
}

void GameSettings::SetShowTouchControls(bool always) {
  SaveValues::SetFlag(UserData::Of(*scene()).Store(), SaveKeys::ShowTouchControls, always);
  OnShowTouchControlsChange.Invoke(always);
}

// ---- gravity ---------------------------------------------------------------------------

void GameSettings::SetZeroGravity(bool active) {
  eng::PhysicsWorld& world = eng::PhysicsWorld::Of(*scene());
  if (!gravityKnown_) {
    _defaultGravity = world.gravity();
    gravityKnown_ = true;
  }
  _zeroGravity = active;
  world.SetGravity(active ? eng::Vec2{} : _defaultGravity);
}

// ---- the clock -------------------------------------------------------------------------

void GameSettings::ApplyTimeScale() {
  eng::Time::SetTimeScale(_gamePaused ? 0.f : slowed_ ? kSlowTimeScale : _defaultTimeScale);
}

void GameSettings::SetGamePaused(bool paused) {
  _gamePaused = paused;
  ApplyTimeScale();
}

void GameSettings::UnpauseGame() {
  _gamePaused = false;
  slowed_ = false;
  ApplyTimeScale();
}

void GameSettings::SlowTime() {
  slowed_ = true;
  ApplyTimeScale();
}

void GameSettings::NormalTime() {
  slowed_ = false;
  ApplyTimeScale();
}

}  // namespace sb

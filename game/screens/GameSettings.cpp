/*
 * Keeps the player's choices in the save store and pushes them to where they take effect: the main
 * camera, the loop's video settings, the switches and the labels. A graphics, vsync, frame limit
 * or frame counter change is stored first, then an apply step reads the store back, so the labels
 * show what was saved. Full screen skips the store and lives in the loop's settings. Pause and
 * slow motion are separate flags that ApplyTimeScale turns into one clock rate.
 */
#include "game/screens/GameSettings.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/Loop.h"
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
  v("buttonFullscreen", buttonFullscreen);
  v("buttonVsync", buttonVsync);
  v("buttonShowFps", buttonShowFps);
  v("lblFrameLimit", lblFrameLimit);
  v("_defaultTimeScale", _defaultTimeScale);
}

// Notes the world's gravity so that turning zero gravity off has a value to return to;
// gravityKnown_ keeps SetZeroGravity from noting it again.
void GameSettings::LoadOnceTime() {
  _defaultGravity = eng::PhysicsWorld::Of(*scene()).gravity();
  gravityKnown_ = true;
  ApplyGraphics();
  ConnectSwitches();
  ApplyVideo();
}

void GameSettings::Awake() { MatchRules::Of(*scene()).settings = this; }

void GameSettings::OnDestroy() {
  // Cleared only while it still names this object, so settings that registered later keep their
  // place.
  if (MatchRules* rules = scene()->GetSystem<MatchRules>(); rules && rules->settings == this) rules->settings = nullptr;
}

// ---- graphics --------------------------------------------------------------------------

// A stored level out of range (an old or damaged save) is read as the nearest one.
int GameSettings::CurrentGraphic() {
  return std::clamp(UserData::Of(*scene()).Store().GetInt(SaveKeys::Graphic, kMedium), kLow, kHigh);
}

void GameSettings::NextGraphics() {
  int level = CurrentGraphic();
  // At the top nothing is written: a stored 7 reads as 2 and stays 7 in the store until
  // PrevGraphics writes 1.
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
  // The level doubles as the renderer's index, so the camera's renderers must stand in the order
  // low, medium, high.
  if (eng::Camera* camera = eng::Camera::main()) camera->rendererIndex = level;
  if (lblGraphic) lblGraphic->text = GraphicName(level);
}

// ---- switches --------------------------------------------------------------------------

void GameSettings::ConnectSwitches() {
  UserData& save = UserData::Of(*scene());
  auto connect = [](ButtonOnOff* b, RuntimeSubscription& link, bool on, std::function<void(bool)> store) {
    if (!b) return;
    // The old link goes before SetState and the new one comes after it, so showing the stored
    // state cannot run a handler that writes to the save, even when the switches are connected
    // again.
    link.Reset();
    b->SetState(on ? OnOffState::On : OnOffState::Off);
    link = b->OnStateChange.Subscribe([store](OnOffState s) { store(s == OnOffState::On); });
  };
  connect(buttonVibration.get(), vibrationLink_, save.Vibration(), [&save](bool on) { save.SetVibration(on); });
  connect(buttonShowDamage.get(), damageLink_, save.ShowDamage(), [&save](bool on) { save.SetShowDamage(on); });
  connect(buttonTouchControls.get(), touchLink_, ShowTouchControls(), [this](bool on) { SetShowTouchControls(on); });
  connect(buttonFullscreen.get(), fullscreenLink_, Fullscreen(), [](bool on) { SetFullscreen(on); });
  connect(buttonVsync.get(), vsyncLink_, Vsync(), [this](bool on) { SetVsync(on); });
  connect(buttonShowFps.get(), fpsLink_, ShowFps(), [this](bool on) { SetShowFps(on); });
}

// ---- video -----------------------------------------------------------------------------

bool GameSettings::Vsync() { return UserData::Of(*scene()).Store().GetInt(SaveKeys::VideoVsync, 1) != 0; }

void GameSettings::SetVsync(bool on) {
  UserData::Of(*scene()).Store().SetInt(SaveKeys::VideoVsync, on ? 1 : 0);
  ApplyVideo();
}

int GameSettings::FrameLimit() {
  const int stored = UserData::Of(*scene()).Store().GetInt(SaveKeys::VideoFrameLimit, 60);
  for (int limit : eng::Loop::kFrameLimits)
    if (limit == stored) return stored;
  return 60;
}

// FrameLimit returns a listed value or 60, so a stray stored number still gives a valid place to
// step from. From 60 a step up stores 120; from 30 a step down clamps index -1 to 0 and stays at
// 30. A direction of 0 counts as up.
void GameSettings::StepFrameLimit(int direction) {
  const int n = static_cast<int>(std::size(eng::Loop::kFrameLimits));
  int at = 0;
  while (at < n && eng::Loop::kFrameLimits[at] != FrameLimit()) ++at;
  const int next = std::clamp(at + (direction < 0 ? -1 : 1), 0, n - 1);
  UserData::Of(*scene()).Store().SetInt(SaveKeys::VideoFrameLimit, eng::Loop::kFrameLimits[next]);
  ApplyVideo();
}

bool GameSettings::ShowFps() { return SaveValues::GetFlag(UserData::Of(*scene()).Store(), SaveKeys::VideoShowFps); }

void GameSettings::SetShowFps(bool on) {
  SaveValues::SetFlag(UserData::Of(*scene()).Store(), SaveKeys::VideoShowFps, on);
  ApplyVideo();
}

bool GameSettings::Fullscreen() { return eng::Loop::VideoSettings().fullscreen; }
void GameSettings::SetFullscreen(bool on) { eng::Loop::VideoSettings().fullscreen = on; }

std::string GameSettings::FrameLimitName(int limit) { return limit > 0 ? std::to_string(limit) : "UNLIMITED"; }

void GameSettings::ApplyVideo() {
  eng::Loop::Video& video = eng::Loop::VideoSettings();
  video.vsync = Vsync();
  video.frameLimit = FrameLimit();
  video.showFps = ShowFps();
  if (lblFrameLimit) lblFrameLimit->text = FrameLimitName(video.frameLimit);
}

bool GameSettings::ShowTouchControls() {
  return SaveValues::GetFlag(UserData::Of(*scene()).Store(), SaveKeys::ShowTouchControls);
}

void GameSettings::SetShowTouchControls(bool always) {
  // Stored before the event goes out, so a listener that calls ShowTouchControls reads the new
  // value.
  SaveValues::SetFlag(UserData::Of(*scene()).Store(), SaveKeys::ShowTouchControls, always);
  OnShowTouchControlsChange.Invoke(always);
}

// ---- gravity ---------------------------------------------------------------------------

void GameSettings::SetZeroGravity(bool active) {
  eng::PhysicsWorld& world = eng::PhysicsWorld::Of(*scene());
  // Before LoadOnceTime has run, the present gravity is taken as the one to restore. Reading it on
  // every call would keep zero as the default after a second switch to zero gravity.
  if (!gravityKnown_) {
    _defaultGravity = world.gravity();
    gravityKnown_ = true;
  }
  _zeroGravity = active;
  world.SetGravity(active ? eng::Vec2{} : _defaultGravity);
}

// ---- the clock -------------------------------------------------------------------------

void GameSettings::ApplyTimeScale() {
  // Pause wins over slow motion. Pausing a slowed clock gives 0, and SetGamePaused(false) then
  // gives 0.4, as slowed_ was kept; had NormalTime come during the pause, it would give
  // _defaultTimeScale.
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

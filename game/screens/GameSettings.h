#pragma once
// The game-wide switches: the graphics level, the damage-number, vibration and on-screen
// controls switches, zero gravity, and the game clock's rate.
//
// The clock has two sources of slowing, so that one cannot undo the other: the settings
// screen pauses it (GamePaused), and a match slows it for its dramatic moments
// (SlowTime) and lets it go again (NormalTime). While paused the clock stands still
// whatever the match asks; UnpauseGame ends both and runs it at the normal rate.
//
// The arena reaches the gravity switch through the scene's rules (MatchRules::settings),
// where the settings put themselves while they live.
#include "engine/core/Math.h"
#include "engine/ui/Label.h"
#include "game/rules/MatchRules.h"
#include "game/screens/ButtonOnOff.h"
#include "game/shared/Singleton.h"
#include "game/weapons/RuntimeSubscription.h"

namespace sb {

class GameSettings : public Singleton<GameSettings>, public IGameSettings {
 public:
  static constexpr float kSlowTimeScale = 0.4f;
  static constexpr int kLow = 0, kMedium = 1, kHigh = 2;

  eng::Ref<ButtonOnOff> buttonShowDamage, buttonVibration, buttonTouchControls;
  eng::Ref<ButtonOnOff> buttonFullscreen, buttonVsync, buttonShowFps;
  eng::Ref<eng::ui::Label> lblGraphic, lblFrameLimit;
  float _defaultTimeScale = 1;

  void Fields(eng::FieldVisitor& v) override;
  void LoadOnceTime() override;
  void Awake() override;
  void OnDestroy() override;

  // ---- graphics: 0 low, 1 medium, 2 high, stored under "Graphic" ----
  int CurrentGraphic();
  void NextGraphics();
  void PrevGraphics();
  // Puts the level on the main camera (its renderer) and the label.
  void ApplyGraphics();
  static const char* GraphicName(int level);

  // ---- switches ----
  // Hooks the switches up to the save data and shows the stored states (again after the
  // switches are made).
  void ConnectSwitches();
  bool ShowTouchControls();
  void SetShowTouchControls(bool always);
  eng::Event<bool> OnShowTouchControlsChange;

  // ---- video: stored with the settings, followed by the window ----
  bool Vsync();
  void SetVsync(bool on);
  // One of the loop's frame limits (a stored value that is none reads as 60); 0: none.
  int FrameLimit();
  void StepFrameLimit(int direction);  // through 30, 60, 120, 144, unlimited, no wrap
  bool ShowFps();
  void SetShowFps(bool on);
  // Full screen as F11 switches it (the window keeps it with its place).
  static bool Fullscreen();
  static void SetFullscreen(bool on);
  // Hands the stored choices to the window and shows them on the screen's faces.
  void ApplyVideo();
  static std::string FrameLimitName(int limit);

  // ---- gravity ----
  // Zero gravity when active, else the gravity the world had when the settings were set
  // up (in their own scene).
  void SetZeroGravity(bool active) override;
  bool IsZeroGravity() const override { return _zeroGravity; }

  // ---- the clock ----
  bool GamePaused() const { return _gamePaused; }
  void SetGamePaused(bool paused);
  void PauseGame() { SetGamePaused(true); }
  // Not paused, not slowed: the normal rate.
  void UnpauseGame();
  // Slow motion; the paused flag stays as it is.
  void SlowTime();
  // The end of a slow motion; a pause stays.
  void NormalTime();
  bool IsSlowed() const { return slowed_; }

 private:
  void ApplyTimeScale();
  eng::Vec2 _defaultGravity;
  bool _zeroGravity = false;
  bool _gamePaused = false;
  bool slowed_ = false;
  bool gravityKnown_ = false;
  RuntimeSubscription damageLink_, vibrationLink_, touchLink_, fullscreenLink_, vsyncLink_, fpsLink_;
};

}  // namespace sb

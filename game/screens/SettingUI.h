#pragma once
// The settings screen. From the menu it is a panel over the menu, closed with Close; in
// a match it pauses the game until Resume, and offers Home, which ends the match and
// goes back to the menu. The volumes, the graphics level, the switches and the video
// settings (a column of their own) live in SoundAndMusicController and GameSettings;
// this is their face.
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/screens/ButtonOnOff.h"
#include "game/screens/GameUI.h"

namespace sb {

class SettingUI : public GameUI<SettingUI> {
 public:
  static constexpr int kHomeShowGroup = 21, kHomeHideGroup = 22;
  static constexpr float kVolumeStep = 0.1f;
  static constexpr float kHomeWait = 0.2f;  // real time, on each side of the cover
  // The action names, for the keys and the command line.
  static constexpr const char* kClose = "Close";
  static constexpr const char* kHome = "Home";
  static constexpr const char* kSound = "Sound";
  static constexpr const char* kMusic = "Music";
  static constexpr const char* kSoundDown = "SoundDown";
  static constexpr const char* kSoundUp = "SoundUp";
  static constexpr const char* kMusicDown = "MusicDown";
  static constexpr const char* kMusicUp = "MusicUp";
  static constexpr const char* kGraphicsPrev = "GraphicsPrev";
  static constexpr const char* kGraphicsNext = "GraphicsNext";
  static constexpr const char* kDamageNumbers = "DamageNumbers";
  static constexpr const char* kVibration = "Vibration";
  static constexpr const char* kTouchControls = "TouchControls";
  static constexpr const char* kFullscreen = "Fullscreen";
  static constexpr const char* kVsync = "Vsync";
  static constexpr const char* kFrameLimitPrev = "FrameLimitPrev";
  static constexpr const char* kFrameLimitNext = "FrameLimitNext";
  static constexpr const char* kShowFps = "ShowFps";

  bool showFromIngame = false;
  eng::Ref<TweenManager> tweenButtonHomeShow, tweenButtonHomeHide;
  eng::Ref<eng::ui::Label> lblTitle, lblClose, lblSound, lblMusic, lblVibrationNote;
  eng::Ref<eng::ui::Button> btnHome;
  eng::Ref<eng::Object> closeButton;
  eng::Ref<ButtonOnOff> switchDamage, switchVibration, switchTouch, switchFullscreen, switchVsync, switchFps;
  eng::Ref<eng::ui::Slider> sliderSound, sliderMusic;
  int homesStarted = 0;

  void Fields(eng::FieldVisitor& v) override;
  void Awake() override;
  void LateUpdate() override;

  void SShow() override { SShow(false); }
  void SShow(bool fromInGame);
  void HHide() override;
  void ClickClose();
  void ClickBack();
  void ClickHome();

  void BuildView(eng::Object* canvasRoot);

 private:
  eng::Sequence GoHome();
  void StepVolume(bool music, int direction);
  void Toggle(ButtonOnOff* b);
};

}  // namespace sb

#pragma once
// The two volumes (effects and music) through the mixer's groups, the menu and match
// music, and the click every accepted press makes, with its optional vibration.
//
// Volumes are kept as 0.001 to 1 under "Sound" and "Music" and given to the mixer in
// decibels, 20 log10 of the volume: -60 dB at the bottom, about -6 dB at the default 0.5,
// 0 dB at the top. A stored value is clamped when read as when written, so a damaged one
// never reaches the mixer as minus infinity or NaN.
#include <string_view>

#include "engine/audio/AudioSource.h"
#include "engine/ui/Slider.h"
#include "game/shared/Singleton.h"
#include "game/weapons/RuntimeSubscription.h"

namespace sb {

class SoundAndMusicController : public Singleton<SoundAndMusicController> {
 public:
  static constexpr float kMinVolume = 0.001f, kMaxVolume = 1, kDefaultVolume = 0.5f;
  static constexpr const char* kSoundGroup = "Sound";
  static constexpr const char* kMusicGroup = "Music";

  std::string sound = kSoundGroup, music = kMusicGroup;  // the mixer groups
  eng::Ref<eng::ui::Slider> _uiScrollBarSound, _uiScrollBarMusic;
  eng::Ref<eng::AudioSource> click, menuMusic, inGameMusic;

  void Fields(eng::FieldVisitor& v) override;
  void Awake() override;
  void Start() override;

  // Gives the mixer and the sliders the stored volumes and listens to the sliders (again
  // after the sliders are made).
  void ConnectSliders();
  void PlayClick();
  void SetSoundVolume(float value);
  void SetMusicVolume(float value);
  float SoundVolume();
  float MusicVolume();
  void StopMusic();
  void PlayMenuMusic();
  void PlayInGameMusic();

  // A volume as it may be stored: 0.001 to 1; NaN, which no clamp can place, is the
  // default.
  static float ClampVolume(float value);
  // The stored volume of a key, clamped.
  float StoredVolume(std::string_view key);
  // Whether a slider is being set by this controller (so its notification is not a
  // player's change).
  bool applying() const { return applying_; }

 private:
  void Apply(std::string_view key, const std::string& group, eng::ui::Slider* slider, float value, bool store);
  eng::AudioSource* MakeSource(const char* name, const char* clip, const std::string& group, bool loop);
  bool applying_ = false;
  RuntimeSubscription soundLink_, musicLink_;
};

}  // namespace sb

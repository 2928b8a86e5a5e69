/*
 * Carries two volumes between the save data, the mixer and the sliders, and switches between menu
 * and match music. A slider's change goes through a setter into Apply, which clamps it, sets the
 * mixer, puts the slider on the clamped value and stores it. Start-up takes the same path from the
 * stored value, without storing. No volume is cached here: the getters read the save data again
 * each time.
 */
#include "game/screens/SoundAndMusicController.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "game/economy/SaveKeys.h"
#include "game/economy/UserData.h"

namespace sb {

SB_COMPONENT(SoundAndMusicController)

void SoundAndMusicController::Fields(eng::FieldVisitor& v) {
  Singleton<SoundAndMusicController>::Fields(v);
  v("sound", sound);
  v("music", music);
  v("_uiScrollBarSound", _uiScrollBarSound);
  v("_uiScrollBarMusic", _uiScrollBarMusic);
  v("click", click);
  v("menuMusic", menuMusic);
  v("inGameMusic", inGameMusic);
}

eng::AudioSource* SoundAndMusicController::MakeSource(const char* name, const char* clipName, const std::string& group,
                                                      bool loop) {
  eng::Object* o = gameObject()->scene()->CreateObject(name, gameObject());
  auto* s = o->AddComponent<eng::AudioSource>();
  s->clip = clipName;
  s->mixerGroup = group;
  s->loop = loop;
  s->ignoreListenerPause = true;  // the menus sound while the game is paused
  return s;
}

// A controller set up in code brings its own sources.
void SoundAndMusicController::Awake() {
  Singleton<SoundAndMusicController>::Awake();
  // Only empty slots are filled, so sources that are already assigned keep their own clip and
  // group.
  if (!click) click = MakeSource("Click", "click", sound, false);
  if (!menuMusic) menuMusic = MakeSource("Menu Music", "music_menu", music, true);
  if (!inGameMusic) inGameMusic = MakeSource("Match Music", "music_match", music, true);
}

void SoundAndMusicController::Start() { ConnectSliders(); }

// Stored values are applied before the new subscriptions are made. The old links are reset
// explicitly because a slider that is now missing would otherwise leave its link in place. With no
// sliders at all, the mixer still gets its volumes.
void SoundAndMusicController::ConnectSliders() {
  Apply(SaveKeys::Sound, sound, _uiScrollBarSound.get(), StoredVolume(SaveKeys::Sound), false);
  Apply(SaveKeys::Music, music, _uiScrollBarMusic.get(), StoredVolume(SaveKeys::Music), false);
  soundLink_.Reset();
  musicLink_.Reset();
  if (eng::ui::Slider* s = _uiScrollBarSound.get())
    soundLink_ = s->onChange.Subscribe([this](float v) {
      if (!applying_) SetSoundVolume(v);
    });
  if (eng::ui::Slider* s = _uiScrollBarMusic.get())
    musicLink_ = s->onChange.Subscribe([this](float v) {
      if (!applying_) SetMusicVolume(v);
    });
}

float SoundAndMusicController::ClampVolume(float value) {
  if (std::isnan(value)) return kDefaultVolume;
  return std::clamp(value, kMinVolume, kMaxVolume);
}

float SoundAndMusicController::StoredVolume(std::string_view key) {
  return ClampVolume(UserData::Of(*scene()).Store().GetFloat(key, kDefaultVolume));
}

void SoundAndMusicController::Apply(std::string_view key, const std::string& group, eng::ui::Slider* slider, float value,
                                    bool store) {
  value = ClampVolume(value);
  eng::AudioMixer::SetFloat(group, 20.f * std::log10(value));
  if (slider) {
    // Set may notify onChange, whose handlers ignore it while this flag is up. Without the flag,
    // Apply could re-enter itself through a setter, and merely loading a volume would write it
    // back to the save data.
    applying_ = true;
    slider->Set(value);
    applying_ = false;
  }
  if (store) UserData::Of(*scene()).Store().SetFloat(key, value);
}

void SoundAndMusicController::SetSoundVolume(float value) {
  Apply(SaveKeys::Sound, sound, _uiScrollBarSound.get(), value, true);
}
void SoundAndMusicController::SetMusicVolume(float value) {
  Apply(SaveKeys::Music, music, _uiScrollBarMusic.get(), value, true);
}
float SoundAndMusicController::SoundVolume() { return StoredVolume(SaveKeys::Sound); }
float SoundAndMusicController::MusicVolume() { return StoredVolume(SaveKeys::Music); }

void SoundAndMusicController::PlayClick() {
  if (click) click->PlayOneShot(click->clip);
  // Vibration depends on its own setting alone, so a press with no click source can still be felt.
  if (UserData::Of(*scene()).Vibration()) eng::Haptics::Vibrate();
}

void SoundAndMusicController::StopMusic() {
  if (menuMusic) menuMusic->Stop();
  if (inGameMusic) inGameMusic->Stop();
}

void SoundAndMusicController::PlayMenuMusic() {
  if (inGameMusic) inGameMusic->Stop();
  // The IsPlaying test lets a screen ask for the music repeatedly without restarting the track
  // from its beginning.
  if (menuMusic && !menuMusic->IsPlaying()) menuMusic->Play();
}

void SoundAndMusicController::PlayInGameMusic() {
  if (inGameMusic && !inGameMusic->IsPlaying()) inGameMusic->Play();
  if (menuMusic) menuMusic->Stop();
}

}  // namespace sb

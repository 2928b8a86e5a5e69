#pragma once
// Sound: clips by name (synthesized from content/sounds/<name>.json), the two mixer
// groups "Sound" and "Music" with their volume in decibels, the listener pause, and the
// backend that plays voices (SDL2_mixer, or the null backend that only keeps count).
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Synth.h"
#include "engine/core/Math.h"

namespace eng {

// Plays voices. Gains are linear 0..1; the backend multiplies in its group's gain.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // Returns a voice id (> 0), or 0 when nothing could be played.
  virtual int Play(const std::shared_ptr<const AudioClip>& clip, float gain, float pitch, bool loop,
                   const std::string& group, bool ignoreListenerPause) = 0;
  virtual void Stop(int voice) = 0;
  virtual bool IsPlaying(int voice) const = 0;
  virtual void SetGain(int voice, float gain) = 0;
  virtual void SetGroupGain(const std::string& group, float gain) = 0;
  virtual void SetListenerPaused(bool paused) = 0;
  virtual void StopAll() = 0;
};

// Keeps a record of everything played; a voice plays for its clip's length divided by
// its pitch, in real (unscaled) game time. Past kKeptVoices voices the finished ones are
// forgotten, so that a long headless run does not keep every shot it ever heard.
class NullAudio : public AudioBackend {
 public:
  static constexpr size_t kKeptVoices = 1024;
  struct Voice {
    int id;
    std::string clip;
    float length;  // seconds at pitch 1
    float gain, pitch;
    bool loop;
    std::string group;
    bool ignorePause;
    double startedAt;
    bool stopped = false;
    double pausedAt = -1;
  };
  int Play(const std::shared_ptr<const AudioClip>& clip, float gain, float pitch, bool loop, const std::string& group,
           bool ignoreListenerPause) override;
  void Stop(int voice) override;
  bool IsPlaying(int voice) const override;
  void SetGain(int voice, float gain) override;
  void SetGroupGain(const std::string& group, float gain) override;
  void SetListenerPaused(bool paused) override;
  void StopAll() override;

  const std::vector<Voice>& voices() const { return voices_; }  // every voice played (see above)
  const Voice* Find(int voice) const;
  float GroupGain(const std::string& group) const;
  int PlayCount(const std::string& clip) const;
  void Forget() { voices_.clear(); }

 private:
  double Now() const;
  bool IsPlaying(const Voice& v) const;
  std::vector<Voice> voices_;
  std::vector<std::pair<std::string, float>> groups_;
  bool paused_ = false;
  int next_ = 1;
};

namespace Audio {
// The backend in use (a NullAudio until another is set).
AudioBackend& backend();
void SetBackend(std::unique_ptr<AudioBackend> b);
// The SDL2_mixer backend, or nullptr (with a logged line) when no device opens.
std::unique_ptr<AudioBackend> CreateSdlBackend();
// The null backend when that is what is in use (tests), else nullptr.
NullAudio* null();

void SetContentRoot(const std::string& dir);  // the folder holding sounds/
// A clip by name, synthesized on first use and kept; nullptr (logged once) when its
// recipe is missing or broken.
std::shared_ptr<const AudioClip> Clip(const std::string& name);
// One recipe file made into a clip; nullptr with "<file>: <fault>" in `error` when the
// file cannot be read (a directory, a FIFO, too large), is not JSON or not a recipe.
std::shared_ptr<AudioClip> RecipeFile(const std::string& path, const std::string& name, std::string* error);
void ForgetClips();
}  // namespace Audio

// The two mixer groups, "Sound" and "Music", each with a volume in decibels (0 dB is
// full volume, -80 dB silence).
namespace AudioMixer {
inline constexpr float kMinDecibels = -80;
bool SetFloat(const std::string& group, float decibels);  // false for an unknown group
bool GetFloat(const std::string& group, float& decibels);
float GroupGain(const std::string& group);  // linear
// A slider's 0..1 to decibels: clamped to 0.001..1, then 20 log10 (-60 dB at the
// bottom, about -6 dB at 0.5, 0 dB at the top).
float VolumeToDecibels(float volume);
float DecibelsToGain(float decibels);
void Reset();  // both groups back to 0 dB
}  // namespace AudioMixer

// While paused, every voice stops advancing except those that ignore the pause.
namespace AudioListener {
void SetPause(bool paused);
bool pause();
}  // namespace AudioListener

}  // namespace eng

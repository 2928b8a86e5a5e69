// The SDL2_mixer backend: clips become 16-bit stereo chunks at the device rate, one
// chunk per clip and pitch step (the mixer has no pitch control, so a pitched voice is
// a resampled copy).
#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <map>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"

namespace eng {

namespace {

// Each slot describes the voice last started on the mixer channel of the same index. Voice ids are
// never reused within a backend, so an old id stops matching once its channel is taken by another
// sound.
class SdlAudio : public AudioBackend {
 public:
  static constexpr int kChannels = 48;

  bool Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    // The two flags record how far Open got, so the destructor undoes just the steps that
    // succeeded.
    subsystem_ = true;
    if (Mix_OpenAudioDevice(44100, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) return false;
    opened_ = true;
    int channels = 0;
    Uint16 format = 0;
    // Asks for the rate actually in use, which ChunkFor needs for resampling.
    Mix_QuerySpec(&rate_, &format, &channels);
    Mix_AllocateChannels(kChannels);
    slots_.assign(kChannels, {});
    return true;
  }

  ~SdlAudio() override {
    if (opened_) {
      // Order matters: channels stop before their chunks are freed, and the chunks go before the
      // mixer closes.
      Mix_HaltChannel(-1);
      for (auto& [k, ch] : chunks_) Mix_FreeChunk(ch);
      Mix_CloseAudio();
    }
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  int Play(const std::shared_ptr<const AudioClip>& clip, float gain, float pitch, bool loop, const std::string& group,
           bool ignorePause) override {
    if (!clip || clip->samples.empty()) return 0;
    Mix_Chunk* chunk = ChunkFor(clip, pitch);
    if (!chunk) return 0;
    // Channel -1 takes the first free one. The loop count is the number of repeats, so 0 plays
    // once and -1 repeats without end.
    int ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (ch < 0 || ch >= kChannels) return 0;  // every channel busy: drop the sound
    int id = next_++;
    slots_[static_cast<size_t>(ch)] = {id, chunk, gain, group, ignorePause, clip};
    // Apply reads the slot, so it must follow the assignment above; until then the channel still
    // has its previous volume.
    Apply(ch);
    if (paused_ && !ignorePause) Mix_Pause(ch);
    return id;
  }

  void Stop(int voice) override {
    if (int ch = ChannelOf(voice); ch >= 0) {
      Mix_HaltChannel(ch);
      slots_[static_cast<size_t>(ch)].id = 0;
    }
  }
  bool IsPlaying(int voice) const override {
    int ch = ChannelOf(voice);
    // A finished voice keeps its id in the slot, so the mixer is asked as well. Mix_Playing also
    // reports paused channels, so a paused voice counts as playing.
    return ch >= 0 && Mix_Playing(ch) && Mix_GetChunk(ch) == slots_[static_cast<size_t>(ch)].chunk;
  }
  void SetGain(int voice, float gain) override {
    if (int ch = ChannelOf(voice); ch >= 0) {
      slots_[static_cast<size_t>(ch)].gain = gain;
      Apply(ch);
    }
  }
  void SetGroupGain(const std::string& group, float gain) override {
    // Remembered even if no voice uses the group yet, since Apply looks it up for voices started
    // later.
    groups_[group] = gain;
    for (int ch = 0; ch < kChannels; ++ch)
      if (slots_[static_cast<size_t>(ch)].id && slots_[static_cast<size_t>(ch)].group == group) Apply(ch);
  }
  void SetListenerPaused(bool p) override {
    paused_ = p;
    for (int ch = 0; ch < kChannels; ++ch) {
      auto& s = slots_[static_cast<size_t>(ch)];
      if (!s.id || s.ignorePause) continue;
      if (p) Mix_Pause(ch);
      else Mix_Resume(ch);
    }
  }
  void StopAll() override {
    Mix_HaltChannel(-1);
    for (auto& s : slots_) s.id = 0;
  }

 private:
  struct Slot {
    int id = 0;
    Mix_Chunk* chunk = nullptr;
    float gain = 1;
    std::string group;
    bool ignorePause = false;
    std::shared_ptr<const AudioClip> clip;
  };

  int ChannelOf(int voice) const {
    if (voice <= 0) return -1;
    for (int ch = 0; ch < kChannels; ++ch)
      if (slots_[static_cast<size_t>(ch)].id == voice) return ch;
    return -1;
  }
  // Voice gain times group gain, with 1 for a group not yet set. Gains of 0.5 and 0.5 give 0.25,
  // which is 32 on the mixer's scale of 128.
  void Apply(int ch) {
    auto& s = slots_[static_cast<size_t>(ch)];
    float g = s.gain;
    if (auto it = groups_.find(s.group); it != groups_.end()) g *= it->second;
    Mix_Volume(ch, static_cast<int>(std::lround(Mathf::Clamp01(g) * MIX_MAX_VOLUME)));
  }

  Mix_Chunk* ChunkFor(const std::shared_ptr<const AudioClip>& clip, float pitch) {
    // Pitch 1.013 becomes step 51 and plays at 1.02. The clamp limits steps to 5 through 200,
    // which bounds the number of copies per clip.
    int step = static_cast<int>(std::lround(Mathf::Clamp(pitch, 0.1f, 4.f) * 50));  // 0.02 steps
    auto key = std::make_pair(clip.get(), step);
    if (auto it = chunks_.find(key); it != chunks_.end()) return it->second;
    // For a 44100 Hz clip at pitch 2 on a 44100 Hz device the ratio is 2, so one second of source
    // becomes 22050 frames.
    double ratio = clip->sampleRate * (step / 50.0) / rate_;  // source samples per output sample
    size_t outFrames = static_cast<size_t>(clip->samples.size() / ratio);
    // Must come from SDL_malloc, because Mix_FreeChunk later releases it with SDL's own allocator.
    auto* pcm = static_cast<Sint16*>(SDL_malloc(outFrames * 2 * sizeof(Sint16)));
    if (!pcm) return nullptr;
    const auto& src = clip->samples;
    for (size_t i = 0; i < outFrames; ++i) {
      double at = i * ratio;
      size_t k = static_cast<size_t>(at);
      float f = static_cast<float>(at - k);
      // Blends the two nearest source samples; the index limit repeats the last sample where its
      // neighbour would lie past the end.
      float a = src[std::min(k, src.size() - 1)], b = src[std::min(k + 1, src.size() - 1)];
      auto s = static_cast<Sint16>(std::lround(Mathf::Clamp(a + (b - a) * f, -1, 1) * 32767));
      pcm[2 * i] = pcm[2 * i + 1] = s;
    }
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(pcm), static_cast<Uint32>(outFrames * 4));
    if (!chunk) {
      SDL_free(pcm);
      return nullptr;
    }
    // Mix_QuickLoad_RAW marks the samples as owned by the caller, so ownership is handed over
    // here.
    chunk->allocated = 1;  // Mix_FreeChunk frees the samples too
    chunks_[key] = chunk;
    // Holding the clip keeps its address from being reused by a new clip, which would then find
    // this one's chunk. Clips and chunks therefore stay in memory until the backend is destroyed.
    keep_.push_back(clip);
    return chunk;
  }

  bool subsystem_ = false, opened_ = false, paused_ = false;
  int rate_ = 44100;
  int next_ = 1;
  std::vector<Slot> slots_;
  std::map<std::string, float> groups_;
  std::map<std::pair<const AudioClip*, int>, Mix_Chunk*> chunks_;
  std::vector<std::shared_ptr<const AudioClip>> keep_;  // chunks are keyed by clip address
};

}  // namespace

std::unique_ptr<AudioBackend> Audio::CreateSdlBackend() {
  auto b = std::make_unique<SdlAudio>();
  if (!b->Open()) {
    // The SDL error is read before b is destroyed on return, as the destructor makes further SDL
    // calls.
    Log::Warning(std::string("No sound device, playing silently: ") + SDL_GetError());
    return nullptr;
  }
  return b;
}

}  // namespace eng

/*
 * Keeps the process-wide sound state: one current backend, the decibel level of each mixer group,
 * the listener pause flag and a cache of clips by name. Mixer and pause calls store their value
 * here and pass it on to the backend, which lets a later SetBackend hand the same state to the
 * replacement. Clips are built from JSON recipes on first request and then shared. The null
 * backend plays nothing: it records voices and works out from the unscaled clock whether one would
 * still be sounding.
 */
#include "engine/audio/Audio.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace eng {

// --- null backend ------------------------------------------------------------------

double NullAudio::Now() const { return Time::unscaledTime(); }

// Ids count up from 1, so 0 is free to mean that nothing was played.
int NullAudio::Play(const std::shared_ptr<const AudioClip>& clip, float gain, float pitch, bool loop,
                    const std::string& group, bool ignorePause) {
  if (!clip) return 0;
  // A long headless run plays sounds for hours: past a test's worth, forget the finished.
  if (voices_.size() >= kKeptVoices)
    std::erase_if(voices_, [this](const Voice& v) { return !IsPlaying(v); });
  // Positional initialisation: the values must stay in the order of Voice's fields, with stopped
  // and pausedAt left at their defaults.
  voices_.push_back({next_, clip->name, clip->length(), gain, pitch, loop, group, ignorePause, Now()});
  // A voice begun during a pause is frozen at its own start, so it has its full length left on
  // resume.
  if (paused_ && !ignorePause) voices_.back().pausedAt = Now();
  return next_++;
}

// The pointer goes into voices_, so a later Play or Forget may invalidate it.
const NullAudio::Voice* NullAudio::Find(int id) const {
  for (auto& v : voices_)
    if (v.id == id) return &v;
  return nullptr;
}

void NullAudio::Stop(int id) {
  for (auto& v : voices_)
    if (v.id == id) v.stopped = true;
}

bool NullAudio::IsPlaying(int id) const {
  const Voice* v = Find(id);
  return v && IsPlaying(*v);
}

bool NullAudio::IsPlaying(const Voice& v) const {
  if (v.stopped) return false;
  if (v.loop) return true;
  // A paused voice is judged at the moment it was paused, so it cannot run out while the pause
  // lasts.
  double now = v.pausedAt >= 0 ? v.pausedAt : Now();
  // Elapsed time is scaled by pitch: a 1 second clip at pitch 2 ends after 0.5 seconds. The 0.01
  // floor lets a voice with pitch 0 end eventually, after 100 times its length.
  return (now - v.startedAt) * std::max(0.01f, std::fabs(v.pitch)) < v.length;
}

void NullAudio::SetGain(int id, float gain) {
  for (auto& v : voices_)
    if (v.id == id) v.gain = gain;
}

void NullAudio::SetGroupGain(const std::string& group, float gain) {
  for (auto& g : groups_)
    if (g.first == group) {
      g.second = gain;
      return;
    }
  groups_.emplace_back(group, gain);
}

float NullAudio::GroupGain(const std::string& group) const {
  for (auto& g : groups_)
    if (g.first == group) return g.second;
  return 1;
}

void NullAudio::SetListenerPaused(bool paused) {
  // A repeated pause must not move pausedAt forward, or the time already spent paused would count
  // as played.
  if (paused == paused_) return;
  paused_ = paused;
  double now = Now();
  for (auto& v : voices_) {
    if (v.ignorePause || v.stopped) continue;
    if (paused) {
      v.pausedAt = now;
    } else if (v.pausedAt >= 0) {
      // Started at 10, paused at 12 and resumed at 15, a voice gets startedAt 13 and so still has
      // 2 seconds played.
      v.startedAt += now - v.pausedAt;  // the pause does not count as played time
      v.pausedAt = -1;
    }
  }
}

void NullAudio::StopAll() {
  for (auto& v : voices_) v.stopped = true;
}

// Counts the records still held, so finished voices dropped by Play's trimming or by Forget are
// not included.
int NullAudio::PlayCount(const std::string& clip) const {
  int n = 0;
  for (auto& v : voices_) n += v.clip == clip;
  return n;
}

// --- mixer -------------------------------------------------------------------------

namespace {
// The map lives inside a function so that it exists on first use, even from another static
// initialiser. Its keys are the whole set of groups, since SetFloat refuses names not found here.
std::map<std::string, float>& Groups() {
  static std::map<std::string, float> g{{"Sound", 0.f}, {"Music", 0.f}};
  return g;
}
bool& ListenerPaused() {
  static bool p = false;
  return p;
}
}  // namespace

namespace AudioMixer {
float DecibelsToGain(float db) { return db <= kMinDecibels ? 0.f : std::pow(10.f, db / 20.f); }
float VolumeToDecibels(float volume) {
  if (!(volume >= 0.001f)) volume = 0.001f;  // also catches NaN
  return 20.f * std::log10(std::min(volume, 1.f));
}
bool SetFloat(const std::string& group, float db) {
  auto it = Groups().find(group);
  if (it == Groups().end() || std::isnan(db)) return false;
  // The stored level may go up to 20 dB, a gain of 10, so the group gain sent to a backend can
  // exceed 1.
  it->second = Mathf::Clamp(db, kMinDecibels, 20);
  Audio::backend().SetGroupGain(group, DecibelsToGain(it->second));
  return true;
}
bool GetFloat(const std::string& group, float& db) {
  auto it = Groups().find(group);
  if (it == Groups().end()) return false;
  db = it->second;
  return true;
}
float GroupGain(const std::string& group) {
  auto it = Groups().find(group);
  return it == Groups().end() ? 1.f : DecibelsToGain(it->second);
}
void Reset() {
  for (auto& [name, db] : Groups()) {
    db = 0;
    Audio::backend().SetGroupGain(name, 1);
  }
}
}  // namespace AudioMixer

namespace AudioListener {
void SetPause(bool p) {
  ListenerPaused() = p;
  Audio::backend().SetListenerPaused(p);
}
bool pause() { return ListenerPaused(); }
}  // namespace AudioListener

// --- backend and clips -------------------------------------------------------------

namespace Audio {
namespace {
// Never left null: SetBackend puts in a NullAudio when handed nothing, and backend() dereferences
// this without a check.
std::unique_ptr<AudioBackend>& Slot() {
  static std::unique_ptr<AudioBackend> b = std::make_unique<NullAudio>();
  return b;
}
// The environment is read once, on first use, and an empty variable counts as unset.
// SetContentRoot replaces the result.
std::string& Root() {
  static std::string r = [] {
    const char* env = std::getenv("SILKBRAWL_CONTENT");
    return std::string(env && *env ? env : "content");
  }();
  return r;
}
std::map<std::string, std::shared_ptr<const AudioClip>>& Clips() {
  static std::map<std::string, std::shared_ptr<const AudioClip>> m;
  return m;
}
// Accepts "ui/click" but refuses "../click", "/click" and an empty name. The cast is needed
// because isalnum is undefined for negative char values.
bool SafeName(const std::string& n) {
  // Clip names come from content; keep them inside the sounds folder.
  if (n.empty() || n.find("..") != std::string::npos || n.front() == '/') return false;
  for (char c : n)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '/' || c == '.')) return false;
  return true;
}
}  // namespace

AudioBackend& backend() { return *Slot(); }
void SetBackend(std::unique_ptr<AudioBackend> b) {
  // The old backend is silenced before it is destroyed by the assignment below.
  if (Slot()) Slot()->StopAll();
  Slot() = b ? std::move(b) : std::make_unique<NullAudio>();
  // A new backend knows nothing of earlier volume or pause calls, so both are sent to it again.
  for (auto& [name, db] : Groups()) Slot()->SetGroupGain(name, AudioMixer::DecibelsToGain(db));
  Slot()->SetListenerPaused(ListenerPaused());
}
NullAudio* null() { return dynamic_cast<NullAudio*>(Slot().get()); }

void SetContentRoot(const std::string& dir) {
  Root() = dir;
  // Cached clips came from the old folder, and the same names may mean other recipes in the new
  // one.
  Clips().clear();
}

std::shared_ptr<AudioClip> RecipeFile(const std::string& path, const std::string& name, std::string* error) {
  nlohmann::json recipe;
  try {
    recipe = Assets::ReadJson(path, path);
  } catch (const AssetError& e) {
    if (error) *error = e.what();
    return nullptr;
  }
  std::string why;
  std::shared_ptr<AudioClip> clip = Synth::FromRecipe(recipe, name, &why);
  // The path is put in front of the fault, and the content check below relies on that form when it
  // cuts the path off.
  if (!clip && error) *error = path + ": " + why;
  return clip;
}

std::shared_ptr<const AudioClip> Clip(const std::string& name) {
  auto it = Clips().find(name);
  if (it != Clips().end()) return it->second;
  std::shared_ptr<const AudioClip> clip;
  if (!SafeName(name)) {
    Log::Warning("Sound name not allowed: " + name);
  } else {
    std::string path = Root() + "/sounds/" + name + ".json";
    std::string why;
    clip = RecipeFile(path, name, &why);
    if (!clip) Log::Warning("Sound recipe " + why);
  }
  // A failure is cached as a null clip too, so a broken sound is read and warned about once, until
  // ForgetClips or SetContentRoot empties the cache.
  Clips()[name] = clip;
  return clip;
}

void ForgetClips() { Clips().clear(); }

// --check-content makes every recipe into its clip, as the game does when it first
// plays it.
ENG_CONTENT_CHECK("sounds", []() {
  namespace fs = std::filesystem;
  std::vector<AssetError> faults;
  std::error_code ec;
  std::vector<fs::path> files;
  // With the error_code overloads a missing folder ends the loop instead of throwing, and so
  // yields no faults.
  for (fs::directory_iterator it(fs::path(Assets::ContentDir()) / "sounds", ec), end; !ec && it != end; it.increment(ec))
    if (it->path().extension() == ".json") files.push_back(it->path());
  // Directory order is unspecified; sorting keeps the report the same from run to run.
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files) {
    std::string shown = "content/sounds/" + file.filename().string();
    std::string why;
    // Skips the leading path and ": ", which the fault entry already shows. The min keeps substr
    // from throwing when the message is shorter than that.
    if (!RecipeFile(file.string(), file.stem().string(), &why))
      faults.emplace_back(shown, "", why.substr(std::min(why.size(), file.string().size() + 2)));
  }
  return faults;
})
}  // namespace Audio

}  // namespace eng

/*
 * Turns a JSON recipe into mono float samples. FromRecipe calls Build and converts its exceptions
 * into a null result with a message. Build checks the clip's settings, then adds each layer into
 * one shared buffer, sample by sample: frequency from the sweep, wave value from a running phase,
 * level from the envelope. The master gain and the clamp to -1..1 come last, once the layers are
 * summed.
 */
#include "engine/audio/Synth.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <random>
#include <stdexcept>

#include "engine/core/Math.h"

namespace eng::Synth {

namespace {

enum class Wave { Sine, Square, Saw, Triangle, Noise };

bool ParseWave(const std::string& s, Wave& w) {
  if (s == "sine") w = Wave::Sine;
  else if (s == "square") w = Wave::Square;
  else if (s == "saw") w = Wave::Saw;
  else if (s == "triangle") w = Wave::Triangle;
  else if (s == "noise") w = Wave::Noise;
  else return false;
  return true;
}

// A missing key or a value that is not a number silently gives the default; only an out-of-range
// number is an error.
float Num(const nlohmann::json& j, const char* key, float def) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_number()) return def;
  float v = it->get<float>();
  // A number beyond a float's range would make an endless clip or a sample rate that
  // no integer holds.
  if (!std::isfinite(v)) throw std::range_error(std::string(key) + " is out of range");
  return v;
}

// Times are in seconds. With attack 0.1, decay 0.2 and sustain 0.5, the level is 0.5 at 0.05 s,
// 0.75 at 0.2 s and 0.5 from 0.3 s on.
struct Envelope {
  float attack = 0.005f, decay = 0, sustain = 1, release = 0.01f;
  // Level at time t of a layer lasting `dur`.
  float At(float t, float dur) const {
    float level;
    if (t < attack) level = attack > 0 ? t / attack : 1;
    else if (t < attack + decay) level = 1 + (sustain - 1) * ((t - attack) / decay);
    else level = sustain;
    float left = dur - t;
    // Release takes up the end of the layer rather than extending it, and scales whatever level
    // applies there, even during attack or decay.
    if (release > 0 && left < release) level *= std::max(0.f, left / release);
    return level;
  }
};

}  // namespace

namespace {
std::shared_ptr<AudioClip> Build(const nlohmann::json& r, const std::string& name, std::string* error) {
  auto fail = [&](const std::string& why) -> std::shared_ptr<AudioClip> {
    if (error) *error = why;
    return nullptr;
  };
  if (!r.is_object()) return fail("a recipe is a JSON object");
  float length = Num(r, "length", 0);
  // Written as a negation so that a missing length, read as 0, and a negative one are both
  // refused.
  if (!(length > 0) || length > kMaxLength) return fail("length must be above 0 and at most 30 seconds");
  int rate = static_cast<int>(Num(r, "sampleRate", 44100));
  if (rate < 8000 || rate > 96000) return fail("sampleRate must be 8000 to 96000");
  float master = Num(r, "gain", 1);

  auto clip = std::make_shared<AudioClip>();
  clip->name = name;
  clip->sampleRate = rate;
  size_t total = static_cast<size_t>(std::lround(length * rate));
  clip->samples.assign(total, 0.f);

  auto layers = r.find("layers");
  if (layers == r.end() || !layers->is_array()) return fail("layers must be a list");
  // One seed per clip name, so a recipe sounds the same every run.
  std::mt19937 rng(static_cast<uint32_t>(std::hash<std::string>{}(name)));
  std::uniform_real_distribution<float> uni(-1.f, 1.f);

  for (const auto& L : *layers) {
    if (!L.is_object()) return fail("each layer is an object");
    Wave wave;
    if (!ParseWave(L.value("wave", std::string("sine")), wave)) return fail("unknown wave " + L.value("wave", std::string()));
    float start = Mathf::Clamp(Num(L, "start", 0), 0, length);
    // Keeping end at or after start stops the layer duration going negative; a layer with both
    // equal adds nothing.
    float end = Mathf::Clamp(Num(L, "end", length), start, length);
    float f0 = Num(L, "freq", wave == Wave::Noise ? 0 : 440), f1 = Num(L, "freqEnd", f0);
    if (f0 < 0 || f1 < 0 || f0 > rate / 2.f || f1 > rate / 2.f) return fail("freq must be 0 to half the sample rate");
    // An exponential sweep divides by f0 and cannot reach 0, so a zero at either end falls back to
    // linear. Halfway from 180 to 60 Hz it gives about 104 Hz, where linear gives 120.
    bool expSweep = L.value("sweep", std::string("exp")) != "linear" && f0 > 0 && f1 > 0;
    float gain = Num(L, "gain", 1);
    float duty = Mathf::Clamp(Num(L, "duty", 0.5f), 0.01f, 0.99f);
    Envelope env;
    if (auto e = L.find("envelope"); e != L.end() && e->is_object()) {
      env.attack = std::max(0.f, Num(*e, "attack", env.attack));
      env.decay = std::max(0.f, Num(*e, "decay", env.decay));
      env.sustain = Mathf::Clamp01(Num(*e, "sustain", env.sustain));
      env.release = std::max(0.f, Num(*e, "release", env.release));
    }
    size_t s0 = static_cast<size_t>(std::lround(start * rate)), s1 = static_cast<size_t>(std::lround(end * rate));
    float dur = end - start;
    double phase = 0;
    float lp = 0;
    for (size_t i = s0; i < s1 && i < total; ++i) {
      float t = static_cast<float>(i - s0) / rate;
      float k = dur > 0 ? t / dur : 0;
      float f = expSweep ? f0 * std::pow(f1 / f0, k) : f0 + (f1 - f0) * k;
      float v = 0;
      switch (wave) {
        case Wave::Sine: v = static_cast<float>(std::sin(2 * M_PI * phase)); break;
        case Wave::Square: v = phase < duty ? 1.f : -1.f; break;
        case Wave::Saw: v = static_cast<float>(2 * phase - 1); break;
        case Wave::Triangle: v = static_cast<float>(phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase); break;
        case Wave::Noise: {
          float white = uni(rng);
          if (f > 0) {
            // One-pole low-pass: lp moves a fraction of the way towards each new white sample, and
            // a lower cut-off makes that fraction smaller.
            float a = 1 - std::exp(-2 * kPi * f / rate);
            lp += a * (white - lp);
            // At 44100 Hz a 4000 Hz cut-off is boosted about 2.35 times; the cap of 4 is reached
            // at about 1378 Hz and below.
            v = lp * std::min(4.f, std::sqrt(rate / (2 * f)));  // keep filtered noise about as loud
          } else {
            v = white;
          }
          break;
        }
      }
      // Phase is accumulated in cycles instead of computed from time, so a sweep bends the pitch
      // without jumps. Taking off the whole part keeps it in 0..1, as the square, saw and triangle
      // formulas expect.
      phase += f / rate;
      phase -= std::floor(phase);
      clip->samples[i] += v * gain * env.At(t, dur);
    }
  }
  // Clamping after the sum lets layers overlap freely, but louder peaks are cut flat: two layers
  // at 0.8 in step give 1.6 and end at 1.
  for (float& s : clip->samples) s = Mathf::Clamp(s * master, -1, 1);
  return clip;
}
}  // namespace

std::shared_ptr<AudioClip> FromRecipe(const nlohmann::json& r, const std::string& name, std::string* error) {
  try {
    return Build(r, name, error);
  } catch (const std::exception& e) {  // a JSON type fault, or a number out of range
    if (error) *error = e.what();
    return nullptr;
  }
}

}  // namespace eng::Synth

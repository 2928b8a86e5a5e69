#pragma once
// Sounds made from small JSON recipes at load time, so the repository keeps no binary
// audio. A recipe is a length and a list of layers, each a wave (sine, square, saw,
// triangle or noise) over part of the clip with a frequency that may sweep, a gain and
// an attack-decay-sustain-release envelope:
//
//   {"length": 0.3, "gain": 0.8, "layers": [
//     {"wave": "noise", "freq": 4000, "freqEnd": 300,
//      "envelope": {"attack": 0.002, "decay": 0.08, "sustain": 0.2, "release": 0.15}},
//     {"wave": "sine", "freq": 180, "freqEnd": 60, "start": 0, "end": 0.2, "gain": 0.6}]}
//
// For noise, freq is the cut-off of a low-pass filter (none: white noise).
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace eng {

struct AudioClip {
  std::string name;
  int sampleRate = 44100;
  std::vector<float> samples;  // mono, -1..1
  float length() const { return sampleRate > 0 ? static_cast<float>(samples.size()) / sampleRate : 0; }
};

namespace Synth {
inline constexpr float kMaxLength = 30;  // seconds; a recipe asking for more is refused
// nullptr with a reason in `error` when the recipe is not usable.
std::shared_ptr<AudioClip> FromRecipe(const nlohmann::json& recipe, const std::string& name, std::string* error);
}  // namespace Synth

}  // namespace eng

// Sound: clips made from recipes, the mixer's decibels, sources on the null backend and
// the SDL backend on a machine without a sound card.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "support/TestScene.h"

using namespace eng;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// The largest distance from zero on either side; a clip without samples gives 0.
float Peak(const AudioClip& c) {
  float p = 0;
  for (float s : c.samples) p = std::max(p, std::fabs(s));
  return p;
}

// The number of samples is length times rate, rounded: 0.35 s at 44100 makes 15435. A recipe
// without a sampleRate gets 44100, and even one with no layers yields a clip of full length.
TEST(Synth, ARecipeRendersToAClipOfItsStatedLength) {
  struct Case {
    const char* recipe;
    float length;
    int rate;
  } cases[] = {
      {R"({"length": 0.35, "layers": [{"wave": "noise", "freq": 6000, "freqEnd": 400}]})", 0.35f, 44100},
      {R"({"length": 1, "sampleRate": 22050, "layers": [{"wave": "sine", "freq": 440}]})", 1, 22050},
      // Layers that end early, start late or reach past the end do not change the length.
      {R"({"length": 0.5, "layers": [{"wave": "square", "freq": 200, "end": 0.1},
                                     {"wave": "saw", "freq": 90, "start": 0.3, "end": 9}]})", 0.5f, 44100},
      {R"({"length": 0.2, "layers": []})", 0.2f, 44100},
      {R"({"length": 2.5, "gain": 0.4, "layers": [{"wave": "triangle", "freq": 100, "freqEnd": 1000,
           "sweep": "linear", "envelope": {"attack": 0.1, "decay": 0.2, "sustain": 0.5, "release": 1}}]})",
       2.5f, 44100},
  };
  for (const Case& k : cases) {
    std::string why;
    auto clip = Synth::FromRecipe(json::parse(k.recipe), "case", &why);
    ASSERT_TRUE(clip) << k.recipe << ": " << why;
    EXPECT_EQ(clip->sampleRate, k.rate);
    EXPECT_EQ(clip->samples.size(), static_cast<size_t>(std::lround(k.length * k.rate))) << k.recipe;
    // Rounding to whole samples may move the length by a fraction of one, so one sample of
    // difference is allowed.
    EXPECT_NEAR(clip->length(), k.length, 1.0 / k.rate);
    EXPECT_LE(Peak(*clip), 1.f);
  }
}

// Walks the real content folder, so a recipe added to the game is tested without touching this
// code.
TEST(Synth, EveryRecipeOfTheGameMakesAnAudibleClipOfItsLength) {
  Audio::SetContentRoot(SILKBRAWL_CONTENT_DIR);
  int seen = 0;
  for (auto& f : std::filesystem::directory_iterator(SILKBRAWL_CONTENT_DIR "/sounds")) {
    if (f.path().extension() != ".json") continue;
    std::ifstream in(f.path());
    json recipe = json::parse(in);
    std::string name = f.path().stem().string();
    auto clip = Audio::Clip(name);
    ASSERT_TRUE(clip) << name;
    EXPECT_NEAR(clip->length(), recipe["length"].get<float>(), 1e-4f) << name;
    EXPECT_GT(Peak(*clip), 0.05f) << name << " is silent";
    // Compares pointers, not samples: the second request must return the same clip.
    EXPECT_EQ(Audio::Clip(name), clip) << "made once and kept";
    ++seen;
  }
  // Without this an empty folder would pass, as the loop would check nothing.
  EXPECT_GT(seen, 0);
  Audio::ForgetClips();
}

// Every text here is valid JSON, so json::parse does not throw and the refusal has to come from
// FromRecipe. Among the numbers, 31 s is too long, a rate of 1000 too low, and 30000 Hz lies above
// half the default rate of 44100.
TEST(Synth, AnUnusableRecipeIsRefusedWithAReason) {
  const char* bad[] = {
      R"([1, 2])",
      R"({"layers": []})",
      R"({"length": 0, "layers": []})",
      R"({"length": 31, "layers": []})",
      R"({"length": 1, "sampleRate": 1000, "layers": []})",
      R"({"length": 1})",
      R"({"length": 1, "layers": [{"wave": "organ"}]})",
      R"({"length": 1, "layers": [{"wave": "sine", "freq": 30000}]})",
      R"({"length": 1, "layers": [{"wave": 3}]})",
      R"({"length": 1, "layers": [7]})",
      // Numbers beyond a float: an endless clip, a rate no integer holds.
      R"({"length": 1e300, "layers": []})",
      R"({"length": 1, "sampleRate": 1e300, "layers": []})",
      R"({"length": 1, "layers": [{"wave": "sine", "gain": -1e39}]})",
  };
  for (const char* r : bad) {
    std::string why;
    EXPECT_EQ(Synth::FromRecipe(json::parse(r), "bad", &why), nullptr) << r;
    // A null clip alone is not enough; the caller must also be told why.
    EXPECT_FALSE(why.empty()) << r;
  }
}

TEST(Synth, ARecipeFileThatIsNoFileIsRefusedWithAReason) {
  fs::path dir = fs::temp_directory_path() / ("sb-recipes-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "sounds" / "click.json");  // a folder where the recipe should be
  // 1e999 is too large even for a double, so the JSON parser itself throws. That makes this a
  // fault of reading the file, unlike the 1e300 above, which parses and is refused later.
  std::ofstream(dir / "sounds" / "huge.json") << R"({"length": 1e999, "layers": []})";
  Audio::SetContentRoot(dir.string());
  for (const char* name : {"click", "huge"}) {
    std::string why;
    EXPECT_EQ(Audio::RecipeFile((dir / "sounds" / (std::string(name) + ".json")).string(), name, &why), nullptr);
    EXPECT_NE(why.find(name), std::string::npos) << why;
    // Clip has no way to report a reason, so the same broken files must simply give null and not
    // throw.
    EXPECT_EQ(Audio::Clip(name), nullptr) << "the game plays on without it";
  }
  // The root goes back to the game's content before the folder is deleted, so later tests do not
  // look for sounds in a folder that is gone.
  Audio::SetContentRoot(SILKBRAWL_CONTENT_DIR);
  fs::remove_all(dir);
}

// A path upwards, an absolute path, an empty name and one with a semicolon are refused just like a
// well-formed name that has no recipe: the answer is null in each case.
TEST(Synth, ClipNamesStayInsideTheSoundsFolder) {
  Audio::SetContentRoot(SILKBRAWL_CONTENT_DIR);
  for (const char* name : {"../assets", "/etc/passwd", "", "shot;rm", "no_such_sound"})
    EXPECT_EQ(Audio::Clip(name), nullptr) << name;
  Audio::ForgetClips();
}

// Decibels are 20 * log10(volume): 0.5 gives about -6.02 and 0.1 gives -20. The logarithm of 0 is
// minus infinity and that of a negative number is undefined, so anything from 0.001 down, and NaN,
// ends at -60; volumes above 1 count as 1.
TEST(Mixer, SliderVolumeToDecibels) {
  struct Case {
    float volume, decibels, tolerance;
  } cases[] = {
      {1, 0, 1e-5f},      {0.5f, -6.02f, 0.01f}, {0.1f, -20, 1e-4f}, {0.001f, -60, 1e-4f},
      {0, -60, 1e-4f},    {-1, -60, 1e-4f},      {2, 0, 1e-5f},      {NAN, -60, 1e-4f},
  };
  for (const Case& k : cases)
    EXPECT_NEAR(AudioMixer::VolumeToDecibels(k.volume), k.decibels, k.tolerance) << "volume " << k.volume;
}

TEST(Mixer, GroupDecibelsReachTheBackendAsGain) {
  // Setting no backend leaves the null one in place, which is why null() must answer right after.
  Audio::SetBackend(nullptr);
  AudioMixer::Reset();
  NullAudio* null = Audio::null();
  ASSERT_TRUE(null);
  struct Case {
    const char* group;
    float decibels, gain;
  } cases[] = {{"Sound", AudioMixer::VolumeToDecibels(0.5f), 0.5f},
               {"Music", -60, 0.001f},
               {"Music", -80, 0},
               {"Sound", -200, 0},
               {"Sound", 0, 1}};
  // The way back is 10^(dB / 20), so -60 gives 0.001, while -80 and below are expected as silence.
  // The gain is read from both the backend and the mixer, which must agree.
  for (const Case& k : cases) {
    ASSERT_TRUE(AudioMixer::SetFloat(k.group, k.decibels));
    EXPECT_NEAR(null->GroupGain(k.group), k.gain, 1e-4f) << k.group << " " << k.decibels;
    EXPECT_NEAR(AudioMixer::GroupGain(k.group), k.gain, 1e-4f);
  }
  // Starts at 1, so a GetFloat that returned true without writing would be noticed; 0 is what the
  // last case set for Sound.
  float db = 1;
  EXPECT_TRUE(AudioMixer::GetFloat("Sound", db));
  EXPECT_EQ(db, 0);
  EXPECT_FALSE(AudioMixer::SetFloat("Voices", -3));
  EXPECT_FALSE(AudioMixer::GetFloat("Voices", db));
  EXPECT_FALSE(AudioMixer::SetFloat("Sound", NAN));

  // A backend set later starts at the groups' volumes.
  AudioMixer::SetFloat("Music", -20);
  Audio::SetBackend(std::make_unique<NullAudio>());
  EXPECT_NEAR(Audio::null()->GroupGain("Music"), 0.1f, 1e-5f);
  // Group volumes outlive the test, so the -20 for Music has to be cleared.
  AudioMixer::Reset();
}

// Fixture for sources in a scene on the null backend. The pause, the backend and the clip cache
// are global, so they are set on the way in and cleared on the way out, also when a test stops
// halfway at an ASSERT.
class Sources : public sbtest::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    Audio::SetContentRoot(SILKBRAWL_CONTENT_DIR);
    Audio::SetBackend(nullptr);
    AudioListener::SetPause(false);
  }
  void TearDown() override {
    AudioListener::SetPause(false);
    Audio::SetBackend(nullptr);
    Audio::ForgetClips();
    SceneTest::TearDown();
  }
  // Gives every source an object of its own and does not start it. The group is Music, so a voice
  // that landed in Sound would show.
  AudioSource* Source(const char* clip, float pitch = 1, bool loop = false) {
    auto* s = scene->CreateObject("speaker")->AddComponent<AudioSource>();
    s->clip = clip;
    s->pitch = pitch;
    s->loop = loop;
    s->mixerGroup = "Music";
    return s;
  }
};

TEST_F(Sources, ASourcePlaysForItsClipsLengthOverPitchAndALoopUntilStopped) {
  float length = Audio::Clip("shot")->length();
  struct Case {
    float pitch;
    bool loop;
  } cases[] = {{1, false}, {2, false}, {0.5f, false}, {1, true}};
  for (const Case& k : cases) {
    AudioSource* s = Source("shot", k.pitch, k.loop);
    s->Play();
    ASSERT_TRUE(s->IsPlaying());
    const NullAudio::Voice& v = Audio::null()->voices().back();
    EXPECT_EQ(v.clip, "shot");
    EXPECT_EQ(v.group, "Music");
    EXPECT_EQ(v.pitch, k.pitch);
    EXPECT_EQ(v.loop, k.loop);
    // Checked at 80% of the expected time and again at 120% plus 0.05 s. A 1 s clip at pitch 2
    // should last 0.5 s: still playing at 0.4 s, over at 0.65 s. Only the loop is still going
    // then, until Stop.
    float plays = length / k.pitch;
    RealSeconds(plays * 0.8);
    EXPECT_TRUE(s->IsPlaying()) << "pitch " << k.pitch;
    RealSeconds(plays * 0.4 + 0.05);
    EXPECT_EQ(s->IsPlaying(), k.loop) << "pitch " << k.pitch;
    s->Stop();
    EXPECT_FALSE(s->IsPlaying());
  }
}

TEST_F(Sources, VolumeChangesReachThePlayingVoiceAndOneShotsOutliveStop) {
  AudioSource* s = Source("saber_hum", 1, true);
  s->volume = 0.8f;
  s->Play();
  s->PlayOneShot("hit", 0.5f);
  const auto& voices = Audio::null()->voices();
  ASSERT_EQ(voices.size(), 2u);
  // Voice 0 is the loop and voice 1 the one-shot, whose gain is 0.8 * 0.5 = 0.4.
  EXPECT_FLOAT_EQ(voices[1].gain, 0.4f) << "scaled by the source's volume";
  s->volume = 3;  // clamped
  // A new volume is passed on to the playing voice during the frame, not by the assignment.
  Frames(1);
  EXPECT_FLOAT_EQ(voices[0].gain, 1);
  s->Stop();
  EXPECT_TRUE(voices[0].stopped);
  EXPECT_FALSE(voices[1].stopped);

  // Needs no source, so its gain is the given 0.7 unscaled.
  AudioSource::PlayClipAtPoint("splat", {1, 2, 0}, 0.7f);
  EXPECT_EQ(voices.back().group, "Sound");
  EXPECT_FLOAT_EQ(voices.back().gain, 0.7f);

  s->clip = "no_such_sound";
  s->Play();
  EXPECT_FALSE(s->IsPlaying());
}

TEST_F(Sources, TheListenerPauseHoldsVoicesExceptThoseThatIgnoreIt) {
  AudioSource* held = Source("shot");
  AudioSource* free = Source("shot");
  free->ignoreListenerPause = true;
  held->Play();
  free->Play();
  AudioListener::SetPause(true);
  // Long enough for the free source to finish, so the held one can only still be playing because
  // the pause stopped its clock.
  RealSeconds(2);
  EXPECT_TRUE(held->IsPlaying());
  EXPECT_FALSE(free->IsPlaying());
  AudioListener::SetPause(false);
  RealSeconds(2);
  EXPECT_FALSE(held->IsPlaying());
}

TEST_F(Sources, AHeadlessRunKeepsNoEndlessListOfWhatItPlayed) {
  auto* s = Source("click");
  for (int i = 0; i < 5000; ++i) {
    s->Play();
    Frames(1);
  }
  // Far below the 5000 plays: old entries are dropped, with room for one beyond the limit.
  EXPECT_LE(Audio::null()->voices().size(), NullAudio::kKeptVoices + 1);
  EXPECT_EQ(Audio::null()->voices().back().clip, "click") << "the latest is kept";
}

TEST(SdlAudio, PlaysWithoutASoundCard) {
  // SDL's dummy driver stands for a machine without a sound card (and keeps a real one
  // quiet while the tests run).
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  Audio::SetContentRoot(SILKBRAWL_CONTENT_DIR);
  // The backend is used directly and never handed to Audio::SetBackend, so the tests around it
  // stay on the null one.
  auto backend = Audio::CreateSdlBackend();
  ASSERT_TRUE(backend);
  auto clip = Audio::Clip("hit");
  ASSERT_TRUE(clip);
  int voice = backend->Play(clip, 1, 1.5f, true, "Sound", false);
  ASSERT_GT(voice, 0);
  EXPECT_TRUE(backend->IsPlaying(voice));
  // Neither call returns anything to check; they only have to run without trouble while the voice
  // is live.
  backend->SetGain(voice, 0.3f);
  backend->SetGroupGain("Sound", 0.5f);
  backend->Stop(voice);
  EXPECT_FALSE(backend->IsPlaying(voice));
  backend.reset();
  Audio::ForgetClips();
}

}  // namespace

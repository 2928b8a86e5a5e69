// The settings as stored and applied: the volumes reach the mixer in decibels, clamped
// when read as when written; the graphics level is read as the nearest valid one and put
// on the main camera; the switches keep their flags; and the two clock sources (the
// settings' pause, the match's slow motion) do not undo each other; the video settings
// reach the window loop.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/audio/Audio.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/Loop.h"
#include "engine/render/Camera.h"
#include "game/economy/SaveKeys.h"
#include "game/economy/UserData.h"
#include "game/screens/GameSettings.h"
#include "game/screens/SoundAndMusicController.h"
#include "support/TestScene.h"

namespace {

using namespace eng;
using sb::GameSettings;
using sb::SoundAndMusicController;

// Gives each test a scene with a main camera and an untouched mixer. The mixer is reached through
// static calls and so is not tied to the scene: it is reset before and after each test, or a
// volume set by one test would still be there in the next.
class Settings : public sbtest::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    AudioMixer::Reset();
    // Made before the test body runs, so a GameSettings created there already finds a camera to
    // put its level on, and the tests can read rendererIndex from it.
    Object* cam = scene->CreateObject("Main Camera");
    cam->tag = "MainCamera";
    camera = cam->AddComponent<Camera>();
  }
  void TearDown() override {
    AudioMixer::Reset();
    SceneTest::TearDown();
  }
  Storage& Store() { return sb::UserData::Of(*scene).Store(); }
  GameSettings* MakeSettings() { return scene->CreateObject("Settings")->AddComponent<GameSettings>(); }
  // Unlike MakeSettings, this lets one frame pass before it returns, so what the component does in
  // its first frame is done when a test reads the volumes.
  SoundAndMusicController* MakeSound() {
    auto* s = scene->CreateObject("Sound")->AddComponent<SoundAndMusicController>();
    Frames(1);
    return s;
  }
  static float Decibels(const char* group) {
    // Starts at 1, above every level the tests expect (-60 to 0), so a GetFloat that leaves db
    // untouched cannot pass for a real reading.
    float db = 1;
    AudioMixer::GetFloat(group, db);
    return db;
  }
  Camera* camera = nullptr;
};

TEST_F(Settings, AFreshSaveStartsAtMediumWithBothSwitchesOffAndHalfVolumes) {
  GameSettings* settings = MakeSettings();
  SoundAndMusicController* sound = MakeSound();
  EXPECT_EQ(settings->CurrentGraphic(), GameSettings::kMedium);
  EXPECT_EQ(camera->rendererIndex, Camera::kMediumRenderer);
  EXPECT_FALSE(sb::UserData::Of(*scene).Vibration());
  EXPECT_FALSE(sb::UserData::Of(*scene).ShowDamage());
  EXPECT_FALSE(settings->ShowTouchControls());
  EXPECT_FLOAT_EQ(sound->SoundVolume(), 0.5f);
  EXPECT_FLOAT_EQ(sound->MusicVolume(), 0.5f);
  // 20 * log10(0.5) = -6.0206, so the default volume has reached the mixer and is not merely
  // reported by the controller.
  EXPECT_NEAR(Decibels("Music"), -6.0206f, 1e-3f);
}

TEST_F(Settings, VolumesAreClampedWhenReadAsWhenWritten) {
  struct Case {
    float stored;
    float volume;  // as read
    float decibels;
  };
  const float inf = std::numeric_limits<float>::infinity();
  // The valid range is 0.001 to 1, and the level is 20 * log10(volume): 0.001 gives -60 and 1
  // gives 0. All that lies below, zero, negatives and minus infinity included, lands on the floor;
  // 7 and infinity land on the ceiling.
  const Case cases[] = {{0, 0.001f, -60}, {0.0005f, 0.001f, -60}, {-3, 0.001f, -60}, {-inf, 0.001f, -60},
                        {0.5f, 0.5f, -6.0206f}, {1, 1, 0}, {7, 1, 0}, {inf, 1, 0}};
  SoundAndMusicController* sound = MakeSound();
  for (const Case& c : cases) {
    // Written straight to the store, past the controller's setters, so the clamp made on writing
    // cannot hide a missing one on reading.
    Store().SetFloat(sb::SaveKeys::Music, c.stored);
    Store().SetFloat(sb::SaveKeys::Sound, c.stored);
    sound->ConnectSliders();  // as at the start of a scene
    SCOPED_TRACE(c.stored);
    EXPECT_FLOAT_EQ(sound->MusicVolume(), c.volume);
    EXPECT_NEAR(Decibels("Music"), c.decibels, 1e-3f);
    EXPECT_NEAR(Decibels("Sound"), c.decibels, 1e-3f);
    // The logarithm of an unclamped 0 would be minus infinity; the floor of 0.001 is what keeps
    // the level finite.
    EXPECT_TRUE(std::isfinite(Decibels("Music")));
  }
  // A value no clamp can place is the default.
  EXPECT_FLOAT_EQ(SoundAndMusicController::ClampVolume(std::numeric_limits<float>::quiet_NaN()), 0.5f);

  // Written: 0 is kept as 0.001, -60 dB.
  sound->SetMusicVolume(0);
  // Read from the store and not from the controller: MusicVolume() clamps on reading and would
  // show 0.001 even if a bare 0 had been saved.
  EXPECT_FLOAT_EQ(Store().GetFloat(sb::SaveKeys::Music), 0.001f);
  EXPECT_NEAR(Decibels("Music"), -60, 1e-3f);
  sound->SetSoundVolume(2);
  EXPECT_FLOAT_EQ(Store().GetFloat(sb::SaveKeys::Sound), 1);
}

TEST_F(Settings, TheGraphicsLevelStaysWithinLowAndHighAndAStrayStoredOneIsReadAsTheNearest) {
  GameSettings* settings = MakeSettings();
  settings->NextGraphics();
  EXPECT_EQ(settings->CurrentGraphic(), GameSettings::kHigh);
  EXPECT_EQ(camera->rendererIndex, Camera::kHighRenderer);
  settings->NextGraphics();
  // The stored number is checked because CurrentGraphic() clamps: had the second step saved 3, it
  // would still be read as 2.
  EXPECT_EQ(Store().GetInt(sb::SaveKeys::Graphic), 2) << "Next at HIGH changes nothing";
  // From 2 the three steps go to 1, to 0, and then must stay at 0.
  settings->PrevGraphics();
  settings->PrevGraphics();
  settings->PrevGraphics();
  EXPECT_EQ(Store().GetInt(sb::SaveKeys::Graphic), 0) << "Prev at LOW changes nothing";
  EXPECT_EQ(camera->rendererIndex, Camera::kLowRenderer);
  // The level read is compared with rendererIndex as well, so the levels 0, 1 and 2 and the
  // camera's renderer indices have to keep the same numbers.
  for (auto [stored, read] : {std::pair{7, 2}, std::pair{-4, 0}, std::pair{1, 1}}) {
    Store().SetInt(sb::SaveKeys::Graphic, stored);
    settings->ApplyGraphics();
    EXPECT_EQ(settings->CurrentGraphic(), read) << stored;
    EXPECT_EQ(camera->rendererIndex, read) << stored;
  }
  // 9 is read as 2, and one step down stores 1. A step taken from the raw 9 would give 8, which
  // would be read as HIGH again.
  Store().SetInt(sb::SaveKeys::Graphic, 9);
  settings->PrevGraphics();
  EXPECT_EQ(Store().GetInt(sb::SaveKeys::Graphic), 1) << "a step goes from the level as read";
  EXPECT_STREQ(GameSettings::GraphicName(0), "LOW");
  EXPECT_STREQ(GameSettings::GraphicName(1), "MEDIUM");
  EXPECT_STREQ(GameSettings::GraphicName(2), "HIGH");
}

// The time scale follows from two separate flags: 0 while paused, otherwise 0.4 while slowed,
// otherwise 1. Each call changes its flag and the scale is worked out from both, so the order in
// which pause and slow motion begin and end does not matter.
TEST_F(Settings, TheSettingsPauseHoldsThroughTheEndOfASlowMotionAndUnpauseRunsTheClockAgain) {
  GameSettings* settings = MakeSettings();
  settings->SlowTime();
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.4f);
  settings->PauseGame();  // the settings opened in the slow second after a death
  EXPECT_FLOAT_EQ(Time::timeScale(), 0);
  settings->NormalTime();  // the match ends its slow motion meanwhile
  EXPECT_FLOAT_EQ(Time::timeScale(), 0) << "the game stays paused under the settings";
  EXPECT_TRUE(settings->GamePaused());
  settings->UnpauseGame();
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);

  // Slow motion under a pause comes back when the pause ends by itself.
  settings->PauseGame();
  settings->SlowTime();
  EXPECT_FLOAT_EQ(Time::timeScale(), 0);
  // Lifts the pause alone, so the slow motion begun under it shows again as 0.4. UnpauseGame below
  // goes further: it ends the slow motion too and brings the scale to 1.
  settings->SetGamePaused(false);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.4f);
  settings->UnpauseGame();
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
  EXPECT_FALSE(settings->IsSlowed());
}

TEST_F(Settings, ZeroGravityTakesTheWorldsGravityAwayAndGivesItBack) {
  GameSettings* settings = MakeSettings();
  // Read before the switch, so the test holds for whatever gravity the world is set up with. The
  // value is global, which is why switching off must give back exactly this one.
  const Vec2 normal = eng::Physics2D::gravity();
  settings->SetZeroGravity(true);
  EXPECT_TRUE(settings->IsZeroGravity());
  EXPECT_EQ(eng::Physics2D::gravity(), Vec2{});
  settings->SetZeroGravity(false);
  EXPECT_EQ(eng::Physics2D::gravity(), normal);
}

}  // namespace

namespace {

TEST_F(Settings, TheVideoSettingsAreStoredAndHandedToTheWindowAndTheFrameLimitStepsWithoutWrapping) {
  // These settings are static and outlive the scene, so they are put back to their defaults here
  // and again at the end; otherwise other tests would start with this one's values.
  eng::Loop::VideoSettings() = {};
  GameSettings* settings = MakeSettings();
  Frames(1);
  EXPECT_TRUE(eng::Loop::VideoSettings().vsync) << "a fresh save waits for the display";
  EXPECT_EQ(eng::Loop::VideoSettings().frameLimit, 60);
  EXPECT_FALSE(eng::Loop::VideoSettings().showFps);
  settings->SetVsync(false);
  settings->SetShowFps(true);
  EXPECT_EQ(Store().GetInt(sb::SaveKeys::VideoVsync), 0);
  EXPECT_FALSE(eng::Loop::VideoSettings().vsync);
  EXPECT_TRUE(eng::Loop::VideoSettings().showFps);
  // Up through 120 and 144 to unlimited, where it stays; down to 30, where it stays.
  for (int expected : {120, 144, 0, 0}) {
    // The limit moves through an ordered list of choices, not by arithmetic. 0 means unlimited and
    // stands above 144 although it is the smallest number, so a clamp by value would not do.
    settings->StepFrameLimit(1);
    EXPECT_EQ(eng::Loop::VideoSettings().frameLimit, expected);
  }
  EXPECT_EQ(Store().GetInt(sb::SaveKeys::VideoFrameLimit), 0);
  // More steps than are needed to come down from unlimited through 144, 120 and 60, to show that
  // the surplus ones stay at 30 and do not wrap round to unlimited.
  for (int i = 0; i < 6; ++i) settings->StepFrameLimit(-1);
  EXPECT_EQ(settings->FrameLimit(), 30);
  Store().SetInt(sb::SaveKeys::VideoFrameLimit, 75);
  EXPECT_EQ(settings->FrameLimit(), 60) << "a stored limit that is none of the choices";
  // A limit of 144 gives 1/144 of a second between frames. A limit of 0 gives no wait at all,
  // except with vsync on, where the interval must stay above zero.
  EXPECT_DOUBLE_EQ(eng::Loop::FrameInterval({false, false, 144, false}, 60), 1.0 / 144);
  EXPECT_EQ(eng::Loop::FrameInterval({false, false, 0, false}, 60), 0.0);
  EXPECT_GT(eng::Loop::FrameInterval({false, true, 0, false}, 60), 0.0) << "vsync guards a display that does not wait";
  eng::Loop::VideoSettings() = {};
}

}  // namespace

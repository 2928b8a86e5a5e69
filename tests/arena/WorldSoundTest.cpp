// Bumps against the world and hard collisions, their cool-downs and volumes; random
// one-shots and sound objects that go when their sound ends.
#include "ArenaFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/PhysicsTypes.h"
#include "game/arena/CollisionSound.h"
#include "game/arena/DestroyAudioSourceOnStop.h"
#include "game/arena/PlayRandomSound.h"
#include "game/arena/WorldCollisionSound.h"

namespace arena_test {
namespace {

// Fixture for sounds set off by contacts. Every test starts with a new NullAudio, a floor on the
// DynamicWorld layer and a creature on the Player layer. The tests call the collision and trigger
// handlers themselves, so a contact happens exactly when, and as hard as, a test says.
class WorldSounds : public ArenaTest {
 protected:
  eng::NullAudio* audio = nullptr;
  eng::Object* world = nullptr;
  eng::Object* other = nullptr;

  void SetUp() override {
    ArenaTest::SetUp();
    // Audio takes ownership of the backend; audio is only a borrowed pointer to it, so it has to
    // be fetched after this call.
    eng::Audio::SetBackend(std::make_unique<eng::NullAudio>());
    audio = eng::Audio::null();
    world = scene->CreateObject("floor");
    world->layer = eng::Layers::NameToLayer("DynamicWorld");
    other = scene->CreateObject("creature");
    other->layer = eng::Layers::NameToLayer("Player");
  }

  eng::AudioSource* Source(eng::Object* o, float volume = 1) {
    auto* s = o->AddComponent<eng::AudioSource>();
    s->clip = "hit";
    s->volume = volume;
    return s;
  }
  // The velocity points straight down, so its length is exactly speed.
  static eng::Collision2D Hit(eng::Object* with, float speed) {
    eng::Collision2D c;
    c.gameObject = with;
    c.relativeVelocity = {0, -speed};
    return c;
  }
  // Counts by clip name over the whole backend, so the numbers expected in a test are running
  // totals, not plays since the last check.
  int Plays() const { return audio->PlayCount("hit"); }
};

TEST_F(WorldSounds, AWorldBumpSoundsAtMostOncePerCoolDownAndAnyContactRestartsIt) {
  eng::Object* body = scene->CreateObject("body");
  auto* s = body->AddComponent<sb::WorldCollisionSound>();
  s->audioSource = Source(body);
  s->coolDown = 0.5f;
  Frames(1);
  // Contacts that fall inside the cool-down must not restart it: with one every frame it would
  // then never run out, and the second play would not come.
  for (int i = 0; i < 60; ++i) {  // a contact every frame for a second
    s->OnCollisionEnter2D(Hit(world, 100));
    Frames(1);
  }
  EXPECT_EQ(Plays(), 2) << "twice per second with a 0.5 s cool-down";

  // Lets the cool-down run out first, so that the creature's contact is one that counts.
  GameSeconds(1);
  s->OnCollisionEnter2D(Hit(other, 100));
  EXPECT_EQ(Plays(), 2) << "a creature is not the world";
  GameSeconds(0.3f);
  s->OnCollisionEnter2D(Hit(world, 100));
  EXPECT_EQ(Plays(), 2) << "but its contact restarted the cool-down";
  s->OnTriggerEnter2D(nullptr);
  // Now 0.6 s after the creature's contact, past the 0.5 s cool-down. The silent bump at 0.3 s did
  // not restart it, or only 0.3 s would have passed and the next bump would be silent too.
  GameSeconds(0.3f);
  s->OnCollisionEnter2D(Hit(world, 100));
  EXPECT_EQ(Plays(), 3) << "a trigger contact is ignored by a collision sound";
}

TEST_F(WorldSounds, ImpactSpeedSetsTheVolume) {
  struct Case {
    float speed, share;
  } cases[] = {{10, 0}, {39.9f, 0}, {40, 1}, {100, 1}, {240, 1}, {440, 0.5f}, {840, 0.25f}};
  // With a maximum of 200 the table fits 200 / (speed - 40), capped at 1: 440 gives 200 / 400 =
  // 0.5 and 840 gives 200 / 800 = 0.25. Below 40 the share is 0, and at exactly 40, where the
  // divisor would be 0, it is 1.
  for (auto& c : cases) EXPECT_FLOAT_EQ(sb::WorldCollisionSound::VolumeShare(200, c.speed), c.share) << c.speed;

  eng::Object* body = scene->CreateObject("body");
  auto* s = body->AddComponent<sb::WorldCollisionSound>();
  auto* src = Source(body, 0.8f);
  s->audioSource = src;
  s->scaleWithVelocity = true;
  s->maxVelocity = 200;
  // No cool-down, so the second hit can follow in the same frame.
  s->coolDown = 0;
  Frames(1);
  // 0.8 times the share of 0.5 gives 0.4.
  s->OnCollisionEnter2D(Hit(world, 440));
  EXPECT_FLOAT_EQ(src->volume, 0.4f);
  s->OnCollisionEnter2D(Hit(world, 100));
  EXPECT_FLOAT_EQ(src->volume, 0.8f) << "from the original volume, not the last one";
}

TEST_F(WorldSounds, ATriggerWorldSoundHearsOnlyTriggers) {
  eng::Object* zone = scene->CreateObject("zone");
  auto* s = zone->AddComponent<sb::WorldCollisionSound>();
  s->audioSource = Source(zone);
  s->onTrigger = true;
  s->coolDown = 0;
  // The trigger handler gets a collider, not a collision, so the floor needs one for its layer to
  // be found.
  auto* floorCollider = world->AddComponent<eng::BoxCollider2D>();
  Frames(1);
  s->OnCollisionEnter2D(Hit(world, 100));
  EXPECT_EQ(Plays(), 0);
  s->OnTriggerEnter2D(floorCollider);
  EXPECT_EQ(Plays(), 1);
}

TEST_F(WorldSounds, ACollisionSoundIgnoresSoftTouchesWithoutStartingItsCoolDown) {
  eng::Object* crate = scene->CreateObject("crate");
  auto* s = crate->AddComponent<sb::CollisionSound>();
  auto* src = Source(crate, 1);
  s->audioSource = src;
  s->coolDown = 1;
  s->pitchVariance = 0.2f;
  s->scaleWithVelocity = true;
  s->maxVelocity = 50;
  Frames(1);
  // Just too soft to count; the hit at 20 further down is hard enough.
  s->OnCollisionEnter2D(Hit(other, 9.9f));
  EXPECT_EQ(Plays(), 0);
  s->OnCollisionEnter2D(Hit(other, 100));
  EXPECT_EQ(Plays(), 1) << "the soft touch left the cool-down alone";
  // Speed 100 against a maximum of 50 halves the source's volume of 1.
  EXPECT_FLOAT_EQ(src->volume, 0.5f);
  EXPECT_GE(src->pitch, 0.8f);
  EXPECT_LE(src->pitch, 1.2f);
  s->OnCollisionEnter2D(Hit(other, 100));
  EXPECT_EQ(Plays(), 1) << "cooling down";
  GameSeconds(1.05f);
  s->OnCollisionEnter2D(Hit(world, 20));
  EXPECT_EQ(Plays(), 2) << "any hard collision, world or not";
}

TEST_F(WorldSounds, PlayRandomSoundPicksOneAtARandomPitch) {
  eng::Object* o = scene->CreateObject("shots");
  // Built while inactive, so the three sources and the pause flag are in place before anything
  // starts.
  o->SetActive(false);
  for (const char* clip : {"hit", "shot", "splat"}) {
    auto* s = o->AddComponent<eng::AudioSource>();
    s->clip = clip;
  }
  auto* r = o->AddComponent<sb::PlayRandomSound>();
  r->ignoreAudioPause = true;
  o->SetActive(true);
  Frames(1);
  EXPECT_EQ(audio->voices().size(), 1u) << "played once at start";
  std::set<std::string> clips;
  // With even picks, the chance that 30 draws miss one of the three clips is about 3 * (2/3)^30,
  // or 1 in 60,000.
  for (int i = 0; i < 30; ++i) {
    eng::AudioSource* s = r->PlaySounds();
    ASSERT_NE(s, nullptr);
    EXPECT_GE(s->pitch, 0.8f);
    EXPECT_LE(s->pitch, 1.2f);
    EXPECT_TRUE(s->ignoreListenerPause);
    clips.insert(s->clip);
  }
  EXPECT_EQ(clips.size(), 3u);
}

TEST_F(WorldSounds, AOneShotObjectGoesWhenItsSoundEnds) {
  eng::Object* silent = scene->CreateObject("silent");
  silent->AddComponent<eng::AudioSource>()->clip = "hit";
  silent->AddComponent<sb::DestroyAudioSourceOnStop>();
  eng::Object* playing = scene->CreateObject("playing");
  // Inactive until playOnAwake is set; an active object could wake its source before the flag is
  // there.
  playing->SetActive(false);
  auto* s = playing->AddComponent<eng::AudioSource>();
  s->clip = "hit";
  s->playOnAwake = true;
  playing->AddComponent<sb::DestroyAudioSourceOnStop>();
  playing->SetActive(true);
  Frames(1);
  EXPECT_EQ(scene->Find("silent"), nullptr) << "a sound that never played: gone in the first frame";
  EXPECT_NE(scene->Find("playing"), nullptr);
  GameSeconds(3);
  EXPECT_EQ(scene->Find("playing"), nullptr);
}

}  // namespace
}  // namespace arena_test

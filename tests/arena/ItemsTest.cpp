// Buff items: the dropper's timing and its bag of points, and an item as creatures meet
// it, made from the shipped item template.
#include <set>
#include <string>
#include <vector>

#include "ArenaFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "game/arena/InGameItem.h"
#include "game/arena/ItemSpawnController.h"
#include "game/arena/MapChecks.h"
#include "game/creature/SpiderController.h"
#include "game/creature/SpiderHealthSystem.h"
#include "game/creature/SpiderPart.h"

namespace arena_test {
namespace {

using eng::Vec2;

// Runs the item dropper against the game clock, and lets creatures meet an item laid by hand.
// Timing tests build a Dropper, switch it on, advance with GameSeconds and count what Dropped
// finds. Pick-up tests place an item with Lay, then either walk creatures into it or call its
// trigger handler with a Limb.
class Items : public ArenaTest {
 protected:
  sb::InGameItem* Template() {
    return eng::Assets::LoadTemplate("arena/items/BuffItem")->GetComponent<sb::InGameItem>();
  }
  // A dropper with `points` drop points 100 apart along y = 50.
  sb::ItemSpawnController* Dropper(int points, float delay = 1) {
    eng::Object* o = scene->CreateObject("ItemSpawner");
    for (int i = 0; i < points; ++i)
      scene->CreateObject("Point" + std::to_string(i), o)->transform.SetPosition(Vec2(100.f * i, 50));
    auto* d = o->AddComponent<sb::ItemSpawnController>();
    d->itemPrefab = Template();
    d->spawnDelay = delay;
    // Lets the dropper start before the test switches it on. Drop times in the tests count from
    // StartSpawn.
    Frames(1);
    return d;
  }
  // Searches the whole scene, so the result does not depend on which dropper an item came from.
  std::vector<sb::InGameItem*> Dropped() { return scene->FindObjectsOfType<sb::InGameItem>(); }

  eng::Object* Floor() {
    eng::Object* o = scene->CreateObject("floor");
    o->layer = eng::Layers::NameToLayer("World");
    o->transform.SetPosition(Vec2(0, -10));
    // A box 20 high centred on y = -10 has its top at y = 0, the level the creatures walk on.
    o->AddComponent<eng::BoxCollider2D>()->SetSize({3000, 20});
    return o;
  }
  sb::SpiderController* Creature(Vec2 at, bool mayTake) {
    std::string error;
    sb::SpiderController* c = sb::SpiderController::Spawn(*scene, sb::SpiderController::kTemplate, at, &error);
    EXPECT_NE(c, nullptr) << error;
    // Set after spawning, so one creature template can play both the enemy and the player.
    if (c) c->canTakeItem = mayTake;
    return c;
  }
  sb::InGameItem* Lay(Vec2 at, sb::ItemType kind) {
    sb::InGameItem* item = scene->Instantiate(Template(), eng::Vec3(at, 0));
    item->SetType(kind);
    return item;
  }
  // Hands over the collider of the first body part found, since a part is what touches an item.
  // The creature must have at least one part, because front() on an empty list is undefined.
  static eng::Collider2D* Limb(sb::SpiderController* c) {
    return c->GetComponentsInChildren<sb::SpiderPart>().front()->GetComponent<eng::Collider2D>();
  }
};

TEST_F(Items, FourConsecutiveDropsLandOnFourDifferentPoints) {
  sb::ItemSpawnController* d = Dropper(4);
  d->StartSpawn(true);
  // Warnings come at 1, 2, 3 and 4 s, and each item lands 3 s after its own, so the fourth lands
  // at 7 s. Stopping at 7.1 s keeps out a fifth, due at 8 s.
  GameSeconds(4 * 1 + 3 + 0.1f);
  std::vector<sb::InGameItem*> items = Dropped();
  ASSERT_EQ(items.size(), 4u);
  std::set<int> points;
  for (sb::InGameItem* item : items) {
    // Points are 100 apart, so dividing by 100 and rounding gives the index: x = 300 becomes 3.5,
    // cut to 3.
    points.insert(static_cast<int>(item->transform()->position().x / 100 + 0.5f));
    EXPECT_EQ(item->transform()->parent(), d->transform()) << "an item is the dropper's";
  }
  EXPECT_EQ(points.size(), 4u);
}

TEST_F(Items, TheFirstDropComesADelayAfterSwitchingOnAndLandsThreeSecondsAfterItsWarning) {
  sb::ItemSpawnController* d = Dropper(2, 10);
  // Five seconds pass while switched off, to show that they do not count towards the delay: the
  // warning is due at 5 + 10 = 15 s. The checks then fall at 17.9 s and 18.1 s, on either side of
  // the landing.
  GameSeconds(5);
  d->StartSpawn(true);
  GameSeconds(12.9f);
  EXPECT_TRUE(Dropped().empty()) << "the warning at 15 s, the item at 18 s";
  GameSeconds(0.2f);
  ASSERT_EQ(Dropped().size(), 1u);
  EXPECT_NE(Dropped().front()->GetComponent<eng::SpriteRenderer>()->sprite, "") << "it shows its kind";
}

TEST_F(Items, AnItemWhoseWarningWasShownStillDropsAfterDropsAreSwitchedOff) {
  sb::ItemSpawnController* d = Dropper(2, 2);
  d->StartSpawn(true);
  GameSeconds(2.05f);  // the warning is up
  GameSeconds(1);
  // Now at 3.05 s, with the warning shown at 2 s and its item due at 5 s. The next two checks fall
  // at 4.9 s and 5.05 s.
  d->StartSpawn(false);
  GameSeconds(1.85f);
  EXPECT_TRUE(Dropped().empty());
  GameSeconds(0.15f);
  EXPECT_EQ(Dropped().size(), 1u) << "2 s after drops went off";
  GameSeconds(10);
  EXPECT_EQ(Dropped().size(), 1u) << "and no other";
}

TEST_F(Items, ADropperWithoutPointsDropsNothingAndSaysSoOnce) {
  std::vector<std::string> lines;
  // Added before the dropper exists, so a complaint made while it starts is caught as well.
  int id = eng::Log::AddListener([&](eng::Log::Level, std::string_view l) {
    if (l.find("no drop points") != std::string_view::npos) lines.emplace_back(l);
  });
  sb::ItemSpawnController* d = Dropper(0);
  d->StartSpawn(true);
  // With a delay of 1 s this spans dozens of drop times, so a message repeated at each of them
  // would be noticed.
  GameSeconds(35);
  // The listener holds the local list by reference and must be gone before that list is.
  eng::Log::RemoveListener(id);
  EXPECT_TRUE(Dropped().empty());
  EXPECT_EQ(lines.size(), 1u);
}

TEST_F(Items, ADropStillWaitingGoesWithItsDropper) {
  sb::ItemSpawnController* d = Dropper(2);
  d->StartSpawn(true);
  GameSeconds(2);  // a warning up since 1 s
  scene->Destroy(d->gameObject());
  // The pending item was due at 4 s. This runs to 7 s, well past it.
  GameSeconds(5);
  EXPECT_TRUE(Dropped().empty());
}

// Only a creature allowed to take items takes one; the others walk over it and leave it.
TEST_F(Items, AnEnemyWalksOverAnItemAndThePlayerTakesIt) {
  Floor();
  sb::SpiderController* enemy = Creature({-80, 10}, false);
  sb::SpiderController* player = Creature({-300, 10}, true);
  sb::InGameItem* item = Lay({0, 8}, sb::ItemType::Heal);
  // Turns false once the object is destroyed, which the raw item pointer cannot tell. The last
  // check depends on it.
  eng::Ref<eng::Object> itemRef = item->gameObject();
  // Lets the creatures settle on the floor and takes the item past its first second, during which
  // nobody can take it.
  GameSeconds(1.5f);
  player->health->RestoreHealth(30);
  enemy->OnMove({1, 0});
  GameSeconds(2);
  enemy->OnMove({0, 0});
  EXPECT_GT(enemy->GetPosition().x, 40) << "it walked across";
  ASSERT_TRUE(itemRef);
  EXPECT_TRUE(item->_canTake) << "and left it takeable";
  EXPECT_FLOAT_EQ(enemy->stat.pickupItem, 0);
  player->OnMove({1, 0});
  // Stops on the very frame the item is taken, so the 2.1 s further down count from there. The
  // limit of 240 frames keeps a player who never arrives from hanging the test.
  for (int i = 0; i < 240 && !item->taken(); ++i) Frames(1);
  EXPECT_TRUE(item->taken());
  EXPECT_FLOAT_EQ(player->stat.pickupItem, 1);
  EXPECT_FLOAT_EQ(player->GetHealthPercent(), 100) << "the heal";
  GameSeconds(2.1f);
  EXPECT_FALSE(itemRef) << "gone two seconds after it was taken";
}

TEST_F(Items, AnItemCannotBeTakenInItsFirstSecondAndOnlyOnce) {
  Floor();
  sb::SpiderController* first = Creature({-200, 10}, true);
  sb::SpiderController* second = Creature({200, 10}, true);
  sb::InGameItem* item = Lay({0, 40}, sb::ItemType::MoveSpeed);
  GameSeconds(0.9f);
  // Touches are passed in by hand, with both creatures 200 units away, so their timing is exact:
  // this one comes at 0.9 s and the next two at 1.1 s.
  item->OnTriggerEnter2D(Limb(first));
  EXPECT_FLOAT_EQ(first->stat.pickupItem, 0) << "too soon";
  GameSeconds(0.2f);
  // Two touches in the same step: the first one takes it.
  item->OnTriggerEnter2D(Limb(first));
  item->OnTriggerEnter2D(Limb(second));
  EXPECT_FLOAT_EQ(first->stat.pickupItem, 1);
  EXPECT_FLOAT_EQ(first->movementForceMultipliByTakeItem, first->speedUpAmountIncreaseByTakeItem);
  EXPECT_FLOAT_EQ(second->stat.pickupItem, 0);
}

TEST_F(Items, EachKindShowsItsOwnPictureAndSound) {
  sb::InGameItem* tmpl = Template();
  std::set<std::string> pictures, sounds;
  for (sb::ItemType kind : sb::kAllItemTypes) {
    sb::InGameItem* item = Lay({0, 0}, kind);
    EXPECT_EQ(item->Kind(), kind);
    pictures.insert(item->GetComponent<eng::SpriteRenderer>()->sprite);
    sounds.insert(item->pickUpSound->clip);
    // Removed at once, so the five items do not pile up on the same spot.
    scene->DestroyImmediate(item->gameObject());
  }
  // Sets drop duplicates, so two kinds sharing a picture would leave 4. The sounds are counted the
  // same way.
  EXPECT_EQ(pictures.size(), 5u);
  EXPECT_EQ(sounds.size(), 5u);
  EXPECT_TRUE(sb::MapChecks::ItemArtFaults(*tmpl).empty());
}

}  // namespace
}  // namespace arena_test

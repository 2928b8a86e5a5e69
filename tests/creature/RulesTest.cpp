// The creature's smaller rules: jump timing, outfits and items, the web's target search,
// and the presentation pieces (skins, the health bar, the player's marker, dissolves,
// blood on surfaces).
#include <cmath>

#include "engine/render/ParticleSystem.h"
#include "game/creature/HealthBar.h"
#include "game/creature/PhaseInEffect.h"
#include "game/creature/PlayerMarker.h"
#include "game/creature/SpiderSkinController.h"
#include "game/creature/BloodSpatterSurface.h"
#include "tests/creature/CreatureFixture.h"

namespace creature_test {
namespace {

using eng::Vec2;

class Rules : public CreatureScene {};

sb::EquipmentProperty Outfit(sb::EquipmentType type, float moveSpeed, float health = 0) {
  sb::EquipmentProperty p;
  p.id = 3;
  p.type = type;
  p.moveSpeedIncreasePercent = moveSpeed;
  p.healthIncreasePercent = health;
  return p;
}

TEST_F(Rules, OutfitsAddUpIntoDriveJumpAndHealth) {
  Floor();
  sb::SpiderController* c = Standing();
  auto hat = Outfit(sb::EquipmentType::Hat, 4, 10);
  auto shoes = Outfit(sb::EquipmentType::Shoes, 6, 10);
  c->health->Damage(sb::Hit::Of(70));
  c->EquipEquipment(&hat);
  c->EquipEquipment(&shoes);
  EXPECT_NEAR(c->movementForceMultipliByTakeItem + c->GetTotalMoveSpeedMultiply(), 2.2f, 1e-5f);
  EXPECT_NEAR(c->GetTotalJumpSpeedIncreasePercent(), 1.1f, 1e-5f);
  EXPECT_NEAR(c->health->MaxHealth(), 120, 1e-4f);
  EXPECT_NEAR(c->GetHealthPercent(), 100, 1e-3f) << "putting on an outfit restores health";
  c->UnEquipEquipmentAll();
  EXPECT_FLOAT_EQ(c->GetTotalMoveSpeedMultiply(), 1);
  c->EquipEquipment(nullptr);
}

TEST_F(Rules, HealItemRestoresFullHealthAndCountsTheItem) {
  Floor();
  sb::SpiderController* c = Standing();
  c->health->RestoreHealth(30);
  c->TakeItemOfType(sb::ItemType::Heal);
  EXPECT_FLOAT_EQ(c->GetHealthPercent(), 100);
  c->TakeItemOfType(sb::ItemType::MoveSpeed);
  EXPECT_FLOAT_EQ(c->movementForceMultipliByTakeItem, 5);
  Step(Steps(10.1f));
  EXPECT_FLOAT_EQ(c->movementForceMultipliByTakeItem, 1);
  EXPECT_FLOAT_EQ(c->stat.pickupItem, 2);
}

// Presses timed in game time: in the air every web shot waits 0.1 s longer than the
// one before (0.6 s, 0.7 s, ...), and presses inside the wait do nothing.
TEST_F(Rules, WebShotCooldownsGrowWithEachShot) {
  Floor();
  sb::SpiderController* c = Standing();
  c->OnJump(true);
  c->OnJump(false);
  Step(Steps(0.3f));
  float shotAt[2] = {};
  for (int n = 0; n < 2; ++n) {
    float pressed = eng::Time::time();
    while (c->stat.webMaker == n && eng::Time::time() - pressed < 2) {
      c->OnJump(true);
      Step();
      c->OnJump(false);
    }
    shotAt[n] = eng::Time::time();
    EXPECT_NEAR(c->_doubleJumpCooldown - shotAt[n], 0.5f + 0.1f * static_cast<float>(n + 1), 0.021f);
  }
  EXPECT_EQ(c->stat.webMaker, 2);
  EXPECT_FALSE(c->IsGrounded());
  EXPECT_NEAR(shotAt[1] - shotAt[0], 0.6f, 0.041f);
}

// With a reach of 200, a corner 30 beside the line of the shot and 100 ahead is found
// by the second, wider circle cast; a shot at nothing still counts and lets go at once.
TEST_F(Rules, WebTargetSearchWidensAlongTheShot) {
  Floor();
  sb::SpiderController* c = Standing({0, 10});
  sb::WebMaker& web = *c->webMaker;
  web.webRange = 200;
  Vec2 from{0, 100};
  Box({130, 155}, {60, 50});  // its corner at (100, 130): 30 above a shot along +x from (0, 100)
  eng::RaycastHit2D ray = eng::Physics2D::Raycast(from, {1, 0}, 200, web.layerMask, false);
  EXPECT_FALSE(ray);
  eng::RaycastHit2D first = eng::Physics2D::CircleCast(from + Vec2(40, 0), 20, {1, 0}, 160, web.layerMask, false);
  EXPECT_FALSE(first);
  EXPECT_TRUE(web.FindTarget(from, {1, 0}));
  EXPECT_FALSE(web.FindTarget(from, {-1, 0.2f}));

  web.ShootWeb(c->body->transform(), {-1, 0.2f});
  EXPECT_EQ(c->stat.webMaker, 1);
  EXPECT_TRUE(web.WebConnected());
  Step(Steps(0.1f));
  EXPECT_FALSE(web.WebConnected());
}

// A portal moves the creature after a short shrink; a second portal during the move is
// ignored.
TEST_F(Rules, TeleportMovesOnceAndIgnoresASecondRequest) {
  Floor(4000);
  sb::SpiderController* c = Standing({0, 10});
  c->health->Teleport({300, 20}, {1, 0}, {5, 10});
  c->health->Teleport({-300, 20}, {1, 0}, {5, 10});
  EXPECT_TRUE(c->teleporting);
  EXPECT_TRUE(c->IsFreeze());
  Step(Steps(0.9f));
  EXPECT_FALSE(c->teleporting);
  EXPECT_FALSE(c->IsFreeze());
  EXPECT_NEAR(c->GetPosition().x, 300, 5);
}

TEST_F(Rules, UnknownSkinChangesNothing) {
  Floor();
  sb::SpiderController* c = Standing();
  sb::SpiderSkinController& skin = *c->spiderSkinController;
  c->SetSkin("red");
  std::string body = skin.renderBody->sprite, leg = skin.renderLeg23_2->sprite;
  eng::Color color = skin.spiderColor;
  EXPECT_NE(body.find("red"), std::string::npos);
  c->SetSkin("purple");
  EXPECT_EQ(skin.renderBody->sprite, body);
  EXPECT_EQ(skin.renderLeg23_2->sprite, leg);
  EXPECT_EQ(skin.spiderColor, color);
}

// Every skin the game names has all of its sprites drawn.
TEST_F(Rules, EverySkinHasItsSixteenSprites) {
  Floor();
  sb::SpiderController* c = Standing();
  for (const char* name : {"robot", "yellow", "red", "blue", "green"}) {
    const sb::SpiderSkinSprite* entry = nullptr;
    for (auto& e : c->spiderSkinController->SkinSprites)
      if (e.skinName == name) entry = &e;
    ASSERT_NE(entry, nullptr) << name;
    for (const std::string* s : {&entry->body, &entry->body2, &entry->body3, &entry->head, &entry->hand1, &entry->hand2,
                                 &entry->hand3, &entry->leg11, &entry->leg12, &entry->leg13, &entry->leg21, &entry->leg22,
                                 &entry->leg23, &entry->leg31, &entry->leg32, &entry->leg33})
      EXPECT_GT(eng::Art::NaturalSize(*s).x, 0) << name << ": " << *s;
  }
}

TEST_F(Rules, HealthBarTrailsADropAndFillsAHeal) {
  Floor();
  sb::SpiderController* c = Standing();
  sb::HealthBar& bar = *c->health->_healthBar;
  c->health->RestoreHealth(40);
  Step();
  EXPECT_NEAR(bar.current->size.x, 0.4f * bar.baseSize.x, 1e-4f);
  EXPECT_NEAR(bar.lastHealthPercent, 100 + (40 - 100) * 0.04f, 1e-3f);
  EXPECT_EQ(bar.last->color, bar.redHealth);
  Step(Steps(3));
  EXPECT_FLOAT_EQ(bar.lastHealthPercent, 40);
  c->health->RestoreHealth(100);
  Step();
  EXPECT_NEAR(bar.last->size.x, bar.baseSize.x, 1e-4f);
  EXPECT_EQ(bar.last->color, bar.grayHealth);
  EXPECT_LT(bar.current->size.x, bar.baseSize.x);
}

TEST_F(Rules, NewCreatureFadesInAndItsLimbsDissolveAfterDeath) {
  Floor();
  sb::SpiderController* c = Spawn({0, 10});
  auto* head = c->gameObject()->FindChild("Body/Head")->GetComponent<eng::SpriteRenderer>();
  Step();
  EXPECT_LT(head->color.a, 0.1f);
  Step(Steps(0.5f));
  EXPECT_FLOAT_EQ(head->color.a, 1);
  auto* foot = c->gameObject()->FindChild("Body/Leg1/Leg1_b/Leg1_c")->GetComponent<eng::SpriteRenderer>();
  c->health->Damage(sb::Hit::Of(500));
  EXPECT_FALSE(head->enabled()) << "the body's sprites go at once";
  Step(Steps(1.9f));
  EXPECT_FLOAT_EQ(foot->color.a, 1);
  Step(Steps(0.4f));
  EXPECT_FLOAT_EQ(foot->color.a, 0);
}

// Repeated blood hits at one spot enlarge one splat up to twice its size.
TEST_F(Rules, BloodHitsAtOneSpotGrowOneSplat) {
  eng::Object* wall = Floor();
  eng::Object* fx = scene.CreateObject("blood");
  fx->AddComponent<eng::ParticleSystem>()->main.startColor = {0.8f, 0, 0, 1};
  auto* blood = fx->AddComponent<sb::BloodSpatterSurface>();
  blood->spatter = {eng::Assets::LoadTemplate("creature/BloodSplat")};
  blood->bloodLayer = eng::LayerMask::GetMask({"Blood"});
  blood->spatterSpacing = 3;
  blood->splatterSize = 1;
  Step();
  eng::ParticleHit hit;
  hit.system = fx->GetComponent<eng::ParticleSystem>();
  hit.other = wall;
  hit.count = 1;
  hit.events = {{{5, 0}, {0, 1}, {0, -50}}};
  for (int i = 0; i < 15; ++i) {
    blood->OnParticleCollision(hit);
    Step();
  }
  int splats = 0;
  float scale = 0;
  for (auto& child : wall->transform.children()) {
    ++splats;
    scale = child->localScale().x;
  }
  EXPECT_EQ(splats, 1);
  EXPECT_LE(scale, 2 * blood->_baseSize.x + 0.25f);
  EXPECT_GT(scale, 1.5f * blood->_baseSize.x);
}

}  // namespace
}  // namespace creature_test

namespace creature_test {
namespace {

class Marker : public CreatureScene {};

// The gold chevron over a creature: over the player's own while it lives, over no other.
TEST_F(Marker, OnlyTheLivingPlayersCreatureIsMarked) {
  Floor();
  sb::SpiderController* player = Standing({0, 10});
  sb::SpiderController* other = Standing({200, 10});
  player->IsPlayer = true;
  auto* mark = player->gameObject()->GetComponentInChildren<sb::PlayerMarker>(true);
  auto* none = other->gameObject()->GetComponentInChildren<sb::PlayerMarker>(true);
  ASSERT_TRUE(mark && none);
  Step();
  EXPECT_TRUE(mark->Showing());
  EXPECT_FALSE(none->Showing());
  // Above the health bar, however the body turns.
  float over = mark->sprite->transform.position().y - player->GetPosition().y;
  EXPECT_GT(over, 20.f);
  player->health->Damage(sb::Hit::Of(10000));
  Step();
  EXPECT_FALSE(mark->Showing()) << "the remains are not marked";
}

}  // namespace
}  // namespace creature_test

// The movement planner's orders and swings, and the brain's choice of weapon, on the
// shipped creature standing on a floor.
#include <cmath>

#include "ai/AiFixture.h"
#include "game/arena/DynamicBoxGround.h"
#include "game/arena/StaticPolygonGround.h"
#include "game/weapons/PickUpVacuum.h"

namespace {

using ai_test::AiScene;
using eng::Vec2;

TEST_F(AiScene, MoveToTargetBacksOffHoldsOrClosesInAndWalksRoundAWall) {
  struct Case {
    float dx;
    bool wall;
    enum { StepBack, Hold, Go } order;
    bool onFloor = false;  // the target lies on the floor's surface, as an enemy's ground point does
  };
  const Case cases[] = {{50, false, Case::StepBack}, {64, false, Case::Hold},       {70, false, Case::Go},
                        {50, true, Case::Go},        {64, true, Case::Go},          {50, false, Case::StepBack, true},
                        {60, false, Case::Hold, true}, {64, true, Case::Go, true}};
  Floor();
  sb::SpiderController* c = Computer({0, 10});
  ASSERT_NE(c, nullptr);
  sb::SpiderMoveHelper* m = Planner(c);
  ASSERT_NE(m, nullptr);
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.dx << (k.wall ? " behind a wall" : " in clear view")
                                    << (k.onFloor ? " on the floor" : ""));
    eng::Object* wall = k.wall ? Wall(c->GetPosition().x + 25) : nullptr;
    if (wall) Step();  // the wall enters the physics world
    Vec2 p = c->GetPosition();
    Vec2 target = k.onFloor ? Vec2(p.x + k.dx, 0) : p + Vec2(k.dx, 0);
    m->SetMoveTarget(true, {123, 456});
    m->MoveToTarget(target, 60);
    switch (k.order) {
      case Case::StepBack:
        EXPECT_TRUE(m->moveQueue);
        // Ten units straight away from the target.
        EXPECT_NEAR(Vec2::Distance(m->TargetMovePosition, p + (p - target).Normalized() * 10), 0, 1e-3);
        break;
      case Case::Hold:
        EXPECT_FALSE(m->moveQueue);
        EXPECT_EQ(m->TargetMovePosition, (Vec2{0, 0}));
        break;
      case Case::Go:
        EXPECT_TRUE(m->moveQueue);
        EXPECT_EQ(m->TargetMovePosition, target);
        break;
    }
    if (wall) {
      scene.Destroy(wall);
      Step();
    }
  }
}

TEST_F(AiScene, AWebSwingIsRefusedForTwoSecondsAfterTheLastAtAnyLevel) {
  Floor();
  sb::SpiderController* c = Computer({0, 10});
  ASSERT_NE(c, nullptr);
  sb::SpiderMoveHelper* m = Planner(c);
  for (int level : {0, 100}) {
    SCOPED_TRACE(level);
    m->SetAIDifficult(level);
    Step(Steps(2.5f));
    m->WebMaker({0, 1});
    float first = m->lastTimeWebMaker;
    EXPECT_NEAR(first, eng::Time::time(), 1e-4) << "accepted";
    Step(Steps(1.9f));
    m->WebMaker({0, 1});
    EXPECT_EQ(m->lastTimeWebMaker, first) << "refused 1.9 s later";
    Step(Steps(0.2f));
    m->WebMaker({0, 1});
    EXPECT_GT(m->lastTimeWebMaker, first + 2) << "accepted after 2 s";
  }
}

TEST_F(AiScene, KeepRangeDoesNothingAtExactlyTheDistance) {
  Floor();
  sb::SpiderController* c = Computer({0, 10});
  sb::SpiderController* other = Player({80, 10});
  ASSERT_TRUE(c && other);
  sb::SpiderMoveHelper* m = Planner(c);
  float d = Vec2::Distance(c->GetPosition(), other->GetPosition());
  m->SetMoveTarget(false, {1, 2});
  m->KeepRangeWithTarget(other, d);
  EXPECT_FALSE(m->moveQueue);
  EXPECT_EQ(m->TargetMovePosition, (Vec2{1, 2}));
  // Closer than the distance, both on the one floor and no other ground near: no order either.
  m->KeepRangeWithTarget(other, d + 1);
  EXPECT_FALSE(m->moveQueue);
  // Another ground within reach: flee onto it, to its point nearest the creature.
  eng::Object* ledge = Box({0, 100}, {40, 10});
  Step();
  m->KeepRangeWithTarget(other, d + 1);
  EXPECT_TRUE(m->moveQueue);
  Vec2 onLedge = ledge->GetComponent<eng::BoxCollider2D>()->ClosestPoint(c->GetPosition());
  EXPECT_NEAR(Vec2::Distance(m->TargetMovePosition, onLedge), 0, 1e-3);
}

TEST_F(AiScene, AWeaponTakenByAnotherCreatureIsDroppedAsATargetAtOnce) {
  Floor();
  sb::SpiderController* c = Computer({0, 10});
  sb::SpiderController* player = Player({-200, 10});
  ASSERT_TRUE(c && player);
  sb::Weapon* pistol = Loose("weapons/RailVolver", {150, 5});
  Step(Steps(0.5f));
  sb::SpiderBrain* brain = Brain(c);
  brain->StartFighting();
  for (int i = 0; i < Steps(1) && brain->_targetWeapon.get() != pistol; ++i) Step();
  ASSERT_EQ(brain->_targetWeapon.get(), pistol) << "chosen about 0.2 s after the fight starts";
  EXPECT_EQ(brain->FightingState, sb::Fighting_State::NoWeapon_PickingWeapon);
  float due = brain->checkWeapon._timeDo;

  player->weaponManager->EquipWeapon(pistol);
  Step();
  EXPECT_EQ(brain->FightingState, sb::Fighting_State::NoWeapon_Escaping) << "held: no longer a target";
  EXPECT_EQ(brain->checkWeapon._timeDo, due) << "a new choice waits for the task";
  EXPECT_FALSE(c->IsHaveWeapon());
}

TEST_F(AiScene, AnUnarmedCreatureJumpsAtAWeaponInViewAndWalksToOneBehindAWall) {
  Floor();
  sb::SpiderController* c = Computer({0, 10});
  sb::SpiderController* player = Player({-300, 10});
  ASSERT_TRUE(c && player);
  sb::SpiderMoveHelper* m = Planner(c);
  sb::SpiderBrain* brain = Brain(c);

  eng::Object* wall = Wall(50);
  sb::Weapon* hidden = Loose("weapons/RailVolver", {100, 5});
  Step(Steps(0.5f));
  brain->StartFighting();
  Step(Steps(0.3f));
  EXPECT_EQ(brain->_targetWeapon.get(), hidden);
  EXPECT_FALSE(m->jumpQueue) << "no leap at a weapon behind a wall";
  EXPECT_TRUE(m->moveQueue);
  EXPECT_NEAR(m->TargetMovePosition.x, hidden->GetPosition().x, 1) << "walks to it";

  scene.Destroy(wall);
  Step(2);
  ASSERT_TRUE(c->IsGrounded());
  bool leapt = false;
  for (int i = 0; i < 10 && !leapt; ++i) {
    Step();
    leapt = m->jumpQueue;
  }
  EXPECT_TRUE(leapt) << "in clear view and standing: a jump towards it";
}

// However near, a weapon in clear view is leapt at; from the air the leap is a web line.
TEST_F(AiScene, AWeaponInClearViewIsLeaptAtHoweverNearAndSwungAtFromTheAir) {
  Floor();
  sb::SpiderController* player = Player({-400, 10});
  ASSERT_TRUE(player);
  for (float distance : {30.f, 60.f, 160.f}) {
    SCOPED_TRACE(distance);
    sb::SpiderController* c = Computer({0, 10});
    ASSERT_TRUE(c);
    sb::SpiderMoveHelper* m = Planner(c);
    sb::SpiderBrain* brain = Brain(c);
    sb::Weapon* w = Loose("weapons/RailVolver", {distance, 40});
    w->rb2D->SetBodyType(eng::RigidbodyType2D::Static);  // in reach of the line, not of the hand
    brain->StartFighting();
    bool leapt = false;
    for (int i = 0; i < Steps(0.5f) && !leapt; ++i) {
      Step();
      leapt = m->jumpQueue;
    }
    EXPECT_EQ(brain->_targetWeapon.get(), w);
    EXPECT_TRUE(leapt) << "standing: a jump towards it";
    // Off the ground, the next look sends the web line at it.
    const float leapAt = eng::Time::time();
    bool swung = false;
    for (int i = 0; i < Steps(1) && !swung; ++i) {
      bool airborne = !c->IsGrounded();
      Step();
      swung = airborne && m->lastTimeWebMaker >= leapAt;
    }
    EXPECT_TRUE(swung) << "in the air: a web line towards it";
    scene.Destroy(c->gameObject());
    scene.Destroy(w->gameObject());
    Step(Steps(1));
  }
}

}  // namespace

namespace {

TEST_F(AiScene, ACreatureThatLosesItsWeaponReachesForOneAfterASecondOrTwo) {
  Floor();
  sb::SpiderController* c = Computer({0, 10});
  sb::SpiderController* player = Player({-400, 10});
  ASSERT_TRUE(c && player);
  sb::Weapon* lost = Arm(c, "weapons/RailVolver");
  sb::SpiderBrain* brain = Brain(c);
  brain->StartFighting();
  brain->changeVaccumWhenLoseWeapon = 100;  // always, for the test
  auto* vacuum = c->GetComponentInChildren<sb::PickUpVacuum>(true);
  ASSERT_NE(vacuum, nullptr);
  float lostAt = eng::Time::time();
  c->weaponManager->AbsorbImpact({0, 0}, true);  // a stunning hit knocks the weapon away
  ASSERT_FALSE(c->IsHaveWeapon());
  scene.Destroy(lost->gameObject());  // nothing to take: only the button shows
  float firstPress = -1;
  for (int i = 0; i < Steps(3) && firstPress < 0; ++i) {
    Step();
    if (vacuum->tryingToVacuum()) firstPress = eng::Time::time() - lostAt;
  }
  ASSERT_GE(firstPress, 0) << "the pickup button is pressed";
  EXPECT_GE(firstPress, 1 - 0.03f);
  EXPECT_LE(firstPress, 2 + 0.05f);
  Step(Steps(1));
  EXPECT_TRUE(vacuum->tryingToVacuum()) << "and held while the hand is empty";
  Loose("weapons/RailVolver", c->weaponManager->targetHold->transform.position().xy());
  for (int i = 0; i < Steps(3) && !c->IsHaveWeapon(); ++i) Step();
  ASSERT_TRUE(c->IsHaveWeapon());
  Step(2);
  EXPECT_FALSE(vacuum->tryingToVacuum()) << "released once armed";
}

}  // namespace

namespace {

// Walking straight at a pillar that stands on the same floor pushes across the surface
// under the feet and gets nowhere; the creature has to go up and over.
TEST_F(AiScene, AWalkBlockedByAPillarOnTheSameFloorGetsOverIt) {
  Floor();
  sb::SpiderController* c = Computer({0, 10});
  ASSERT_NE(c, nullptr);
  sb::SpiderMoveHelper* m = Planner(c);
  Box({60, 50}, {12, 100});
  Step();
  const Vec2 beyond{160, 0};
  float passedAt = -1;
  for (int i = 0; i < Steps(25) && passedAt < 0; ++i) {
    m->SetMoveTarget(true, beyond);
    Step();
    if (c->GetPosition().x > 75 && c->IsGrounded()) passedAt = eng::Time::time();
  }
  EXPECT_GE(passedAt, 0) << "still at x " << c->GetPosition().x << ", y " << c->GetPosition().y;
}

// A crate on the floor is another ground: on its side, the creature's jump would leave
// straight away from it, back the way it came. It climbs over instead.
TEST_F(AiScene, AWalkBlockedByACrateClimbsOverItRatherThanJumpingBackOffIt) {
  Floor();
  sb::SpiderController* c = Computer({0, 10});
  ASSERT_NE(c, nullptr);
  sb::SpiderMoveHelper* m = Planner(c);
  Box({80, 12}, {24, 24})->AddComponent<sb::DynamicBoxGround>();
  Step();
  const Vec2 beyond{220, 0};
  float passedAt = -1, furthestBack = 0;
  for (int i = 0; i < Steps(8) && passedAt < 0; ++i) {
    m->SetMoveTarget(true, beyond);
    Step();
    furthestBack = std::min(furthestBack, c->GetPosition().x);
    if (c->GetPosition().x > 100 && c->IsGrounded()) passedAt = eng::Time::time();
  }
  EXPECT_GE(passedAt, 0) << "still at x " << c->GetPosition().x << ", y " << c->GetPosition().y;
  EXPECT_GT(furthestBack, -20) << "thrown back off the crate";
}

// Stalled at the bottom of a shaft in the floor (its presses go nowhere), the creature
// looks for a way over what stands between it and its target. The shaft's wall is the
// floor itself, whose way points lead up it: the way over is never the floor's top, far
// above the middle of the whole floor.
TEST_F(AiScene, AStallInAShaftNeverDetoursOverTheFloorItStandsOn) {
  eng::Object* o = scene.CreateObject("Floor with a shaft");
  o->layer = eng::Layers::NameToLayer("World");
  o->AddComponent<eng::PolygonCollider2D>()->SetPoints(
      {{-400, -300}, {400, -300}, {400, 0}, {40, 0}, {40, -150}, {-40, -150}, {-40, 0}, {-400, 0}});
  o->AddComponent<sb::StaticPolygonGround>();
  sb::SpiderController* c = Computer({0, -140});
  ASSERT_NE(c, nullptr);
  sb::SpiderMoveHelper* m = Planner(c);
  sb::AiOrders nowhere;
  nowhere.move = [](Vec2) {};
  nowhere.jump = [](bool) {};
  m->orders = &nowhere;
  const Vec2 target{-200, 0};
  int overTheTop = 0;
  for (int i = 0; i < Steps(5); ++i) {
    m->SetMoveTarget(true, target);
    Step();
    Vec2 to = m->VectorMove;
    if (std::fabs(to.x) < 30 && to.y > 100) ++overTheTop;
  }
  EXPECT_EQ(overTheTop, 0) << "headed for the air above the floor's middle";
  m->orders = nullptr;
}

// Held on the spot (its presses go nowhere), the creature makes no headway to the
// nearest weapon: after some seconds it gives that one up for the next.
TEST_F(AiScene, AWeaponTheCreatureGetsNoNearerToIsGivenUpForAnother) {
  Floor();
  sb::SpiderController* c = Computer({0, 10});
  sb::SpiderController* player = Player({-400, 10});
  ASSERT_TRUE(c && player);
  sb::SpiderBrain* brain = Brain(c);
  sb::AiOrders nowhere;
  nowhere.move = [](Vec2) {};
  nowhere.jump = [](bool) {};
  nowhere.equip = [](bool) {};
  brain->SetOrders(&nowhere);
  Wall(50);
  sb::Weapon* nearer = Loose("weapons/RailVolver", {100, 5});
  sb::Weapon* farther = Loose("weapons/RailVolver", {250, 5});
  Step(Steps(0.5f));
  brain->StartFighting();
  Step(Steps(1));
  EXPECT_EQ(brain->_targetWeapon.get(), nearer);
  Step(Steps(sb::SpiderBrain::kGiveUpAfter));
  EXPECT_EQ(brain->_targetWeapon.get(), farther);
  Step(Steps(3));
  EXPECT_EQ(brain->_targetWeapon.get(), farther) << "the given-up weapon is not chosen again at once";
}

}  // namespace

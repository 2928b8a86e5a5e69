/*
 * Checks which contact hooks run, on which objects, how often and with what data. A logging
 * component is added to the objects under test; the world calls its hooks during Step, and the
 * test then reads the log. Two colliding objects each get their own report, seen from their own
 * side. Later tests change the filtering by pair or by layer while bodies are touching, and remove
 * objects from inside a hook.
 */
#include <string>
#include <vector>

#include "PhysicsKit.h"
#include "engine/core/TypeRegistry.h"

using namespace eng;
using physics_test::kRestGap;
using physics_test::PhysicsKit;

namespace {

// Writes down every contact hook it hears, one line per call.
class ContactLog : public Component {
 public:
  std::vector<std::string> lines;
  // Copies, because the reference passed to the hook is not kept past the call. The colliders and
  // bodies they point to must still exist when a test reads them.
  std::vector<Collision2D> enters;
  // Filled by collision exits alone; trigger exits add a line but no name.
  std::vector<std::string> exitFrom;  // the other object's name
  // Matches whole strings, so counting "enter" leaves out "tenter".
  int Count(const std::string& what) const { return static_cast<int>(std::count(lines.begin(), lines.end(), what)); }
  void OnCollisionEnter2D(const Collision2D& c) override {
    lines.push_back("enter");
    enters.push_back(c);
  }
  void OnCollisionStay2D(const Collision2D&) override { lines.push_back("stay"); }
  void OnCollisionExit2D(const Collision2D& c) override {
    lines.push_back("exit");
    exitFrom.push_back(c.gameObject->name);
  }
  void OnTriggerEnter2D(Collider2D*) override { lines.push_back("tenter"); }
  void OnTriggerStay2D(Collider2D*) override { lines.push_back("tstay"); }
  void OnTriggerExit2D(Collider2D*) override { lines.push_back("texit"); }
};

}  // namespace

ENG_COMPONENT(ContactLog)

class Contacts : public PhysicsKit {};

TEST_F(Contacts, ALandingReportsEnterWithPointsNormalAndImpactVelocityThenStay) {
  Object* ground = StaticBox({0, -5}, {100, 10});
  auto* groundLog = ground->AddComponent<ContactLog>();
  Rigidbody2D* box = DynamicBox({0, 20}, {4, 4});
  auto* log = box->gameObject()->AddComponent<ContactLog>();
  Step(60);
  ASSERT_EQ(log->Count("enter"), 1);
  EXPECT_EQ(groundLog->Count("enter"), 1);
  EXPECT_GT(log->Count("stay"), 20);
  EXPECT_EQ(log->Count("exit"), 0);
  EXPECT_EQ(log->lines.front(), "enter") << "no stay before the enter";

  const Collision2D& c = log->enters[0];
  // In a report, otherCollider and otherRigidbody belong to the listener, while collider,
  // rigidbody and gameObject belong to what it hit. The ground has no Rigidbody2D, hence the null.
  EXPECT_EQ(c.otherCollider, box->GetComponent<Collider2D>());
  EXPECT_EQ(c.collider, ground->GetComponent<Collider2D>());
  EXPECT_EQ(c.gameObject, ground);
  EXPECT_EQ(c.rigidbody, nullptr);
  EXPECT_EQ(c.otherRigidbody, box);
  // A box landing flat touches at both ends of its lower side.
  ASSERT_EQ(c.contactCount(), 2);
  for (const ContactPoint2D& p : c.contacts) {
    EXPECT_NEAR(p.point.y, 0, 0.3f);
    EXPECT_NEAR(p.normal.y, 1, 1e-3f) << "out of the ground, towards the box";
  }
  // Taken before the impact was resolved: the ground rushes up at the box.
  EXPECT_GT(c.relativeVelocity.y, 50);
  const Collision2D& g = groundLog->enters[0];
  EXPECT_NEAR(g.contacts[0].normal.y, -1, 1e-3f);
  EXPECT_LT(g.relativeVelocity.y, -50);

  box->SetVelocity({0, 300});
  Step(10);
  EXPECT_EQ(log->Count("exit"), 1);
  EXPECT_EQ(groundLog->Count("exit"), 1);
}

TEST_F(Contacts, ReportsGoToTheColliderObjectAndItsRigidbodyObject) {
  StaticBox({0, -5}, {100, 10});
  Object* body = scene.CreateObject("body");
  body->transform.SetPosition(Vec2{0, 10});
  body->AddComponent<Rigidbody2D>();
  // This object has a body but no collider of its own; its reports come from the child's collider,
  // which attaches to the nearest body above it.
  auto* bodyLog = body->AddComponent<ContactLog>();
  Object* foot = scene.CreateObject("foot", body);
  foot->transform.SetLocalPosition({0, -3, 0});
  foot->AddComponent<CircleCollider2D>()->SetRadius(1);
  auto* footLog = foot->AddComponent<ContactLog>();
  Step(50);
  EXPECT_EQ(bodyLog->Count("enter"), 1);
  EXPECT_EQ(footLog->Count("enter"), 1);
  // Stays too, though nothing on the ground's side listens for them.
  EXPECT_GT(bodyLog->Count("stay"), 10);
  EXPECT_EQ(footLog->Count("stay"), bodyLog->Count("stay"));
  EXPECT_EQ(foot->GetComponent<Collider2D>()->attachedRigidbody(), body->GetComponent<Rigidbody2D>());
}

TEST_F(Contacts, ATriggerReportsEnterOnceStayEveryStepAndExitOnce) {
  Object* zone = StaticBox({0, 0}, {20, 20}, "Trigger");
  zone->GetComponent<BoxCollider2D>()->SetIsTrigger(true);
  auto* zoneLog = zone->AddComponent<ContactLog>();
  PhysicsWorld::Of(scene).SetGravity({0, 0});
  Rigidbody2D* ball = DynamicCircle({-30, 0}, 2);
  auto* log = ball->gameObject()->AddComponent<ContactLog>();
  ball->SetVelocity({100, 0});  // 2 units per step through a 20 + 4 wide overlap
  std::vector<int> staysPerStep;
  int inside = 0;
  for (int i = 0; i < 60; ++i) {
    // Remembers the log length so that just the lines added by this step are counted.
    size_t before = log->lines.size();
    Step();
    int stays = 0;
    for (size_t k = before; k < log->lines.size(); ++k) stays += log->lines[k] == "tstay";
    // The ball overlaps the zone while its centre is between -12 and 12, about 12 of the 60 steps.
    if (ball->GetComponent<Collider2D>()->IsTouching(zone->GetComponent<Collider2D>())) {
      ++inside;
      staysPerStep.push_back(stays);
    }
  }
  EXPECT_EQ(log->Count("tenter"), 1);
  EXPECT_EQ(log->Count("texit"), 1);
  EXPECT_EQ(zoneLog->Count("tenter"), 1);
  EXPECT_EQ(zoneLog->Count("texit"), 1);
  EXPECT_EQ(log->Count("tstay"), inside - 1) << "every step inside but the one it entered";
  // Starts at 1 because entry 0 is the step of the enter, which has no stay.
  for (size_t i = 1; i < staysPerStep.size(); ++i) EXPECT_EQ(staysPerStep[i], 1) << "step " << i;
  EXPECT_EQ(log->Count("enter"), 0) << "a trigger is no collision";
  EXPECT_NEAR(ball->velocity().x, 100, 1e-3f) << "and does not stop the ball";
}

TEST_F(Contacts, IgnoringAPairStopsContactsBetweenExactlyThatPair) {
  Object* ground = StaticBox({0, -5}, {200, 10});
  Rigidbody2D* ghost = DynamicBox({0, 3}, {4, 4});
  Rigidbody2D* solid = DynamicBox({40, 3}, {4, 4});
  Rigidbody2D* onGhost = DynamicBox({0, 10}, {4, 4});  // stacked on the ghost
  Step(20);
  auto* groundC = ground->GetComponent<Collider2D>();
  auto* ghostC = ghost->GetComponent<Collider2D>();
  ASSERT_TRUE(ghostC->IsTouching(groundC));
  Physics2D::IgnoreCollision(ghostC, groundC);
  // Asks with the colliders swapped: the order of the pair does not matter.
  EXPECT_TRUE(Physics2D::GetIgnoreCollision(groundC, ghostC));
  // Added while the contact already exists, so this log gets the exit without having seen an
  // enter.
  auto* log = ghost->gameObject()->AddComponent<ContactLog>();
  Step(30);
  EXPECT_LT(Pos(ghost).y, -20) << "falls through the ground";
  // Filtered by name because the ghost also parts from the box stacked on it.
  EXPECT_EQ(std::count(log->exitFrom.begin(), log->exitFrom.end(), "ground"), 1);
  EXPECT_NEAR(Pos(solid).y, 2 + kRestGap, 0.05f) << "others still stand on it";
  EXPECT_NEAR(Pos(onGhost).y, 2 + kRestGap, 0.1f) << "the box on top drops onto the ground, not through it";

  Physics2D::IgnoreCollision(ghostC, groundC, false);
  // Puts the ghost over a free stretch of ground, 40 units from the nearest box. Its velocity is
  // cleared because it has been falling for 30 steps.
  ghost->SetPosition({80, 10});
  ghost->SetVelocity({});
  Step(50);
  EXPECT_NEAR(Pos(ghost).y, 2 + kRestGap, 0.05f) << "collides again";
}

TEST_F(Contacts, ChangingAnObjectsLayerRefiltersItsColliders) {
  int player = Layers::NameToLayer("Player"), worldLayer = Layers::NameToLayer("World");
  Physics2D::IgnoreLayerCollision(player, worldLayer);
  StaticBox({0, -5}, {200, 10});
  Rigidbody2D* box = DynamicBox({0, 3}, {4, 4});
  Step(20);
  // The ignore rule is already set, but the box is not yet on the Player layer and still rests on
  // the ground.
  EXPECT_NEAR(Pos(box).y, 2 + kRestGap, 0.05f);
  box->gameObject()->layer = player;
  Step(30);
  EXPECT_LT(Pos(box).y, -20);
  // The rule is set through a static call that names no scene, so the test undoes it itself.
  Physics2D::IgnoreLayerCollision(player, worldLayer, false);

  // "WorldOnly" meets the world and nothing else.
  int worldOnly = Layers::NameToLayer("WorldOnly");
  EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(worldOnly, worldLayer));
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(worldOnly, Layers::NameToLayer("Weapon")));
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(Layers::NameToLayer("Player"), worldOnly));
}

TEST_F(Contacts, SwitchingAColliderOffInAHookIsSafe) {
  StaticBox({0, -5}, {200, 10});
  struct Vanish : Component {
    void OnCollisionEnter2D(const Collision2D& c) override {
      c.otherCollider->gameObject()->SetActive(false);
      // The last statement on purpose: it destroys the object whose component is running this
      // hook, so neither the component nor its collider may be used afterwards. The scene is
      // reached through the surviving ground.
      c.collider->scene()->DestroyImmediate(c.otherCollider->gameObject());
    }
  };
  for (int i = 0; i < 5; ++i) {
    // Heights from 5 to 9 spread the landings over time, and a spacing of 10 keeps the 4 wide
    // boxes apart.
    Rigidbody2D* rb = DynamicBox({static_cast<float>(i) * 10, 5 + static_cast<float>(i)}, {4, 4});
    rb->gameObject()->AddComponent<Vanish>();
  }
  Step(50);
  // The ground is the one root left; a box that outlived its hook would raise the count.
  EXPECT_EQ(scene.roots().size(), 1u);
}

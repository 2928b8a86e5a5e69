/*
 * Checks that a copied object gets the template's values, that references notice destruction, and
 * that world poses keep up with changes further up. Copying goes by what a component visits in
 * Fields: a test fills the listed fields, the scene instantiates the object, and the copy is
 * compared value by value. References to objects inside the template must land on their
 * counterparts in the copy, while others keep their target. A changed local transform shows at the
 * next read, but an object passed to Destroy is gone only after a frame has run.
 */
#include <gtest/gtest.h>

#include "engine/assets/Asset.h"
#include "engine/assets/JsonFields.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "support/TestScene.h"

namespace {

// References in the three forms that copying must remap: to an object, to a component and in a
// list. Instantiate sees them through Fields, so one left out there would be empty in the copy.
class Linker : public eng::Component {
 public:
  float power = 0;
  eng::Ref<eng::Object> target;
  eng::Ref<Linker> peer;
  std::vector<eng::Ref<eng::Object>> many;
  void Fields(eng::FieldVisitor& v) override {
    v("power", power);
    v("target", target);
    v("peer", peer);
    v("many", many);
  }
};
ENG_COMPONENT(Linker)

using CopyAndRef = sbtest::SceneTest;

// outside is not under creature, so the copy must go on pointing at that same object, while
// target, peer and many[0] move to the copied arm. The mixed list shows that the choice is made
// for each element.
TEST_F(CopyAndRef, InstantiateRemapsReferencesInsideTheCopyAndKeepsTheOthers) {
  eng::Object* outside = scene->CreateObject("outside");
  eng::Object* tmpl = scene->CreateObject("creature");
  eng::Object* arm = scene->CreateObject("arm", tmpl);
  Linker* root = tmpl->AddComponent<Linker>();
  Linker* armLink = arm->AddComponent<Linker>();
  root->power = 7;
  root->target = arm;          // inside
  root->peer = armLink;        // inside, a component
  root->many = {arm, outside};  // one of each
  armLink->target = outside;   // outside

  eng::Object* copy = scene->Instantiate(tmpl, eng::Vec3(50, 10), 90.f);
  ASSERT_NE(copy, nullptr);
  eng::Object* copyArm = copy->FindChild("arm");
  ASSERT_NE(copyArm, nullptr);
  Linker* c = copy->GetComponent<Linker>();
  EXPECT_EQ(c->power, 7);
  EXPECT_EQ(c->target.get(), copyArm);
  EXPECT_EQ(c->peer.get(), copyArm->GetComponent<Linker>());
  EXPECT_EQ(c->many[0].get(), copyArm);
  EXPECT_EQ(c->many[1].get(), outside);
  EXPECT_EQ(copyArm->GetComponent<Linker>()->target.get(), outside);
  // The template itself is untouched.
  EXPECT_EQ(root->target.get(), arm);
  EXPECT_FLOAT_EQ(copy->transform.position().x, 50);
  EXPECT_FLOAT_EQ(copy->transform.rotation(), 90);
}

TEST_F(CopyAndRef, RefReadsEmptyOnceItsObjectIsDestroyed) {
  eng::Object* o = scene->CreateObject("o");
  Linker* l = o->AddComponent<Linker>();
  eng::Ref<eng::Object> ro(o);
  eng::Ref<Linker> rl(l);
  eng::Ref<eng::Component> rc(l);
  scene->Destroy(o);
  EXPECT_TRUE(ro) << "destruction waits for the end of the frame";
  scene->Frame(1.0 / 60);
  // Destroy was given the object alone, yet its components go with it. rc holds the Linker by its
  // base class and must empty like the reference of the exact type.
  EXPECT_FALSE(ro);
  EXPECT_FALSE(rl);
  EXPECT_FALSE(rc);
  EXPECT_EQ(rl.get(), nullptr);
}

TEST_F(CopyAndRef, TransformsComposeThroughParents) {
  eng::Object* p = scene->CreateObject("p");
  eng::Object* c = scene->CreateObject("c", p);
  p->transform.SetLocalPosition({10, 0, 0});
  p->transform.SetLocalRotation(90);
  p->transform.SetLocalScale({2, 2, 1});
  c->transform.SetLocalPosition({1, 0, 0});
  // The child's (1, 0) is doubled by the parent's scale to (2, 0), turned by 90 to (0, 2), then
  // moved to (10, 2).
  EXPECT_NEAR(c->transform.position().x, 10, 1e-4);
  EXPECT_NEAR(c->transform.position().y, 2, 1e-4);
  EXPECT_NEAR(c->transform.rotation(), 90, 1e-4);
  // A world position is solved back through the parent: the origin becomes local (0, 5), which
  // doubles to (0, 10), turns to (-10, 0) and moves by 10 to the origin again.
  c->transform.SetPosition(eng::Vec2(0, 0));
  EXPECT_NEAR(c->transform.position().x, 0, 1e-4);
  EXPECT_NEAR(c->transform.position().y, 0, 1e-4);
  // Re-parenting keeps the world pose.
  c->transform.SetParent(nullptr);
  EXPECT_NEAR(c->transform.position().x, 0, 1e-4);
  EXPECT_NEAR(c->transform.rotation(), 90, 1e-4);
  EXPECT_NEAR(c->transform.lossyScale().x, 2, 1e-4);
}

// The child sits one unit along the parent's x axis, so its place is the cosine and sine of the
// angle. Each round also goes back: that point into the parent's space, and a world position twice
// as far out into local (2, 0).
TEST_F(CopyAndRef, WorldPosesFollowFieldsWrittenDirectly) {
  eng::Object* p = scene->CreateObject("p");
  eng::Object* c = scene->CreateObject("c", p);
  c->transform.SetLocalPosition({1, 0, 0});
  const struct {
    float angle, x, y;
  } cases[] = {{90, 0, 1}, {180, -1, 0}, {-90, 0, -1}, {-0.f, 1, 0}, {0, 1, 0}};
  for (auto k : cases) {
    p->transform.SetLocalRotation(k.angle);
    EXPECT_NEAR(c->transform.position().x, k.x, 1e-5) << k.angle;
    EXPECT_NEAR(c->transform.position().y, k.y, 1e-5) << k.angle;
    EXPECT_NEAR(p->transform.InverseTransformPoint({k.x, k.y}).x, 1, 1e-5) << k.angle;
    c->transform.SetPosition(eng::Vec2(k.x, k.y) * 2);
    EXPECT_NEAR(c->transform.localPosition().x, 2, 1e-5) << k.angle;
    EXPECT_NEAR(c->transform.localPosition().y, 0, 1e-5) << k.angle;
    c->transform.SetLocalPosition({1, 0, 0});
  }
}

// World values are kept between reads; a change of a local value anywhere above, or a
// move to another parent, must reach what is kept below, whichever values were read.
TEST_F(CopyAndRef, KeptWorldValuesFollowEveryChangeAbove) {
  eng::Object* g = scene->CreateObject("g");
  eng::Object* p = scene->CreateObject("p", g);
  eng::Object* c = scene->CreateObject("c", p);
  eng::Object* o = scene->CreateObject("o");
  o->transform.SetLocalPosition({100, 0, 0});
  c->transform.SetLocalPosition({1, 0, 0});
  auto expectAt = [&](float x, float y, float rotation, const char* after) {
    EXPECT_NEAR(c->transform.position().x, x, 1e-4) << after;
    EXPECT_NEAR(c->transform.position().y, y, 1e-4) << after;
    EXPECT_NEAR(c->transform.rotation(), rotation, 1e-4) << after;
  };
  // Only the scale read: nothing above keeps a value, yet the change must come down.
  EXPECT_EQ(c->transform.lossyScale().x, 1);
  g->transform.SetLocalScale({3, 3, 1});
  EXPECT_EQ(c->transform.lossyScale().x, 3);
  expectAt(3, 0, 0, "scale above");
  g->transform.SetLocalRotation(90);
  expectAt(0, 3, 90, "rotation above");
  EXPECT_NEAR(c->transform.up().x, -1, 1e-5);
  // In g's space c is now at (1, 1): tripled to (3, 3), turned by 90 to (-3, 3).
  p->transform.SetLocalPosition({0, 1, 0});
  expectAt(-3, 3, 90, "the parent moved");
  g->transform.SetLocalPosition({0, 0, 5});
  EXPECT_EQ(c->transform.position().z, 5);
  // The middle moves under another root, keeping its local values: the child goes along.
  p->transform.SetParent(&o->transform, /*worldPositionStays=*/false);
  // p keeps its local (0, 1), so c is at (100, 0) plus (1, 1). The scale of 3, the angle and the
  // depth of 5 came from g and must be gone.
  expectAt(101, 1, 0, "re-parented");
  EXPECT_EQ(c->transform.lossyScale().x, 1);
  EXPECT_EQ(c->transform.position().z, 0);
  // A mirror above turns the axes and the angles.
  o->transform.SetLocalScale({-1, 1, 1});
  // In o's space c is at (1, 1), which the mirror takes to (-1, 1), hence 99. The angle reads 0
  // until p is turned, and then 30 comes out as -30.
  expectAt(99, 1, 0, "mirrored");
  EXPECT_NEAR(c->transform.right().x, -1, 1e-5);
  p->transform.SetLocalRotation(30);
  EXPECT_NEAR(c->transform.rotation(), -30, 1e-4);
}

// Every kind of field a list can hold, and nothing else: no copying code of its own.
enum class Mood { Calm, Angry, Sleepy };
struct Tuning : eng::Asset {};
// A record that is no component, with a Fields of its own: its reference and inner list show
// whether copying goes down into records.
struct Leg {
  float length = 0;
  eng::Ref<eng::Object> foot;
  std::vector<int> joints;
  void Fields(eng::FieldVisitor& v) {
    v("length", length);
    v("foot", foot);
    v("joints", joints);
  }
};
class Kit : public eng::Component {
 public:
  bool armed = false;
  int count = 0;
  int64_t big = 0;
  unsigned flags = 0;
  float speed = 0;
  double exact = 0;
  std::string label;
  eng::Vec2 aim;
  eng::Vec3 spot;
  eng::Color tint;
  eng::LayerMask layers;
  eng::AnimationCurve fall;
  Mood mood = Mood::Calm;
  Leg front;
  std::vector<Leg> legs;
  std::vector<bool> lit;
  eng::Ref<Kit> peer;
  eng::AssetRef<Tuning> tuning;
  int seen = 0;      // worked out at run time
  int unlisted = 0;  // in no list at all
  void Fields(eng::FieldVisitor& v) override {
    v("armed", armed);
    v("count", count);
    v("big", big);
    v("flags", flags);
    v("speed", speed);
    v("exact", exact);
    v("label", label);
    v("aim", aim);
    v("spot", spot);
    v("tint", tint);
    v("layers", layers);
    v("fall", fall);
    v("mood", mood);
    v("front", front);
    v("legs", legs);
    v("lit", lit);
    v("peer", peer);
    v("tuning", tuning);
    // Runtime keeps the field visible to ToJson, while copying and the JSON reader leave it alone.
    v("seen", seen, eng::FieldKind::Runtime);
  }
};
ENG_COMPONENT(Kit)

TEST_F(CopyAndRef, InstantiateCopiesEveryListedFieldAndOnlyThose) {
  eng::Scene templates{"templates", false};
  Tuning tuning;
  eng::Object* outside = scene->CreateObject("outside");
  eng::Object* tmpl = templates.CreateObject("kit");
  eng::Object* paw = templates.CreateObject("paw", tmpl);
  Kit* k = tmpl->AddComponent<Kit>();
  Kit* pawKit = paw->AddComponent<Kit>();
  // The switch is not in Kit's Fields, so it must be carried over separately.
  pawKit->SetEnabled(false);
  k->armed = true;
  k->count = -7;
  // A narrower type on the way would show in these: 1 << 40 does not fit 32 bits, 0xdeadbeef is
  // above the largest int, and 1.0 / 3 changes when rounded to float.
  k->big = int64_t{1} << 40;
  k->flags = 0xdeadbeefu;
  k->speed = 2.5f;
  k->exact = 1.0 / 3;
  k->label = "seven";
  k->aim = {1, 2};
  k->spot = {3, 4, 5};
  k->tint = {0.1f, 0.2f, 0.3f, 0.4f};
  k->layers = eng::LayerMask::Of(5);
  k->fall = eng::AnimationCurve::Linear(0, 1, 2, 3);
  k->mood = Mood::Sleepy;
  k->front = {4, paw, {1, 2, 3}};
  k->legs = {{1, outside, {}}, {2, paw, {9}}};
  k->lit = {true, false, true};
  k->peer = pawKit;
  k->tuning = &tuning;
  k->seen = 5;
  k->unlisted = 6;

  eng::Object* copy = scene->Instantiate(tmpl);
  ASSERT_NE(copy, nullptr);
  Kit* c = copy->GetComponent<Kit>();
  eng::Object* copyPaw = copy->FindChild("paw");
  ASSERT_TRUE(c && copyPaw);
  EXPECT_TRUE(c->armed);
  EXPECT_EQ(c->count, -7);
  EXPECT_EQ(c->big, int64_t{1} << 40);
  EXPECT_EQ(c->flags, 0xdeadbeefu);
  EXPECT_EQ(c->speed, 2.5f);
  EXPECT_EQ(c->exact, 1.0 / 3);
  EXPECT_EQ(c->label, "seven");
  EXPECT_EQ(c->aim, eng::Vec2(1, 2));
  EXPECT_EQ(c->spot, eng::Vec3(3, 4, 5));
  EXPECT_EQ(c->tint, (eng::Color{0.1f, 0.2f, 0.3f, 0.4f}));
  EXPECT_EQ(c->layers, eng::LayerMask::Of(5));
  EXPECT_FLOAT_EQ(c->fall.Evaluate(1), 2);
  EXPECT_EQ(c->mood, Mood::Sleepy);
  EXPECT_EQ(c->front.length, 4);
  EXPECT_EQ(c->front.foot.get(), copyPaw) << "a reference inside a record points into the copy";
  EXPECT_EQ(c->front.joints, (std::vector<int>{1, 2, 3}));
  ASSERT_EQ(c->legs.size(), 2u);
  EXPECT_EQ(c->legs[0].foot.get(), outside);
  EXPECT_EQ(c->legs[1].foot.get(), copyPaw);
  EXPECT_EQ(c->legs[1].joints, std::vector<int>{9});
  EXPECT_EQ(c->lit, (std::vector<bool>{true, false, true}));
  EXPECT_EQ(c->peer.get(), copyPaw->GetComponent<Kit>());
  EXPECT_EQ(c->tuning.get(), &tuning);
  EXPECT_EQ(c->seen, 0) << "a Runtime field starts from its default";
  EXPECT_EQ(c->unlisted, 0) << "what no list names is not copied";
  EXPECT_FALSE(copyPaw->GetComponent<Kit>()->enabled()) << "the component's own switch goes along";
  EXPECT_TRUE(c->enabled());
  // The template is as it was.
  EXPECT_EQ(k->front.foot.get(), paw);
  EXPECT_EQ(k->seen, 5);

  // Content cannot name a Runtime field; an inspecting writer shows it.
  EXPECT_EQ(eng::ToJson(*k).at("seen"), 5);
  nlohmann::json content = {{"count", 3}, {"seen", 3}};
  // One key may be set and the other not: the fault names seen by its path, and count is still
  // applied, so a bad key does not discard the rest.
  eng::JsonReader reader(content, "");
  auto faults = reader.Read(*c);
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_EQ(faults[0].jsonPath, "/seen");
  EXPECT_EQ(c->count, 3);
  EXPECT_EQ(c->seen, 0);
}

// A list that visits according to what it does not copy parts from its copy's walk.
class Moody : public eng::Component {
 public:
  float before = 0, extra = 0, after = 0;
  bool awake = false;  // found at run time
  // awake decides whether extra is visited but is not visited itself, so a fresh copy has it false
  // and walks one field fewer than the template.
  void Fields(eng::FieldVisitor& v) override {
    v("before", before);
    if (awake) v("extra", extra);
    v("after", after);
  }
};
ENG_COMPONENT(Moody)

TEST_F(CopyAndRef, AListThatDiffersInTheCopyIsReportedAndCopiedUpToWhereItParts) {
  eng::Scene templates{"templates", false};
  Moody* m = templates.CreateObject("moody")->AddComponent<Moody>();
  m->before = 1;
  m->extra = 2;
  m->after = 3;
  m->awake = true;
  std::vector<std::string> errors;
  // The listener writes to the local errors, so it is removed right after the copy, ahead of the
  // ASSERT that can leave the test early.
  int id = eng::Log::AddListener([&](eng::Log::Level l, std::string_view line) {
    if (l == eng::Log::Level::Error) errors.emplace_back(line);
  });
  // The template walks before, extra, after and the copy before, after. They part at the second
  // field, where matching by position would put 2 into after; copying stops there, so after stays
  // 0 and the one error names the type and extra.
  Moody* c = scene->Instantiate(m);
  eng::Log::RemoveListener(id);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->before, 1);
  EXPECT_EQ(c->after, 0) << "nothing is taken from the wrong field";
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Moody"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("extra"), std::string::npos) << errors[0];
}

}  // namespace

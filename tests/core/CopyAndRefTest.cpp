#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "support/TestScene.h"

namespace {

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
  EXPECT_FALSE(ro);
  EXPECT_FALSE(rl);
  EXPECT_FALSE(rc);
  EXPECT_EQ(rl.get(), nullptr);
}

TEST_F(CopyAndRef, TransformsComposeThroughParents) {
  eng::Object* p = scene->CreateObject("p");
  eng::Object* c = scene->CreateObject("c", p);
  p->transform.localPosition = {10, 0, 0};
  p->transform.localRotation = 90;
  p->transform.localScale = {2, 2, 1};
  c->transform.localPosition = {1, 0, 0};
  EXPECT_NEAR(c->transform.position().x, 10, 1e-4);
  EXPECT_NEAR(c->transform.position().y, 2, 1e-4);
  EXPECT_NEAR(c->transform.rotation(), 90, 1e-4);
  c->transform.SetPosition(eng::Vec2(0, 0));
  EXPECT_NEAR(c->transform.position().x, 0, 1e-4);
  EXPECT_NEAR(c->transform.position().y, 0, 1e-4);
  // Re-parenting keeps the world pose.
  c->transform.SetParent(nullptr);
  EXPECT_NEAR(c->transform.position().x, 0, 1e-4);
  EXPECT_NEAR(c->transform.rotation(), 90, 1e-4);
  EXPECT_NEAR(c->transform.lossyScale().x, 2, 1e-4);
}

TEST_F(CopyAndRef, WorldPosesFollowFieldsWrittenDirectly) {
  eng::Object* p = scene->CreateObject("p");
  eng::Object* c = scene->CreateObject("c", p);
  c->transform.localPosition = {1, 0, 0};
  const struct {
    float angle, x, y;
  } cases[] = {{90, 0, 1}, {180, -1, 0}, {-90, 0, -1}, {-0.f, 1, 0}, {0, 1, 0}};
  for (auto k : cases) {
    p->transform.localRotation = k.angle;
    EXPECT_NEAR(c->transform.position().x, k.x, 1e-5) << k.angle;
    EXPECT_NEAR(c->transform.position().y, k.y, 1e-5) << k.angle;
    EXPECT_NEAR(p->transform.InverseTransformPoint({k.x, k.y}).x, 1, 1e-5) << k.angle;
    c->transform.SetPosition(eng::Vec2(k.x, k.y) * 2);
    EXPECT_NEAR(c->transform.localPosition.x, 2, 1e-5) << k.angle;
    EXPECT_NEAR(c->transform.localPosition.y, 0, 1e-5) << k.angle;
    c->transform.localPosition = {1, 0, 0};
  }
}

}  // namespace

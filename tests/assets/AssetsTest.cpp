/*
 * Loads JSON templates and data lists through eng::Assets and checks the objects, references and
 * faults that come out. The probe types declared here give the loader one field of each kind to
 * fill: numbers, text, an enum, a colour, a list, a nested struct, a curve, and references to a
 * component and to an asset. Their Fields methods tie JSON keys to members, and the registration
 * macros make the types known to the loader. Loaded templates and assets are shared state inside
 * eng::Assets, so the fixture sets the content folder before each test and resets everything after
 * it. The test for malformed files writes its own content into a temporary folder instead.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/Assets.h"
#include "engine/assets/JsonFields.h"
#include "engine/assets/SingletonAsset.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"

namespace fs = std::filesystem;

enum class ProbeKind { Light, Heavy };
// The names stand in the order of the enumerators, so names[1] belongs to Heavy; a new kind needs
// its name at the same place and a higher count. The specialization has to sit outside the unnamed
// namespace, which does not enclose eng, and ahead of the first code that visits a ProbeKind.
template <>
struct eng::EnumNames<ProbeKind> {
  static constexpr const char* const names[] = {"Light", "Heavy"};
  static constexpr int count = 2;
};

namespace {

// Neither a component nor an asset: a Fields method is all a struct needs to be nested inside
// another type's fields.
struct Limits {
  int low = 0, high = 0;
  void Fields(eng::FieldVisitor& v) {
    v("low", low);
    v("high", high);
  }
};

class ProbeTuning : public eng::SingletonScriptableObject<ProbeTuning> {
 public:
  eng::AnimationCurve fall;
  Limits limits;
  void Fields(eng::FieldVisitor& v) override {
    v("fall", fall);
    v("limits", limits);
  }
};
ENG_ASSET(ProbeTuning)

class AssetProbe : public eng::Component {
 public:
  float speed = 1;
  int count = 0;
  std::string label;
  ProbeKind kind = ProbeKind::Light;
  eng::Color tint;
  // Written in JSON as the path of an object; loading turns it into the AssetProbe found on that
  // object.
  eng::Ref<AssetProbe> arm;
  eng::AssetRef<ProbeTuning> tuning;
  std::vector<eng::Vec2> offsets;
  // The strings are the exact keys allowed in a file. A key not visited here is a fault, as "sped"
  // is in the malformed cases below, so a new member needs its line here before content can set
  // it.
  void Fields(eng::FieldVisitor& v) override {
    v("speed", speed);
    v("count", count);
    v("label", label);
    v("kind", kind);
    v("tint", tint);
    v("arm", arm);
    v("tuning", tuning);
    v("offsets", offsets);
  }
};
// Lets a file ask for this class with "type": "AssetProbe"; an unregistered name is reported as an
// unknown component type.
ENG_COMPONENT(AssetProbe)

class Assets : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Assets::SetContentDir(std::string(SILKBRAWL_TEST_DATA) + "/mini");
  }
  // Drops what the test loaded, so the next one cannot pass on a template or asset left over from
  // it.
  void TearDown() override { eng::Assets::Reset(); }
};

TEST_F(Assets, TemplatesReadTheirFieldsAndReferences) {
  eng::Object* t = eng::Assets::LoadTemplate("templates/Creature");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->tag, "Enemy");
  auto* p = t->GetComponent<AssetProbe>();
  ASSERT_NE(p, nullptr);
  EXPECT_FLOAT_EQ(p->speed, 3.5f);
  EXPECT_EQ(p->count, 4);
  EXPECT_EQ(p->kind, ProbeKind::Heavy);
  EXPECT_NEAR(p->tint.g, 0.5f, 0.01f);
  ASSERT_EQ(p->offsets.size(), 2u);
  EXPECT_FLOAT_EQ(p->offsets[1].y, 4);
  eng::Object* arm = t->FindChild("Body/Arm");
  ASSERT_NE(arm, nullptr);
  EXPECT_EQ(p->arm.get(), arm->GetComponent<AssetProbe>());
  EXPECT_FLOAT_EQ(arm->transform.localRotation(), 45);
  // "#Type[i]" picks the i-th component of a type on an object that has several.
  auto probes = arm->GetComponents<AssetProbe>();
  ASSERT_EQ(probes.size(), 2u);
  EXPECT_EQ(probes[0]->arm.get(), probes[1]);
  ASSERT_TRUE(p->tuning);
  EXPECT_EQ(p->tuning->limits.high, 9);
  EXPECT_FLOAT_EQ(p->tuning->fall.Evaluate(1), 2);
  // The same path loads once.
  EXPECT_EQ(eng::Assets::LoadTemplate("templates/Creature"), t);

  // A copy in a running scene points at its own arm.
  eng::Scene scene;
  eng::Object* copy = scene.Instantiate(t);
  EXPECT_EQ(copy->GetComponent<AssetProbe>()->arm.get(), copy->FindChild("Body/Arm")->GetComponent<AssetProbe>());
  // Unlike component references, asset references are not redirected: the copy and its template
  // share one ProbeTuning.
  EXPECT_EQ(copy->GetComponent<AssetProbe>()->tuning.get(), p->tuning.get());
}

// A template placed inside another is a copy of it; the entry sets what it gives on the
// copy, and the copy's own references point into the copy, never into its template.
TEST_F(Assets, ATemplateInsideAnotherIsACopyWithWhatTheEntryGives) {
  eng::Object* yard = eng::Assets::LoadTemplate("templates/Yard");
  // A path loads once, so this is the very template the yard copied from, kept for the comparison
  // at the end.
  eng::Object* pad = eng::Assets::LoadTemplate("templates/Pad");
  ASSERT_EQ(yard->transform.childCount(), 2);

  eng::Object* plain = yard->transform.GetChild(0)->object();
  EXPECT_EQ(plain->name, "Pad") << "without a name of its own the copy keeps its template's";
  EXPECT_FLOAT_EQ(plain->transform.localPosition().x, 5);
  auto* plainProbe = plain->GetComponent<AssetProbe>();
  ASSERT_NE(plainProbe, nullptr);
  EXPECT_FLOAT_EQ(plainProbe->speed, 2);
  // Would fail if the copied reference still pointed at the Spring of the Pad template.
  EXPECT_EQ(plainProbe->arm.get(), plain->FindChild("Spring")->GetComponent<AssetProbe>());

  eng::Object* high = yard->FindChild("High");
  ASSERT_NE(high, nullptr);
  EXPECT_FLOAT_EQ(high->transform.localPosition().x, 40);
  EXPECT_FLOAT_EQ(high->transform.localRotation(), 90);
  auto probes = high->GetComponents<AssetProbe>();
  ASSERT_EQ(probes.size(), 2u) << "the template's probe is set, the second entry adds one";
  EXPECT_FLOAT_EQ(probes[0]->speed, 9);
  EXPECT_EQ(probes[0]->label, "pad") << "what the entry leaves out stays the template's";
  EXPECT_EQ(probes[1]->label, "extra");
  eng::Object* spring = high->FindChild("Spring");
  ASSERT_NE(spring, nullptr);
  EXPECT_EQ(high->transform.childCount(), 2) << "Spring is set, Flag is added";
  EXPECT_EQ(spring->GetComponents<AssetProbe>().size(), 1u);
  EXPECT_EQ(spring->GetComponent<AssetProbe>()->count, 7);
  EXPECT_FLOAT_EQ(spring->transform.localPosition().y, 3);
  EXPECT_NE(high->FindChild("Flag"), nullptr);
  EXPECT_EQ(probes[0]->arm.get(), spring->GetComponent<AssetProbe>());
  EXPECT_EQ(yard->GetComponent<AssetProbe>()->arm.get(), spring->GetComponent<AssetProbe>())
      << "the outer template reaches into the copy by path";

  // The template itself is untouched.
  EXPECT_FLOAT_EQ(pad->GetComponent<AssetProbe>()->speed, 2);
  EXPECT_EQ(pad->FindChild("Spring")->GetComponent<AssetProbe>()->count, 1);
  EXPECT_EQ(pad->transform.childCount(), 1);
}

TEST_F(Assets, TheSingleAssetIsFoundAmongTheLoadedOnes) {
  std::vector<std::string> lines;
  // The listener holds lines by reference, so it must be removed before lines goes out of scope.
  // The checks up to there are EXPECTs, which do not leave the test when they fail.
  int id = eng::Log::AddListener([&](eng::Log::Level, std::string_view l) { lines.emplace_back(l); });
  EXPECT_EQ(ProbeTuning::gInstance(), nullptr);
  EXPECT_EQ(lines, std::vector<std::string>{"Ko co instance nao"});
  eng::Assets::LoadDataList("Tuning");
  EXPECT_NE(ProbeTuning::gInstance(), nullptr);
  eng::Log::RemoveListener(id);
}

TEST_F(Assets, TheSingleAssetIsLookedForAgainOnceTheLoadedOnesAreForgotten) {
  eng::Assets::LoadDataList("Tuning");
  // This first lookup finds the asset, so the reset below has a found instance to forget.
  ASSERT_NE(ProbeTuning::gInstance(), nullptr);
  eng::Assets::Reset();
  EXPECT_EQ(ProbeTuning::gInstance(), nullptr) << "the asset found before is gone";
  eng::Assets::LoadDataList("Tuning");
  ProbeTuning* now = ProbeTuning::gInstance();
  ASSERT_EQ(now, eng::Assets::LoadedOfType<ProbeTuning>().front());
  EXPECT_EQ(now->limits.high, 9);
}

// Each broken file names the file, the JSON path and the fault.
TEST_F(Assets, MalformedFilesAreReportedWithFileAndPath) {
  // The process id keeps test runs going on at the same time out of each other's folder.
  fs::path dir = fs::temp_directory_path() / ("sb-assets-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "t");
  struct Case {
    const char* body;
    const char* path;
    const char* fault;
  } cases[] = {
      {R"({"components": [{"type": "AssetProbe", "speed": "fast"}]})", "/components/0/speed", "expected a number"},
      {R"({"components": [{"type": "AssetProbe", "sped": 1}]})", "/components/0/sped", "unknown field"},
      {R"({"components": [{"type": "NoSuchThing"}]})", "/components/0/type", "unknown component type"},
      {R"({"components": [{"type": "AssetProbe", "arm": "Nowhere"}]})", "/components/0/arm", "no object"},
      {R"({"components": [{"type": "AssetProbe", "kind": "Medium"}]})", "/components/0/kind", "unknown value"},
      {R"({"children": [{"layer": "NoLayer"}]})", "/children/0/layer", "unknown layer"},
      {R"({"children": [{"template": "@t/missing"}]})", "/children/0/template", "cannot open"},
      {R"({"children": [{"template": "t/bad7"}]})", "/children/0/template", "expected a template reference"},
      {R"({"children": [{"template": "@t/bad8"}]})", "/children/0/template", "cycle"},
      {R"({"components": [)", "", "not valid JSON"},
  };
  // The index becomes the file name, so the order of the cases matters: the one at index 8 is
  // written to t/bad8 and includes "@t/bad8", itself, which makes the cycle. A case added ahead of
  // it would shift the names and break that; add new ones at the end.
  int i = 0;
  for (const Case& c : cases) {
    std::string name = "t/bad" + std::to_string(i++);
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is loaded.
    std::ofstream(dir / (name + ".json")) << c.body;
    eng::Assets::SetContentDir(dir.string());
    try {
      eng::Assets::LoadTemplate(name);
      ADD_FAILURE() << c.body << " loaded";
    } catch (const eng::AssetError& e) {
      // File and path must match exactly, the fault only in part. Text that does not parse has no
      // place to point to, hence the empty path of the last case.
      EXPECT_EQ(e.file, "content/" + name + ".json");
      EXPECT_EQ(e.jsonPath, c.path) << c.body;
      EXPECT_NE(e.fault.find(c.fault), std::string::npos) << e.what();
    }
  }
  fs::remove_all(dir);
}

// The line climbs 10 per unit from 10, so 4 gives 10 + 4 * 10 = 50. Outside the keys the nearest
// end value holds, and a curve without keys gives 0.
TEST(Curve, EvaluatesBetweenAndBeyondItsKeys) {
  eng::AnimationCurve empty;
  EXPECT_EQ(empty.Evaluate(3), 0);
  auto line = eng::AnimationCurve::Linear(0, 10, 9, 100);
  EXPECT_NEAR(line.Evaluate(4), 50, 1e-3);
  EXPECT_NEAR(line.Evaluate(-1), 10, 1e-4);
  EXPECT_NEAR(line.Evaluate(12), 100, 1e-4);
}

}  // namespace

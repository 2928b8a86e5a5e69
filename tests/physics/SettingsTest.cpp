/*
 * Checks the loader of physics settings from outside, through the layer names, ignore matrix and
 * default gravity that can be read back after a load. Refused texts go through a temporary file,
 * and the returned error must name that file, the place in the JSON and the fault. The loaded
 * settings are shared by the whole process, so the tests start from a load of their own and
 * compare against that.
 */
#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "PhysicsKit.h"

using namespace eng;

namespace {
std::string WriteTemp(const std::string& text) {
  // One file per process: ctest runs the cases of this suite side by side.
  std::string path = testing::TempDir() + "physics-settings-test-" + std::to_string(::getpid()) + ".json";
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before a caller loads it. A later call in the same process replaces the text, so load one
  // before writing the next.
  std::ofstream(path) << text;
  return path;
}
}  // namespace

TEST(PhysicsSettings, TheGameFileNamesTheLayersTheGameUses) {
  ASSERT_TRUE(LoadPhysicsSettings(SILKBRAWL_CONTENT_DIR "/physics.json"));
  for (const char* name : {"Default", "World", "DynamicWorld", "DynamicWorldLegCollider", "WorldOnly", "Weapon", "Pickup",
                           "EnergyField", "Player"})
    EXPECT_GE(Layers::NameToLayer(name), 0) << name;
  EXPECT_EQ(Layers::NameToLayer("Default"), 0);
}

TEST(PhysicsSettings, AMalformedFileIsReportedWithFilePathAndFaultAndChangesNothing) {
  ASSERT_TRUE(LoadPhysicsSettings(SILKBRAWL_CONTENT_DIR "/physics.json"));
  // Default holds index 0 in the game's file, so World has another index here. A refused text that
  // was applied even in part, such as the one listing World first, would move it.
  int world = Layers::NameToLayer("World");
  struct Case {
    const char* text;
    const char* where;
    const char* fault;
  };
  // The two huge gravities fail at different stages: 1e999 is beyond a double and is refused as
  // JSON, while 1e300 parses but does not fit a float, so that error can point at its key.
  for (const Case& k : std::initializer_list<Case>{
           {"{\"layers\": [\"Default\", \"A\"", "", "not valid JSON"},
           {"[]", "", "top level"},
           {"{}", "/layers", "missing"},
           {"{\"layers\": [\"Default\", 3]}", "/layers/1", "name"},
           {"{\"layers\": [\"Default\", \"A\", \"A\"]}", "/layers/2", "twice"},
           {"{\"layers\": [\"World\"]}", "/layers/0", "Default"},
           {"{\"layers\": [\"Default\"], \"collisionMatrix\": {\"Nope\": []}}", "/collisionMatrix/Nope", "unknown layer"},
           {"{\"layers\": [\"Default\", \"A\"], \"collisionMatrix\": {\"A\": [\"Default\", \"B\"]}}",
            "/collisionMatrix/A/1", "unknown layer \"B\""},
           {"{\"layers\": [\"Default\"], \"gravity\": [0]}", "/gravity", "two numbers"},
           {"{\"layers\": [\"Default\"], \"gravity\": [0, -1e999]}", "", "not valid JSON"},
           {"{\"layers\": [\"Default\"], \"gravity\": [0, -1e300]}", "/gravity", "out of range"},
           {"{\"layers\": [\"Default\"], \"worldBound\": 0}", "/worldBound", "from 1 to"},
           {"{\"layers\": [\"Default\"], \"worldBound\": 1e9}", "/worldBound", "from 1 to"},
           {"{\"layers\": [\"Default\"], \"worldBound\": \"far\"}", "/worldBound", "from 1 to"},
           {"{\"layers\": [\"Default\"], \"groundLayers\": [\"Default\", \"Floor\"]}", "/groundLayers/1",
            "unknown layer \"Floor\""},
       }) {
    std::string path = WriteTemp(k.text);
    std::string error;
    EXPECT_FALSE(LoadPhysicsSettings(path, &error)) << k.text;
    EXPECT_NE(error.find(path), std::string::npos) << error;
    EXPECT_NE(error.find(k.where), std::string::npos) << error;
    EXPECT_NE(error.find(k.fault), std::string::npos) << error;
    EXPECT_EQ(Layers::NameToLayer("World"), world) << "unchanged after " << k.text;
  }
  std::string error;
  EXPECT_FALSE(LoadPhysicsSettings("/nonexistent/physics.json", &error));
  EXPECT_NE(error.find("/nonexistent/physics.json"), std::string::npos);
}

// One row settles its pairs in both directions: A lists B, so 1 and 2 collide, and omits Default
// and C, so those are ignored. B and C have no row between them, and such a pair collides.
TEST(PhysicsSettings, RowsOfTheMatrixAreSymmetric) {
  std::string path = WriteTemp(R"({"layers": ["Default", "A", "B", "C"],
                                   "collisionMatrix": {"A": ["A", "B"]}, "gravity": [0, -300]})");
  ASSERT_TRUE(LoadPhysicsSettings(path));
  EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(1, 2));
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(1, 3));
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(3, 1)) << "C has no row, yet A's row leaves it out";
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(0, 1));
  EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(2, 3));
  EXPECT_EQ(Physics2D::defaultGravity(), Vec2(0, -300));
  // Puts the game's layers back, since the four made up here would otherwise stay loaded for later
  // tests in this process.
  ASSERT_TRUE(LoadPhysicsSettings(SILKBRAWL_CONTENT_DIR "/physics.json"));
}

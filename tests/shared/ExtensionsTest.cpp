/*
 * Checks the small number, vector and date helpers against worked examples, each a plain call with
 * no scene or shared state.
 */
#include <gtest/gtest.h>

#include "game/shared/Extensions.h"

using namespace sb;

TEST(Extensions, TheHelpersExamples) {
  EXPECT_EQ(NumberExtension::Mordify000Number(7), "007");
  EXPECT_EQ(NumberExtension::Mordify000Number(42), "042");
  EXPECT_EQ(NumberExtension::Mordify000Number(512), "512");
  EXPECT_EQ(NumberExtension::Mordify000Number(0), "000");
  // Both ends belong to the range.
  EXPECT_TRUE(NumberExtension::IsInRange(5, 5, 9));
  EXPECT_TRUE(NumberExtension::IsInRange(9, 5, 9));
  EXPECT_FALSE(NumberExtension::IsInRange(10, 5, 9));

  eng::Vec2 r = Vector2Extension::Rotate({1, 0}, 90);
  // A quarter turn is counterclockwise and in degrees. The tolerance is there because the cosine
  // of 90 degrees is not exactly 0 in floating point.
  EXPECT_NEAR(r.x, 0, 1e-5);
  EXPECT_NEAR(r.y, 1, 1e-5);
  EXPECT_EQ(Vector2Extension::ProjectDistance({0, 0}, {3, 4}), 0);
  // 1 * 3 + 2 * 4 = 11, the plain dot product, not divided by a length.
  EXPECT_EQ(Vector2Extension::ProjectDistance({1, 2}, {3, 4}), 11);
  EXPECT_EQ(Vector2Extension::ToVector3({1, 2}, 3).z, 3);
  EXPECT_EQ(Vector3Extension::ToVector2({1, 2, 3}).y, 2);

  // Days do not count; February 2022 to December 2026 is 58 months.
  EXPECT_EQ(DateTimeExtension::MonthDifference({2026, 12, 1}, {2022, 2, 28}), 58);
  // One day apart, yet a month back.
  EXPECT_EQ(DateTimeExtension::MonthDifference({2022, 1, 31}, {2022, 2, 1}), -1);
}

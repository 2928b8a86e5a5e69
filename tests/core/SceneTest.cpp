/*
 * Checks that a default-constructed scene can create an object.
 */
#include <gtest/gtest.h>
#include "engine/core/Scene.h"
TEST(Scene, Builds) { eng::Scene s; EXPECT_NE(s.CreateObject("a"), nullptr); }

/*
 * Checks that ToVector2 drops z, ToVector3 sets it to 0, and Multiply works per component, as in 2
 * * -5 = -10.
 */
#include "framework/utils/VectorUtils.h"
#include <gtest/gtest.h>

using engine::Vector2;
using engine::Vector3;
using Frameworks::Utils::VectorUtils;

namespace {

TEST(VectorUtils, ConvertsBetweenSizes) {
    EXPECT_EQ(VectorUtils::ToVector2(Vector3{1, -2, 3}), (Vector2{1, -2}));
    EXPECT_EQ(VectorUtils::ToVector3(Vector2{4, 5}), (Vector3{4, 5, 0}));
}

TEST(VectorUtils, MultipliesComponentWise) {
    EXPECT_EQ(VectorUtils::Multiply({1, 2, 3}, {4, -5, 0.5f}), (Vector3{4, -10, 1.5f}));
}

} // namespace

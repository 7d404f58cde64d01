/*
 * Changes the process-wide fog settings and checks that a static reset restores each of them.
 */
#include "engine/render/RenderSettings.h"

#include <gtest/gtest.h>

#include "engine/core/StaticResets.h"

namespace {

using engine::RenderSettings;

TEST(RenderSettingsTest, StaticResetsPutTheDefaultsBack) {
    // The settings are static, so this also fails if an earlier test in the process left fog
    // switched on.
    EXPECT_FALSE(RenderSettings::fog);
    RenderSettings::fog = true;
    RenderSettings::fogColor = engine::Color::Red();
    RenderSettings::fogDensity = 0.2f;
    RenderSettings::fogMode = RenderSettings::FogMode::Linear;
    engine::StaticResets::ResetAll();
    EXPECT_FALSE(RenderSettings::fog);
    EXPECT_EQ(RenderSettings::fogColor, engine::Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(RenderSettings::fogDensity, 0.01f);
    EXPECT_EQ(RenderSettings::fogMode, RenderSettings::FogMode::ExponentialSquared);
}

} // namespace

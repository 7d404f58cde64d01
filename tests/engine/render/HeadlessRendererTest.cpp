/*
 * Checks the order in which a renderer without a display visits cameras and runs the hooks around
 * them. The fixture registers two hooks that write camera names into a list, so a frame can be
 * read back as a sequence. Further hooks then destroy or disable cameras in the middle of a frame,
 * which shows that a camera's state is looked at again right before its turn.
 */
#include "engine/render/HeadlessRenderer.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderHooks.h"
#include "support/WorldFixture.h"

namespace {

using engine::Camera;
using engine::GameObject;
using engine::HeadlessRenderer;
using engine::RenderHooks;

class HeadlessRendererTest : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        renderer = &HeadlessRenderer::For(*world);
        // Registered before a test adds its own hooks, so a camera is written down even when a
        // later hook destroys it.
        RenderHooks::OnBeforeCameraRender.Add([this](Camera& c) { calls.push_back("before " + c.gameObject().name); });
        RenderHooks::OnAfterCameraRender.Add([this](Camera& c) { calls.push_back("after " + c.gameObject().name); });
    }
    Camera* MakeCamera(const char* name, float depth) {
        auto* c = GameObject::Create(name)->AddComponent<Camera>();
        c->depth = depth;
        return c;
    }

    HeadlessRenderer* renderer = nullptr;
    std::vector<std::string> calls;
};

TEST_F(HeadlessRendererTest, HooksRunAroundEachActiveCameraByDepthEveryFrame) {
    MakeCamera("UI", 10);
    MakeCamera("Main", -1);
    Camera* off = MakeCamera("Off", 0);
    off->SetEnabled(false);
    Frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"before Main", "after Main", "before UI", "after UI"}));
    EXPECT_EQ(renderer->lastCameraCount(), 2);
    Frames(2);
    // 3 frames with 2 cameras and 2 hooks each make 12 entries; the disabled camera adds none.
    EXPECT_EQ(calls.size(), 12u);
    EXPECT_EQ(renderer->frameCount(), 3);
    EXPECT_EQ(&HeadlessRenderer::For(*world), renderer) << "one renderer per world";
}

TEST_F(HeadlessRendererTest, ACameraDestroyedByItsBeforeHookGetsNoAfterHook) {
    Camera* doomed = MakeCamera("Doomed", 0);
    MakeCamera("Next", 1);
    const engine::Ref<Camera> ref(doomed);
    // The reference is held by value and stops matching once the camera is gone, so later cameras
    // and frames can compare against it.
    RenderHooks::OnBeforeCameraRender.Add([ref](Camera& c) {
        if (ref.Get() == &c) engine::DestroyImmediate(&c.gameObject());
    });
    Frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"before Doomed", "before Next", "after Next"}));
    EXPECT_TRUE(errors.empty());
}

TEST_F(HeadlessRendererTest, ACameraDisabledByAnEarlierCameraIsSkipped) {
    MakeCamera("First", 0);
    Camera* second = MakeCamera("Second", 1);
    const engine::Ref<Camera> ref(second);
    RenderHooks::OnAfterCameraRender.Add([ref](Camera& c) {
        if (c.gameObject().name == "First" && ref) ref->SetEnabled(false);
    });
    Frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"before First", "after First"}));
}

TEST_F(HeadlessRendererTest, RenderCameraSkipsTheDrawingOfACameraTurnedOffBeforeIt) {
    Camera* cam = MakeCamera("Main", 0);
    int draws = 0;
    RenderHooks::RenderCamera(*cam, [&](Camera&) { ++draws; });
    EXPECT_EQ(draws, 1);
    // RenderCamera runs the before-hooks, then draws only if the camera is still on, then runs the
    // after-hooks.
    RenderHooks::OnBeforeCameraRender.Add([](Camera& c) { c.SetEnabled(false); });
    RenderHooks::RenderCamera(*cam, [&](Camera&) { ++draws; });
    EXPECT_EQ(draws, 1);
    EXPECT_EQ(calls.back(), "after Main") << "the after-hooks still run to undo what the before-hooks did";
}

TEST(HeadlessRendererWorldTest, RendererIsOnlyMadeForTheCurrentWorld) {
    engine::World a;
    engine::World b; // b is current now
    // Creating b made it the current world, so a is refused with an exception. Find only looks and
    // answers null, which also shows that the failed call left no renderer behind.
    EXPECT_THROW(HeadlessRenderer::For(a), std::logic_error);
    EXPECT_EQ(HeadlessRenderer::Find(a), nullptr);
    EXPECT_NE(&HeadlessRenderer::For(b), nullptr);
}

} // namespace

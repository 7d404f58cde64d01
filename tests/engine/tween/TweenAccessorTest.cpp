/*
 * Checks how long a tween keeps the state captured by its getter and setter. Each round builds a
 * tween whose lambdas hold copies of a shared_ptr, runs it halfway, ends it one way and reads the
 * use count. The endings are crossed with two capture sizes, and static_asserts pin which size
 * fits the slot.
 */
#include <array>
#include <memory>
#include "engine/tween/TweenAccessor.h"
#include "TweenFixture.h"

using namespace engine;

namespace {

class TweenAccessorTest : public TweenFixture {};

// How a tween ends, and the frames it gets before.
enum class Ending { Completion, Kill, KillOfOwner, WorldEnd };

} // namespace

// Whatever the getter and setter captured is released when the tween ends,
// whether it lives in the slot or on the heap.
TEST_F(TweenAccessorTest, CapturesLiveExactlyAsLongAsTheTween) {
    for (Ending ending : {Ending::Completion, Ending::Kill, Ending::KillOfOwner, Ending::WorldEnd}) {
        for (bool large : {false, true}) {
            SCOPED_TRACE(testing::Message()
                         << "ending " << static_cast<int>(ending) << (large ? ", on the heap" : ", in the slot"));
            // The WorldEnd round leaves no world behind, so the next round has to make one before
            // it creates its owner.
            if (!world) NewWorld({});
            auto box = std::make_shared<float>(0.0f);
            GameObject* owner = MakeObject("Owner");
            Tween t;
            if (large) {
                auto get = [box, pad = std::array<int, 8>{}] { return *box + static_cast<float>(pad[0]); };
                auto set = [box](float v) { *box = v; };
                static_assert(!TweenAccessor::FITS<FreeAccess<float, decltype(get), decltype(set)>>);
                t = tweens().To(get, set, 1.0f, 0.5f);
            } else {
                auto get = [] { return 0.0f; };
                auto set = [box](float v) { *box = v; };
                static_assert(TweenAccessor::FITS<FreeAccess<float, decltype(get), decltype(set)>>);
                t = tweens().To(get, set, 1.0f, 0.5f);
            }
            t.SetEase(Ease::Linear).SetTarget(owner);
            Frames(15);
            EXPECT_NEAR(*box, 0.5f, 1e-4f) << "written through the captures";
            // The local lambdas died with their block, so a count above one comes from copies the
            // tween holds.
            EXPECT_GT(box.use_count(), 1);
            switch (ending) {
            // The first 15 frames covered 0.25 s of 0.5 s, and these 15 reach the end.
            case Ending::Completion: Frames(15); break;
            case Ending::Kill: t.Kill(); break;
            case Ending::KillOfOwner: tweens().KillOf(*owner); break;
            case Ending::WorldEnd: world.reset(); break;
            }
            EXPECT_EQ(box.use_count(), 1) << "the tween let its captures go";
        }
    }
}

/*
 * Exercises an effect from preparation through play, sound, and the pull of its particles to a
 * target. Instances are cloned from a template and come out prepared and hidden; Play activates
 * them. Sounds go through a delayed call held in a registry apart from the effect, so they can
 * outlive it, while the pull is a tween that dies with it. Timing checks count frames of 1/60 s,
 * and a recording sound manager notes each request with its time.
 */
#include "framework/managers/EffectBase.h"
#include <gtest/gtest.h>
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"
#include "framework/core/DelayedCaller.h"
#include "framework/managers/EffectFixture.h"

using engine::GameObject;
using engine::Vector3;
using Frameworks::Core::DelayedCaller;

namespace {

class EffectBaseTest : public EffectFixture {
protected:
    // A live, prepared (hidden) instance of a fresh template.
    EffectBase& Instance(int childSystems = 0) {
        EffectBase* t = MakeTemplate("Effect", Method::Singleton, 1, childSystems);
        return t->Clone();
    }
    EffectBase& SoundingInstance(float delay) {
        EffectBase& e = Instance();
        e.playAudio = true;
        e.audioClip = Clip("Spark");
        e.audioDelay = delay;
        return e;
    }
};

TEST_F(EffectBaseTest, PreparationListsTheRootThenDirectChildSystemsAndHides) {
    EffectBase* t = MakeTemplate("Effect", Method::Singleton, 1, 2);
    GameObject& root = t->gameObject();
    // This child has no particle system and the next one is a grandchild; neither may enter the
    // list, which holds the root and its direct child systems only.
    GameObject::Create("NoSystem", &root);
    GameObject* grandchild = GameObject::Create("Grandchild", root.children()[0].get());
    grandchild->AddComponent<ParticleSystem>();
    root.transform().SetLocalScale({2, 2, 2});

    EffectBase& e = t->Clone();
    EXPECT_TRUE(e.IsPrepared());
    EXPECT_FALSE(e.gameObject().activeSelf());
    // A prepared instance is parked far away as well as deactivated.
    EXPECT_EQ(e.transform().position(), Vector3(9999, 9999, 0));
    EXPECT_EQ(e.InitialScale(), Vector3(2, 2, 2));
    const auto& list = e.ParticleSystems();
    // One root system plus two child systems make 3.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(&list[0]->gameObject(), &e.gameObject());
    EXPECT_EQ(&list[1]->gameObject(), e.gameObject().children()[0].get());
    EXPECT_EQ(&list[2]->gameObject(), e.gameObject().children()[1].get());
    EXPECT_EQ(list[0]->main.stopAction, ParticleSystem::StopAction::Disable);
    EXPECT_EQ(list[1]->main.stopAction, ParticleSystem::StopAction::None) << "only the root's stop action is set";
}

TEST_F(EffectBaseTest, CloneOfAHiddenInstanceIsPreparedAndPlaysOnce) {
    EffectBase& hidden = Instance();
    // Copies an instance that is already prepared, so the copy must neither list its system twice
    // nor be hidden again when Play activates it.
    EffectBase& copy = hidden.Clone();
    EXPECT_TRUE(copy.IsPrepared());
    EXPECT_EQ(copy.ParticleSystems().size(), 1u);
    copy.Play(-1);
    EXPECT_TRUE(copy.gameObject().activeSelf()) << "activation does not prepare (and hide) it a second time";
    Frames(1);
    EXPECT_EQ(copy.ParticleSystems().front()->particleCount(), 5);
}

TEST_F(EffectBaseTest, EffectWithoutRootSystemSaysSoAndStillPlaysItsSound) {
    RecordingSoundManager* sound = MakeSoundManager();
    GameObject* t = GameObject::CreateTemplate("Bare");
    auto* tb = t->AddComponent<EffectBase>();
    tb->playAudio = true;
    tb->audioClip = Clip("Spark");
    EffectBase& e = tb->Clone();
    EXPECT_TRUE(Logged("[EffectBase] The effect 'Bare' has no particle system on its root."));
    EXPECT_TRUE(e.ParticleSystems().empty());
    e.Play(-1);
    // Without a particle system the color and the pull have nothing to act on and must pass
    // without error, while the two Play calls still give two sounds.
    e.Play(3);
    e.SetColor(engine::Color::Red());
    e.MoveToTarget({1, 1, 1}, 0.1f);
    Frames(2);
    EXPECT_EQ(sound->plays.size(), 2u);
}

TEST_F(EffectBaseTest, SoundPlaysTheClipAfterTheDelayInGameTime) {
    RecordingSoundManager* sound = MakeSoundManager();
    EffectBase& e = SoundingInstance(0.2f);
    e.preventAudioDuplicate = false;
    const double start = engine::Time::time();
    e.Play(-1);
    // 11 frames are about 0.183 s, short of the 0.2 s delay; two more make about 0.217 s, past it.
    Frames(11);
    EXPECT_TRUE(sound->plays.empty());
    Frames(2);
    ASSERT_EQ(sound->plays.size(), 1u);
    const auto& p = sound->plays[0];
    EXPECT_EQ(p.clip, "Spark");
    EXPECT_EQ(p.volume, 1);
    EXPECT_EQ(p.pitch, 1);
    EXPECT_FALSE(p.preventDuplicate);
    EXPECT_NEAR(p.time - start, 0.2, 1.0 / 60 + 1e-6);
}

TEST_F(EffectBaseTest, SoundWaitsWhileGameTimeIsStopped) {
    RecordingSoundManager* sound = MakeSoundManager();
    EffectBase& e = SoundingInstance(0.2f);
    e.Play(-1);
    // The delay counts scaled time, so 30 frames at scale 0 add nothing to it. The 14 frames that
    // follow, about 0.233 s, are enough for the whole delay.
    engine::Time::SetTimeScale(0);
    Frames(30);
    EXPECT_TRUE(sound->plays.empty());
    engine::Time::SetTimeScale(1);
    Frames(14);
    ASSERT_EQ(sound->plays.size(), 1u);
    // The flag was left at its default here, so duplicates are prevented unless an effect turns
    // that off.
    EXPECT_TRUE(sound->plays[0].preventDuplicate);
}

TEST_F(EffectBaseTest, KillEveryDropsAPendingEffectSound) {
    RecordingSoundManager* sound = MakeSoundManager();
    EffectBase& e = SoundingInstance(0.2f);
    e.Play(-1);
    Frames(6);
    // Runs after 6 of the 12 frames the delay needs, so the sound is still waiting when it is
    // dropped.
    DelayedCaller::KillEvery();
    Frames(30);
    EXPECT_TRUE(sound->plays.empty());
}

TEST_F(EffectBaseTest, NoSoundIsScheduledWithoutAudioOrWithoutASoundManager) {
    EffectBase& e = SoundingInstance(0);
    // Compares the registry's size before and after, since a call that was scheduled and then did
    // nothing would leave no other trace.
    const std::size_t before = DelayedCaller::tweens().size();
    e.Play(-1);
    EXPECT_EQ(DelayedCaller::tweens().size(), before) << "no sound manager";
    RecordingSoundManager* sound = MakeSoundManager();
    e.playAudio = false;
    e.Play(-1);
    Frames(3);
    EXPECT_TRUE(sound->plays.empty());
}

TEST_F(EffectBaseTest, PendingSoundIsSafeWhenTheEffectOrTheManagerGoes) {
    RecordingSoundManager* sound = MakeSoundManager();
    EffectBase& e = SoundingInstance(0.1f);
    e.Play(-1);
    engine::DestroyImmediate(&e.gameObject());
    Frames(10);
    EXPECT_EQ(sound->plays.size(), 1u) << "the sound belongs to the registry, not to the effect";

    EffectBase& f = SoundingInstance(0.1f);
    f.Play(-1);
    // The manager goes while the sound is pending, so the delayed call has to cope with its
    // absence when it fires.
    engine::DestroyImmediate(&sound->gameObject());
    Frames(10);
    EXPECT_TRUE(errors.empty());
}

TEST_F(EffectBaseTest, MoveToTargetPullsLiveParticlesOntoTheTarget) {
    EffectBase& e = Instance();
    auto& root = *e.ParticleSystems().front();
    // A lifetime of 10 s keeps the five particles alive through the test, which runs 36 frames, or
    // 0.6 s.
    root.main.startLifetime = 10;
    root.main.duration = 5;
    root.shape.shapeType = ParticleSystem::ShapeType::Sphere;
    root.shape.radius = 3;
    e.Play(-1);
    Frames(1);
    ASSERT_EQ(root.particleCount(), 5);
    const Vector3 target{0, 20, 0};
    // Measures the particle farthest from the target, so one that lags behind is enough to fail
    // the final check.
    auto farthest = [&] {
        float d = 0;
        for (const auto& p : root.particles()) d = std::max(d, Vector3::Distance(p.position, target));
        return d;
    };
    const float start = farthest();
    e.MoveToTarget(target, 0.5f);
    EXPECT_EQ(e.effectBehavoiur, EffectBase::EffectBehaviour::MoveToTarget);
    // 15 frames are 0.25 s, half of the pull; with the next 20 the total is about 0.58 s, past its
    // 0.5 s.
    Frames(15);
    const float mid = farthest();
    EXPECT_LT(mid, start);
    EXPECT_GT(mid, 0.01f);
    Frames(20);
    EXPECT_LT(farthest(), 1e-4f);
}

TEST_F(EffectBaseTest, PlayEndsThePull) {
    EffectBase& e = Instance();
    auto& root = *e.ParticleSystems().front();
    root.main.startLifetime = 10;
    root.main.duration = 5;
    root.shape.shapeType = ParticleSystem::ShapeType::Sphere;
    e.Play(-1);
    Frames(1);
    e.MoveToTarget({0, 50, 0}, 0.2f);
    // 3 frames are 0.05 s of a 0.2 s pull, so the particles are caught on the way.
    Frames(3);
    std::vector<Vector3> held;
    for (const auto& p : root.particles()) held.push_back(p.position);
    e.Play(-1);
    EXPECT_EQ(e.effectBehavoiur, EffectBase::EffectBehaviour::None);
    // 20 frames would be more than enough to finish the old pull. Equal positions show that it
    // stopped, and the equal count that this second Play neither cleared the particles nor added
    // new ones.
    Frames(20);
    ASSERT_EQ(root.particleCount(), static_cast<int>(held.size()));
    for (std::size_t i = 0; i < held.size(); ++i) EXPECT_EQ(root.particles()[i].position, held[i]);
}

TEST_F(EffectBaseTest, PullAnimationDiesWithTheEffect) {
    EffectBase& e = Instance();
    e.Play(-1);
    e.MoveToTarget({0, 1, 0}, 1);
    // Taken while the pull is running; a lower count after the effect is destroyed shows that its
    // tween went too.
    const int live = world->tweens().ActiveTweenCount();
    engine::DestroyImmediate(&e.gameObject());
    Frames(2);
    EXPECT_LT(world->tweens().ActiveTweenCount(), live);
    EXPECT_TRUE(errors.empty());
}

} // namespace

/*
 * Exercises a SoundManager that shares a fixed set of audio streams: which stream a sound lands
 * on, when a quick repeat is refused, and what volume, pitch or error results. A play finds its
 * clip, takes the stream under a rotating cursor or, with suppression, one already holding that
 * clip, and leaves a trace record saying whether it was accepted. Tests compare those records with
 * the streams and, in places, with the mixed output captured by the harness. The streams are made
 * on the manager's first frame, so a frame must pass before anything is played.
 */
#include "framework/managers/SoundManager.h"
#include <stdexcept>
#include <string>
#include <vector>
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "framework/core/GameControllerBase.h"
#include "support/AudioHarness.h"
#include "support/GameSceneFixture.h"

using engine::AudioClip;
using engine::AudioSource;
using engine::GameObject;
using Frameworks::Components::Games::GameControllerBase;
using Frameworks::Managers::PlayerDataManager;
using Frameworks::Managers::Sounds::SoundManager;

namespace {

// Opens the inherited stream list, cursor and stopwatches to the tests without changing any
// behaviour.
class OpenSoundManager : public SoundManager {
public:
    using SoundManager::audioSources;
    using SoundManager::cursor;
    using SoundManager::stopWatches;

    // The bounds-checked access throws if a test asks for a stream before the first frame has made
    // it.
    AudioSource& Stream(int i) { return audioSources.at(static_cast<std::size_t>(i))->source(); }
    // The index of the stream holding the clip of that name, or -1.
    int StreamOf(const std::string& name) {
        // The loop runs on after a match, so the highest index wins: with A on streams 0 and 1 the
        // result is 1. A stopped stream still counts as long as it holds the clip.
        int found = -1;
        for (int i = 0; i < static_cast<int>(audioSources.size()); ++i)
            if (Stream(i).clip() && Stream(i).clip()->name == name) found = i;
        return found;
    }
};

class SoundManagerTest : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without an
        // open harness.
        ASSERT_TRUE(harness.Open());
        engine::Trace::SetCapture(true);
    }
    void TearDown() override {
        // Closed before the base fixture tears down, in the reverse order of SetUp.
        harness.Close();
        GameSceneFixture::TearDown();
    }

    // A started manager (its first frame has run) with clips A, B and C.
    OpenSoundManager* MakeManager(int streams = 2) {
        auto* m = GameObject::Create("SoundManager")->AddComponent<OpenSoundManager>();
        // Set after the component is added but before the frame, since start-up reads both fields
        // to build the streams and the table of names.
        m->maxStreams = streams;
        m->soundClipSources = {a, b, c};
        Frames(1);
        return m;
    }
    std::vector<nlohmann::json> SoundRecords() const {
        std::vector<nlohmann::json> out;
        for (const auto& r : engine::Trace::Captured())
            if (r["kind"] == "sound") out.push_back(r);
        return out;
    }
    // Gives a null value when no sound was recorded, so an empty capture does not read past the
    // list.
    nlohmann::json LastSound() const {
        auto all = SoundRecords();
        return all.empty() ? nlohmann::json() : all.back();
    }

    AudioHarness harness;
    std::shared_ptr<AudioClip> a = AudioHarness::Sine("A", 1.0, 440);
    std::shared_ptr<AudioClip> b = AudioHarness::Sine("B", 1.0, 550);
    std::shared_ptr<AudioClip> c = AudioHarness::Sine("C", 1.0, 660);
};

TEST_F(SoundManagerTest, StartUpMakesSilentNamedStreamsUnderTheManager) {
    auto* m = GameObject::Create("SoundManager")->AddComponent<OpenSoundManager>();
    m->maxStreams = 3;
    // The instance is there at once, while the streams and the volume of 1 only come with the
    // first frame.
    EXPECT_EQ(SoundManager::Instance.Get(), m) << "set in the creation step";
    EXPECT_TRUE(m->audioSources.empty());
    EXPECT_FLOAT_EQ(m->volume(), 0);
    Frames(1);
    ASSERT_EQ(m->audioSources.size(), 3u);
    const auto& children = m->gameObject().children();
    ASSERT_EQ(children.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(children[static_cast<std::size_t>(i)]->name, "AudioSource" + std::to_string(i));
        auto& stream = *m->audioSources[static_cast<std::size_t>(i)];
        EXPECT_EQ(&stream.gameObject(), children[static_cast<std::size_t>(i)].get());
        EXPECT_FALSE(stream.source().isPlaying());
        EXPECT_FALSE(stream.source().loop());
        EXPECT_FLOAT_EQ(stream.minDistance, 0);
        EXPECT_FLOAT_EQ(stream.maxDistance, 99999);
        EXPECT_FLOAT_EQ(stream.source().volume(), 1);
    }
    EXPECT_FLOAT_EQ(m->volume(), 1);
}

TEST_F(SoundManagerTest, TheEmptyNameIsIgnoredAndAnUnknownNameRaisesTheMissingSoundError) {
    auto* m = MakeManager();
    EXPECT_NO_THROW(m->PlaySound("", 1, 1, true));
    EXPECT_NO_THROW(m->StopSound(""));
    EXPECT_EQ(m->StreamOf("A"), -1);
    EXPECT_TRUE(SoundRecords().empty());

    // Names are matched exactly, so a different case or a trailing space makes a name unknown.
    for (const std::string name : {"Foo", "a", "A "}) {
        try {
            m->PlaySound(name, 1, 1, true);
            ADD_FAILURE() << "no error for " << name;
        } catch (const std::out_of_range& e) {
            EXPECT_EQ(std::string(e.what()), "[SoundManager] There is no sound named '" + name + "' in SoundManager.");
        }
        EXPECT_THROW(m->StopSound(name), std::out_of_range);
    }
    // A failed lookup happens before a stream is chosen, so the cursor has not moved.
    EXPECT_EQ(m->cursor, 0);
    EXPECT_TRUE(SoundRecords().empty());
}

TEST_F(SoundManagerTest, WithoutSuppressionTheSameClipOverlapsOnConsecutiveStreams) {
    auto* m = MakeManager();
    m->PlaySound("A", 1, 1, false);
    Frames(1);
    m->PlaySound("A", 1, 1, false);
    EXPECT_TRUE(m->Stream(0).isPlaying());
    EXPECT_TRUE(m->Stream(1).isPlaying());
    EXPECT_GT(m->Stream(0).time(), 0.0) << "the first play carries on";
    // Two plays on two streams take the cursor from 0 to 1 and back to 0.
    EXPECT_EQ(m->cursor, 0);
    // Stopwatches belong to suppressed plays; a play without suppression starts none.
    EXPECT_TRUE(m->stopWatches.empty());
    const auto records = SoundRecords();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0]["stream"], "AudioSource0");
    EXPECT_EQ(records[1]["stream"], "AudioSource1");
}

// A goes to stream 0, B to 1, and the cursor wraps so that C replaces A on 0. Suppression does not
// help A here, because it only concerns repeats of the same clip.
TEST_F(SoundManagerTest, WithTwoStreamsAThirdSoundCutsOffTheFirst) {
    auto* m = MakeManager();
    for (const char* name : {"A", "B", "C"}) {
        m->PlaySound(name, 1, 1, true);
        Frames(1);
    }
    EXPECT_EQ(m->StreamOf("A"), -1);
    EXPECT_EQ(m->StreamOf("C"), 0);
    EXPECT_EQ(m->StreamOf("B"), 1);
    EXPECT_TRUE(m->Stream(0).isPlaying());
    EXPECT_TRUE(m->Stream(1).isPlaying());
    EXPECT_EQ(m->cursor, 1);
}

TEST_F(SoundManagerTest, SuppressionRefusesARestartWithinTheIntervalOfTheLastAcceptedPlay) {
    struct Case {
        int framesLater; // 1/60 s each on the simulated clock
        bool accepted;
    };
    // At 60 frames a second, 5 frames are about 83 ms and still refused, while 6 frames are 100 ms
    // and accepted.
    const Case cases[] = {{1, false}, {3, false}, {5, false}, {6, true}, {12, true}};
    auto* m = MakeManager();
    int n = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.framesLater);
        // A clip of its own per case: stopwatches are per clip.
        auto clip = AudioHarness::Sine("Case" + std::to_string(n++));
        m->PlaySound(clip, 1, 1, true);
        // The cursor has already moved on, so with two streams the one just used is the one it
        // does not point to.
        const int stream = m->cursor == 0 ? 1 : 0;
        Frames(k.framesLater);
        const int cursorBefore = m->cursor;
        const double timeBefore = m->Stream(stream).time();
        m->PlaySound(clip, 0.4f, 0.9f, true);
        EXPECT_EQ(LastSound()["accepted"], k.accepted);
        EXPECT_EQ(LastSound()["stream"], "AudioSource" + std::to_string(stream));
        // An accepted repeat moves the cursor although it restarts the clip on the stream it was
        // on; a refused one leaves the cursor alone.
        EXPECT_EQ(m->cursor, k.accepted ? (cursorBefore + 1) % 2 : cursorBefore);
        EXPECT_TRUE(m->Stream(stream).isPlaying());
        if (k.accepted)
            EXPECT_DOUBLE_EQ(m->Stream(stream).time(), 0.0);
        else
            EXPECT_DOUBLE_EQ(m->Stream(stream).time(), timeBefore) << "not restarted";
        // Refused or not, the request's volume and pitch stay on the stream.
        EXPECT_FLOAT_EQ(m->Stream(stream).volume(), 0.4f);
        EXPECT_FLOAT_EQ(m->Stream(stream).pitch(), 0.9f);
        Frames(12);
    }
}

// Counted in frames, the plays fall at 0 (accepted), 3 (refused), 6 (accepted) and 9 (refused). If
// the refused play at 3 had restarted the stopwatch, the one at 6 would have been refused too.
TEST_F(SoundManagerTest, TheIntervalRunsFromTheLastAcceptedPlayInRealTimeWhateverTheTimeScale) {
    auto* m = MakeManager();
    m->PlaySound("A", 1, 1, true);
    // Stops scaled game time, so an interval measured in it would never run out.
    engine::Time::SetTimeScale(0);
    Frames(3);
    m->PlaySound("A", 1, 1, true);
    EXPECT_EQ(LastSound()["accepted"], false);
    Frames(3);
    m->PlaySound("A", 1, 1, true);
    EXPECT_EQ(LastSound()["accepted"], true) << "6 frames after the accepted play, 3 after the refused one";
    Frames(3);
    m->PlaySound("A", 1, 1, true);
    EXPECT_EQ(LastSound()["accepted"], false);
    EXPECT_EQ(m->stopWatches.size(), 1u);
}

TEST_F(SoundManagerTest, ASuppressedReplayGoesBackToTheLastStreamHoldingTheClip) {
    auto* m = MakeManager(3);
    m->PlaySound("A", 1, 1, false);
    m->PlaySound("A", 1, 1, false);
    m->PlaySound("B", 1, 1, false);
    EXPECT_EQ(m->cursor, 0);
    Frames(1);
    // The earlier plays of A ran without suppression and started no stopwatch, so this first
    // suppressed one is accepted after a single frame.
    m->PlaySound("A", 1, 1, true);
    EXPECT_EQ(LastSound()["stream"], "AudioSource1") << "the last of the two streams holding A";
    EXPECT_EQ(m->cursor, 1) << "the cursor moves on even though another stream was used";
    EXPECT_DOUBLE_EQ(m->Stream(1).time(), 0.0);
    EXPECT_GT(m->Stream(0).time(), 0.0);
    EXPECT_EQ(m->StreamOf("B"), 2);
}

TEST_F(SoundManagerTest, VolumeAndPitchAreGivenToTheStreamAsTheyStand) {
    auto* m = MakeManager();
    // Written to both streams, after which the play overwrites stream 0 with its own 0.7. Stream 1
    // is untouched and still shows 0.5.
    m->SetVolume(0.5f);
    m->PlaySound("A", 0.7f, 1.2f, true);
    EXPECT_FLOAT_EQ(m->Stream(0).volume(), 0.7f) << "not scaled by the manager's volume";
    EXPECT_FLOAT_EQ(m->Stream(0).pitch(), 1.2f);
    EXPECT_FLOAT_EQ(m->Stream(1).volume(), 0.5f);
    const auto r = LastSound();
    EXPECT_EQ(r["name"], "A");
    EXPECT_EQ(r["accepted"], true);
    EXPECT_EQ(r["stream"], "AudioSource0");
    EXPECT_FLOAT_EQ(r["volume"].get<float>(), 0.7f);
    EXPECT_FLOAT_EQ(r["pitch"].get<float>(), 1.2f);
}

TEST_F(SoundManagerTest, WritingTheVolumeSetsEveryStreamAtOnce) {
    auto* m = MakeManager(3);
    m->PlaySound("A", 1, 1, false);
    // Also overwrites the volume that A was played with, while it is still sounding.
    m->SetVolume(0.25f);
    EXPECT_FLOAT_EQ(m->volume(), 0.25f);
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(m->Stream(i).volume(), 0.25f);
}

TEST_F(SoundManagerTest, ALaterClipOfTheSameNameReplacesTheEarlierOne) {
    auto* m = GameObject::Create("SoundManager")->AddComponent<OpenSoundManager>();
    auto second = AudioHarness::Sine("A", 0.5, 880);
    // The null entry in the middle has to be skipped without disturbing the clips around it.
    m->soundClipSources = {a, nullptr, second};
    Frames(1);
    m->PlaySound("A", 1, 1, true);
    EXPECT_EQ(m->Stream(0).clip(), second);
}

TEST_F(SoundManagerTest, StopSoundStopsOnlyTheStreamsHoldingThatNameAndStopAllStopsEvery) {
    auto* m = MakeManager(3);
    m->PlaySound("A", 1, 1, false);
    m->PlaySound("B", 1, 1, false);
    m->PlaySound("A", 1, 1, false);
    // A sits on streams 0 and 2, so both must stop while B on stream 1 plays on.
    m->StopSound("A");
    EXPECT_FALSE(m->Stream(0).isPlaying());
    EXPECT_TRUE(m->Stream(1).isPlaying());
    EXPECT_FALSE(m->Stream(2).isPlaying());
    // Unlike an unknown name, which throws, a known name that no stream holds is simply nothing to
    // stop.
    EXPECT_NO_THROW(m->StopSound("C")) << "known but on no stream";
    m->StopAllSound();
    EXPECT_FALSE(m->Stream(1).isPlaying());
}

TEST_F(SoundManagerTest, APlayedSoundIsHeardInTheMix) {
    auto* m = MakeManager();
    Frames(2);
    EXPECT_LT(harness.PeakFrom(0), 1e-4f);
    // Marks the end of the silent stretch, so the peak below is measured only over what comes
    // after the play.
    const std::size_t from = harness.Frames();
    m->PlaySound("A", 1, 1, true);
    Frames(2);
    EXPECT_GT(harness.PeakFrom(from), 0.3f);
}

TEST_F(SoundManagerTest, NoStreamsIsRefusedWithAnErrorLineAndNothingPlays) {
    auto* m = MakeManager(0);
    EXPECT_TRUE(Logged("[SoundManager] maxStreams must be at least 1; no sound will play."));
    EXPECT_NO_THROW(m->PlaySound("A", 1, 1, true));
    // The request is still recorded, as refused, although there is no stream to give it to.
    EXPECT_EQ(LastSound()["accepted"], false);
    EXPECT_TRUE(m->gameObject().children().empty());
}

TEST_F(SoundManagerTest, ANullClipPlaysNothing) {
    auto* m = MakeManager();
    EXPECT_NO_THROW(m->PlaySound(std::shared_ptr<AudioClip>(), 1, 1, true));
    EXPECT_EQ(m->cursor, 0);
    // A null clip leaves no record at all, unlike a real clip that is refused.
    EXPECT_TRUE(SoundRecords().empty());
}

// Adds a game controller, which holds the sound setting. The tests above run without one, and
// there sounds play as if the setting were on.
class SoundManagerWithController : public SoundManagerTest {
protected:
    GameControllerBase* MakeController() {
        // The player data manager goes into the scene first, so it is there when the controller
        // comes to life.
        GameObject::Create("Managers")->AddComponent<PlayerDataManager>();
        return GameObject::Create("GameController")->AddComponent<GameControllerBase>();
    }
};

TEST_F(SoundManagerWithController, SoundOffChangesNoStreamNoCursorAndNoStopwatch) {
    auto* controller = MakeController();
    auto* m = MakeManager();
    m->PlaySound("A", 1, 1, true);
    // Six frames outlast the suppression interval, so the refusal of A below comes from the sound
    // setting and not from its stopwatch.
    Frames(6);
    controller->SetSound(false);
    const std::size_t from = harness.Frames();
    const double aTime = m->Stream(0).time();
    // Covers clips on no stream as well as A, which stream 0 still holds; the next line tries the
    // overload that takes a clip, without suppression.
    for (const char* name : {"B", "C", "A"}) m->PlaySound(name, 0.3f, 0.5f, true);
    m->PlaySound(b, 0.3f, 0.5f, false);
    EXPECT_EQ(m->cursor, 1);
    EXPECT_EQ(m->stopWatches.size(), 1u);
    EXPECT_EQ(m->StreamOf("A"), 0);
    EXPECT_EQ(m->Stream(1).clip(), nullptr);
    EXPECT_FLOAT_EQ(m->Stream(0).volume(), 1);
    EXPECT_DOUBLE_EQ(m->Stream(0).time(), aTime);
    const auto r = LastSound();
    EXPECT_EQ(r["name"], "B");
    EXPECT_EQ(r["accepted"], false);
    // The record is still written while sound is off, with an empty stream name because no stream
    // was chosen.
    EXPECT_EQ(r["stream"], "");
    Frames(2);
    EXPECT_LT(harness.PeakFrom(from), 1e-4f) << "the listener is paused too";

    controller->SetSound(true);
    m->PlaySound("B", 1, 1, true);
    EXPECT_EQ(LastSound()["accepted"], true);
    // B lands on stream 1, where the cursor had stayed throughout the silent plays.
    EXPECT_EQ(m->StreamOf("B"), 1);
}

TEST_F(SoundManagerWithController, TheFrameworkShorthandPlaysWithSuppression) {
    MakeController();
    MakeManager();
    // A local subclass is used to reach the shorthand the way game code does, from inside a
    // behaviour.
    struct Caller : Frameworks::Components::Games::GameBehaviourBase {
        void Say(const std::string& name) { PlaySound(name); }
    };
    auto* caller = GameObject::Create("Caller")->AddComponent<Caller>();
    caller->Say("A");
    // Called in the same frame as the first, so it can only be refused if the shorthand asks for
    // suppression.
    caller->Say("A");
    const auto records = SoundRecords();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0]["accepted"], true);
    EXPECT_EQ(records[1]["accepted"], false);
}

} // namespace

// Sound groups, agents, volumes and the silent fallback.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <future>
#include <thread>

#include "common/FakeAudioBackend.h"
#include "host/audio/SoundSystem.h"
#include "host/core/Engine.h"
#include "host/core/Log.h"

namespace host {
namespace {

using testing::FakeAudioBackend;

// Runs the sound system on a fake backend whose channels the tests read back, so loop flags,
// volumes and playing state can be checked without a device. The rig gives the backend to the
// system and keeps a plain pointer to it. Tests add groups first, because a group's agents are the
// channels that sounds play on, and then follow the returned sound id, where 0 means the sound was
// refused. A second backend holds its open back to test what is asked for meanwhile. The last two
// tests run the SDL mixer itself.
struct Rig {
    FakeAudioBackend* fake;
    std::unique_ptr<SoundSystem> sound;
    explicit Rig(bool deviceWorks = true) {
        auto b = std::make_unique<FakeAudioBackend>(deviceWorks);
        // Taken before the move below, which leaves b null. From then on the sound system owns the
        // backend.
        fake = b.get();
        sound = std::make_unique<SoundSystem>(std::move(b), MERGEDIG_ASSETS_DIR "/Sounds");
    }
};

TEST(SoundSystem, GroupsTakeTheirOwnChannelsAndVolumesCombine) {
    Rig r;
    ASSERT_TRUE(r.sound->AddSoundGroup("BGM", true, false, 1.0f, 1));
    ASSERT_TRUE(r.sound->AddSoundGroup("EFF", false, false, 0.5f, 10));
    // A name already in use is refused, and so is a group with no agents on the next line. Neither
    // adds channels, so the count stays at 1 + 10 = 11.
    EXPECT_FALSE(r.sound->AddSoundGroup("EFF", false, false, 1.0f, 2));
    EXPECT_FALSE(r.sound->AddSoundGroup("None", false, false, 1.0f, 0));
    EXPECT_EQ(r.fake->channels.size(), 11u);
    EXPECT_EQ(r.sound->SoundGroupAgentCount("EFF"), 10);

    // Channels follow the order in which groups were added: BGM has channel 0 and EFF has 1 to 10,
    // so the first effect below lands on channel 1.
    const SoundId music = r.sound->PlaySound("BGM", "bgm", {0, true, 0.8f});
    ASSERT_NE(music, 0);
    EXPECT_TRUE(r.fake->channels[0].loop);
    EXPECT_FLOAT_EQ(r.fake->channels[0].volume, 0.8f);
    const SoundId coin = r.sound->PlaySound("EFF", "coin", {0, false, 0.5f});
    EXPECT_FLOAT_EQ(r.fake->channels[1].volume, 0.25f);  // group 0.5 x sound 0.5
    EXPECT_FALSE(r.fake->channels[1].loop);

    // Muting silences the channel but keeps the sound's own volume of 0.5. After unmuting with the
    // group at 1.0, the channel reads 1.0 x 0.5 = 0.5.
    r.sound->SetSoundGroupMute("EFF", true);
    EXPECT_FLOAT_EQ(r.fake->channels[1].volume, 0.0f);
    EXPECT_FLOAT_EQ(r.fake->channels[0].volume, 0.8f);
    r.sound->SetSoundGroupMute("EFF", false);
    r.sound->SetSoundGroupVolume("EFF", 1.0f);
    EXPECT_FLOAT_EQ(r.fake->channels[1].volume, 0.5f);

    EXPECT_TRUE(r.sound->IsPlaying(coin));
    // The clip ends by itself in the backend, and after the next Update its id must no longer
    // count as playing.
    r.fake->Finish(1);
    r.sound->Update();
    EXPECT_FALSE(r.sound->IsPlaying(coin));
    EXPECT_TRUE(r.sound->StopSound(music));
    EXPECT_FALSE(r.fake->channels[0].playing);
    // The id was used up by the first stop, so a second stop reports false instead of touching the
    // channel again.
    EXPECT_FALSE(r.sound->StopSound(music));
}

TEST(SoundSystem, FullGroupReplacesOnlyWhatItMay) {
    struct Case {
        bool avoidSamePriority;
        int playing, incoming;
        bool replaced;
    };
    // A higher priority takes the agent and a lower one is refused, whatever the flag says. The
    // flag decides ties only: 0 against 0 replaces when it is false and is refused when it is
    // true.
    const Case cases[] = {{false, 0, 0, true},
                          {true, 0, 0, false},
                          {true, 0, 1, true},
                          {false, 2, 1, false},
                          {true, 1, 2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.avoidSamePriority << " " << c.playing << " " << c.incoming);
        Rig r;
        // With a single agent, the second sound must either take it over or be turned away.
        r.sound->AddSoundGroup("G", c.avoidSamePriority, false, 1.0f, 1);
        const SoundId first = r.sound->PlaySound("G", "click", {c.playing});
        const SoundId second = r.sound->PlaySound("G", "coin", {c.incoming});
        EXPECT_EQ(second != 0, c.replaced);
        EXPECT_EQ(r.sound->IsPlaying(first), !c.replaced);
    }
    // Among several agents the lowest priority goes first.
    Rig r;
    r.sound->AddSoundGroup("G", true, false, 1.0f, 2);
    const SoundId high = r.sound->PlaySound("G", "click", {5});
    const SoundId low = r.sound->PlaySound("G", "click", {1});
    // Both agents are busy, at priorities 5 and 1. The newcomer at 3 outranks only the second, so
    // that one is cut off.
    EXPECT_NE(r.sound->PlaySound("G", "coin", {3}), 0);
    EXPECT_TRUE(r.sound->IsPlaying(high));
    EXPECT_FALSE(r.sound->IsPlaying(low));
}

TEST(SoundSystem, UnknownGroupsAndClipsAreReportedOnce) {
    ScopedLogCapture log;
    Rig r;
    r.sound->AddSoundGroup("EFF", false, false, 1.0f, 2);
    EXPECT_EQ(r.sound->PlaySound("EFF", "nope"), 0);
    EXPECT_EQ(r.sound->PlaySound("EFF", "nope"), 0);
    // Two plays of the same missing clip leave one log line, so a sound asked for repeatedly
    // cannot flood the log.
    EXPECT_EQ(log->Count("audio: no sound 'nope' in " MERGEDIG_ASSETS_DIR "/Sounds"), 1u);
    // The path would lead back to the real click clip, yet it is refused: a sound is asked for by
    // plain name, not by path.
    EXPECT_EQ(r.sound->PlaySound("EFF", "../Sounds/click"), 0);
    EXPECT_TRUE(log->Contains(LogLevel::Warning, "audio: '../Sounds/click' is not a sound name"));
    EXPECT_EQ(r.sound->PlaySound("MUSIC", "click"), 0);
    EXPECT_TRUE(log->Contains(LogLevel::Warning, "audio: no sound group 'MUSIC'"));
}

TEST(SoundSystem, MissingDeviceDegradesToSilenceWithOneWarning) {
    // Created before the rig, so that a warning logged while the system is being built is counted
    // too.
    ScopedLogCapture log;
    Rig r(false);
    EXPECT_FALSE(r.sound->hasDevice());
    EXPECT_TRUE(r.sound->AddSoundGroup("EFF", false, false, 1.0f, 3));
    // (The broken backend is gone; r.fake must not be touched from here on.)
    for (int i = 0; i < 5; ++i) {
        const SoundId id = r.sound->PlaySound("EFF", "click");
        // Callers get a non-zero id as if the sound had started, so they need no special case for
        // a missing device. IsPlaying still tells the truth.
        EXPECT_NE(id, 0);
        EXPECT_FALSE(r.sound->IsPlaying(id));
    }
    r.sound->SetSoundGroupMute("EFF", true);
    r.sound->StopAllSounds();
    // Counts over the whole capture, which shows that the plays, the mute and the stop add no
    // warnings of their own.
    size_t warnings = 0;
    for (const auto& rec : log->Records()) warnings += rec.level == LogLevel::Warning;
    EXPECT_EQ(warnings, 1u);
    EXPECT_TRUE(
        log->Contains(LogLevel::Warning, "audio: no audio device (no such device); the game plays silently"));
}

// A backend whose Open waits until the test lets it finish, as a slow audio
// server does; it notes any use before the open is over (in flags the test
// keeps: a failed backend is dropped).
struct OpenFlags {
    // Atomic because Open sets it on the worker while calls from the test's thread read it.
    std::atomic<bool> opened{false};
    std::atomic<bool> usedEarly{false};
};
// Forwards to a fake that the test owns, so the channels stay readable even after the system has
// dropped this wrapper.
class SlowOpenBackend final : public AudioBackend {
public:
    SlowOpenBackend(FakeAudioBackend& fake, OpenFlags& flags, std::shared_future<void> released)
        : m_fake(fake), m_flags(flags), m_released(std::move(released)) {}
    bool Open(std::string& error) override {
        m_released.wait();
        const bool ok = m_fake.Open(error);
        // Set once the inner open has returned, whether or not it succeeded: the flag means that
        // the open is over, not that there is a device.
        m_flags.opened = true;
        return ok;
    }
    AudioClipHandle LoadClip(const std::string& path, std::string& error) override {
        Used();
        return m_fake.LoadClip(path, error);
    }
    void FreeClip(AudioClipHandle clip) override { m_fake.FreeClip(clip); }
    float ClipLength(AudioClipHandle clip) const override { return m_fake.ClipLength(clip); }
    void SetChannelCount(int count) override {
        Used();
        m_fake.SetChannelCount(count);
    }
    void Play(int channel, AudioClipHandle clip, bool loop) override {
        Used();
        m_fake.Play(channel, clip, loop);
    }
    void Stop(int channel) override { m_fake.Stop(channel); }
    void SetVolume(int channel, float volume) override {
        Used();
        m_fake.SetVolume(channel, volume);
    }
    bool IsPlaying(int channel) const override { return m_fake.IsPlaying(channel); }
    void PauseAll(bool paused) override {
        Used();
        m_fake.PauseAll(paused);
    }

private:
    // Called by the methods that load clips or change the output. Freeing, stopping and the
    // queries go straight to the fake and are not noted.
    void Used() {
        if (!m_flags.opened) m_flags.usedEarly = true;
    }
    // Not owned. The fake and the flags must outlive this backend, so the test declares them
    // before the sound system.
    FakeAudioBackend& m_fake;
    OpenFlags& m_flags;
    std::shared_future<void> m_released;
};

// The device opens on a worker: the system answers at once, plays nothing
// until the open is over, and then applies the groups, volumes and pause set
// meanwhile (or falls back to silence with the one warning).
TEST(SoundSystem, ADeviceOpenedInTheBackgroundTakesUpWhatWasSetMeanwhile) {
    for (const bool works : {true, false}) {
        SCOPED_TRACE(works ? "device works" : "no device");
        ScopedLogCapture log;
        FakeAudioBackend fake(works);
        std::promise<void> release;
        OpenFlags flags;
        auto backend = std::make_unique<SlowOpenBackend>(fake, flags, release.get_future().share());
        // The open cannot finish until the promise is set further down, so the checks up to that
        // point do not depend on timing.
        SoundSystem sound(std::move(backend), MERGEDIG_ASSETS_DIR "/Sounds", AudioOpen::InBackground);
        EXPECT_TRUE(sound.opening());
        EXPECT_FALSE(sound.hasDevice());
        EXPECT_TRUE(sound.AddSoundGroup("BGM", true, false, 1.0f, 1));
        EXPECT_TRUE(sound.AddSoundGroup("EFF", false, false, 0.5f, 2));
        sound.SetPaused(true);
        // A one-shot sound asked for during the open is dropped with id 0, as it would come too
        // late. The looping music below gets an id and is kept for when the device is ready.
        EXPECT_EQ(sound.PlaySound("EFF", "click"), 0);
        EXPECT_TRUE(
            log->Contains(LogLevel::Debug, "audio: the device is still opening; 'click' is not played"));
        const SoundId music = sound.PlaySound("BGM", "bgm", {0, true, 0.8f});
        EXPECT_NE(music, 0);
        EXPECT_TRUE(sound.IsPlaying(music));
        // A loop that is waiting for the device can still be cancelled by its id. Channel 1 is
        // checked later to show that it never started.
        const SoundId stopped = sound.PlaySound("EFF", "coin", {0, true});
        EXPECT_TRUE(sound.StopSound(stopped));
        EXPECT_FALSE(sound.LoadClip("coin"));
        // An Update before the release must neither end the opening state nor reach the backend.
        sound.Update();
        EXPECT_TRUE(sound.opening());

        release.set_value();
        // Up to 5000 rounds with a sleep of 1 ms give the worker at least five seconds. After that
        // the assertion below fails instead of the test hanging.
        for (int i = 0; i < 5000 && sound.opening(); ++i) {
            sound.Update();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_FALSE(sound.opening());
        EXPECT_FALSE(flags.usedEarly);
        EXPECT_EQ(sound.hasDevice(), works);
        if (works) {
            // The music asked for meanwhile plays; the stopped loop does not.
            ASSERT_EQ(fake.channels.size(), 3u);
            EXPECT_TRUE(fake.channels[0].playing);
            EXPECT_TRUE(fake.channels[0].loop);
            EXPECT_FLOAT_EQ(fake.channels[0].volume, 0.8f);
            EXPECT_FALSE(fake.channels[1].playing);
            // Channel 2 has played nothing, yet it carries the EFF group's 0.5: group volumes are
            // applied to idle channels as well.
            EXPECT_FLOAT_EQ(fake.channels[2].volume, 0.5f);
            EXPECT_TRUE(fake.paused);
            EXPECT_TRUE(sound.IsPlaying(music));
            const SoundId id = sound.PlaySound("EFF", "click");
            ASSERT_NE(id, 0);
            EXPECT_TRUE(sound.IsPlaying(id));
            EXPECT_TRUE(sound.HasClip("click"));
        } else {
            EXPECT_TRUE(log->Contains(LogLevel::Warning,
                                      "audio: no audio device (no such device); the game plays silently"));
            EXPECT_NE(sound.PlaySound("EFF", "click"), 0);  // silence answers as before
        }
    }
}

TEST(SoundSystem, PausingTheAppPausesSound) {
    Engine engine;
    auto b = std::make_unique<FakeAudioBackend>();
    FakeAudioBackend* fake = b.get();
    // The engine side takes the system over, so the raw pointer above is the test's only way to
    // read the backend. The pause is then set on the engine, not on the sound system, to check
    // that it is passed on.
    InstallSoundSystem(engine, std::make_unique<SoundSystem>(std::move(b), MERGEDIG_ASSETS_DIR "/Sounds"));
    ASSERT_TRUE(SoundSystem::Current());
    engine.SetPaused(true);
    EXPECT_TRUE(fake->paused);
    engine.SetPaused(false);
    EXPECT_FALSE(fake->paused);
}

TEST(SoundSystem, SdlMixerWithoutADeviceIsSilent) {
    const char* was = std::getenv("SDL_AUDIODRIVER");
    // Copied because the setenv below may invalidate the pointer that getenv returned. After that,
    // the pointer is only tested for null.
    const std::string saved = was ? was : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    ScopedLogCapture log;
    SoundSystem sound(std::make_unique<SdlMixerBackend>(), MERGEDIG_ASSETS_DIR "/Sounds");
    // Restored as soon as the system is built, so later tests in this process see the driver they
    // were started with. A variable that was unset is removed again, not left empty.
    if (was)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
    EXPECT_FALSE(sound.hasDevice());
    sound.AddSoundGroup("BGM", true, false, 1.0f, 1);
    EXPECT_NE(sound.PlaySound("BGM", "bgm", {0, true}), 0);
    // The missing device is the only record of any level: adding a group and playing on it stay
    // quiet.
    EXPECT_EQ(log->Records().size(), 1u);
    EXPECT_EQ(log->Records()[0].level, LogLevel::Warning);
}

// The real mixer on SDL's dummy driver: every shipped clip decodes and plays.
TEST(SoundSystem, ShippedClipsPlayThroughSdlMixer) {
    SoundSystem sound(std::make_unique<SdlMixerBackend>(), MERGEDIG_ASSETS_DIR "/Sounds");
    if (!sound.hasDevice()) GTEST_SKIP() << "no audio driver, not even the dummy one";
    const auto clips = sound.AvailableClips();
    // The comparison covers order too: names come sorted and without file extension. A clip added
    // to the folder must be added here as well.
    EXPECT_EQ(clips, (std::vector<std::string>{"bgm", "bgm_desert", "bgm_snow", "build", "building_done",
                                               "click", "coin", "dig", "merge", "reward", "spawn", "toast"}));
    // One agent per clip, so that they can all play at once and none has to replace another.
    sound.AddSoundGroup("EFF", false, false, 1.0f, static_cast<int>(clips.size()));
    for (const auto& c : clips) {
        SCOPED_TRACE(c);
        // The rfind call is a starts-with test: bgm, bgm_desert and bgm_snow loop, while the other
        // clips play once.
        const SoundId id = sound.PlaySound("EFF", c, {0, c.rfind("bgm", 0) == 0});
        ASSERT_NE(id, 0);
        EXPECT_TRUE(sound.IsPlaying(id));
    }
    sound.StopAllSounds("EFF");
    EXPECT_EQ(sound.PlayingCount(), 0u);
}

}  // namespace
}  // namespace host

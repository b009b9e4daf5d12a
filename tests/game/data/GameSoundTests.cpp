// The sound settings drive the two sound groups, survive a restart, and the
// game's effects play through the sound table.
#include <gtest/gtest.h>

#include "common/FakeAudioBackend.h"
#include "framework/components/DataTableComponent.h"
#include "framework/components/services/SoundComponent.h"
#include "framework/core/FrameworkTables.h"
#include "game/data/GameSound.h"
#include "game/data/RideDataTestSupport.h"
#include "host/audio/SoundSystem.h"
#include "host/core/Time.h"

namespace ridetest {
namespace {

// Drives the sound settings and the effect calls of a running game against a fake audio backend,
// so playback can be read from its channels. Each start builds a mixer with a music group of one
// agent and an effects group of ten, plus a small sound table. The settings module mutes or scales
// the groups, while GameSound looks its effects up in the table. Shared static state is reset
// before and after each test. A restart replaces the engine and modules, so module pointers have
// to be fetched again.
class GameSoundTest : public RideDataTest {
protected:
    host::testing::FakeAudioBackend* fake = nullptr;
    GameFrame::SoundComponent* sound = nullptr;

    void SetUp() override {
        RideDataTest::SetUp();
        GameSound::Reset();
        // The groups have to exist before the saved data loads, because loading applies the stored
        // switches and volumes to them.
        beforeLoad = [this] {
            auto backend = std::make_unique<host::testing::FakeAudioBackend>();
            // The raw pointer is taken before ownership moves to the sound system, and it is valid
            // only as long as that system lives.
            fake = backend.get();
            host::InstallSoundSystem(*engine, std::make_unique<host::SoundSystem>(
                                                  std::move(backend), MERGEDIG_ASSETS_DIR "/Sounds"));
            host::GameObject* holder = engine->scene().CreateGameObject("Sound");
            sound = holder->AddComponent<GameFrame::SoundComponent>();
            Lauch::SetSound(sound);
            // This group is added first and has one agent, so the music uses channel 0. The ten
            // effect agents follow it.
            sound->AddSoundGroup("BGM", true, false, 1.0f, 1);
            sound->AddSoundGroup("EFF", false, false, 1.0f, 10);
            auto* tables = holder->AddComponent<GameFrame::DataTableComponent>();
            auto* rows = tables->CreateDataTable<GameFrame::SoundConfigInfo>();
            int32_t id = 1;
            // Five names get the IDs 1 to 5. Toast is left out on purpose, and a later test relies
            // on that gap.
            for (const char* name : {"Strike", "Gold", "Button", "Music_1", "Music_2"}) {
                GameFrame::SoundConfigInfo row;
                row.ID = id++;
                row.SoundName = name;
                row.SoundAsset =
                    std::string(name).rfind("Music", 0) == 0 ? "Sounds/bgm.wav" : "Sounds/dig.wav";
                rows->AddDataRow(row);
            }
        };
    }
    void TearDown() override {
        // The global pointer is cleared so that it does not outlast the component it points to.
        Lauch::SetSound(nullptr);
        GameSound::Reset();
        RideDataTest::TearDown();
    }
    host::SoundSystem& Mixer() { return *host::SoundSystem::Current(); }
};

TEST_F(GameSoundTest, TheSoundAndMusicSwitchesMuteTheirGroupsAndPersist) {
    Start();
    DataSystem* system = &Module<DataSystem>();
    EXPECT_TRUE(system->IsSound());
    EXPECT_TRUE(system->IsMusic());
    EXPECT_FALSE(Mixer().SoundGroupMute("EFF"));
    EXPECT_FALSE(Mixer().SoundGroupMute("BGM"));
    EXPECT_FLOAT_EQ(Mixer().SoundGroupVolume("EFF"), DataSystem::DefaultSoundVolume);
    EXPECT_FLOAT_EQ(Mixer().SoundGroupVolume("BGM"), DataSystem::DefaultMusicVolume);

    GameSound::PlayMusicForWorld(1);
    // One music agent and ten effect agents make 11 channels.
    ASSERT_EQ(fake->channels.size(), 11u);
    EXPECT_TRUE(fake->channels[0].playing);
    EXPECT_FLOAT_EQ(fake->channels[0].volume, DataSystem::DefaultMusicVolume);

    // Called without an argument, this flips the switch, here from on to off.
    system->SetMusic();  // off
    EXPECT_TRUE(Mixer().SoundGroupMute("BGM"));
    EXPECT_FALSE(Mixer().SoundGroupMute("EFF"));
    EXPECT_FLOAT_EQ(fake->channels[0].volume, 0.0f);  // the tune goes on, silent
    system->SetSound(false);
    EXPECT_TRUE(Mixer().SoundGroupMute("EFF"));
    // The effects group is muted at this point, so the call must not take up an agent.
    GameSound::Play(GameSoundType::Strike);
    EXPECT_EQ(Mixer().PlayingCount("EFF"), 0u) << "a muted group starts nothing";
    system->SetSoundVolume(3.0f);  // out of range: taken as the loudest
    // The volume is changed while the music is muted. It is saved all the same, as the 0.25 after
    // the restart shows.
    system->SetMusicVolume(0.25f);
    EXPECT_FLOAT_EQ(system->SoundVolume(), 1.0f);
    // The default of -1 tells a stored 0 apart from a key that was never written.
    EXPECT_EQ(store->GetInt("<Root>.isMusic", -1), 0);
    EXPECT_EQ(store->GetInt("<Root>.isSound", -1), 0);

    // The next start applies the saved switches and volumes as it loads.
    Restart();
    // The restart built new modules, so the old pointer must not be used any more.
    system = &Module<DataSystem>();
    EXPECT_FALSE(system->IsSound());
    EXPECT_FALSE(system->IsMusic());
    EXPECT_TRUE(Mixer().SoundGroupMute("EFF"));
    EXPECT_TRUE(Mixer().SoundGroupMute("BGM"));
    EXPECT_FLOAT_EQ(Mixer().SoundGroupVolume("EFF"), 1.0f);
    EXPECT_FLOAT_EQ(Mixer().SoundGroupVolume("BGM"), 0.25f);
    system->SetSound(true);
    system->SetMusic(true);
    EXPECT_FALSE(Mixer().SoundGroupMute("EFF"));
    EXPECT_FALSE(Mixer().SoundGroupMute("BGM"));
}

TEST_F(GameSoundTest, EffectsPlayThroughTheTableAndACrowdOfStrikesIsThinnedOut) {
    Start();
    GameSound::Play(GameSoundType::Strike);
    GameSound::Play(GameSoundType::Strike);  // the same moment: not again
    GameSound::Play(GameSoundType::Gold);
    // One strike and one gold effect make 2. The limit on repeats holds back the second strike but
    // not a different effect at the same moment.
    EXPECT_EQ(Mixer().PlayingCount("EFF"), 2u);
    // After half a second a strike is accepted again. The earlier two still occupy their agents,
    // which gives 3.
    host::Time::Advance(0.5);
    GameSound::Play(GameSoundType::Strike);
    EXPECT_EQ(Mixer().PlayingCount("EFF"), 3u);
    // An effect without a table row is logged, not played.
    testsupport::ExpectErrorLog("soundName:Toast is not find in SoundConfigInfo");
    GameSound::Play(GameSoundType::Toast);
    EXPECT_EQ(Mixer().PlayingCount("EFF"), 3u);
}

TEST_F(GameSoundTest, EachWorldLookHasItsTuneAndTheSameLookKeepsItPlaying) {
    Start();
    GameSound::PlayMusicForWorld(1);
    ASSERT_TRUE(fake->channels[0].playing);
    // The count of starts shows whether a tune went on or was started anew, which the playing flag
    // alone cannot tell.
    const int plays = fake->channels[0].plays;
    GameSound::PlayMusicForWorld(4);  // world 4 reuses the first look
    EXPECT_EQ(fake->channels[0].plays, plays);
    GameSound::PlayMusicForWorld(2);  // another look: its own tune replaces it on the one agent
    EXPECT_EQ(fake->channels[0].plays, plays + 1);
    EXPECT_TRUE(fake->channels[0].playing);
    GameSound::StopMusic();
    EXPECT_FALSE(fake->channels[0].playing);
}

}  // namespace
}  // namespace ridetest

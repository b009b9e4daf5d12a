// BaseComponent: owns the frame loop of the framework.
//
// When its object is created it registers, installs the default log helper,
// fixes the "en-US" number culture and applies its settings to the host
// (frame rate, time scale). Every frame it adds the scaled frame time to the
// saved play time ("gamePlayTime") and ticks the core modules through
// GameFrameEntry, in priority order. Destroying its object shuts the core
// down. Main thread only.
//
// Play time is summed in double precision and stored as the nearest float:
// adding a 1/60 s frame to a float that holds days of play would round the
// step to twice its length or to nothing.
#pragma once

#include <cstdint>

#include "framework/components/GameFrameComponent.h"
#include "framework/core/Language.h"

namespace host {
class FieldTable;
}

namespace GameFrame {

class BindableFloatSave;

class BaseComponent : public GameFrameComponent {
public:
    static const host::FieldTable& Fields();
    int32_t FrameRate() const { return m_FrameRate; }
    void SetFrameRate(int32_t frameRate);
    float GameSpeed() const { return m_GameSpeed; }
    // Negative speeds become 0 (paused).
    void SetGameSpeed(float gameSpeed);
    bool RunInBackground() const { return m_RunInBackground; }
    void SetRunInBackground(bool runInBackground) { m_RunInBackground = runInBackground; }
    bool NeverSleep() const { return m_NeverSleep; }
    void SetNeverSleep(bool neverSleep) { m_NeverSleep = neverSleep; }
    Language EditorLanguage() const { return m_EditorLanguage; }
    void SetEditorLanguage(Language language) { m_EditorLanguage = language; }

    bool IsGamePaused() const { return m_GameSpeed <= 0.0f; }
    bool IsNormalGameSpeed() const { return m_GameSpeed == 1.0f; }
    // The saved play time in seconds; null before the object starts.
    BindableFloatSave* GamePlayTime() const { return gamePlayTime; }

    void PauseGame();
    void ResumeGame();
    void ResetNormalGameSpeed();
    // Destroys this object, which shuts the framework's core down.
    void Shutdown();
    // The host's low-memory notification (heard from Awake until the application quits).
    void OnLowMemory();

    // Scene settings, in declaration order.
    float m_GameSpeedBeforePause = 1.0f;
    int32_t m_FrameRate = 60;
    float m_GameSpeed = 1.0f;
    bool m_RunInBackground = true;
    bool m_NeverSleep = true;
    Language m_EditorLanguage = Language::Unspecified;
    BindableFloatSave* gamePlayTime = nullptr;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    void UnsubscribeLowMemory();
    double m_PlayTimeTotal = 0;
    uint64_t m_LowMemoryHook = 0;
};

}  // namespace GameFrame

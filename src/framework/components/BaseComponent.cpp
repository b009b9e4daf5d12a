// BaseComponent: host setup, the per-frame tick and the core's shutdown.
#include "framework/components/BaseComponent.h"

#include <clocale>
#include <locale>

#include "framework/components/BindableSave.h"
#include "framework/components/GameEntry.h"
#include "framework/components/ObjectPoolComponent.h"
#include "framework/components/RegisterComponent.h"
#include "framework/core/GameFrameEntry.h"
#include "framework/core/GameFrameLog.h"
#include "host/assets/ComponentRegistry.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/core/Time.h"

namespace GameFrame {

// Ties the host object's callbacks to the life of the framework core. Awake sends the scene
// settings through the same setters that callers use at run time, so fields and host agree from
// the start. Start loads the saved play time, Update adds to it before the core modules tick, and
// OnDestroy releases it before the core is shut down. The low-memory hook lives from Awake until
// quit or destruction, whichever comes first.
const host::FieldTable& BaseComponent::Fields() {
    static const host::FieldTable table{
        host::Field("m_GameSpeedBeforePause", &BaseComponent::m_GameSpeedBeforePause),
        host::Field("m_FrameRate", &BaseComponent::m_FrameRate),
        host::Field("m_GameSpeed", &BaseComponent::m_GameSpeed),
        host::Field("m_RunInBackground", &BaseComponent::m_RunInBackground),
        host::Field("m_NeverSleep", &BaseComponent::m_NeverSleep),
        EnumField("m_EditorLanguage", &BaseComponent::m_EditorLanguage),
    };
    return table;
}
GAMEFRAME_REGISTER_COMPONENT(BaseComponent, "GameFrame.BaseComponent", GameFrameComponent);

namespace {
const char* const kHostEngineVersion = "MergeDig host 0.1";
}

void BaseComponent::Awake() {
    GameFrameComponent::Awake();
    // Installed before the first log line below.
    Log::SetLogHelper(&Log::Default());
    Log::Info("Host engine version: {0}", kHostEngineVersion);
    // Formatting goes through Text::Format, which is "en-US" already; the C
    // locale keeps any library that reads the process locale on a decimal point.
    std::setlocale(LC_ALL, "C");
    std::locale::global(std::locale::classic());
    SetFrameRate(m_FrameRate);
    SetGameSpeed(m_GameSpeed);
    if (host::Engine* engine = host::Engine::Current())
        m_LowMemoryHook = engine->AddAppEventHook([this](host::AppEvent e) {
            if (e == host::AppEvent::LowMemory) OnLowMemory();
        });
}

void BaseComponent::UnsubscribeLowMemory() {
    // Zero means no hook is held, which makes the second call, from OnDestroy after a quit, do
    // nothing.
    if (m_LowMemoryHook == 0) return;
    if (host::Engine* engine = host::Engine::Current()) engine->RemoveHook(m_LowMemoryHook);
    m_LowMemoryHook = 0;
}

void BaseComponent::Start() {
    gamePlayTime = BindableFloatSave::Create("gamePlayTime", 0.0f);
    // The exact sum starts from the stored float, so the first Update sees no difference between
    // them.
    m_PlayTimeTotal = gamePlayTime->Value();
}

void BaseComponent::Update() {
    const float elapse = host::Time::DeltaTime();
    if (gamePlayTime) {
        // Someone set the saved value (a reset, a cheat): count on from there.
        if (static_cast<float>(m_PlayTimeTotal) != gamePlayTime->Value())
            m_PlayTimeTotal = gamePlayTime->Value();
        // The check above compares the sum rounded to float, as it was stored last frame, so
        // rounding alone does not reset the exact sum.
        m_PlayTimeTotal += elapse;
        gamePlayTime->SetValue(static_cast<float>(m_PlayTimeTotal));
    }
    GameFrameEntry::Update(elapse, host::Time::UnscaledDeltaTime());
}

void BaseComponent::OnApplicationQuit() {
    UnsubscribeLowMemory();
    StopAllRoutines();
}

void BaseComponent::OnDestroy() {
    GameFrameComponent::OnDestroy();
    UnsubscribeLowMemory();
    // Done before the check for a newer base, so this object returns its pooled value even when
    // the core stays up.
    if (gamePlayTime) {
        ReferencePool::Release(gamePlayTime);
        gamePlayTime = nullptr;
    }
    // After a restart the next scene's base may already run the core: the
    // old base going late must not shut that one down.
    if (BaseComponent* current = GameEntry::GetComponent<BaseComponent>(); current && current != this) return;
    GameFrameEntry::Shutdown();
}

void BaseComponent::SetFrameRate(int32_t frameRate) {
    m_FrameRate = frameRate;
    if (host::Engine* engine = host::Engine::Current()) engine->targetFrameRate = frameRate;
}

void BaseComponent::SetGameSpeed(float gameSpeed) {
    // NaN fails the comparison and becomes 0 as well.
    m_GameSpeed = gameSpeed >= 0.0f ? gameSpeed : 0.0f;
    host::Time::SetTimeScale(m_GameSpeed);
}

void BaseComponent::PauseGame() {
    // A second pause must not store 0 as the speed to return to. From speed 2, pausing stores 2
    // and sets 0; pausing again changes nothing, and ResumeGame restores 2.
    if (m_GameSpeed <= 0.0f) return;
    m_GameSpeedBeforePause = m_GameSpeed;
    SetGameSpeed(0.0f);
}

void BaseComponent::ResumeGame() {
    // A running game keeps its speed, so a stray call cannot bring back an old one.
    if (IsGamePaused()) SetGameSpeed(m_GameSpeedBeforePause);
}

void BaseComponent::ResetNormalGameSpeed() {
    // Also ends a pause, since a paused speed of 0 is not normal; the speed stored by PauseGame is
    // not used.
    if (!IsNormalGameSpeed()) SetGameSpeed(1.0f);
}

void BaseComponent::Shutdown() {
    if (gameObject()) host::Destroy(gameObject());
}

void BaseComponent::OnLowMemory() {
    Log::Info("Low memory reported...");
    if (ObjectPoolComponent* pools = GameEntry::GetComponent<ObjectPoolComponent>())
        pools->ReleaseAllUnused();
}

}  // namespace GameFrame

// RoutineRunner: the lazily made host object and its life cycle.
#include "framework/components/utility/RoutineRunner.h"

#include "host/core/Engine.h"
#include "host/core/Log.h"

namespace {
RoutineRunnerHost* g_host = nullptr;
}

host::RoutineId RoutineRunner::Start(host::Routine routine) {
    host::Engine* engine = host::Engine::Current();
    if (!engine) {
        host::Log::Error("RoutineRunner.Start: no engine is running, the routine is dropped");
        return 0;
    }
    // A host left in another engine's scene (tests run engines one after another) is not ours to use.
    if (!g_host || g_host->gameObject()->scene() != &engine->scene()) {
        host::GameObject* object = engine->scene().CreateGameObject(HostName);
        g_host = object->AddComponent<RoutineRunnerHost>();
    }
    return g_host->StartRoutine(std::move(routine));
}

void RoutineRunner::Stop(host::RoutineId id) {
    if (g_host) g_host->StopRoutine(id);
}

host::GameObject* RoutineRunner::Host() {
    return g_host ? g_host->gameObject() : nullptr;
}

void RoutineRunnerHost::OnDisable() {
    // The scene has already stopped this behaviour's routines.
    if (g_host == this) g_host = nullptr;
    host::Destroy(gameObject());
}

void RoutineRunnerHost::OnDestroy() {
    if (g_host == this) g_host = nullptr;
}

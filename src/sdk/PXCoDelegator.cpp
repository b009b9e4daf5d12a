// PXCoDelegator: routines of the bundle on one runner.
#include "sdk/PXCoDelegator.h"

#include <vector>

#include "host/core/Scene.h"

// Starts routines on one scene-bound runner and keeps a table from handle to name, so a routine
// can be stopped by either. Starting uses Instance, while stopping and asking use Peek and do
// nothing, or answer false, when there is no runner. Routines without a name are left out of the
// table and can be stopped by handle only.
host::RoutineId PXCoDelegator::Coroutine(host::Routine routine, std::string name) {
    PXCoDelegator* runner = Instance();
    if (!runner) return 0;
    // Names of routines that have ended are dropped here, so the table stays small.
    std::erase_if(runner->m_names, [](const auto& entry) { return !IsRunning(entry.first); });
    const host::RoutineId id = runner->StartRoutine(std::move(routine));
    if (id != 0 && !name.empty()) runner->m_names[id] = std::move(name);
    return id;
}

void PXCoDelegator::StopCoroutineEx(host::RoutineId id) {
    PXCoDelegator* runner = Peek();
    if (!runner || id == 0) return;
    runner->StopRoutine(id);
    runner->m_names.erase(id);
}

void PXCoDelegator::StopCoroutineEx(std::string_view name) {
    PXCoDelegator* runner = Peek();
    if (!runner) return;
    // Handles are collected first because stopping one erases its entry from m_names, which would
    // invalidate the iterator of a loop still walking the table.
    std::vector<host::RoutineId> ids;
    for (auto& [id, n] : runner->m_names)
        if (n == name) ids.push_back(id);
    for (host::RoutineId id : ids) StopCoroutineEx(id);
}

bool PXCoDelegator::IsRunning(host::RoutineId id) {
    PXCoDelegator* runner = Peek();
    if (!runner || id == 0 || !runner->gameObject() || !runner->gameObject()->scene()) return false;
    return runner->gameObject()->scene()->routines().IsRunning(id);
}

void PXCoDelegator::OnDestroy() {
    m_names.clear();
    SceneSingleton::OnDestroy();
}

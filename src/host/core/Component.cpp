// Component and Behaviour: the parts that need the scene.
#include "host/core/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <deque>
#include <mutex>
#include <typeindex>
#include <unordered_map>

#include "host/core/GameObject.h"
#include "host/core/Scene.h"

namespace host {

Transform* Component::transform() const {
    return m_gameObject ? &m_gameObject->transform() : nullptr;
}

namespace {
// Names live for the process and never move (a deque keeps its elements in
// place), so the views TypeName hands out stay valid even when a
// registration renames a type later.
struct TypeNames {
    std::mutex mutex;
    std::deque<std::string> storage;
    std::unordered_map<std::type_index, const std::string*> names;
};
// Function-local so that registrations during static initialisation find it built.
TypeNames& Names() {
    static TypeNames n;
    return n;
}
}  // namespace

void Component::SetRegisteredName(const std::type_info& type, std::string name) {
    TypeNames& n = Names();
    std::lock_guard lock(n.mutex);
    n.names[std::type_index(type)] = &n.storage.emplace_back(std::move(name));
}

std::string_view Component::TypeName() const {
    TypeNames& n = Names();
    std::lock_guard lock(n.mutex);
    auto [it, inserted] = n.names.try_emplace(std::type_index(typeid(*this)), nullptr);
    if (inserted) {
        // Demangled once per type.
        int status = 0;
        char* name = abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, &status);
        it->second = &n.storage.emplace_back(status == 0 && name ? name : typeid(*this).name());
        std::free(name);
    }
    return *it->second;
}

bool Behaviour::isActiveAndEnabled() const {
    return m_enabledCalled;
}

void Behaviour::Update() {
    SetWantsUpdate(false);
}

void Behaviour::LateUpdate() {
    SetWantsLateUpdate(false);
}

void Behaviour::SetWantsUpdate(bool wants) {
    m_wantsUpdate = wants;
    if (m_slot != SIZE_MAX) gameObject()->scene()->m_wants[m_slot] = Scene::WantsOf(this);
}

void Behaviour::SetWantsLateUpdate(bool wants) {
    m_wantsLateUpdate = wants;
    if (m_slot != SIZE_MAX) gameObject()->scene()->m_wants[m_slot] = Scene::WantsOf(this);
}

void Behaviour::SetEnabled(bool enabled) {
    if (m_enabled == enabled) return;
    m_enabled = enabled;
    GameObject* go = gameObject();
    if (go) go->MarkChanged(GameObject::kStructureBelow);
    if (!go || !go->scene()) return;
    if (enabled && go->activeInHierarchy())
        go->scene()->Activate(this);
    else if (!enabled)
        go->scene()->Deactivate(this);
}

RoutineId Behaviour::StartRoutine(Routine routine) {
    GameObject* go = gameObject();
    if (!go || !go->scene() || !isActiveAndEnabled()) return 0;
    return go->scene()->routines().Start(this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineId id) {
    GameObject* go = gameObject();
    if (go && go->scene()) go->scene()->routines().Stop(id);
}

void Behaviour::StopAllRoutines() {
    GameObject* go = gameObject();
    if (go && go->scene()) go->scene()->routines().StopAll(this);
}

}  // namespace host

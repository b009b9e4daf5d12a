// GameEntry: the component list and the framework shutdown.
#include "framework/components/GameEntry.h"

#include <algorithm>
#include <typeindex>

#include "framework/components/BaseComponent.h"
#include "framework/components/GameFrameComponent.h"
#include "framework/core/GameFrameLog.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"

namespace GameFrame {

namespace {
// Keeps the live components in one static list of plain pointers and searches it from front to
// back by exact dynamic type. Components enter through RegisterComponent and leave through
// UnregisterComponent, while Shutdown finds the base component in the same list before emptying
// it. A second static holds the handler that Shutdown calls last.
std::vector<GameFrameComponent*>& List() {
    static std::vector<GameFrameComponent*> list;
    return list;
}
std::function<void(ShutdownType)>& Handler() {
    static std::function<void(ShutdownType)> handler;
    return handler;
}
}  // namespace

void GameEntry::RegisterComponent(GameFrameComponent* component) {
    if (!component) {
        Log::Error("Game Frame component is invalid.");
        return;
    }
    auto& list = List();
    // Dereferencing gives the type of the actual object, so two different subclasses of one base
    // can both register.
    const std::type_index type(typeid(*component));
    for (GameFrameComponent* c : list)
        if (std::type_index(typeid(*c)) == type) {
            Log::Error("Game Frame component type '{0}' is already exist.",
                       Type::Of(typeid(*component))->FullName());
            return;
        }
    list.push_back(component);
}

void GameEntry::UnregisterComponent(GameFrameComponent* component) {
    auto& list = List();
    // A pointer that is not in the list changes nothing, which covers a refused duplicate and a
    // component destroyed after Shutdown cleared the list.
    list.erase(std::remove(list.begin(), list.end(), component), list.end());
}

GameFrameComponent* GameEntry::GetComponent(const std::type_info& type) {
    const std::type_index wanted(type);
    for (GameFrameComponent* c : List())
        if (std::type_index(typeid(*c)) == wanted) return c;
    return nullptr;
}

GameFrameComponent* GameEntry::GetComponent(const Type* type) {
    if (!type) return nullptr;
    for (GameFrameComponent* c : List())
        if (std::type_index(typeid(*c)) == type->CppType()) return c;
    return nullptr;
}

const std::vector<GameFrameComponent*>& GameEntry::Components() {
    return List();
}

void GameEntry::SetShutdownHandler(std::function<void(ShutdownType)> handler) {
    Handler() = std::move(handler);
}

void GameEntry::Shutdown(ShutdownType shutdownType) {
    Log::Info("Shutdown Game Frame ({0})...", shutdownType);
    // This lookup has to come before the clear below, which would leave no base component to find.
    if (BaseComponent* base = GetComponent<BaseComponent>(); base && base->gameObject())
        host::Destroy(base->gameObject());
    List().clear();
    if (shutdownType == ShutdownType::None) return;
    if (auto& h = Handler()) {
        // An installed handler replaces both defaults below and receives Restart or Quit; None has
        // already returned.
        h(shutdownType);
        return;
    }
    if (shutdownType == ShutdownType::Quit) {
        if (host::Engine* engine = host::Engine::Current()) engine->Quit();
    } else {
        Log::Warning("No scene loader is installed to restart the game.");
    }
}

}  // namespace GameFrame

// GameFrameEntry: the priority-ordered module list.
#include "framework/core/GameFrameEntry.h"

#include <algorithm>
#include <vector>

#include "framework/core/ReferencePool.h"
#include "framework/core/StringFormat.h"

namespace GameFrame {

namespace {
// Never destroyed: a module freed during static destruction could release
// records into a pool that is already gone.
std::list<std::unique_ptr<GameFrameModule>>& Modules_() {
    static auto* modules = new std::list<std::unique_ptr<GameFrameModule>>();
    return *modules;
}
uint32_t g_generation = 1;
}  // namespace

const Type* GameFrameEntry::ImplementationOf(const Type* interfaceType) {
    if (!interfaceType->IsInterface())
        throw GameFrameException(
            Text::Format("You must get module by interface, but '{0}' is not.", interfaceType->FullName()));
    if (interfaceType->FullName().rfind("GameFrame.", 0) != 0)
        throw GameFrameException(
            Text::Format("You must get a Game Frame module, but '{0}' is not.", interfaceType->FullName()));
    std::string name = Text::Format("{0}.{1}", interfaceType->Namespace(), interfaceType->Name().substr(1));
    const Type* moduleType = Type::Find(name);
    if (!moduleType)
        throw GameFrameException(Text::Format("Can not find Game Frame module type '{0}'.", name));
    return moduleType;
}

GameFrameModule* GameFrameEntry::GetModule(const Type* moduleType) {
    for (auto& m : Modules_()) {
        const GameFrameModule& module = *m;
        if (std::type_index(typeid(module)) == moduleType->CppType()) return m.get();
    }
    return CreateModule(moduleType);
}

GameFrameModule* GameFrameEntry::CreateModule(const Type* moduleType) {
    std::unique_ptr<GameFrameModule> module = moduleType->CreateInstance<GameFrameModule>();
    if (!module)
        throw GameFrameException(Text::Format("Can not create module '{0}'.", moduleType->FullName()));
    GameFrameModule* raw = module.get();
    auto& list = Modules_();
    auto it = list.begin();
    while (it != list.end() && (*it)->Priority() >= raw->Priority()) ++it;
    list.insert(it, std::move(module));
    return raw;
}

void GameFrameEntry::Update(float elapseSeconds, float realElapseSeconds) {
    // A module made during the tick joins it if it sorts after the one ticking.
    for (auto& m : Modules_()) m->Update(elapseSeconds, realElapseSeconds);
}

void GameFrameEntry::Shutdown() {
    auto& list = Modules_();
    // The shared state (the data-node tree, the settings) outlives every
    // module that may read it while shutting down.
    std::vector<GameFrameModule*> order;
    for (auto& m : list) order.push_back(m.get());
    std::stable_sort(order.begin(), order.end(), [](const GameFrameModule* a, const GameFrameModule* b) {
        return a->ShutdownLast() < b->ShutdownLast();
    });
    for (GameFrameModule* m : order) m->Shutdown();
    list.clear();
    ReferencePool::ClearAll();
    ++g_generation;
}

uint32_t GameFrameEntry::Generation() {
    return g_generation;
}

int32_t GameFrameEntry::ModuleCount() {
    return static_cast<int32_t>(Modules_().size());
}

std::list<GameFrameModule*> GameFrameEntry::Modules() {
    std::list<GameFrameModule*> out;
    for (auto& m : Modules_()) out.push_back(m.get());
    return out;
}

}  // namespace GameFrame

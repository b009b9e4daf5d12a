// ComponentRegistry: the table of named component types.
#include "host/assets/ComponentRegistry.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <typeindex>
#include <unordered_map>

#include "host/core/Log.h"

namespace host {

namespace {
// types owns the registrations and byCpp points into its nodes. A std::map keeps node addresses
// when it grows and nothing here erases an entry, so the pointers Find hands out stay valid. The
// mutex guards both maps.
struct Registry {
    std::mutex mutex;
    std::map<std::string, ComponentType, std::less<>> types;
    std::unordered_map<std::type_index, const ComponentType*> byCpp;
};
Registry& Get() {
    // Built on the first call, because registrations run during static initialisation, whose order
    // across source files is not fixed.
    static Registry r;
    return r;
}
}  // namespace

bool ComponentRegistry::Register(ComponentType type) {
    Registry& r = Get();
    std::lock_guard lock(r.mutex);
    // name and cppType are taken before type is moved into the map.
    std::string name = type.name;
    const std::type_info* cppType = type.cppType;
    auto [it, inserted] = r.types.emplace(name, std::move(type));
    // The first registration of a name stays, and byCpp is left as it was.
    if (!inserted) {
        Log::Error("component type registered twice: " + name);
        return false;
    }
    if (cppType) {
        // A C++ type registered under two names is found by typeid as the later one.
        r.byCpp[std::type_index(*cppType)] = &it->second;
        Component::SetRegisteredName(*cppType, name);
    }
    return true;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) {
    Registry& r = Get();
    std::lock_guard lock(r.mutex);
    auto it = r.types.find(name);
    return it == r.types.end() ? nullptr : &it->second;
}

const ComponentType* ComponentRegistry::Find(const std::type_info& cppType) {
    Registry& r = Get();
    std::lock_guard lock(r.mutex);
    auto it = r.byCpp.find(std::type_index(cppType));
    return it == r.byCpp.end() ? nullptr : it->second;
}

std::vector<std::string> ComponentRegistry::Names() {
    Registry& r = Get();
    std::lock_guard lock(r.mutex);
    std::vector<std::string> out;
    for (auto& [k, v] : r.types) out.push_back(k);
    return out;
}

}  // namespace host

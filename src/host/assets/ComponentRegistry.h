// ComponentRegistry: component types that scenes and prefabs can name.
//
// A JSON object's "components" list names types registered here; the
// registry makes the component and loads it through its field table
// (ComponentFields.h) over a FieldReader of its JSON fields. The same table
// copies it for Instantiate and remaps its object references. Every host,
// framework and game component that content may name registers itself once,
// in its .cpp (layers are linked whole, so registrations are never dropped):
//
//     MERGEDIG_REGISTER_COMPONENT(Mover, "Mover");   // fields from Mover::Fields()
//     MERGEDIG_REGISTER_COMPONENT(Probe, "Probe", host::NotCopied);
//
// A type without a static Fields() has no fields (a base class's Fields() is
// inherited). A framework type that is also a component registers with
// GAMEFRAME_REGISTER_COMPONENT, which wraps this one.
//
// Errors: a reader records the first problem with the file and JSON path
// ("Prefabs/Box.json: /children/0/components/1/color: expected an array of
// 3 or 4 numbers"); the loader turns it into a load error. Nothing throws to
// the caller of a load.
// Threading: registration happens during static initialisation; lookups on
// the main thread.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json_fwd.hpp>

#include "host/assets/ComponentFields.h"
#include "host/core/Component.h"

namespace host {

class GameObject;

// Reads the fields of one component (or object) from JSON, collecting errors.
class FieldReader {
public:
    virtual ~FieldReader() = default;
    virtual const nlohmann::json& json() const = 0;
    virtual bool Has(std::string_view field) const = 0;
    // Each Read returns false (leaving out untouched) when the field is
    // missing; a present field of the wrong shape records an error.
    virtual bool Read(std::string_view field, bool& out) = 0;
    virtual bool Read(std::string_view field, int32_t& out) = 0;
    virtual bool Read(std::string_view field, int64_t& out) = 0;
    virtual bool Read(std::string_view field, float& out) = 0;
    virtual bool Read(std::string_view field, double& out) = 0;
    virtual bool Read(std::string_view field, std::string& out) = 0;
    virtual bool Read(std::string_view field, glm::vec2& out) = 0;
    virtual bool Read(std::string_view field, glm::vec3& out) = 0;
    // [r, g, b] or [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
    virtual bool Read(std::string_view field, glm::vec4& out) = 0;
    // Euler degrees [x, y, z] or a quaternion [w, x, y, z] under {"quat": [...]}.
    virtual bool Read(std::string_view field, glm::quat& out) = 0;
    virtual bool Read(std::string_view field, std::vector<std::string>& out) = 0;
    virtual bool Read(std::string_view field, std::vector<float>& out) = 0;
    // A reference to another object by path relative to the object that holds
    // the component ("", ".", "child/grandchild", "../sibling"). Resolved after
    // the whole tree is built; a dangling path is an error. The slot must stay
    // valid until then (a member of the component).
    virtual bool ReadObjectRef(std::string_view field, GameObject*& slot) = 0;
    // Records an error for a field (a value outside its range, an unknown enum name).
    virtual void Fail(std::string_view field, std::string_view message) = 0;
    // Where this reader is, for messages: "file: /json/path".
    virtual std::string Where(std::string_view field = {}) const = 0;
    // Marks a key as read; the loader's own keys (a transform's) use it. A
    // component's known keys are the ones its field table declares.
    virtual void MarkKnown(std::string_view field) = 0;
};

struct ComponentOptions {
    // Instantiate may copy it; false: a copy fails with "cannot be copied".
    bool copyable = true;
};
inline constexpr ComponentOptions NotCopied{.copyable = false};

struct ComponentType {
    std::string name;
    std::function<std::unique_ptr<Component>()> create;
    // Its field table; nullptr: no fields.
    const FieldTable& (*fields)() = nullptr;
    ComponentOptions options;
    // The C++ type, so that Component::TypeName gives the registered name.
    const std::type_info* cppType = nullptr;

    const FieldTable& Fields() const { return fields ? fields() : FieldTable::Empty(); }

    template <class T>
    static ComponentType Of(std::string name, ComponentOptions options = {}) {
        ComponentType t;
        t.name = std::move(name);
        t.create = [] { return std::unique_ptr<Component>(new T()); };
        if constexpr (requires {
                          { T::Fields() } -> std::same_as<const FieldTable&>;
                      })
            t.fields = &T::Fields;
        t.options = options;
        t.cppType = &typeid(T);
        return t;
    }
};

class ComponentRegistry {
public:
    static bool Register(ComponentType type);
    static const ComponentType* Find(std::string_view name);
    // The registration of a C++ type (typeid(*component)); nullptr when none.
    static const ComponentType* Find(const std::type_info& cppType);
    static std::vector<std::string> Names();
};

#define MERGEDIG_CONCAT_INNER(a, b) a##b
#define MERGEDIG_CONCAT(a, b) MERGEDIG_CONCAT_INNER(a, b)
#define MERGEDIG_REGISTER_COMPONENT(Type, Name, ...)                                                     \
    static const bool MERGEDIG_CONCAT(s_registered_, __COUNTER__) = ::host::ComponentRegistry::Register( \
        ::host::ComponentType::Of<Type>(Name __VA_OPT__(, ) __VA_ARGS__))

}  // namespace host

// ComponentRegistry: component types that scenes and prefabs can name.
//
// A JSON object's "components" list names types registered here; the
// registry makes the component and hands it a FieldReader over its JSON
// fields. Every host, framework and game component that content may name
// registers itself with MERGEDIG_REGISTER_COMPONENT in its .cpp (layers are
// linked whole, so registrations are never dropped).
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
    // Fields the loader reports as unknown unless they were read; Read marks them.
    virtual void MarkKnown(std::string_view field) = 0;
};

struct ComponentType {
    std::string name;
    std::function<std::unique_ptr<Component>()> create;
    // Fills a new component from its JSON fields; may be empty.
    std::function<void(Component&, FieldReader&)> load;
    // The C++ type, when known, so that Component::TypeName gives the registered name.
    const std::type_info* cppType = nullptr;
};

class ComponentRegistry {
public:
    static bool Register(ComponentType type);
    static const ComponentType* Find(std::string_view name);
    static std::vector<std::string> Names();
};

// MERGEDIG_REGISTER_COMPONENT(MyType, "MyType", [](MyType& c, host::FieldReader& r) { r.Read("speed",
// c.speed); })
#define MERGEDIG_CONCAT_INNER(a, b) a##b
#define MERGEDIG_CONCAT(a, b) MERGEDIG_CONCAT_INNER(a, b)
#define MERGEDIG_REGISTER_COMPONENT(Type, Name, Loader)                                                  \
    static const bool MERGEDIG_CONCAT(s_registered_, __COUNTER__) = ::host::ComponentRegistry::Register( \
        {Name, [] { return std::unique_ptr<::host::Component>(new Type()); },                            \
         [](::host::Component& c, ::host::FieldReader& r) { (Loader)(static_cast<Type&>(c), r); },       \
         &typeid(Type)})

}  // namespace host

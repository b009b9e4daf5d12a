// ComponentFields: a component's fields, declared once.
//
// A component that content may name lists its fields in one table; the table
// drives loading from JSON (through a FieldReader), copying for Instantiate,
// remapping object references inside a copied tree and the unknown-field
// check. The component's default constructor (the members' initialisers)
// gives the defaults: a key that is absent leaves its member as it is.
//
//     // Mover.h
//     class Mover : public host::Behaviour {
//     public:
//         static const host::FieldTable& Fields();
//         float speed = 1.0f;
//         Mode mode = Mode::Walk;
//     private:
//         GameObject* m_target = nullptr;
//     };
//
//     // Mover.cpp
//     const host::FieldTable& Mover::Fields() {
//         static const host::FieldTable table{
//             host::Field("speed", &Mover::speed).AtLeast(0.0f),
//             host::Enum("mode", &Mover::mode, {{"walk", Mode::Walk}, {"run", Mode::Run}}),
//             host::Ref("target", &Mover::m_target),
//         };
//         return table;
//     }
//     MERGEDIG_REGISTER_COMPONENT(Mover, "Mover");
//
// Entries, in the order they load:
//   Field(key, &T::member [, &M::inner ...])  a value of a kind the reader knows
//       (bool, int32_t, int64_t, float, double, std::string, glm::vec2/vec3,
//       glm::vec4 as a colour, glm::quat, std::vector<std::string>,
//       std::vector<float>); inner members reach into a struct member.
//       .Above(x) .AtLeast(x) .Within(lo, hi) .NotNegative() .Check(ok, message)
//                            reject a read value (the member keeps its own)
//       .Set(setter)         load and copy go through the setter
//       .Get(getter)         copy reads through the getter
//       .NoCopy()            load only (what it sets is copied by AfterCopy)
//       .Read(reader)        reads the key itself when it is present:
//                            bool(FieldReader&, key, V&) or
//                            bool(T&, FieldReader&, key, V&), true when it set
//                            the value; needed for members of other types
//   Field<T>(key, accessor)          a value reached through fn(T&) -> V&
//   Enum(key, &T::member, names)      names: an array of names in value order,
//                                     or {name, value} pairs (aliases allowed)
//   Ref(key, &T::member)              a GameObject* by object path; remapped in
//                                     copies; .Set and .Get as for Field
//   Setter(key, &T::SetX)             a key with no member of its own: read and
//                                     handed to the setter; not copied (the
//                                     members it sets are)
//   Custom<T>(key, fn(T&, FieldReader&))   a key read by hand; .Keys({...})
//                                     names further keys it reads; not copied
//   AfterLoad<T>(fn(T&, FieldReader&))    checks across fields
//   AfterCopy<T>(fn(const T&, T&))        state that is not a field
//   Base::Fields()                    a base class's table, inherited in place
//
// A key that is not declared is an unknown field. A Behaviour's "enabled" is
// handled by the loader; a component with an "enabled" member of its own
// declares it. Tables are built on first use and live for the process.
#pragma once

#include <array>
#include <concepts>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "host/core/Component.h"

namespace host {

class FieldReader;
class GameObject;

enum class FieldKind {
    Bool,
    Int,
    Int64,
    Float,
    Double,
    String,
    Vec2,
    Vec3,
    Color,
    Quat,
    Strings,
    Floats,
    Enum,
    Ref,
    Custom,  // read by its own reader
    Hook,    // AfterLoad / AfterCopy: no key
};

using ReferenceMap = std::function<GameObject*(GameObject*)>;

// One entry of a table, with the component type erased.
struct FieldSpec {
    std::string name;  // the content key; empty for a hook
    FieldKind kind = FieldKind::Custom;
    std::vector<std::string> enumNames;  // Enum: the accepted names
    std::vector<std::string> otherKeys;  // Custom: further keys its reader reads
    std::function<void(Component&, FieldReader&)> load;
    std::function<void(const Component& from, Component& to)> copy;
    std::function<void(Component&, const ReferenceMap&)> remap;
};

class FieldTable {
public:
    // An entry: a declaration (anything with Spec()), a spec, or a base table.
    struct Item {
        std::vector<FieldSpec> specs;
        Item(FieldSpec spec) { specs.push_back(std::move(spec)); }
        Item(const FieldTable& base) : specs(base.fields()) {}
        template <class D>
        requires requires(const D& d) {
            { d.Spec() } -> std::same_as<FieldSpec>;
        }
        Item(const D& decl) { specs.push_back(decl.Spec()); }
    };

    FieldTable() = default;
    FieldTable(std::initializer_list<Item> items);

    const std::vector<FieldSpec>& fields() const { return m_fields; }
    // The entry for a key; nullptr when the key is not declared.
    const FieldSpec* Find(std::string_view key) const;
    // The key is declared (a field's own key or one a custom reader names).
    bool Knows(std::string_view key) const;

    void Load(Component& c, FieldReader& r) const;
    void Copy(const Component& from, Component& to) const;
    void Remap(Component& c, const ReferenceMap& map) const;
    // Some entry holds an object reference (Remap has work to do).
    bool HasReferences() const { return m_hasReferences; }

    // The table of a component without fields.
    static const FieldTable& Empty();

private:
    std::vector<FieldSpec> m_fields;
    bool m_hasReferences = false;
};

namespace fields_detail {

template <class V>
constexpr FieldKind KindOf() {
    if constexpr (std::is_same_v<V, bool>)
        return FieldKind::Bool;
    else if constexpr (std::is_same_v<V, int32_t>)
        return FieldKind::Int;
    else if constexpr (std::is_same_v<V, int64_t>)
        return FieldKind::Int64;
    else if constexpr (std::is_same_v<V, float>)
        return FieldKind::Float;
    else if constexpr (std::is_same_v<V, double>)
        return FieldKind::Double;
    else if constexpr (std::is_same_v<V, std::string>)
        return FieldKind::String;
    else if constexpr (std::is_same_v<V, glm::vec2>)
        return FieldKind::Vec2;
    else if constexpr (std::is_same_v<V, glm::vec3>)
        return FieldKind::Vec3;
    else if constexpr (std::is_same_v<V, glm::vec4>)
        return FieldKind::Color;
    else if constexpr (std::is_same_v<V, glm::quat>)
        return FieldKind::Quat;
    else if constexpr (std::is_same_v<V, std::vector<std::string>>)
        return FieldKind::Strings;
    else if constexpr (std::is_same_v<V, std::vector<float>>)
        return FieldKind::Floats;
    else
        return FieldKind::Custom;
}

template <class V>
concept Readable = (KindOf<V>() != FieldKind::Custom);

// FieldReader::Read for the kinds it knows (defined in ComponentFields.cpp).
bool ReadValue(FieldReader& r, std::string_view key, bool& v);
bool ReadValue(FieldReader& r, std::string_view key, int32_t& v);
bool ReadValue(FieldReader& r, std::string_view key, int64_t& v);
bool ReadValue(FieldReader& r, std::string_view key, float& v);
bool ReadValue(FieldReader& r, std::string_view key, double& v);
bool ReadValue(FieldReader& r, std::string_view key, std::string& v);
bool ReadValue(FieldReader& r, std::string_view key, glm::vec2& v);
bool ReadValue(FieldReader& r, std::string_view key, glm::vec3& v);
bool ReadValue(FieldReader& r, std::string_view key, glm::vec4& v);
bool ReadValue(FieldReader& r, std::string_view key, glm::quat& v);
bool ReadValue(FieldReader& r, std::string_view key, std::vector<std::string>& v);
bool ReadValue(FieldReader& r, std::string_view key, std::vector<float>& v);
bool ReadRef(FieldReader& r, std::string_view key, GameObject*& slot);
bool ReadName(FieldReader& r, std::string_view key, std::string& out);
bool Has(const FieldReader& r, std::string_view key);
void Fail(FieldReader& r, std::string_view key, std::string_view message);
// "unknown value "x" (one of: A, B)".
std::string UnknownName(std::string_view value, const std::vector<std::string>& names);

template <class V>
std::string Number(V v) {
    if constexpr (std::is_integral_v<V>) {
        return std::to_string(v);
    } else {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
        return buf;
    }
}

// Member pointers chained into one accessor: (t.*a).*b ...
template <class T, class M>
auto Chain(M T::*first) {
    return [first](T& t) -> M& { return t.*first; };
}
template <class T, class M, class N, class... Rest>
auto Chain(M T::*first, N M::*next, Rest... rest) {
    auto inner = Chain<M>(next, rest...);
    using V = std::remove_reference_t<decltype(inner(std::declval<M&>()))>;
    return [first, inner](T& t) -> V& { return inner(t.*first); };
}

template <class T>
T& As(Component& c) {
    return static_cast<T&>(c);
}
template <class T>
const T& As(const Component& c) {
    return static_cast<const T&>(c);
}

}  // namespace fields_detail

// A declared field of T holding a V; becomes a FieldSpec in its table.
template <class T, class V>
class FieldDecl {
public:
    using Access = std::function<V&(T&)>;

    FieldDecl(std::string key, FieldKind kind, Access access)
        : m_key(std::move(key)), m_kind(kind), m_access(std::move(access)) {}

    // A read value that fails ok is an error with message; the member keeps its value.
    FieldDecl& Check(std::function<bool(const V&)> ok, std::string message) {
        m_checks.push_back({std::move(ok), std::move(message)});
        return *this;
    }
    FieldDecl& Above(V lo) {
        return Check([lo](const V& v) { return v > lo; }, "must be above " + fields_detail::Number(lo));
    }
    FieldDecl& AtLeast(V lo) {
        return Check([lo](const V& v) { return v >= lo; }, "must be at least " + fields_detail::Number(lo));
    }
    FieldDecl& Within(V lo, V hi) {
        return Check([lo, hi](const V& v) { return v >= lo && v <= hi; },
                     "must be within " + fields_detail::Number(lo) + ".." + fields_detail::Number(hi));
    }
    FieldDecl& NotNegative() {
        return Check([](const V& v) { return v >= V{}; }, "cannot be negative");
    }
    // Load and copy hand the value to setter (a member function or fn(T&, V)).
    template <class S>
    FieldDecl& Set(S setter) {
        m_set = [setter](T& t, const V& v) { std::invoke(setter, t, v); };
        return *this;
    }
    // Copy takes the value from getter (a member function or fn(const T&)).
    template <class G>
    FieldDecl& Get(G getter) {
        m_get = [getter](const T& t) -> V { return std::invoke(getter, t); };
        return *this;
    }
    // Reads the key itself; returns true when it set out.
    template <class R>
    FieldDecl& Read(R reader) {
        if constexpr (std::is_invocable_r_v<bool, R, T&, FieldReader&, std::string_view, V&>)
            m_read = reader;
        else
            m_read = [reader](T&, FieldReader& r, std::string_view key, V& out) {
                return reader(r, key, out);
            };
        return *this;
    }
    // Load only: what it loads is copied another way (an AfterCopy hook).
    FieldDecl& NoCopy() {
        m_copied = false;
        return *this;
    }
    // Accepted names (Enum).
    FieldDecl& Names(std::vector<std::string> names) {
        m_names = std::move(names);
        return *this;
    }

    FieldSpec Spec() const {
        FieldSpec s;
        s.name = m_key;
        s.kind = m_kind;
        s.enumNames = m_names;
        auto access = m_access;
        auto set = m_set;
        auto get = m_get;
        auto apply = [access, set](T& t, const V& v) {
            if (set)
                set(t, v);
            else
                access(t) = v;
        };
        if (m_kind == FieldKind::Ref) {
            if constexpr (std::is_same_v<V, GameObject*>) {
                std::string key = m_key;
                s.load = [access, key](Component& c, FieldReader& r) {
                    fields_detail::ReadRef(r, key, access(fields_detail::As<T>(c)));
                };
                s.remap = [access, apply](Component& c, const ReferenceMap& map) {
                    T& t = fields_detail::As<T>(c);
                    if (GameObject* o = access(t)) apply(t, map(o));
                };
            }
        } else {
            std::string key = m_key;
            auto read = m_read;
            auto checks = m_checks;
            s.load = [access, apply, read, checks, key](Component& c, FieldReader& r) {
                T& t = fields_detail::As<T>(c);
                V v = access(t);
                bool got = false;
                if (read)
                    got = fields_detail::Has(r, key) && read(t, r, key, v);
                else if constexpr (fields_detail::Readable<V>)
                    got = fields_detail::ReadValue(r, key, v);
                if (!got) return;
                for (auto& [ok, message] : checks)
                    if (!ok(v)) return fields_detail::Fail(r, key, message);
                apply(t, v);
            };
        }
        if (m_copied && !set && !get)
            s.copy = [access](const Component& from, Component& to) {
                access(fields_detail::As<T>(to)) = access(const_cast<T&>(fields_detail::As<T>(from)));
            };
        else if (m_copied)
            s.copy = [access, apply, get](const Component& from, Component& to) {
                const T& f = fields_detail::As<T>(from);
                if (get)
                    apply(fields_detail::As<T>(to), get(f));
                else
                    apply(fields_detail::As<T>(to), access(const_cast<T&>(f)));
            };
        return s;
    }

private:
    std::string m_key;
    FieldKind m_kind;
    Access m_access;
    std::function<void(T&, const V&)> m_set;
    std::function<V(const T&)> m_get;
    std::function<bool(T&, FieldReader&, std::string_view, V&)> m_read;
    std::vector<std::pair<std::function<bool(const V&)>, std::string>> m_checks;
    std::vector<std::string> m_names;
    bool m_copied = true;
};

// Field("speed", &Mover::speed), Field("tint", &Button::m_colors, &Tints::normal).
template <class T, class M, class... Inner>
auto Field(std::string key, M T::*member, Inner... inner) {
    auto access = fields_detail::Chain<T>(member, inner...);
    using V = std::remove_reference_t<decltype(access(std::declval<T&>()))>;
    static_assert(!std::is_enum_v<V>, "an enum member is declared with Enum(key, member, names)");
    static_assert(!std::is_same_v<V, GameObject*>, "an object reference is declared with Ref(key, member)");
    return FieldDecl<T, V>(std::move(key), fields_detail::KindOf<V>(), access);
}

// Field<Renderer>("color", [](Renderer& c) -> glm::vec4& { return c.m_material->color; }):
// a value reached through an accessor.
template <class T, class F>
requires std::is_invocable_v<F, T&> && std::is_lvalue_reference_v<std::invoke_result_t<F, T&>>
auto Field(std::string key, F access) {
    using V = std::remove_reference_t<std::invoke_result_t<F, T&>>;
    static_assert(fields_detail::Readable<V>, "an accessor field holds a value of a kind the reader knows");
    return FieldDecl<T, V>(std::move(key), fields_detail::KindOf<V>(), access);
}

// Ref("target", &Mover::m_target): a GameObject* given as an object path.
template <class T>
FieldDecl<T, GameObject*> Ref(std::string key, GameObject* T::*member) {
    return FieldDecl<T, GameObject*>(std::move(key), FieldKind::Ref, fields_detail::Chain<T>(member));
}

// Enum("mode", &Mover::mode, {{"walk", Mode::Walk}, {"run", Mode::Run}}).
template <class T, class E>
requires std::is_enum_v<E> FieldDecl<T, E> Enum(std::string key, E T::*member,
                                                std::vector<std::pair<std::string, E>> values) {
    std::vector<std::string> names;
    for (auto& [n, v] : values) names.push_back(n);
    FieldDecl<T, E> d(std::move(key), FieldKind::Enum, fields_detail::Chain<T>(member));
    d.Names(names);
    d.Read([values, names](FieldReader& r, std::string_view k, E& out) {
        std::string s;
        if (!fields_detail::ReadName(r, k, s)) return false;
        for (auto& [n, v] : values)
            if (n == s) {
                out = v;
                return true;
            }
        fields_detail::Fail(r, k, fields_detail::UnknownName(s, names));
        return false;
    });
    return d;
}
// Enum("mode", &Mover::mode, kModeNames): names in value order (0, 1, ...).
template <class T, class E, size_t N>
requires std::is_enum_v<E> FieldDecl<T, E> Enum(std::string key, E T::*member,
                                                const std::array<std::string_view, N>& names) {
    std::vector<std::pair<std::string, E>> values;
    for (size_t i = 0; i < N; ++i) values.emplace_back(std::string(names[i]), static_cast<E>(i));
    return Enum(std::move(key), member, std::move(values));
}

// Setter("offsetMin", &RectTransform::SetOffsetMin): a key read and handed to a setter.
template <class T, class A>
FieldSpec Setter(std::string key, void (T::*setter)(A)) {
    using V = std::remove_cvref_t<A>;
    static_assert(fields_detail::Readable<V>, "Setter takes a value of a kind the reader knows");
    FieldSpec s;
    s.name = key;
    s.kind = fields_detail::KindOf<V>();
    s.load = [setter, key](Component& c, FieldReader& r) {
        V v{};
        if (fields_detail::ReadValue(r, key, v)) (fields_detail::As<T>(c).*setter)(v);
    };
    return s;
}

// A key read by hand. Not copied: what it loads must be copied by a field or AfterCopy.
template <class T>
class CustomDecl {
public:
    CustomDecl(std::string key, std::function<void(T&, FieldReader&)> load)
        : m_key(std::move(key)), m_load(std::move(load)) {}
    // Further keys the reader reads.
    CustomDecl& Keys(std::vector<std::string> keys) {
        m_keys = std::move(keys);
        return *this;
    }
    FieldSpec Spec() const {
        FieldSpec s;
        s.name = m_key;
        s.kind = FieldKind::Custom;
        s.otherKeys = m_keys;
        auto load = m_load;
        s.load = [load](Component& c, FieldReader& r) { load(fields_detail::As<T>(c), r); };
        return s;
    }

private:
    std::string m_key;
    std::function<void(T&, FieldReader&)> m_load;
    std::vector<std::string> m_keys;
};
template <class T>
CustomDecl<T> Custom(std::string key, std::function<void(T&, FieldReader&)> load) {
    return CustomDecl<T>(std::move(key), std::move(load));
}

template <class T>
FieldSpec AfterLoad(std::function<void(T&, FieldReader&)> fn) {
    FieldSpec s;
    s.kind = FieldKind::Hook;
    s.load = [fn](Component& c, FieldReader& r) { fn(fields_detail::As<T>(c), r); };
    return s;
}
template <class T>
FieldSpec AfterCopy(std::function<void(const T&, T&)> fn) {
    FieldSpec s;
    s.kind = FieldKind::Hook;
    s.copy = [fn](const Component& from, Component& to) {
        fn(fields_detail::As<T>(from), fields_detail::As<T>(to));
    };
    return s;
}

}  // namespace host

// Type: the framework's registry of named types (full name, factory, bases).
//
// Scene files and tables name types as text ("GameFrame.EventManager",
// "GameFrame.SampleForm", a game's "Namespace.DataModule"): module lookup by interface name,
// data modules and procedures by name, forms by full name, entity groups and
// table row types. Each such type registers once, in its .cpp:
//
//     GAMEFRAME_REGISTER_INTERFACE(GameFrame::IEventManager, "GameFrame.IEventManager");
//     GAMEFRAME_REGISTER_TYPE(GameFrame::EventManager, "GameFrame.EventManager",
//                             GameFrame::GameFrameModule, GameFrame::IEventManager);
//
// The listed bases are the direct bases that lookups and casts may go
// through; a class base comes first, then interfaces. A registered concrete
// type with a default constructor gets a factory. Types that are never
// registered still have a Type (Type::Of<T>()) whose full name is the C++
// name with "::" written "." — messages can always name a type.
//
// Lifetime: Type objects live for the whole process and never move.
// Threading: registration runs during static initialisation; lookups are
// guarded by a lock and may come from any thread.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace GameFrame {

enum class TypeKind { Class, Abstract, Interface };

class Type {
public:
    const std::string& FullName() const { return m_fullName; }
    // The name without its namespace ("EventManager").
    std::string_view Name() const;
    // The namespace part ("GameFrame"); empty for the global namespace.
    std::string_view Namespace() const;
    TypeKind Kind() const { return m_kind; }
    bool IsInterface() const { return m_kind == TypeKind::Interface; }
    // Abstract classes and interfaces.
    bool IsAbstract() const { return m_kind != TypeKind::Class; }
    // Named by a registration, not only seen.
    bool IsRegistered() const { return m_registered; }
    bool CanCreate() const { return m_create != nullptr; }
    // The first listed base that is not an interface; nullptr when none.
    const Type* BaseType() const;
    const std::vector<const Type*>& DirectBases() const { return m_baseTypes; }
    // This type, or one of its listed bases at any depth, is `other`.
    bool Is(const Type* other) const;
    std::type_index CppType() const { return m_cpp; }
    std::string ToString() const { return m_fullName; }

    // A new instance seen as R; nullptr when the type has no factory or R is
    // not reachable through the listed bases.
    template <class R>
    std::unique_ptr<R> CreateInstance() const {
        return std::unique_ptr<R>(static_cast<R*>(CreateAs(Of<R>())));
    }

    // A registered type by full name; nullptr when none.
    static const Type* Find(std::string_view fullName);
    template <class T>
    static const Type* Of() {
        static const Type* const s_type =
            Ensure(typeid(T), std::is_abstract_v<T> ? TypeKind::Abstract : TypeKind::Class);
        return s_type;
    }
    // The type of a dynamic type (typeid(*object)).
    static const Type* Of(const std::type_info& info);
    // Every registered type that is `base` or derives from it, in registration order.
    static std::vector<const Type*> Registered(const Type* base = nullptr);

    template <class T, class... Bases>
    static const Type* Register(std::string fullName, TypeKind kind) {
        static_assert((std::is_base_of_v<Bases, T> && ...), "every listed base must be a base of the type");
        std::vector<BaseLink> links{BaseLink{Of<Bases>(), &UpCast<T, Bases>}...};
        void* (*create)() = nullptr;
        void (*destroy)(void*) = nullptr;
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
            create = [] { return static_cast<void*>(new T()); };
            destroy = [](void* p) { delete static_cast<T*>(p); };
        }
        if (kind == TypeKind::Class && std::is_abstract_v<T>) kind = TypeKind::Abstract;
        return Define(typeid(T), std::move(fullName), kind, create, destroy, std::move(links));
    }

    Type(const Type&) = delete;
    Type& operator=(const Type&) = delete;

private:
    struct BaseLink {
        const Type* type;
        void* (*cast)(void*);
    };
    template <class T, class B>
    static void* UpCast(void* p) {
        return static_cast<B*>(static_cast<T*>(p));
    }
    Type(std::type_index cpp, std::string fullName, TypeKind kind);
    static const Type* Ensure(const std::type_info& info, TypeKind kind);
    static const Type* Define(const std::type_info& info, std::string fullName, TypeKind kind,
                              void* (*create)(), void (*destroy)(void*), std::vector<BaseLink> bases);
    // Walks the listed bases from p (an object of this type) to target.
    void* CastTo(void* p, const Type* target) const;
    void* CreateAs(const Type* target) const;

    std::type_index m_cpp;
    std::string m_fullName;
    TypeKind m_kind;
    bool m_registered = false;
    void* (*m_create)() = nullptr;
    void (*m_destroy)(void*) = nullptr;
    std::vector<BaseLink> m_bases;
    std::vector<const Type*> m_baseTypes;
};

// The C++ name of a type with "::" written "." ("GameFrame.EventManager").
std::string DemangledTypeName(const std::type_info& info);

}  // namespace GameFrame

#define GAMEFRAME_CONCAT_INNER(a, b) a##b
#define GAMEFRAME_CONCAT(a, b) GAMEFRAME_CONCAT_INNER(a, b)
#define GAMEFRAME_REGISTER_TYPE(T, FullName, ...)                                           \
    static const ::GameFrame::Type* const GAMEFRAME_CONCAT(s_gameFrameType_, __COUNTER__) = \
        ::GameFrame::Type::Register<T __VA_OPT__(, ) __VA_ARGS__>(FullName, ::GameFrame::TypeKind::Class)
#define GAMEFRAME_REGISTER_INTERFACE(T, FullName, ...)                                      \
    static const ::GameFrame::Type* const GAMEFRAME_CONCAT(s_gameFrameType_, __COUNTER__) = \
        ::GameFrame::Type::Register<T __VA_OPT__(, ) __VA_ARGS__>(FullName,                 \
                                                                  ::GameFrame::TypeKind::Interface)

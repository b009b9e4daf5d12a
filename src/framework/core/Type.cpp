// Type: the registry behind GameFrame::Type.
#include "framework/core/Type.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <mutex>
#include <unordered_map>

namespace GameFrame {

namespace {
// Holds one Type record for each C++ type asked for and answers questions about names, bases,
// casts and creation. Type::Of makes a bare record on first use, and Define later fills in that
// same record, so pointers handed out earlier stay valid. Only defined types are found by name or
// listed. Is and CastTo walk the base links recursively, and CreateAs combines them with the
// stored create function.
struct Registry {
    // Recursive because Define holds the lock while it calls Ensure, which locks again.
    std::recursive_mutex mutex;
    // Owns the records, which are never removed; the other two containers only point to them.
    std::unordered_map<std::type_index, std::unique_ptr<Type>> byCpp;
    std::map<std::string, Type*, std::less<>> byName;
    // Order of first definition, which is the order of Registered's result.
    std::vector<Type*> order;
};
Registry& Reg() {
    static Registry* r = new Registry();  // outlives every static that may ask for a type at exit
    return *r;
}
}  // namespace

std::string DemangledTypeName(const std::type_info& info) {
    int status = 0;
    char* raw = abi::__cxa_demangle(info.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && raw ? raw : info.name();
    // The buffer comes from malloc inside __cxa_demangle, so free releases it; a null pointer is
    // fine.
    std::free(raw);
    std::string out;
    out.reserve(name.size());
    for (size_t i = 0; i < name.size(); ++i) {
        if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            out.push_back('.');
            ++i;
        } else {
            out.push_back(name[i]);
        }
    }
    return out;
}

Type::Type(std::type_index cpp, std::string fullName, TypeKind kind)
    : m_cpp(cpp), m_fullName(std::move(fullName)), m_kind(kind) {}

std::string_view Type::Name() const {
    std::string_view s = m_fullName;
    size_t angle = s.find('<');
    // Only the part before '<' is searched, so dots in template arguments do not count:
    // "A.Box<B.Item>" has the name "Box<B.Item>" and the namespace "A".
    size_t dot = s.substr(0, angle).rfind('.');
    return dot == std::string_view::npos ? s : s.substr(dot + 1);
}

std::string_view Type::Namespace() const {
    std::string_view s = m_fullName;
    size_t angle = s.find('<');
    size_t dot = s.substr(0, angle).rfind('.');
    return dot == std::string_view::npos ? std::string_view() : s.substr(0, dot);
}

const Type* Type::BaseType() const {
    for (const Type* b : m_baseTypes)
        if (!b->IsInterface()) return b;
    return nullptr;
}

bool Type::Is(const Type* other) const {
    if (!other) return false;
    if (other == this) return true;
    for (const Type* b : m_baseTypes)
        if (b->Is(other)) return true;
    return false;
}

const Type* Type::Ensure(const std::type_info& info, TypeKind kind) {
    Registry& r = Reg();
    std::lock_guard lock(r.mutex);
    auto it = r.byCpp.find(std::type_index(info));
    // An existing record is returned as it is; the kind argument matters only for a new one.
    if (it != r.byCpp.end()) return it->second.get();
    auto t = std::unique_ptr<Type>(new Type(std::type_index(info), DemangledTypeName(info), kind));
    Type* raw = t.get();
    r.byCpp.emplace(std::type_index(info), std::move(t));
    return raw;
}

const Type* Type::Of(const std::type_info& info) {
    return Ensure(info, TypeKind::Class);
}

const Type* Type::Define(const std::type_info& info, std::string fullName, TypeKind kind, void* (*create)(),
                         void (*destroy)(void*), std::vector<BaseLink> bases) {
    Registry& r = Reg();
    std::lock_guard lock(r.mutex);
    Type* t = const_cast<Type*>(Ensure(info, kind));
    // A repeated definition updates the record but keeps its first place in the order.
    if (!t->m_registered) r.order.push_back(t);
    // Has to run before m_fullName is overwritten, or the old name would still lead to this type.
    if (t->m_registered && t->m_fullName != fullName) r.byName.erase(t->m_fullName);
    t->m_fullName = std::move(fullName);
    t->m_kind = kind;
    t->m_registered = true;
    t->m_create = kind == TypeKind::Class ? create : nullptr;
    t->m_destroy = destroy;
    t->m_bases = std::move(bases);
    t->m_baseTypes.clear();
    for (auto& b : t->m_bases) t->m_baseTypes.push_back(b.type);
    r.byName[t->m_fullName] = t;
    return t;
}

const Type* Type::Find(std::string_view fullName) {
    Registry& r = Reg();
    std::lock_guard lock(r.mutex);
    auto it = r.byName.find(fullName);
    return it == r.byName.end() ? nullptr : it->second;
}

std::vector<const Type*> Type::Registered(const Type* base) {
    Registry& r = Reg();
    std::lock_guard lock(r.mutex);
    std::vector<const Type*> out;
    for (Type* t : r.order)
        if (!base || t->Is(base)) out.push_back(t);
    return out;
}

void* Type::CastTo(void* p, const Type* target) const {
    if (target == this) return p;
    // Each step goes through the link's own cast, because with multiple inheritance a base part
    // can lie at another address than the whole object.
    for (const BaseLink& b : m_bases)
        if (void* q = b.type->CastTo(b.cast(p), target)) return q;
    return nullptr;
}

void* Type::CreateAs(const Type* target) const {
    // Interfaces and types not yet defined have no create function. A null target fails in Is.
    if (!m_create || !Is(target)) return nullptr;
    void* p = m_create();
    void* q = CastTo(p, target);
    // Destroys through p, the address m_create returned; q may differ from it on success.
    if (!q) m_destroy(p);
    return q;
}

}  // namespace GameFrame

// ComponentFields: loading, copying and remapping through a field table.
#include "host/assets/ComponentFields.h"

#include "host/assets/ComponentRegistry.h"

namespace host {

// Flattens the items into one list in the order given. An item made from a base table brings all
// of that table's specs, so {Base::Fields(), a, b} loads the base's fields, then a, then b.
FieldTable::FieldTable(std::initializer_list<Item> items) {
    for (auto& item : items) m_fields.insert(m_fields.end(), item.specs.begin(), item.specs.end());
    for (auto& f : m_fields) m_hasReferences = m_hasReferences || f.remap;
}

const FieldSpec* FieldTable::Find(std::string_view key) const {
    // Hooks have an empty name, so without this test an empty key would match one of them.
    if (key.empty()) return nullptr;
    for (auto& f : m_fields)
        if (f.name == key) return &f;
    return nullptr;
}

// Wider than Find: it also accepts the further keys a Custom entry names, for which Find returns
// nullptr.
bool FieldTable::Knows(std::string_view key) const {
    if (key.empty()) return false;
    for (auto& f : m_fields) {
        if (f.name == key) return true;
        for (auto& k : f.otherKeys)
            if (k == key) return true;
    }
    return false;
}

// Runs in table order, so an AfterLoad hook sees the values of entries listed before it, not after
// it.
void FieldTable::Load(Component& c, FieldReader& r) const {
    for (auto& f : m_fields)
        if (f.load) f.load(c, r);
}

// Both components must be of the type the table was declared for, since the entries cast without a
// check.
void FieldTable::Copy(const Component& from, Component& to) const {
    for (auto& f : m_fields)
        if (f.copy) f.copy(from, to);
}

// Meant to follow Copy: a copied Ref member still holds the source's pointer until map replaces
// it. Null references are skipped.
void FieldTable::Remap(Component& c, const ReferenceMap& map) const {
    for (auto& f : m_fields)
        if (f.remap) f.remap(c, map);
}

const FieldTable& FieldTable::Empty() {
    static const FieldTable empty;
    return empty;
}

namespace fields_detail {

// The header's templates know FieldReader only by a forward declaration, so they reach it through
// these functions, compiled where its definition is included.
bool ReadValue(FieldReader& r, std::string_view key, bool& v) {
    return r.Read(key, v);
}
bool ReadValue(FieldReader& r, std::string_view key, int32_t& v) {
    return r.Read(key, v);
}
bool ReadValue(FieldReader& r, std::string_view key, int64_t& v) {
    return r.Read(key, v);
}
bool ReadValue(FieldReader& r, std::string_view key, float& v) {
    return r.Read(key, v);
}
bool ReadValue(FieldReader& r, std::string_view key, double& v) {
    return r.Read(key, v);
}
bool ReadValue(FieldReader& r, std::string_view key, std::string& v) {
    return r.Read(key, v);
}
bool ReadValue(FieldReader& r, std::string_view key, glm::vec2& v) {
    return r.Read(key, v);
}
bool ReadValue(FieldReader& r, std::string_view key, glm::vec3& v) {
    return r.Read(key, v);
}
bool ReadValue(FieldReader& r, std::string_view key, glm::vec4& v) {
    return r.Read(key, v);
}
bool ReadValue(FieldReader& r, std::string_view key, glm::quat& v) {
    return r.Read(key, v);
}
bool ReadValue(FieldReader& r, std::string_view key, std::vector<std::string>& v) {
    return r.Read(key, v);
}
bool ReadValue(FieldReader& r, std::string_view key, std::vector<float>& v) {
    return r.Read(key, v);
}
// Takes the member itself, because the reader fills the slot only after the whole tree is built.
bool ReadRef(FieldReader& r, std::string_view key, GameObject*& slot) {
    return r.ReadObjectRef(key, slot);
}
bool ReadName(FieldReader& r, std::string_view key, std::string& out) {
    return r.Read(key, out);
}
bool Has(const FieldReader& r, std::string_view key) {
    return r.Has(key);
}
void Fail(FieldReader& r, std::string_view key, std::string_view message) {
    r.Fail(key, message);
}
std::string UnknownName(std::string_view value, const std::vector<std::string>& names) {
    std::string msg = "unknown value \"" + std::string(value) + "\" (one of:";
    // The value "fly" with the names walk and run gives: unknown value "fly" (one of: walk, run).
    for (size_t i = 0; i < names.size(); ++i) msg += (i ? ", " : " ") + names[i];
    return msg + ")";
}

}  // namespace fields_detail

}  // namespace host

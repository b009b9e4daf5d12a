// Prefab: building object trees from JSON, checking every key on the way.
#include "host/assets/Prefab.h"

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>
#include <unordered_map>

#include "host/assets/ComponentRegistry.h"
#include "host/assets/JsonText.h"
#include "host/core/GameObject.h"
#include "host/core/Scene.h"

namespace host {

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

// Deeper trees are refused rather than risking the stack.
constexpr int kMaxDepth = 200;
// One load builds at most this many objects: a few small prefabs that name
// each other several times over would otherwise fan out to millions.
constexpr size_t kMaxObjects = 100'000;

// Turns the JSON of prefabs and scenes into GameObject trees, and copies live trees. AssetLoader
// reads and caches files and runs a PrefabBuilder over each; the builder recurses through objects,
// components and nested prefabs and notes object references, which ResolveRefs fills in once the
// tree stands. BuildPrefab later replays a loaded prefab's stored JSON without touching the disk,
// while CloneObject copies objects and then remaps their references. Problems are collected in one
// error list instead of stopping at the first, and a result is handed out when that list is empty.
bool IsComment(std::string_view key) {
    return key.size() >= 2 && key[0] == '/' && key[1] == '/';
}

// JSON Pointers of a member and an element of base (RFC 6901 escaping).
std::string Member(const std::string& base, std::string_view key) {
    return JsonPointerMember(base, key);
}
std::string Element(const std::string& base, size_t index) {
    return JsonPointerElement(base, index);
}
std::string Where(const std::string& file, const std::string& pointer) {
    // The empty pointer stands for the whole document; it is printed as "/" so that the message
    // still shows a place.
    return file + ": " + (pointer.empty() ? std::string("/") : pointer);
}
std::string Quoted(std::string_view s) {
    std::string out;
    out.reserve(s.size() + 2);
    out += '"';
    out += s;
    out += '"';
    return out;
}

// Euler degrees applied Z, then X, then Y: the convention of Transform.
glm::quat QuatFromEuler(const glm::vec3& degrees) {
    // A quaternion product applies its rightmost factor first, so the Z turn stands last in the
    // expression. Swapping factors would change every rotation given with more than one non-zero
    // angle.
    glm::vec3 r = glm::radians(degrees);
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

// out needs room for maxCount floats. Entries past the array's size keep what the caller put
// there, which is how a three-number colour keeps its alpha of 1. A failure part way leaves the
// earlier entries written, so callers read into a local buffer first.
bool ReadNumbers(const Json& v, size_t minCount, size_t maxCount, float* out) {
    if (!v.is_array() || v.size() < minCount || v.size() > maxCount) return false;
    for (size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_number()) return false;
        double d = v[i].get<double>();
        // The range is checked before the cast, because converting a double beyond the range of
        // float is undefined behaviour.
        if (!std::isfinite(d) || std::abs(d) > FLT_MAX) return false;
        out[i] = static_cast<float>(d);
    }
    return true;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Takes "#rrggbb" or "#rrggbbaa" and writes out only on success. "#ff8000" gives 255/255 = 1,
// 128/255 = about 0.502 and 0, with alpha left at 1.
bool ReadHexColour(const std::string& s, glm::vec4& out) {
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    float c[4] = {0, 0, 0, 1};
    // i steps over digit pairs and the +1 skips the '#': for 7 characters i is 0, 2 and 4, which
    // reads characters 1 to 6 into c[0] to c[2].
    for (size_t i = 0; i + 1 < s.size(); i += 2) {
        int hi = HexDigit(s[i + 1]), lo = i + 2 < s.size() ? HexDigit(s[i + 2]) : -1;
        if (hi < 0 || lo < 0) return false;
        c[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = glm::vec4(c[0], c[1], c[2], c[3]);
    return true;
}

// An integer in [lo, hi]; integral floats (3.0) count.
template <class T>
bool ReadInteger(const Json& v, T& out) {
    constexpr auto lo = std::numeric_limits<T>::min();
    constexpr auto hi = std::numeric_limits<T>::max();
    // This test has to come first: is_number_integer is also true for unsigned values, and reading
    // one above the int64 maximum as int64_t would turn it negative and let it pass the range
    // check.
    if (v.is_number_unsigned()) {
        auto u = v.get<uint64_t>();
        if (u > static_cast<uint64_t>(hi)) return false;
        out = static_cast<T>(u);
        return true;
    }
    if (v.is_number_integer()) {
        auto i = v.get<int64_t>();
        if (i < static_cast<int64_t>(lo) || i > static_cast<int64_t>(hi)) return false;
        out = static_cast<T>(i);
        return true;
    }
    if (v.is_number_float()) {
        // -lo as a double is exactly one past the largest value, 2^31 or 2^63. For int32_t,
        // -2147483648.0 is accepted and 2147483648.0 refused; 3.5 fails because it differs from
        // its floor.
        double d = v.get<double>();
        // 2^63 is not representable in int64; stay strictly below it.
        if (!std::isfinite(d) || d != std::floor(d) || d < static_cast<double>(lo) ||
            d >= -static_cast<double>(lo))
            return false;
        if (d > static_cast<double>(hi)) return false;
        out = static_cast<T>(d);
        return true;
    }
    return false;
}

// An object reference read but not yet looked up. slot is the address of the variable the loader
// passed to ReadObjectRef, so both it and holder must stay in place until ResolveRefs has run.
// where is kept as text because the reader is gone by then.
struct PendingRef {
    GameObject* holder;
    GameObject** slot;
    std::string path;
    std::string where;
};

// Reads one JSON object's fields for a loader, noting which fields were read.
class JsonFieldReader final : public FieldReader {
public:
    // Keeps references to j and errors, so both must outlive the reader. whereOf may be null; it
    // maps a field to the place its value came from when that is not this object. With refs or
    // holder null, object paths are refused.
    JsonFieldReader(const Json& j, std::string file, std::string pointer,
                    const std::map<std::string, std::string, std::less<>>* whereOf,
                    std::vector<std::string>& errors, std::vector<PendingRef>* refs, GameObject* holder)
        : m_json(j),
          m_file(std::move(file)),
          m_pointer(std::move(pointer)),
          m_whereOf(whereOf),
          m_errors(errors),
          m_refs(refs),
          m_holder(holder) {}

    const nlohmann::json& json() const override { return m_json; }
    // Only looks: unlike the Read overloads, it does not mark the field as known.
    bool Has(std::string_view field) const override { return Find(field) != nullptr; }

    // The Read overloads share one contract. An absent field returns false without an error, a
    // value of the wrong kind returns false with one, and in both cases out keeps its value, so a
    // loader can set its default beforehand. Get marks the field as known even when it is absent.
    bool Read(std::string_view field, bool& out) override {
        const nlohmann::json* v = Get(field);
        if (!v) return false;
        if (!v->is_boolean()) return Wrong(field, "expected true or false");
        out = v->get<bool>();
        return true;
    }
    bool Read(std::string_view field, int32_t& out) override {
        const nlohmann::json* v = Get(field);
        if (!v) return false;
        if (!ReadInteger(*v, out)) return Wrong(field, "expected an integer from -2147483648 to 2147483647");
        return true;
    }
    bool Read(std::string_view field, int64_t& out) override {
        const nlohmann::json* v = Get(field);
        if (!v) return false;
        if (!ReadInteger(*v, out)) return Wrong(field, "expected a 64-bit integer");
        return true;
    }
    bool Read(std::string_view field, float& out) override {
        const nlohmann::json* v = Get(field);
        if (!v) return false;
        float f[1];
        // The number is wrapped in a one-element array so that it passes through the same finite
        // and FLT_MAX checks as vectors do.
        if (!v->is_number() || !ReadNumbers(nlohmann::json::array({*v}), 1, 1, f))
            return Wrong(field, "expected a number");
        out = f[0];
        return true;
    }
    bool Read(std::string_view field, double& out) override {
        const nlohmann::json* v = Get(field);
        if (!v) return false;
        if (!v->is_number()) return Wrong(field, "expected a number");
        out = v->get<double>();
        return true;
    }
    bool Read(std::string_view field, std::string& out) override {
        const nlohmann::json* v = Get(field);
        if (!v) return false;
        if (!v->is_string()) return Wrong(field, "expected a string");
        out = v->get<std::string>();
        return true;
    }
    bool Read(std::string_view field, glm::vec2& out) override {
        const nlohmann::json* v = Get(field);
        if (!v) return false;
        float f[2];
        if (!ReadNumbers(*v, 2, 2, f)) return Wrong(field, "expected an array of 2 numbers");
        out = glm::vec2(f[0], f[1]);
        return true;
    }
    bool Read(std::string_view field, glm::vec3& out) override {
        const nlohmann::json* v = Get(field);
        if (!v) return false;
        float f[3];
        if (!ReadNumbers(*v, 3, 3, f)) return Wrong(field, "expected an array of 3 numbers");
        out = glm::vec3(f[0], f[1], f[2]);
        return true;
    }
    // A vec4 is read as a colour. A string that is not a hex colour falls through to ReadNumbers,
    // which refuses it as no array, so both forms end in the same message.
    bool Read(std::string_view field, glm::vec4& out) override {
        const nlohmann::json* v = Get(field);
        if (!v) return false;
        float f[4] = {0, 0, 0, 1};
        glm::vec4 c;
        if (v->is_string() && ReadHexColour(v->get<std::string>(), c)) {
            out = c;
            return true;
        }
        if (!ReadNumbers(*v, 3, 4, f))
            return Wrong(field, "expected a colour: [r, g, b], [r, g, b, a], \"#rrggbb\" or \"#rrggbbaa\"");
        out = glm::vec4(f[0], f[1], f[2], f[3]);
        return true;
    }
    bool Read(std::string_view field, glm::quat& out) override {
        const nlohmann::json* v = Get(field);
        if (!v) return false;
        float f[4];
        if (ReadNumbers(*v, 3, 3, f)) {
            out = QuatFromEuler(glm::vec3(f[0], f[1], f[2]));
            return true;
        }
        if (v->is_object() && v->size() == 1 && v->contains("quat") && ReadNumbers((*v)["quat"], 4, 4, f)) {
            // The JSON order [w, x, y, z] is also the order of this glm constructor's arguments.
            glm::quat q(f[0], f[1], f[2], f[3]);
            // A quaternion of almost no length has no direction to normalize. [0, 0, 0, 0] is
            // refused here, while [2, 0, 0, 0] becomes the identity.
            if (glm::dot(q, q) > 1e-12f) {
                out = glm::normalize(q);
                return true;
            }
        }
        return Wrong(field, "expected Euler degrees [x, y, z] or {\"quat\": [w, x, y, z]}");
    }
    bool Read(std::string_view field, std::vector<std::string>& out) override {
        const nlohmann::json* v = Get(field);
        if (!v) return false;
        // Each element is tested before the conversion below, which would throw on one that is not
        // a string.
        bool good = v->is_array();
        if (good)
            for (auto& e : *v) good = good && e.is_string();
        if (!good) return Wrong(field, "expected an array of strings");
        out = v->get<std::vector<std::string>>();
        return true;
    }
    bool Read(std::string_view field, std::vector<float>& out) override {
        const nlohmann::json* v = Get(field);
        if (!v) return false;
        // Read into a separate vector so that a bad element leaves out unchanged. An empty array
        // is valid and gives an empty list.
        std::vector<float> values(v->is_array() ? v->size() : 0);
        if (!v->is_array() ||
            (!values.empty() && !ReadNumbers(*v, values.size(), values.size(), values.data())))
            return Wrong(field, "expected an array of numbers");
        out = std::move(values);
        return true;
    }
    // Null clears the slot at once. For a path, true means that the reference was accepted: the
    // slot still holds its old value and is written by ResolveRefs, so a loader must not use it
    // straight after reading.
    bool ReadObjectRef(std::string_view field, GameObject*& slot) override {
        const nlohmann::json* v = Get(field);
        if (!v) return false;
        if (v->is_null()) {
            slot = nullptr;
            return true;
        }
        if (!v->is_string()) return Wrong(field, "expected an object path (a string) or null");
        if (!m_refs || !m_holder) return Wrong(field, "object references are not allowed here");
        m_refs->push_back({m_holder, &slot, v->get<std::string>(), Where(field)});
        return true;
    }
    void Fail(std::string_view field, std::string_view message) override {
        m_errors.push_back(Where(field) + ": " + std::string(message));
    }
    std::string Where(std::string_view field = {}) const override {
        if (field.empty()) return host::Where(m_file, m_pointer);
        // A field set by an override is reported at the override's file and pointer, since that is
        // where the wrong value has to be changed.
        if (m_whereOf)
            if (auto it = m_whereOf->find(field); it != m_whereOf->end()) return it->second;
        return host::Where(m_file, Member(m_pointer, field));
    }
    void MarkKnown(std::string_view field) override { m_known.emplace(field); }
    bool IsKnown(std::string_view field) const { return m_known.count(field) > 0; }

private:
    const nlohmann::json* Find(std::string_view field) const {
        if (!m_json.is_object()) return nullptr;
        auto it = m_json.find(field);
        return it == m_json.end() ? nullptr : &*it;
    }
    const nlohmann::json* Get(std::string_view field) {
        MarkKnown(field);
        return Find(field);
    }
    bool Wrong(std::string_view field, std::string_view message) {
        Fail(field, message);
        return false;
    }

    const nlohmann::json& m_json;
    std::string m_file;
    std::string m_pointer;
    const std::map<std::string, std::string, std::less<>>* m_whereOf;
    std::vector<std::string>& m_errors;
    std::vector<PendingRef>* m_refs;
    GameObject* m_holder;
    std::set<std::string, std::less<>> m_known;
};

// A prefab path as the cache knows it; empty when it is not inside the assets folder.
std::string NormalizeName(std::string_view name) {
    if (name.empty()) return {};
    // Normalizing gives different spellings one cache key: "a/../b.json" and "./b.json" both
    // become "b.json". It also moves any remaining ".." to the front, so looking at the first part
    // is enough to refuse paths that climb out of the folder.
    fs::path p = fs::path(name).lexically_normal();
    if (p.is_absolute() || p.empty()) return {};
    auto first = p.begin();
    if (first != p.end() && *first == "..") return {};
    return p.generic_string();
}

// Parses text; a syntax error becomes "file: parse error at line L, column C: ...".
bool ParseJson(std::string_view text, const std::string& file, Json& out, std::vector<std::string>& errors) {
    JsonText parsed = ParseJsonText(text, file);
    // The problems already carry the file name, whereas parsed.error does not and gets it here.
    errors.insert(errors.end(), parsed.problems.begin(), parsed.problems.end());
    if (!parsed.ok) errors.push_back(file + ": " + parsed.error);
    out = std::move(parsed.value);
    // Stricter than the parser: a document in which an out-of-range number became null counts as
    // failed here, although out is filled.
    return parsed.ok && parsed.problems.empty();
}

}  // namespace

std::string LoadResult::AllErrors() const {
    std::string out;
    for (auto& e : errors) {
        if (!out.empty()) out += '\n';
        out += e;
    }
    return out;
}

std::string LoadResult::OneLine() const {
    std::string out;
    for (auto& e : errors) {
        if (!out.empty()) out += "; ";
        out += e;
    }
    // Line breaks inside a single message become spaces too, so the result really is one line.
    std::replace(out.begin(), out.end(), '\n', ' ');
    return out;
}

// Walks one file's JSON (and the prefabs it names) and makes the objects.
struct PrefabBuilder {
    // One element of an "overrides" array. The two flags record what the build met: pathFound when
    // an object lay at path, used when the entry was applied. BuildReference reads them afterwards
    // to report entries that had no effect.
    struct OverrideEntry {
        std::string path;
        std::string component;  // empty: the entry sets object keys
        Json fields;            // the entry without "path" and "component"
        std::string file, pointer;
        bool pathFound = false;
        bool used = false;
    };
    struct Scope {
        std::vector<OverrideEntry> entries;
        // Taken before the root's name is pushed, so it is the index at which that name will
        // stand.
        size_t base;  // index in names of the prefab instance's root
    };
    // The keys of a prefab reference, applied to the instance's root.
    struct Patch {
        // Not owned: it points into the JSON of the file holding the reference, which must stay
        // alive until the instance is built.
        const Json* node;
        std::string file, pointer;
    };

    std::vector<std::string>& errors;
    // loader and source select how ResolvePrefab finds nested prefabs; source is asked first, and
    // with neither set references are refused.
    AssetLoader* loader = nullptr;   // loading: nested prefabs come from the loader ...
    Prefab* record = nullptr;        // ... and are noted here
    const Prefab* source = nullptr;  // rebuilding a loaded prefab: nested prefabs come from its list
    std::vector<PendingRef> refs;
    std::vector<Scope> scopes;
    std::vector<std::string> names;  // names from the top of the build to the current object
    int depth = 0;
    size_t objects = 0;         // built so far by this builder ...
    // By default this points at the builder's own counter, so a copied builder would go on
    // counting in the one it was copied from.
    size_t* budget = &objects;  // ... or by the whole load, nested prefab loads included

    explicit PrefabBuilder(std::vector<std::string>& e) : errors(e) {}

    void Error(const std::string& file, const std::string& pointer, const std::string& what) {
        errors.push_back(Where(file, pointer) + ": " + what);
    }

    std::shared_ptr<const Prefab> ResolvePrefab(const std::string& name, const std::string& file,
                                                const std::string& pointer);

    // node must be an object, as it.key() is not valid on other values. The walk goes on after an
    // unknown key, so each of them is reported.
    bool CheckKeys(const Json& node, std::initializer_list<std::string_view> allowed, const std::string& file,
                   const std::string& pointer) {
        bool good = true;
        for (auto it = node.begin(); it != node.end(); ++it) {
            const std::string& k = it.key();
            if (IsComment(k)) continue;
            bool known = false;
            for (auto a : allowed) known = known || a == k;
            if (!known) {
                Error(file, Member(pointer, k), "unknown key " + Quoted(k));
                good = false;
            }
        }
        return good;
    }

    // Path of the current object from scope's root ("" for the root itself).
    std::string RelativePath(const Scope& scope) const {
        // Expects the current object's name to be on names already. With names Level, Car, Wheel
        // and base 1, the path is "Wheel"; with base 2, Wheel is itself the instance's root and
        // the path is empty.
        std::string p;
        for (size_t i = scope.base + 1; i < names.size(); ++i) {
            if (!p.empty()) p += '/';
            p += names[i];
        }
        return p;
    }

    void ReadTransform(Transform& t, const Json& node, const std::string& file, const std::string& pointer) {
        if (!node.is_object()) {
            Error(file, pointer, "expected an object with position, rotation and scale");
            return;
        }
        JsonFieldReader r(node, file, pointer, nullptr, errors, nullptr, nullptr);
        // Starts from the current pose, so a key that is absent keeps its value. That lets a patch
        // or override move an object without resetting its rotation and scale.
        glm::vec3 p = t.localPosition(), s = t.localScale();
        glm::quat q = t.localRotation();
        r.Read("position", p);
        r.Read("rotation", q);
        // A single number scales all axes alike: 2 becomes (2, 2, 2). Either branch reads "scale"
        // through the reader, so the check below finds it known.
        if (auto it = node.find("scale"); it != node.end() && it->is_number()) {
            float f = 1;
            r.Read("scale", f);
            s = glm::vec3(f);
        } else {
            r.Read("scale", s);
        }
        // Runs after the reads because it relies on the names they marked as known.
        for (auto it = node.begin(); it != node.end(); ++it)
            if (!r.IsKnown(it.key()) && !IsComment(it.key()))
                Error(file, Member(pointer, it.key()),
                      "unknown key " + Quoted(it.key()) + " (expected position, rotation or scale)");
        t.SetLocalPose(p, q, s);
    }

    // active, layer, tag, transform (and name, when allowName) of node onto go.
    void ReadObjectKeys(GameObject& go, const Json& node, const std::string& file, const std::string& pointer,
                        bool allowName) {
        // BuildObject passes false for the object's own node: it has already chosen the final
        // name, and setting the node's name here would be wasted work. For patches it passes true,
        // which also reports a patch name that is not a string.
        if (allowName)
            if (auto it = node.find("name"); it != node.end()) {
                if (it->is_string())
                    go.SetName(it->get<std::string>());
                else
                    Error(file, Member(pointer, "name"), "expected a string");
            }
        if (auto it = node.find("active"); it != node.end()) {
            if (it->is_boolean())
                go.SetActive(it->get<bool>());
            else
                Error(file, Member(pointer, "active"), "expected true or false");
        }
        if (auto it = node.find("layer"); it != node.end()) {
            if (!it->is_string()) {
                Error(file, Member(pointer, "layer"), "expected a layer name");
            } else if (int l = Layers::NameToLayer(it->get<std::string>()); l < 0) {
                Error(file, Member(pointer, "layer"), "unknown layer " + Quoted(it->get<std::string>()));
            } else {
                go.SetLayer(l);
            }
        }
        if (auto it = node.find("tag"); it != node.end()) {
            if (it->is_string())
                go.SetTag(it->get<std::string>());
            else
                Error(file, Member(pointer, "tag"), "expected a string");
        }
        if (auto it = node.find("transform"); it != node.end())
            ReadTransform(go.transform(), *it, file, Member(pointer, "transform"));
    }

    void ApplyObjectOverrides(GameObject& go) {
        // Innermost first, so the outer files (closer to the scene) win.
        for (size_t s = scopes.size(); s-- > 0;) {
            // The path comes from names, not from the live objects. An override that sets "name"
            // renames the object but leaves names alone, so other entries still address it and its
            // descendants by the earlier name.
            std::string rel = RelativePath(scopes[s]);
            for (auto& e : scopes[s].entries) {
                if (e.path != rel) continue;
                // Set for component entries as well, so that BuildReference can tell a missing
                // object from a missing component. There is no early exit: an entry applies to
                // each object at that path, including siblings of the same name.
                e.pathFound = true;
                if (!e.component.empty()) continue;
                e.used = true;
                ReadObjectKeys(go, e.fields, e.file, e.pointer, true);
            }
        }
    }

    // A faulty element is reported and skipped while the rest are still parsed, so one load shows
    // all the mistakes in the list. An element without "path" addresses the instance's root, whose
    // relative path is empty.
    std::vector<OverrideEntry> ParseOverrides(const Json& node, const std::string& file,
                                              const std::string& pointer) {
        std::vector<OverrideEntry> out;
        if (!node.is_array()) {
            Error(file, pointer, "expected an array of overrides");
            return out;
        }
        for (size_t i = 0; i < node.size(); ++i) {
            const Json& e = node[i];
            std::string ptr = Element(pointer, i);
            if (!e.is_object()) {
                Error(file, ptr, "expected an object");
                continue;
            }
            OverrideEntry entry;
            entry.file = file;
            entry.pointer = ptr;
            if (auto it = e.find("path"); it != e.end()) {
                if (!it->is_string()) {
                    Error(file, Member(ptr, "path"), "expected a string");
                    continue;
                }
                entry.path = NormalizeObjectPath(it->get<std::string>());
            }
            if (auto it = e.find("component"); it != e.end()) {
                if (!it->is_string()) {
                    Error(file, Member(ptr, "component"), "expected a component type name");
                    continue;
                }
                entry.component = it->get<std::string>();
                if (!ComponentRegistry::Find(entry.component)) {
                    Error(file, Member(ptr, "component"),
                          "unknown component type " + Quoted(entry.component));
                    continue;
                }
            }
            // What remains after removing the two address keys is the set of values to apply.
            entry.fields = e;
            entry.fields.erase("path");
            entry.fields.erase("component");
            // Object keys can be checked now. The fields of a component entry are checked later,
            // in BuildComponent, against the field table of its type.
            if (entry.component.empty() &&
                !CheckKeys(entry.fields, {"name", "active", "layer", "tag", "transform"}, file, ptr))
                continue;
            out.push_back(std::move(entry));
        }
        return out;
    }

    static std::string NormalizeObjectPath(std::string p) {
        // "a/b/", "./a" and "" name the same objects as "a/b", "a" and "".
        std::string out;
        size_t i = 0;
        // The <= lets an empty string and a trailing slash yield one last empty part, which is
        // dropped; j + 1 then goes past the size and ends the loop. "./a//b/" becomes "a/b".
        while (i <= p.size()) {
            size_t j = p.find('/', i);
            if (j == std::string::npos) j = p.size();
            std::string part = p.substr(i, j - i);
            if (!part.empty() && part != ".") {
                if (!out.empty()) out += '/';
                out += part;
            }
            i = j + 1;
        }
        return out;
    }

    // Merges the node's fields with matching overrides, creates the component, attaches it to go
    // and loads it from the merged fields. Failures go into the error list, and the build
    // continues with the next component.
    void BuildComponent(GameObject& go, const Json& node, const std::string& file, const std::string& pointer,
                        std::set<std::string, std::less<>>& seenTypes) {
        if (!node.is_object()) {
            Error(file, pointer, "expected a component object with a \"type\"");
            return;
        }
        auto typeIt = node.find("type");
        if (typeIt == node.end()) {
            Error(file, pointer, "missing \"type\"");
            return;
        }
        if (!typeIt->is_string()) {
            Error(file, Member(pointer, "type"), "expected a component type name");
            return;
        }
        const std::string typeName = typeIt->get<std::string>();
        const ComponentType* type = ComponentRegistry::Find(typeName);
        if (!type) {
            Error(file, Member(pointer, "type"), "unknown component type " + Quoted(typeName));
            return;
        }

        // A copy without "type" and comment keys, because overrides are merged into it and the
        // prefab's own JSON must stay as loaded.
        Json fields = Json::object();
        for (auto it = node.begin(); it != node.end(); ++it)
            if (it.key() != "type" && !IsComment(it.key())) fields[it.key()] = it.value();
        std::map<std::string, std::string, std::less<>> whereOf;
        // Overrides name a component by type alone, so they go to the first one of that type on
        // the object; insert reports false for later ones. Scopes run from the innermost out, so
        // for a field set twice the outer file's value stays.
        if (seenTypes.insert(typeName).second) {
            for (size_t s = scopes.size(); s-- > 0;) {
                std::string rel = RelativePath(scopes[s]);
                for (auto& e : scopes[s].entries) {
                    if (e.component != typeName || e.path != rel) continue;
                    e.used = true;
                    for (auto it = e.fields.begin(); it != e.fields.end(); ++it) {
                        if (IsComment(it.key())) continue;
                        // The whole value is replaced, not merged: an override giving an object or
                        // array drops what the prefab had under that key.
                        fields[it.key()] = it.value();
                        whereOf[it.key()] = Where(e.file, Member(e.pointer, it.key()));
                    }
                }
            }
        }

        std::unique_ptr<Component> made;
        try {
            made = type->create();
        } catch (const std::exception& ex) {
            Error(file, pointer, "cannot make a " + typeName + ": " + ex.what());
            return;
        }
        if (!made) {
            Error(file, pointer, "cannot make a " + typeName);
            return;
        }
        // From here go owns the component; c remains usable because the object keeps it.
        Component* c = go.AddComponent(std::move(made));

        JsonFieldReader r(fields, file, pointer, &whereOf, errors, &refs, &go);
        const FieldTable& table = type->Fields();
        // "enabled" is handled here for any Behaviour, unless the type has a field of that name in
        // its own table, in which case the table loads it.
        if (fields.contains("enabled") && !table.Knows("enabled")) {
            bool enabled = true;
            auto* b = dynamic_cast<Behaviour*>(c);
            if (!b)
                r.Fail("enabled", typeName + " is not a behaviour and cannot be disabled");
            else if (r.Read("enabled", enabled))
                b->SetEnabled(enabled);
        }
        // A loader that throws is recorded as an error of this component, so the remaining
        // components and objects are still checked.
        try {
            table.Load(*c, r);
        } catch (const std::exception& ex) {
            r.Fail({}, "loading " + typeName + " failed: " + ex.what());
        } catch (...) {
            r.Fail({}, "loading " + typeName + " failed");
        }
        // Tests against the table rather than the reader's known marks, so a field that the type
        // has but did not read this time is not called unknown.
        for (auto it = fields.begin(); it != fields.end(); ++it)
            if (it.key() != "enabled" && !table.Knows(it.key()))
                r.Fail(it.key(), "unknown field " + Quoted(it.key()) + " of " + typeName);
    }

    // Builds node. patches: keys of the prefab references that led here, innermost first.
    std::unique_ptr<GameObject> BuildObject(const Json& node, const std::string& file,
                                            const std::string& pointer,
                                            const std::vector<Patch>& patches = {}) {
        // The checks that return null all stand before the object is made. Once made, the object
        // is returned even if errors follow, so the holders in refs stay alive for ResolveRefs.
        if (depth >= kMaxDepth) {
            Error(file, pointer, "objects nested more than " + std::to_string(kMaxDepth) + " deep");
            return nullptr;
        }
        if (!node.is_object()) {
            Error(file, pointer, "expected an object");
            return nullptr;
        }
        // A prefab's root may itself be a reference. The patches are passed on, so they reach the
        // object at the end of the chain.
        if (node.contains("prefab")) return BuildReference(node, file, pointer, patches);
        // Counted before anything is allocated. The error is added exactly when the count reaches
        // 100001; later calls return null silently, which avoids one message per refused object.
        if (++*budget > kMaxObjects) {
            if (*budget == kMaxObjects + 1)
                Error(file, pointer,
                      "more than " + std::to_string(kMaxObjects) + " objects in one load; nothing is built");
            return nullptr;
        }
        CheckKeys(node, {"name", "active", "layer", "tag", "transform", "components", "children"}, file,
                  pointer);

        std::string name = "GameObject";
        if (auto it = node.find("name"); it != node.end()) {
            if (it->is_string())
                name = it->get<std::string>();
            else
                Error(file, Member(pointer, "name"), "expected a string");
        }
        // Patches run from the innermost reference outwards, so the last name found, from the file
        // nearest the scene, is kept.
        for (auto& p : patches)
            if (auto it = p.node->find("name"); it != p.node->end() && it->is_string())
                name = it->get<std::string>();

        auto go = std::make_unique<GameObject>(name);
        // Must precede ApplyObjectOverrides and the component build, because RelativePath takes
        // the last entry as the current object.
        names.push_back(name);
        ++depth;
        ReadObjectKeys(*go, node, file, pointer, false);
        // Later writes win: the node's own keys come first, then the patches, then the overrides
        // from all open scopes.
        for (auto& p : patches) ReadObjectKeys(*go, *p.node, p.file, p.pointer, true);
        ApplyObjectOverrides(*go);

        // Shared by the prefab's components and those added by patches, so "first of its type"
        // holds for the object as a whole.
        std::set<std::string, std::less<>> seenTypes;
        // Each list comes with the file and pointer of its owner, so an error in a component added
        // by a reference is reported in the referring file. A null child has already been reported
        // and is left out.
        auto buildList = [&](const Json& owner, const std::string& f, const std::string& ptr, const char* key,
                             bool children) {
            auto it = owner.find(key);
            if (it == owner.end()) return;
            std::string listPtr = Member(ptr, key);
            if (!it->is_array()) {
                Error(f, listPtr,
                      children ? "expected an array of objects" : "expected an array of components");
                return;
            }
            for (size_t i = 0; i < it->size(); ++i) {
                if (children) {
                    if (auto child = BuildObject((*it)[i], f, Element(listPtr, i)))
                        go->AddChild(std::move(child));
                } else {
                    BuildComponent(*go, (*it)[i], f, Element(listPtr, i), seenTypes);
                }
            }
        };
        buildList(node, file, pointer, "components", false);
        // Components and children in a reference are added after the prefab's own and replace
        // nothing. They are built while the instance's scope is open, so its overrides can address
        // them too.
        for (auto& p : patches) buildList(*p.node, p.file, p.pointer, "components", false);
        buildList(node, file, pointer, "children", true);
        for (auto& p : patches) buildList(*p.node, p.file, p.pointer, "children", true);

        // Undoes the two steps made after the object was created; the early returns above leave
        // before either of them.
        --depth;
        names.pop_back();
        return go;
    }

    // Builds the named prefab's root with this node's keys as a patch and its overrides as a new
    // scope. No object is made for the reference itself, so it does not count against the budget.
    std::unique_ptr<GameObject> BuildReference(const Json& node, const std::string& file,
                                               const std::string& pointer, const std::vector<Patch>& outer) {
        CheckKeys(
            node,
            {"prefab", "overrides", "name", "active", "layer", "tag", "transform", "components", "children"},
            file, pointer);
        const Json& ref = node["prefab"];
        if (!ref.is_string()) {
            Error(file, Member(pointer, "prefab"), "expected the path of a prefab file");
            return nullptr;
        }
        // This shared pointer also keeps the prefab's JSON alive while BuildObject walks it and
        // patches point into it.
        std::shared_ptr<const Prefab> prefab =
            ResolvePrefab(ref.get<std::string>(), file, Member(pointer, "prefab"));
        if (!prefab) return nullptr;

        Scope scope;
        scope.base = names.size();
        if (auto it = node.find("overrides"); it != node.end())
            scope.entries = ParseOverrides(*it, file, Member(pointer, "overrides"));
        std::vector<Patch> patches;
        // This reference's keys go before the outer ones, which keeps the list in the
        // innermost-first order that BuildObject relies on.
        patches.push_back({&node, file, pointer});
        patches.insert(patches.end(), outer.begin(), outer.end());

        scopes.push_back(std::move(scope));
        // The reference takes a level of its own. A chain of prefabs whose roots are references
        // makes no object on the way, so without this its recursion would not count towards
        // kMaxDepth.
        ++depth;
        auto root = BuildObject(prefab->json(), prefab->file(), "", patches);
        --depth;
        // Taken off before the check, so the scope is closed for whatever is built next, while its
        // entries keep the flags set during the build.
        Scope done = std::move(scopes.back());
        scopes.pop_back();
        for (auto& e : done.entries) {
            if (e.used) continue;
            // Object entries are marked used as soon as their path is found, so an unused entry
            // with a found path must be one whose component was not there.
            if (!e.pathFound)
                Error(e.file, Member(e.pointer, "path"),
                      "no object " + Quoted(e.path) + " in " + prefab->file());
            else
                Error(e.file, Member(e.pointer, "component"),
                      "no " + e.component + " on " + Quoted(e.path.empty() ? std::string(".") : e.path) +
                          " in " + prefab->file());
        }
        return root;
    }

    // Runs after the whole tree is built, because a path may name an object that comes later in
    // the file. tops are the root objects against which paths starting with '/' are looked up.
    void ResolveRefs(const std::vector<GameObject*>& tops) {
        for (auto& r : refs) {
            GameObject* target = nullptr;
            if (!r.path.empty() && r.path[0] == '/') {
                // From the top of the file: the first name is a root (of the scene, or the prefab's own).
                std::string_view rest = std::string_view(r.path).substr(1);
                // "/Car/Wheel" splits into the root name Car and the rest Wheel, which is searched
                // below that root; "/Car" has no second slash and gives the root itself. Among
                // roots of the same name the first is taken.
                size_t slash = rest.find('/');
                std::string_view head = rest.substr(0, slash);
                for (GameObject* t : tops)
                    if (t->name() == head) {
                        target = slash == std::string_view::npos ? t : t->Find(rest.substr(slash + 1));
                        break;
                    }
            } else {
                target = r.holder->Find(r.path);
            }
            if (!target)
                errors.push_back(r.where + ": no object at " + Quoted(r.path) + " from " +
                                 Quoted(r.holder->Path()));
            else
                *r.slot = target;
        }
        refs.clear();
    }
};

std::shared_ptr<const Prefab> PrefabBuilder::ResolvePrefab(const std::string& name, const std::string& file,
                                                           const std::string& pointer) {
    // The normalized name is the key for the cache and for m_uses alike, so the same spelling
    // rules hold when loading and when rebuilding.
    std::string key = NormalizeName(name);
    if (key.empty()) {
        Error(file, pointer, "prefab path " + Quoted(name) + " must be relative to the assets folder");
        return nullptr;
    }
    // While rebuilding, the prefab's own list is the one place searched. The result therefore does
    // not depend on the loader's cache or on files changed since the load.
    if (source) {
        auto it = source->m_uses.find(key);
        if (it != source->m_uses.end()) return it->second;
        Error(file, pointer, "prefab " + Quoted(key) + " was not loaded with " + source->file());
        return nullptr;
    }
    if (!loader) {
        Error(file, pointer, "prefab references cannot be used here");
        return nullptr;
    }
    auto p = loader->Resolve(key, Where(file, pointer), errors);
    if (p && record) {
        record->m_uses[key] = p;
        // The nested prefab's own list is copied as well. A rebuild searches just the top prefab's
        // map, so that map has to hold prefabs at any depth below it.
        for (auto& [k, v] : p->m_uses) record->m_uses[k] = v;
    }
    return p;
}

AssetLoader::AssetLoader(fs::path root) : m_root(std::move(root)) {}
AssetLoader::~AssetLoader() = default;

void AssetLoader::ClearCache() {
    // Prefabs held elsewhere live on, since the cache holds shared pointers; a later load reads
    // the file again.
    m_cache.clear();
}

bool AssetLoader::ReadJsonFile(const std::string& file, Json& out, std::vector<std::string>& errors) {
    fs::path p = m_root / file;
    std::error_code ec;
    if (!fs::is_regular_file(p, ec)) {
        errors.push_back(file + ": no such file (" + p.string() + ")");
        return false;
    }
    std::ifstream in(p, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // A failed open ends up here too: it sets the stream's fail state without reaching the end of
    // the file.
    if (!in.good() && !in.eof()) {
        errors.push_back(file + ": cannot read " + p.string() + ": " + std::strerror(errno));
        return false;
    }
    return ParseJson(text.str(), file, out, errors);
}

std::shared_ptr<const Prefab> AssetLoader::Resolve(std::string_view name, const std::string& where,
                                                   std::vector<std::string>& errors) {
    std::string key(name);
    if (auto it = m_cache.find(key); it != m_cache.end()) return it->second;
    // m_loading is the chain of prefabs now being loaded. If a.json names b.json and b.json names
    // a.json, the chain is a, b when a is asked for again, and the load stops with an error
    // instead of recursing without end.
    for (auto& f : m_loading)
        if (f == key) {
            errors.push_back(where + ": prefab " + Quoted(key) + " includes itself");
            return nullptr;
        }
    PrefabLoad l = LoadPrefab(key);
    if (!l.ok()) {
        // The nested file's errors come first and the line naming the reference follows, so nested
        // failures read from the cause outwards.
        errors.insert(errors.end(), l.errors.begin(), l.errors.end());
        errors.push_back(where + ": prefab " + Quoted(key) + " did not load");
        return nullptr;
    }
    return l.prefab;
}

PrefabLoad AssetLoader::LoadPrefab(std::string_view file) {
    PrefabLoad result;
    std::string key = NormalizeName(file);
    if (key.empty()) {
        result.errors.push_back(std::string(file) + ": prefab path must be relative to the assets folder");
        return result;
    }
    if (auto it = m_cache.find(key); it != m_cache.end()) {
        result.prefab = it->second;
        return result;
    }
    Json j;
    if (!ReadJsonFile(key, j, result.errors)) return result;
    // Replacing result loses no message: ReadJsonFile returns true only when it has added no
    // error.
    result = LoadPrefabJson(std::move(j), key);
    // A failed load is not cached, so the next request reads the file afresh and can succeed once
    // it has been corrected.
    if (result.ok()) m_cache[key] = result.prefab;
    return result;
}

// The text is parsed and checked like a file but not put in the cache. file need not exist: it
// names the source in messages and in the chain that catches prefabs including themselves.
PrefabLoad AssetLoader::LoadPrefabText(std::string_view text, std::string_view file) {
    PrefabLoad result;
    Json j;
    if (!ParseJson(text, std::string(file), j, result.errors)) return result;
    return LoadPrefabJson(std::move(j), std::string(file));
}

PrefabLoad AssetLoader::LoadPrefabJson(Json j, const std::string& file) {
    PrefabLoad result;
    auto prefab = std::make_shared<Prefab>();
    prefab->m_file = file;
    prefab->m_json = std::move(j);
    // A prefab loaded from within another finds m_loading filled and adds to the running count, so
    // this test has to come before the push below.
    if (m_loading.empty()) m_objectsInLoad = 0;
    m_loading.push_back(file);
    {
        PrefabBuilder b(result.errors);
        b.loader = this;
        b.budget = &m_objectsInLoad;
        // ResolvePrefab fills this prefab's m_uses during the check build, which is what allows
        // BuildPrefab to work later without a loader.
        b.record = prefab.get();
        // The check build: every key, type, field and path is tried once here.
        if (auto root = b.BuildObject(prefab->m_json, file, "")) b.ResolveRefs({root.get()});
    }
    m_loading.pop_back();
    // The tree from the check build is gone by now; what is kept is the JSON and the list of
    // nested prefabs.
    if (result.ok()) result.prefab = std::move(prefab);
    return result;
}

SceneLoad AssetLoader::LoadScene(std::string_view file, Scene& scene) {
    SceneLoad result;
    Json j;
    std::string key = NormalizeName(file);
    if (key.empty()) {
        result.errors.push_back(std::string(file) + ": scene path must be relative to the assets folder");
        return result;
    }
    if (!ReadJsonFile(key, j, result.errors)) return result;
    return LoadSceneJson(j, key, scene);
}

SceneLoad AssetLoader::LoadSceneText(std::string_view text, std::string_view file, Scene& scene) {
    SceneLoad result;
    Json j;
    if (!ParseJson(text, std::string(file), j, result.errors)) return result;
    return LoadSceneJson(j, std::string(file), scene);
}

// Builds all roots outside the scene first and adds them when no error was found, so a failed load
// leaves the scene's name and objects as they were.
SceneLoad AssetLoader::LoadSceneJson(const Json& j, const std::string& file, Scene& scene) {
    SceneLoad result;
    PrefabBuilder b(result.errors);
    b.loader = this;
    if (m_loading.empty()) m_objectsInLoad = 0;
    b.budget = &m_objectsInLoad;
    if (!j.is_object()) {
        b.Error(file, "", "expected a scene: {\"name\": ..., \"objects\": [...]}");
        return result;
    }
    b.CheckKeys(j, {"name", "objects"}, file, "");
    std::string sceneName;
    if (auto it = j.find("name"); it != j.end()) {
        if (it->is_string())
            sceneName = it->get<std::string>();
        else
            b.Error(file, "/name", "expected a string");
    }
    std::vector<std::unique_ptr<GameObject>> roots;
    if (auto it = j.find("objects"); it == j.end()) {
        b.Error(file, "", "missing \"objects\"");
    } else if (!it->is_array()) {
        b.Error(file, "/objects", "expected an array of objects");
    } else {
        for (size_t i = 0; i < it->size(); ++i)
            if (auto o = b.BuildObject((*it)[i], file, Element("/objects", i))) roots.push_back(std::move(o));
    }
    std::vector<GameObject*> tops;
    for (auto& r : roots) tops.push_back(r.get());
    // Called once for all roots, so a reference may lead from one root to another whatever their
    // order in the file.
    b.ResolveRefs(tops);
    if (!result.ok()) return result;
    // A missing or empty name keeps the one the scene already has.
    if (!sceneName.empty()) scene.SetName(sceneName);
    for (auto& r : roots) result.roots.push_back(scene.Add(std::move(r)));
    return result;
}

// Makes a fresh tree from the stored JSON on each call. With source set no file is read, and the
// object limit is counted by this builder alone.
ObjectBuild BuildPrefab(const Prefab& prefab) {
    ObjectBuild result;
    PrefabBuilder b(result.errors);
    b.source = &prefab;
    auto root = b.BuildObject(prefab.json(), prefab.file(), "");
    if (root) b.ResolveRefs({root.get()});
    if (result.ok()) result.object = std::move(root);
    return result;
}

GameObject* Instantiate(const Prefab& prefab, Scene& scene, GameObject* parent, LoadResult* result) {
    ObjectBuild built;
    if (parent && parent->scene() != &scene)
        built.errors.push_back(prefab.file() + ": cannot instantiate under " + Quoted(parent->Path()) +
                               ": it is not in the scene");
    else
        built = BuildPrefab(prefab);
    // Copied before built.object is moved away. result may be null when the caller needs just the
    // pointer, which is null on failure.
    if (result) result->errors = built.errors;
    if (!built.ok()) return nullptr;
    return scene.Add(std::move(built.object), parent);
}

namespace {
// Copies one object and recurses into its children. map gains an entry from each original to its
// copy, and clones lists the new components; object references still point at the originals until
// CloneObject remaps them.
std::unique_ptr<GameObject> CloneTree(const GameObject& o,
                                      std::unordered_map<const GameObject*, GameObject*>& map,
                                      std::vector<std::pair<Component*, const FieldTable*>>& clones,
                                      std::vector<std::string>& errors) {
    auto copy = std::make_unique<GameObject>(o.name());
    copy->SetTag(o.tag());
    copy->SetLayer(o.layer());
    copy->SetActive(o.activeSelf());
    const Transform& t = o.transform();
    copy->transform().SetLocalPose(t.localPosition(), t.localRotation(), t.localScale());
    map[&o] = copy.get();
    for (auto& c : o.components()) {
        if (c->IsDestroyed()) continue;
        std::unique_ptr<Component> cc;
        const Component& original = *c;
        // typeid on a reference gives the component's actual class, not Component, as long as the
        // class is polymorphic.
        const ComponentType* type = ComponentRegistry::Find(typeid(original));
        try {
            // A registered type is copied through its field table; others may override Clone.
            if (!type) {
                cc = c->Clone();
            } else if (type->options.copyable) {
                cc = type->create();
                if (cc) type->Fields().Copy(*c, *cc);
            }
        } catch (const std::exception& e) {
            errors.push_back(o.Path() + ": copying " + std::string(c->TypeName()) + " failed: " + e.what());
            continue;
        }
        // Reached for a registered type that is not copyable and for a Clone or create that
        // returned null. The error makes CloneObject withhold the whole copy.
        if (!cc) {
            errors.push_back(o.Path() + ": component " + std::string(c->TypeName()) + " cannot be copied");
            continue;
        }
        auto* from = dynamic_cast<const Behaviour*>(c.get());
        auto* to = dynamic_cast<Behaviour*>(cc.get());
        // The enabled flag is carried over apart from the field table, just as BuildComponent
        // reads it apart from the table.
        if (from && to) to->SetEnabled(from->enabled());
        // Only tables with references need the remapping pass.
        const FieldTable* refs = type && type->Fields().HasReferences() ? &type->Fields() : nullptr;
        clones.emplace_back(copy->AddComponent(std::move(cc)), refs);
    }
    for (auto& ch : o.children())
        if (!ch->IsDestroyPending()) copy->AddChild(CloneTree(*ch, map, clones, errors));
    return copy;
}
}  // namespace

ObjectBuild CloneObject(const GameObject& original) {
    ObjectBuild result;
    std::unordered_map<const GameObject*, GameObject*> map;
    std::vector<std::pair<Component*, const FieldTable*>> clones;
    auto copy = CloneTree(original, map, clones, result.errors);
    // A target inside the copied tree is swapped for its copy; any other, including null, stays as
    // it is. A gun that refers to its own barrel gets the new barrel, while its reference to a
    // player outside the tree still names the same player.
    auto remap = [&](GameObject* o) -> GameObject* {
        auto it = map.find(o);
        return it == map.end() ? o : it->second;
    };
    // A second pass is needed because a component may refer to an object that was copied after it,
    // and map is complete only now.
    for (auto [c, table] : clones) {
        if (!table) continue;
        try {
            table->Remap(*c, remap);
        } catch (const std::exception& e) {
            result.errors.push_back(original.Path() + ": remapping the references of " +
                                    std::string(c->TypeName()) + " failed: " + e.what());
        }
    }
    if (result.ok()) result.object = std::move(copy);
    return result;
}

GameObject* Instantiate(const GameObject& original, GameObject* parent, LoadResult* result, Scene* scene) {
    ObjectBuild built;
    // A given scene takes precedence over the original's own, which makes it possible to copy an
    // object that is in no scene.
    Scene* target = scene ? scene : original.scene();
    if (!target)
        built.errors.push_back(original.Path() +
                               ": cannot instantiate: the original is in no scene and none was given");
    else if (parent && parent->scene() != target)
        built.errors.push_back(original.Path() + ": cannot instantiate under " + Quoted(parent->Path()) +
                               ": it is in another scene");
    else
        built = CloneObject(original);
    if (result) result->errors = built.errors;
    if (!built.ok()) return nullptr;
    return target->Add(std::move(built.object), parent);
}

}  // namespace host

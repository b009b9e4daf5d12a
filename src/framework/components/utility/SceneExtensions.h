// SceneExtensions: list, scene-object, vector and transform helpers.
//
// Static helpers only; nothing is owned. The list helpers copy or edit the list
// they are given. The scene helpers look up children by slash-separated path
// and log a missing path so a broken layout shows in the log, not as a crash.
// SetImage puts a sprite named in the sprite table on an image (through the
// registered data table component); a missing row is logged and changes nothing.
// Transform helpers change one component of a position or scale and keep the
// other two. Main thread only (they touch scene objects).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "host/core/GameObject.h"
#include "host/core/Log.h"
#include "host/core/Transform.h"

namespace host::ui {
class Image;
}

class SceneExtensions {
public:
    // ---- lists ----

    template <class T, class Pred>
    static std::vector<T> Filter(const std::vector<T>& list, Pred predicate) {
        std::vector<T> out;
        for (const T& item : list)
            if (predicate(item)) out.push_back(item);
        return out;
    }

    template <class T, class Selector>
    static auto Map(const std::vector<T>& list, Selector selector) {
        std::vector<std::decay_t<std::invoke_result_t<Selector&, const T&>>> out;
        out.reserve(list.size());
        for (const T& item : list) out.push_back(selector(item));
        return out;
    }

    // First index whose item equals `item`; -1 when none.
    template <class T, class U>
    static int32_t IndexOf(const std::vector<T>& list, const U& item) {
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i] == item) return static_cast<int32_t>(i);
        return -1;
    }

    // Removes and yields the last item; none (and no change) for an empty list.
    template <class T>
    static std::optional<T> Pop(std::vector<T>& list) {
        if (list.empty()) return std::nullopt;
        T item = std::move(list.back());
        list.pop_back();
        return item;
    }

    // Removes and yields the first item; none (and no change) for an empty list.
    template <class T>
    static std::optional<T> Shift(std::vector<T>& list) {
        if (list.empty()) return std::nullopt;
        T item = std::move(list.front());
        list.erase(list.begin());
        return item;
    }

    template <class T>
    static void UnShift(std::vector<T>& list, T item) {
        list.insert(list.begin(), std::move(item));
    }

    // Starting from defaultValue, walks the list in order and takes an item's
    // selected value whenever compareValue(current, candidate) is true (so
    // compareValue = "candidate is greater" finds the maximum). `selected`
    // receives the final value; yields the index of the last taken item, -1 when
    // none was taken.
    template <class T, class Selector, class Compare, class V>
    static int32_t SelectValue(const std::vector<T>& list, Selector selector, Compare compareValue,
                               std::type_identity_t<V> defaultValue, V& selected) {
        V current = std::move(defaultValue);
        int32_t index = -1;
        for (size_t i = 0; i < list.size(); ++i) {
            V candidate = selector(list[i]);
            if (compareValue(current, candidate)) {
                current = std::move(candidate);
                index = static_cast<int32_t>(i);
            }
        }
        selected = std::move(current);
        return index;
    }

    // ---- scene objects ----

    template <class T>
    static T* GetOrAddComponent(host::GameObject* object) {
        if (T* c = object->GetComponent<T>()) return c;
        return object->AddComponent<T>();
    }

    // The component of type T on the child at `path`; none when the child is
    // missing (logged when showError) or has no such component.
    template <class T>
    static T* FindComponent(const host::GameObject* root, std::string_view path, bool showError = true) {
        host::GameObject* child = FindChild(root, path, showError);
        return child ? child->GetComponent<T>() : nullptr;
    }
    template <class T>
    static T* FindComponent(const host::Transform& root, std::string_view path, bool showError = true) {
        return FindComponent<T>(root.gameObject(), path, showError);
    }

    // As FindComponent, but adds the component when the child lacks it. A
    // missing child is always logged.
    template <class T>
    static T* FindAndSetComponent(const host::GameObject* root, std::string_view path) {
        host::GameObject* child = FindChild(root, path, true);
        return child ? GetOrAddComponent<T>(child) : nullptr;
    }
    template <class T>
    static T* FindAndSetComponent(const host::Transform& root, std::string_view path) {
        return FindAndSetComponent<T>(root.gameObject(), path);
    }

    // True when the object belongs to a loaded scene (one with a name).
    static bool InScene(const host::GameObject* object);
    // The object and every descendant, inactive ones included.
    static void SetLayerRecursively(host::GameObject* object, int layer);

    // Puts the sprite of the sprite table row whose ImageName is imageName on
    // the image. No such row (or no table) logs "imageName:<name> is not find
    // in SpriteConfigInfo"; a row whose sprite can not be loaded logs that; in
    // both cases, and for no image, the image keeps its sprite.
    static void SetImage(host::ui::Image* image, std::string_view imageName);

    // ---- vectors ----

    static glm::vec2 ToVector2(const glm::vec3& p) { return {p.x, p.z}; }
    static glm::vec3 ToVector3(const glm::vec2& q) { return {q.x, 0.0f, q.y}; }
    static glm::vec3 ToVector3(const glm::vec2& q, float y) { return {q.x, y, q.y}; }

    // ---- transforms: one component replaced (Set) or added to (Add) ----

    static void SetPositionX(host::Transform& t, float v);
    static void SetPositionY(host::Transform& t, float v);
    static void SetPositionZ(host::Transform& t, float v);
    static void AddPositionX(host::Transform& t, float v);
    static void AddPositionY(host::Transform& t, float v);
    static void AddPositionZ(host::Transform& t, float v);
    static void SetLocalPositionX(host::Transform& t, float v);
    static void SetLocalPositionY(host::Transform& t, float v);
    static void SetLocalPositionZ(host::Transform& t, float v);
    static void AddLocalPositionX(host::Transform& t, float v);
    static void AddLocalPositionY(host::Transform& t, float v);
    static void AddLocalPositionZ(host::Transform& t, float v);
    static void SetLocalScaleX(host::Transform& t, float v);
    static void SetLocalScaleY(host::Transform& t, float v);
    static void SetLocalScaleZ(host::Transform& t, float v);
    static void AddLocalScaleX(host::Transform& t, float v);
    static void AddLocalScaleY(host::Transform& t, float v);
    static void AddLocalScaleZ(host::Transform& t, float v);

    // Turns the object about the vertical axis to face the ground point
    // (point.x, point.y), read as (x, z). A point at (or within 1e-5 of) the
    // object's own ground position leaves the rotation as it is.
    static void LookAt2D(host::Transform& transform, const glm::vec2& point);

    // The rotation that points the object's own axis `selfDirection` (forward,
    // back, up, down, left or right; anything else counts as forward) at the
    // target. The identity when the target is at the position.
    static glm::quat GetLookTarget(const host::Transform& self, const host::Transform& target,
                                   const glm::vec3& selfDirection = glm::vec3(0, 0, 1),
                                   const glm::vec3& upwards = glm::vec3(0, 1, 0));
    static glm::quat GetLookTarget(const host::Transform& self, const glm::vec3& target,
                                   const glm::vec3& selfDirection = glm::vec3(0, 0, 1),
                                   const glm::vec3& upwards = glm::vec3(0, 1, 0));
    static glm::quat GetLookTarget(const glm::vec3& position, const glm::vec3& target,
                                   const glm::vec3& selfDirection = glm::vec3(0, 0, 1),
                                   const glm::vec3& upwards = glm::vec3(0, 1, 0));

    // The rotation whose forward (+z) is `forward` and whose up leans to
    // `upwards`; the identity for a zero forward. When forward and upwards are
    // parallel, the shortest turn from +z to forward.
    static glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& upwards = glm::vec3(0, 1, 0));

private:
    static host::GameObject* FindChild(const host::GameObject* root, std::string_view path, bool showError);
};

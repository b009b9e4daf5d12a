// SceneExtensions: scene lookups, images by name, transform edits and look rotations.
#include "framework/components/utility/SceneExtensions.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "framework/components/DataTableComponent.h"
#include "framework/components/GameEntry.h"
#include "framework/core/FrameworkTables.h"
#include "host/core/Scene.h"
#include "host/ui/Image.h"
#include "host/ui/Sprite.h"

// Helpers that find scene objects, show configured sprites, edit single transform components and
// compute aiming rotations. The transform setters and adders share three templates that read a
// whole vector, change one axis and write it back. The rotation functions build on LookRotation,
// which turns +z towards a direction; GetLookTarget adds a correction when another own axis should
// face the target. Lookup failures are logged, except where FindChild's caller turns that off, and
// rotations without a usable direction fall back to the identity or leave the transform alone.
host::GameObject* SceneExtensions::FindChild(const host::GameObject* root, std::string_view path,
                                             bool showError) {
    host::GameObject* child = root ? root->Find(path) : nullptr;
    if (!child && showError) host::Log::Error("path:" + std::string(path) + " is not find Transform");
    return child;
}

// A scene with an empty name counts as no scene, so an object held by one yields false.
bool SceneExtensions::InScene(const host::GameObject* object) {
    return object && object->scene() && !object->scene()->name().empty();
}

void SceneExtensions::SetLayerRecursively(host::GameObject* object, int layer) {
    // A null object is ignored without a log entry.
    if (object) object->SetLayerRecursively(layer);
}

// Resolves the name in two steps: the SpriteConfigInfo row whose ImageName matches, then the
// sprite named by that row's ImageSprite. On failure it logs and returns before SetSprite, so the
// image keeps what it was showing.
void SceneExtensions::SetImage(host::ui::Image* image, std::string_view imageName) {
    GameFrame::DataTableComponent* tables =
        GameFrame::GameEntry::GetComponent<GameFrame::DataTableComponent>();
    GameFrame::IDataTable<GameFrame::SpriteConfigInfo>* table =
        tables ? tables->GetDataTable<GameFrame::SpriteConfigInfo>() : nullptr;
    // A missing table component or table also ends as a null row, so those cases give the same log
    // message as an unknown name.
    const GameFrame::SpriteConfigInfo* row =
        table ? table->GetDataRow(
                    [&](const GameFrame::SpriteConfigInfo& r) { return r.ImageName == imageName; })
              : nullptr;
    if (!row) {
        host::Log::Error("imageName:" + std::string(imageName) + " is not find in SpriteConfigInfo");
        return;
    }
    // Checked after the row, so an unknown name is reported even when there is no image.
    if (!image) {
        host::Log::Error("SetImage: no image to show imageName:" + std::string(imageName));
        return;
    }
    // "Sprites/coin.png" and "coin" name the same sprite of the sprite folder.
    const std::string spriteName = std::filesystem::path(row->ImageSprite).stem().string();
    std::string error;
    std::shared_ptr<const host::ui::Sprite> sprite = host::ui::SpriteLibrary::Find(spriteName, &error);
    if (!sprite) {
        host::Log::Error("imageName:" + std::string(imageName) + " in SpriteConfigInfo: " + error);
        return;
    }
    image->SetSprite(std::move(sprite));
}

namespace {

// Axis is 0, 1 or 2 for x, y or z. With position (1, 2, 3), Axis 1 and v = 5, add gives (1, 7, 3)
// and set gives (1, 5, 3).
template <int Axis>
void SetPos(host::Transform& t, float v, bool add) {
    glm::vec3 p = t.position();
    p[Axis] = add ? p[Axis] + v : v;
    t.SetPosition(p);
}
// Same steps on the local position, which is relative to the parent.
template <int Axis>
void SetLocalPos(host::Transform& t, float v, bool add) {
    glm::vec3 p = t.localPosition();
    p[Axis] = add ? p[Axis] + v : v;
    t.SetLocalPosition(p);
}
// add is a sum, not a factor: a scale of 1 with v = 0.5 becomes 1.5, and with v = -1 becomes 0.
template <int Axis>
void SetScale(host::Transform& t, float v, bool add) {
    glm::vec3 s = t.localScale();
    s[Axis] = add ? s[Axis] + v : v;
    t.SetLocalScale(s);
}

// Two directions count as the same within 1e-5, as the engine's vector equality does.
bool SameDirection(const glm::vec3& a, const glm::vec3& b) {
    // Compares squared lengths, which avoids a square root. The inputs are not normalized, so (0,
    // 0, -2) does not match (0, 0, -1).
    const glm::vec3 d = a - b;
    return glm::dot(d, d) < 9.99999944e-11f;
}

// A component is "zero" when it lies within max(1e-6 |c|, 8 * smallest float) of it.
bool ApproximatelyZero(float c) {
    // For a nonzero value the second bound decides, as no number is below a millionth of itself. A
    // component of 1e-6 is therefore not zero here; just 0 and the tiniest denormals are.
    const float a = std::fabs(c);
    return a < std::max(1e-6f * a, 8.0f * std::numeric_limits<float>::denorm_min());
}

}  // namespace

// The Position forms work on position(), the LocalPosition forms on localPosition(); the two
// differ once the object has a moved, turned or scaled parent.
void SceneExtensions::SetPositionX(host::Transform& t, float v) {
    SetPos<0>(t, v, false);
}
void SceneExtensions::SetPositionY(host::Transform& t, float v) {
    SetPos<1>(t, v, false);
}
void SceneExtensions::SetPositionZ(host::Transform& t, float v) {
    SetPos<2>(t, v, false);
}
// The Add forms read the current value at each call, so repeated calls accumulate; a negative v
// moves back.
void SceneExtensions::AddPositionX(host::Transform& t, float v) {
    SetPos<0>(t, v, true);
}
void SceneExtensions::AddPositionY(host::Transform& t, float v) {
    SetPos<1>(t, v, true);
}
void SceneExtensions::AddPositionZ(host::Transform& t, float v) {
    SetPos<2>(t, v, true);
}
void SceneExtensions::SetLocalPositionX(host::Transform& t, float v) {
    SetLocalPos<0>(t, v, false);
}
void SceneExtensions::SetLocalPositionY(host::Transform& t, float v) {
    SetLocalPos<1>(t, v, false);
}
void SceneExtensions::SetLocalPositionZ(host::Transform& t, float v) {
    SetLocalPos<2>(t, v, false);
}
void SceneExtensions::AddLocalPositionX(host::Transform& t, float v) {
    SetLocalPos<0>(t, v, true);
}
void SceneExtensions::AddLocalPositionY(host::Transform& t, float v) {
    SetLocalPos<1>(t, v, true);
}
void SceneExtensions::AddLocalPositionZ(host::Transform& t, float v) {
    SetLocalPos<2>(t, v, true);
}
// The scale forms edit localScale, so a parent's scale still applies on top.
void SceneExtensions::SetLocalScaleX(host::Transform& t, float v) {
    SetScale<0>(t, v, false);
}
void SceneExtensions::SetLocalScaleY(host::Transform& t, float v) {
    SetScale<1>(t, v, false);
}
void SceneExtensions::SetLocalScaleZ(host::Transform& t, float v) {
    SetScale<2>(t, v, false);
}
void SceneExtensions::AddLocalScaleX(host::Transform& t, float v) {
    SetScale<0>(t, v, true);
}
void SceneExtensions::AddLocalScaleY(host::Transform& t, float v) {
    SetScale<1>(t, v, true);
}
void SceneExtensions::AddLocalScaleZ(host::Transform& t, float v) {
    SetScale<2>(t, v, true);
}

glm::quat SceneExtensions::LookRotation(const glm::vec3& forward, const glm::vec3& upwards) {
    const float len = glm::length(forward);
    // Written as a negated comparison so a NaN length also gives the identity instead of spreading
    // through the division.
    if (!(len > 0.0f)) return glm::quat(1, 0, 0, 0);
    const glm::vec3 f = forward / len;
    const glm::vec3 right = glm::cross(upwards, f);
    // A near-zero cross product means upwards is zero or parallel to f, which leaves the roll
    // undefined. Looking along (0, 1, 0) with the same upwards takes this path and turns +z
    // straight onto +y.
    if (glm::dot(right, right) < 1e-12f) return glm::quat(glm::vec3(0, 0, 1), f);  // shortest arc
    // quatLookAtLH makes +z point along f with right = up x f, the host's convention.
    return glm::quatLookAtLH(f, upwards);
}

void SceneExtensions::LookAt2D(host::Transform& transform, const glm::vec2& point) {
    const glm::vec3 pos = transform.position();
    // The point's y is read as world z, and the height difference is dropped so the object turns
    // about the vertical axis. From (1, 4, 2) towards point (1, 5), d is (0, 0, 3), which faces
    // +z.
    const glm::vec3 d(point.x - pos.x, 0.0f, point.y - pos.z);
    // Too short a direction has no meaningful heading: keep the current one
    // rather than snapping to the identity.
    if (glm::length(d) <= 1e-5f) return;
    // This replaces the whole rotation, so any earlier tilt or roll is lost.
    transform.SetRotation(LookRotation(glm::normalize(d), glm::vec3(0, 1, 0)));
}

glm::quat SceneExtensions::GetLookTarget(const host::Transform& self, const host::Transform& target,
                                         const glm::vec3& selfDirection, const glm::vec3& upwards) {
    // The overloads taking transforms read positions and pass them on; they return the rotation
    // without applying it to self.
    return GetLookTarget(self.position(), target.position(), selfDirection, upwards);
}

glm::quat SceneExtensions::GetLookTarget(const host::Transform& self, const glm::vec3& target,
                                         const glm::vec3& selfDirection, const glm::vec3& upwards) {
    return GetLookTarget(self.position(), target, selfDirection, upwards);
}

glm::quat SceneExtensions::GetLookTarget(const glm::vec3& position, const glm::vec3& target,
                                         const glm::vec3& selfDirection, const glm::vec3& upwards) {
    const glm::vec3 d = target - position;
    // Coinciding positions have no direction to aim along, so the identity is returned whatever
    // selfDirection is.
    const bool zero =
        d == glm::vec3(0.0f) || (ApproximatelyZero(d.x) && ApproximatelyZero(d.y) && ApproximatelyZero(d.z));
    if (zero) return glm::quat(1, 0, 0, 0);
    // d needs no normalizing here because LookRotation divides by its length.
    const glm::quat q = LookRotation(d, upwards);
    const glm::vec3 up(0, 1, 0);
    const glm::vec3 right(1, 0, 0);
    // r is applied first: it turns the chosen own axis onto forward, which q then aims.
    glm::quat r(1, 0, 0, 0);
    // Just these five axes get a correction; +z needs none, and another direction, such as a
    // diagonal, is treated like +z. For up, 90 degrees about x carries +y onto +z.
    if (SameDirection(selfDirection, glm::vec3(0, 0, -1)))
        r = glm::angleAxis(glm::radians(180.0f), up);
    else if (SameDirection(selfDirection, up))
        r = glm::angleAxis(glm::radians(90.0f), right);
    else if (SameDirection(selfDirection, glm::vec3(0, -1, 0)))
        r = glm::angleAxis(glm::radians(-90.0f), right);
    else if (SameDirection(selfDirection, glm::vec3(-1, 0, 0)))
        r = glm::angleAxis(glm::radians(90.0f), up);
    else if (SameDirection(selfDirection, right))
        r = glm::angleAxis(glm::radians(-90.0f), up);
    // With selfDirection (1, 0, 0) and the target straight along +x, q turns 90 degrees about y
    // and r turns -90, so the product is the identity: the object's x axis already faces the
    // target.
    return q * r;
}

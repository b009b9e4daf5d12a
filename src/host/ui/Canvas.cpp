// Canvas: placement of root canvases, the layout walk and the draw order.
#include "host/ui/Canvas.h"

#include <algorithm>
#include <array>

#include "host/assets/ComponentRegistry.h"
#include "host/core/GameObject.h"
#include "host/core/Screen.h"
#include "host/ui/CanvasScaler.h"
#include "host/ui/Graphic.h"
#include "host/ui/RectTransform.h"
#include "host/ui/UILoad.h"

namespace host::ui {

namespace {
constexpr std::array<std::string_view, 3> kRenderModes{"ScreenSpaceOverlay", "ScreenSpaceCamera",
                                                       "WorldSpace"};

// Enabled canvases of every scene, in enable order.
std::vector<Canvas*>& Enabled() {
    static std::vector<Canvas*> list;
    return list;
}
uint64_t g_enableSequence = 0;
// Bumps when a canvas joins or leaves an object (root status may change).
uint64_t g_canvasEpoch = 1;
uint64_t g_generation = 1;

// World, then camera, then overlay.
int Tier(const Canvas* c) {
    if (c->renderMode() == RenderMode::WorldSpace) return 0;
    return c->eventCamera() ? 1 : 2;
}

void SetWorldPose(Transform& t, const glm::vec3& position, const glm::quat& rotation, float scale) {
    glm::vec3 lp = position;
    glm::quat lr = rotation;
    glm::vec3 ls(scale);
    if (Transform* parent = t.parent()) {
        lp = parent->InverseTransformPoint(position);
        lr = glm::inverse(parent->rotation()) * rotation;
        glm::vec3 ps = parent->lossyScale();
        for (int i = 0; i < 3; ++i) ls[i] = ps[i] != 0 ? scale / ps[i] : scale;
    }
    if (t.localPosition() != lp || t.localRotation() != lr || t.localScale() != ls)
        t.SetLocalPose(lp, lr, ls);
}
}  // namespace

std::string_view RenderModeName(RenderMode mode) {
    return detail::EnumName(mode, kRenderModes);
}

uint64_t Canvas::generation() {
    return g_generation;
}

void Canvas::SetRenderMode(RenderMode mode) {
    m_renderMode = mode;
    if (RectTransform* rt = gameObject() ? gameObject()->GetComponent<RectTransform>() : nullptr)
        rt->m_driven = false;  // placed again by the next refresh if still screen space
    m_valid = false;
    Changed();
    if (isActiveAndEnabled()) Refresh();
}

void Canvas::SetSortingOrder(int order) {
    if (m_sortingOrder != order) ++g_generation;  // the order of the canvases, not this one's content
    m_sortingOrder = order;
}

void Canvas::SetPlaneDistance(float d) {
    if (m_planeDistance != d) Changed();
    m_planeDistance = d;
}

void Canvas::SetWorldCamera(GameObject* cameraObject) {
    if (m_worldCamera != cameraObject) Changed();
    m_worldCamera = cameraObject;
}

void Canvas::Changed() {
    m_changeStamp = ++g_generation;
}

void Canvas::SetScaleFactor(float f) {
    m_ownScaleFactor = f > 0 ? f : 1.0f;
}

const ICameraProjector* Canvas::eventCamera() const {
    if (m_renderMode == RenderMode::ScreenSpaceOverlay || !m_worldCamera) return nullptr;
    return m_worldCamera->GetComponent<ICameraProjector>();
}

glm::vec4 Canvas::pixelRect() const {
    if (m_renderMode == RenderMode::ScreenSpaceCamera)
        if (const ICameraProjector* cam = eventCamera()) return cam->GetProjection().pixelRect;
    return glm::vec4(0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
}

bool Canvas::isRootCanvas() const {
    const GameObject* go = gameObject();
    if (!go) return true;
    for (const GameObject* p = go->parent(); p; p = p->parent())
        if (p->GetComponent<Canvas>()) return false;
    return true;
}

Canvas* Canvas::rootCanvas() const {
    const Canvas* root = this;
    const GameObject* go = gameObject();
    for (const GameObject* p = go ? go->parent() : nullptr; p; p = p->parent())
        if (Canvas* c = p->GetComponent<Canvas>()) root = c;
    return const_cast<Canvas*>(root);
}

RectTransform* Canvas::rectTransform() const {
    return gameObject() ? gameObject()->GetComponent<RectTransform>() : nullptr;
}

bool Canvas::Place() {
    RectTransform* rt = m_rect;
    if (!rt) return false;
    if (m_renderMode == RenderMode::WorldSpace) {
        bool changed = m_scaleFactor != 1.0f || rt->m_driven;
        m_scaleFactor = 1.0f;
        rt->m_driven = false;
        m_placedVersion = 0;
        // Hit testing sees it through its camera.
        if (const ICameraProjector* cam = eventCamera()) {
            const CameraProjection proj = cam->GetProjection();
            if (proj.viewProjection != m_lastProjection.viewProjection ||
                proj.pixelRect != m_lastProjection.pixelRect) {
                m_lastProjection = proj;
                changed = true;
            }
        }
        return changed;
    }
    const ICameraProjector* cam = m_renderMode == RenderMode::ScreenSpaceCamera ? eventCamera() : nullptr;
    CameraProjection proj;
    glm::vec4 pr;
    if (cam) {
        proj = cam->GetProjection();
        pr = proj.pixelRect;
    } else {
        pr = glm::vec4(0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
        proj.pixelRect = pr;
    }
    const glm::vec2 pixels(std::max(pr.z, 0.0f), std::max(pr.w, 0.0f));
    CanvasScaler* scaler = m_scaler;
    const float scale = scaler && scaler->enabled() ? scaler->ComputeScaleFactor(pixels) : m_ownScaleFactor;
    const glm::vec2 size = pixels / scale;
    // Placed from the same inputs, and nothing has moved it since: nothing to do.
    if (m_placedVersion != 0 && m_placedVersion == transform()->version() &&
        m_placedWithCamera == (cam != nullptr) && scale == m_scaleFactor &&
        m_placedPlaneDistance == m_planeDistance && rt->m_driven && rt->m_sizeDelta == size &&
        proj.pixelRect == m_lastProjection.pixelRect &&
        (!cam || (proj.viewProjection == m_lastProjection.viewProjection &&
                  proj.position == m_lastProjection.position && proj.rotation == m_lastProjection.rotation)))
        return false;
    m_lastProjection = proj;
    m_placedWithCamera = cam != nullptr;
    m_placedPlaneDistance = m_planeDistance;
    m_scaleFactor = scale;
    rt->SetDriven(size);

    const glm::vec2 centre(pr.x + pr.z * 0.5f, pr.y + pr.w * 0.5f);
    bool placed = false;
    if (cam) {
        // Facing the camera at planeDistance, one canvas unit = scaleFactor pixels there.
        glm::vec3 onAxis = proj.position + proj.forward() * m_planeDistance;
        glm::vec2 s0(WorldToScreenPoint(proj, onAxis));
        glm::vec2 s1(WorldToScreenPoint(proj, onAxis + proj.right()));
        float pixelsPerWorldUnit = glm::length(s1 - s0);
        if (pixelsPerWorldUnit > 1e-6f) {
            SetWorldPose(*transform(), ScreenToWorldPoint(proj, centre, m_planeDistance), proj.rotation,
                         m_scaleFactor / pixelsPerWorldUnit);
            placed = true;
        }
    }
    // Screen pixels: the canvas centre at the view centre.
    if (!placed)
        SetWorldPose(*transform(), glm::vec3(centre, 0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f), m_scaleFactor);
    m_placedVersion = transform()->version();
    return true;
}

void Canvas::Collect(GameObject* object) {
    if (!object->activeInHierarchy()) return;
    for (auto& c : object->components()) {
        auto* g = ComponentCast<Graphic>(c.get());
        if (g && !g->IsDestroyed() && g->enabled()) {
            g->m_depth = static_cast<int>(m_drawList.size());
            m_drawList.push_back(g);
        }
    }
    for (auto& child : object->children()) Collect(child.get());
}

bool Canvas::IsRootCached() {
    const uint64_t hierarchy = GameObject::HierarchyEpoch();
    if (m_rootHierarchyEpoch != hierarchy || m_rootCanvasEpoch != g_canvasEpoch) {
        const bool root = isRootCanvas();
        if (root && !m_isRoot) m_valid = false;  // the layout was its root's until now
        m_isRoot = root;
        m_rootHierarchyEpoch = hierarchy;
        m_rootCanvasEpoch = g_canvasEpoch;
    }
    return m_isRoot;
}

void Canvas::Refresh() {
    GameObject* go = gameObject();
    if (!go || !IsRootCached()) {
        m_valid = false;
        return;
    }
    if (!m_valid || (go->changeMarks() & GameObject::kStructureChanged)) {
        m_rect = go->GetComponent<RectTransform>();
        m_scaler = go->GetComponent<CanvasScaler>();
    }
    RectTransform* rt = m_rect;
    if (!rt) {
        m_valid = false;
        return;
    }
    bool changed = Place();
    if (const uint64_t v = transform()->version(); v != m_poseVersion) {
        m_poseVersion = v;  // moved, or an object above it moved
        changed = true;
    }
    const uint8_t marks = go->changeMarks();
    if (m_valid && !marks) {
        if (changed) Changed();
        return;
    }
    Changed();
    // Twice, as a refresh from scratch runs every frame: a Transform move is
    // taken up as the anchored position by the first pass, and the second puts
    // the Transform where that position says (it may differ in the last bit).
    const Rect parent = rt->parentRect();
    for (int pass = 0; pass < 2; ++pass) {
        if (!m_valid)
            rt->SyncOne(parent, true);
        else
            rt->SyncMarked(parent);
    }
    if (!m_valid || (marks & GameObject::kStructureBelow)) {
        m_drawList.clear();
        Collect(go);
    }
    // The sync's own writes are caught up with too.
    go->ClearChangeMarks();
    m_poseVersion = transform()->version();
    m_valid = true;
}

namespace {
// The sorted root canvases of the scene asked for last, with what decided
// them: each enabled canvas of that scene, whether it is a root, its tier and
// sorting order. Asking again costs a walk over the enabled canvases (no sort,
// no walk up the hierarchy) while none of that changed.
struct RootOrder {
    const Scene* scene = nullptr;
    bool valid = false;
    struct Entry {
        Canvas* canvas;
        uint64_t enableSequence;
        int sortingOrder;
        int tier;
        bool root;
        bool operator==(const Entry&) const = default;
    };
    std::vector<Entry> inputs;
    std::vector<Entry> scratch;
    std::vector<Canvas*> sorted;
};
RootOrder& Order() {
    static RootOrder order;
    return order;
}
}  // namespace

const std::vector<Canvas*>& Canvas::SortedRootCanvases(const Scene* scene) {
    RootOrder& order = Order();
    auto& now = order.scratch;
    now.clear();
    for (Canvas* c : Enabled())
        if (c->gameObject() && c->gameObject()->scene() == scene && c->isActiveAndEnabled())
            now.push_back({c, c->m_enableSequence, c->m_sortingOrder, 0, c->IsRootCached()});
    // The tier only matters for roots (it asks the camera object for its projector).
    for (auto& e : now)
        if (e.root) e.tier = Tier(e.canvas);
    if (order.valid && order.scene == scene && now == order.inputs) return order.sorted;
    order.scene = scene;
    order.valid = true;
    std::swap(order.inputs, now);
    // now holds the old inputs: sorted roots are put together there.
    now.clear();
    for (const auto& e : order.inputs)
        if (e.root) now.push_back(e);
    std::stable_sort(now.begin(), now.end(), [](const RootOrder::Entry& a, const RootOrder::Entry& b) {
        if (a.tier != b.tier) return a.tier < b.tier;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        return a.enableSequence < b.enableSequence;
    });
    order.sorted.clear();
    for (const auto& e : now) order.sorted.push_back(e.canvas);
    return order.sorted;
}

std::vector<Canvas*> Canvas::RootCanvases(const Scene* scene) {
    return SortedRootCanvases(scene);
}

void Canvas::RefreshAll(const Scene* scene) {
    // By index: a refresh that changes the set of canvases rebuilds the list.
    const std::vector<Canvas*>& list = SortedRootCanvases(scene);
    for (size_t i = 0; i < list.size(); ++i) list[i]->Refresh();
}

Canvas::~Canvas() {
    ++g_canvasEpoch;
}

void Canvas::OnAttached() {
    ++g_canvasEpoch;
}

void Canvas::Awake() {
    if (!gameObject()->GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
    m_enableSequence = ++g_enableSequence;
    Enabled().push_back(this);
    m_valid = false;
    Changed();
    Refresh();
}

void Canvas::OnDisable() {
    auto& list = Enabled();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    m_drawList.clear();
    m_valid = false;
    Changed();
}

void Canvas::Update() {
    Refresh();
}

const FieldTable& Canvas::Fields() {
    static const FieldTable table{
        Enum("renderMode", &Canvas::m_renderMode, kRenderModes),
        Field("sortingOrder", &Canvas::m_sortingOrder),
        Field("planeDistance", &Canvas::m_planeDistance),
        host::Ref("worldCamera", &Canvas::m_worldCamera),
        Field("scaleFactor", &Canvas::m_ownScaleFactor).Above(0.0f),
        Field("referencePixelsPerUnit", &Canvas::m_referencePixelsPerUnit).Above(0.0f),
    };
    return table;
}

const FieldTable& GraphicRaycaster::Fields() {
    static const FieldTable table{
        Field("ignoreReversedGraphics", &GraphicRaycaster::ignoreReversedGraphics),
    };
    return table;
}

MERGEDIG_REGISTER_COMPONENT(Canvas, "Canvas");
MERGEDIG_REGISTER_COMPONENT(GraphicRaycaster, "GraphicRaycaster");

}  // namespace host::ui

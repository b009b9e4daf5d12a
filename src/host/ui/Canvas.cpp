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

void Canvas::SetRenderMode(RenderMode mode) {
    m_renderMode = mode;
    if (RectTransform* rt = gameObject() ? gameObject()->GetComponent<RectTransform>() : nullptr)
        rt->m_driven = false;  // placed again by the next refresh if still screen space
    if (isActiveAndEnabled()) Refresh();
}

void Canvas::SetPlaneDistance(float d) {
    m_planeDistance = d;
}

void Canvas::SetWorldCamera(GameObject* cameraObject) {
    m_worldCamera = cameraObject;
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

void Canvas::Place() {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    if (m_renderMode == RenderMode::WorldSpace) {
        m_scaleFactor = 1.0f;
        rt->m_driven = false;
        return;
    }
    const ICameraProjector* cam = m_renderMode == RenderMode::ScreenSpaceCamera ? eventCamera() : nullptr;
    CameraProjection proj;
    glm::vec4 pr;
    if (cam) {
        proj = cam->GetProjection();
        pr = proj.pixelRect;
    } else {
        pr = glm::vec4(0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    }
    const glm::vec2 pixels(std::max(pr.z, 0.0f), std::max(pr.w, 0.0f));
    CanvasScaler* scaler = gameObject()->GetComponent<CanvasScaler>();
    m_scaleFactor = scaler && scaler->enabled() ? scaler->ComputeScaleFactor(pixels) : m_ownScaleFactor;
    rt->SetDriven(pixels / m_scaleFactor);

    const glm::vec2 centre(pr.x + pr.z * 0.5f, pr.y + pr.w * 0.5f);
    if (cam) {
        // Facing the camera at planeDistance, one canvas unit = scaleFactor pixels there.
        glm::vec3 onAxis = proj.position + proj.forward() * m_planeDistance;
        glm::vec2 s0(WorldToScreenPoint(proj, onAxis));
        glm::vec2 s1(WorldToScreenPoint(proj, onAxis + proj.right()));
        float pixelsPerWorldUnit = glm::length(s1 - s0);
        if (pixelsPerWorldUnit > 1e-6f) {
            SetWorldPose(*transform(), ScreenToWorldPoint(proj, centre, m_planeDistance), proj.rotation,
                         m_scaleFactor / pixelsPerWorldUnit);
            return;
        }
    }
    // Screen pixels: the canvas centre at the view centre.
    SetWorldPose(*transform(), glm::vec3(centre, 0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f), m_scaleFactor);
}

void Canvas::Collect(GameObject* object) {
    if (!object->activeInHierarchy()) return;
    for (auto& c : object->components()) {
        auto* g = dynamic_cast<Graphic*>(c.get());
        if (g && !g->IsDestroyed() && g->enabled()) {
            g->m_depth = static_cast<int>(m_drawList.size());
            m_drawList.push_back(g);
        }
    }
    for (auto& child : object->children()) Collect(child.get());
}

void Canvas::Refresh() {
    GameObject* go = gameObject();
    if (!go || !isRootCanvas()) return;
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Place();
    rt->SyncOne(rt->parentRect(), true);
    m_drawList.clear();
    Collect(go);
}

std::vector<Canvas*> Canvas::RootCanvases(const Scene* scene) {
    std::vector<Canvas*> out;
    for (Canvas* c : Enabled())
        if (c->gameObject() && c->gameObject()->scene() == scene && c->isActiveAndEnabled() &&
            c->isRootCanvas())
            out.push_back(c);
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        int ta = Tier(a), tb = Tier(b);
        if (ta != tb) return ta < tb;
        if (a->m_sortingOrder != b->m_sortingOrder) return a->m_sortingOrder < b->m_sortingOrder;
        return a->m_enableSequence < b->m_enableSequence;
    });
    return out;
}

void Canvas::RefreshAll(const Scene* scene) {
    for (Canvas* c : RootCanvases(scene)) c->Refresh();
}

void Canvas::Awake() {
    if (!gameObject()->GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
    m_enableSequence = ++g_enableSequence;
    Enabled().push_back(this);
    Refresh();
}

void Canvas::OnDisable() {
    auto& list = Enabled();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    m_drawList.clear();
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

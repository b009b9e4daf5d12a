// EventSystem: raycasts over the canvases and per-pointer press/click state.
#include "host/ui/EventSystem.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "host/assets/ComponentRegistry.h"
#include "host/core/GameObject.h"
#include "host/input/Input.h"
#include "host/ui/Canvas.h"
#include "host/ui/CanvasGroup.h"
#include "host/ui/Graphic.h"
#include "host/ui/RectTransform.h"

namespace host::ui {

// ---- handler liveness ------------------------------------------------------

namespace {
// Never destroyed, so handlers in static objects may unregister at exit.
std::unordered_map<const IPointerHandler*, uint64_t>& LiveHandlers() {
    static auto* live = new std::unordered_map<const IPointerHandler*, uint64_t>();
    return *live;
}
// Each construction takes a new serial, so a handler built at the address of a destroyed one is
// not mistaken for it.
uint64_t g_nextSerial = 1;

// Enabled systems in the order they were enabled; the last one is current().
std::vector<EventSystem*>& Systems() {
    static std::vector<EventSystem*> systems;
    return systems;
}
}  // namespace

IPointerHandler::IPointerHandler() : m_serial(g_nextSerial++) {
    LiveHandlers()[this] = m_serial;
}
// A copy registers its own address with its own serial. Copying the source's serial would leave
// the new object out of the live table.
IPointerHandler::IPointerHandler(const IPointerHandler&) : IPointerHandler() {}
IPointerHandler::~IPointerHandler() {
    LiveHandlers().erase(this);
}

IPointerHandler* IPointerHandler::Ref::get() const {
    if (!handler) return nullptr;
    // Looks the address up without following it, since the handler may be gone. The serial then
    // tells the original from a later object at the same address.
    auto it = LiveHandlers().find(handler);
    return it != LiveHandlers().end() && it->second == serial ? handler : nullptr;
}

// The nearest handler at or above the object wins. One that does not accept events is passed over,
// so its ancestors can still receive them.
IPointerHandler* FindPointerHandler(GameObject* object) {
    for (GameObject* o = object; o; o = o->parent())
        for (auto& c : o->components()) {
            auto* h = ComponentCast<IPointerHandler>(c.get());
            if (h && !c->IsDestroyed() && h->AcceptsPointerEvents()) return h;
        }
    return nullptr;
}

// ---- raycasting --------------------------------------------------------------

namespace {
// Whether the ray passes well clear of a sphere around the rect (in world
// space): then it cannot hit the rect, and the exact test below (a plane hit
// and a point taken back into the rect's space) can be skipped. The margin
// keeps every near case for the exact test.
bool ClearlyMisses(const Ray& ray, const glm::mat4& localToWorld, const Rect& r) {
    const glm::vec3 centre(localToWorld * glm::vec4(r.x + r.width * 0.5f, r.y + r.height * 0.5f, 0.0f, 1.0f));
    // The half extents along both axes added together are never less than the distance to a
    // corner. An unscaled 100x40 rect gets 50 + 20 = 70, while its corners are about 54 away.
    const float radius = glm::length(glm::vec3(localToWorld[0]) * (r.width * 0.5f)) +
                         glm::length(glm::vec3(localToWorld[1]) * (r.height * 0.5f));
    const glm::vec3 d = ray.direction;
    const float dd = glm::dot(d, d);
    // Without a usable direction or a finite radius nothing can be ruled out, so the exact test
    // decides.
    if (!(dd > 0.0f) || !std::isfinite(radius)) return false;
    const glm::vec3 toCentre = centre - ray.origin;
    // The part of `toCentre` perpendicular to the ray. Dividing by `dd` means the direction need
    // not have unit length.
    const glm::vec3 off = toCentre - d * (glm::dot(toCentre, d) / dd);
    // The absolute part of the margin grows with distance, as the rounding error of the
    // coordinates does.
    const float limit = radius * 1.001f + 1e-3f * (1.0f + glm::length(toCentre));
    return glm::dot(off, off) > limit * limit;
}

// The graphics of one root canvas under a screen point, topmost first
// (only the topmost with `first`). False when the canvas takes no part.
bool RaycastCanvas(Canvas* canvas, glm::vec2 position, bool first, std::vector<RaycastResult>& hits) {
    // The result tells whether the canvas takes part, not whether something was hit; hits are only
    // ever added to `hits`.
    auto* raycaster = canvas->gameObject()->GetComponent<GraphicRaycaster>();
    if (!raycaster || !raycaster->isActiveAndEnabled()) return false;
    const ICameraProjector* cam = canvas->eventCamera();
    // A world-space canvas needs a camera to be seen from.
    if (canvas->renderMode() == RenderMode::WorldSpace && !cam) return false;
    // Must come before drawList() is read, because the list's raw pointers may be stale after a
    // scene change.
    canvas->Refresh();
    CameraProjection proj;
    Ray ray{glm::vec3(position, 0.0f), glm::vec3(0, 0, 1)};  // screen pixels: straight into the screen
    if (cam) {
        proj = cam->GetProjection();
        const glm::vec4& pr = proj.pixelRect;
        // Outside the camera's pixel rect the canvas still takes part but adds no hit. Points
        // exactly on the edge count as inside.
        if (position.x < pr.x || position.y < pr.y || position.x > pr.x + pr.z || position.y > pr.y + pr.w)
            return true;
        ray = ScreenPointToRay(proj, position);
    }
    const auto& list = canvas->drawList();
    // Siblings come one after another in the draw list: their parent's rect is found once.
    const GameObject* lastParent = nullptr;
    Rect parentRect{};
    // The draw list runs bottom to top, so walking it backwards meets the topmost graphic first.
    for (size_t i = list.size(); i-- > 0;) {
        Graphic* g = list[i];
        if (!g->raycastTarget() || !g->isActiveAndEnabled()) continue;
        const RectTransform* rt = g->rectTransform();
        if (!rt) continue;
        const Transform& t = *g->transform();
        const GameObject* parent = g->gameObject()->parent();
        if (parent != lastParent || i + 1 == list.size()) {
            lastParent = parent;
            const RectTransform* prt = parent ? parent->GetComponent<RectTransform>() : nullptr;
            parentRect = prt ? prt->rect() : Rect{};
        }
        // rect(), against the parent's rect found above.
        const glm::vec2 size = (rt->anchorMax() - rt->anchorMin()) * parentRect.size() + rt->sizeDelta();
        // The rect is in local space with the pivot at the origin: a 100x40 size with pivot (0.5,
        // 0.5) starts at (-50, -20).
        const Rect r{-rt->pivot().x * size.x, -rt->pivot().y * size.y, size.x, size.y};
        if (ClearlyMisses(ray, t.localToWorldMatrix(), r)) continue;
        const glm::vec3 normal = t.rotation() * glm::vec3(0, 0, 1);
        // The front is the -Z side, so it is seen when local +Z points the same way as the
        // camera's forward. A rect seen exactly edge-on is skipped too.
        if (cam && raycaster->ignoreReversedGraphics && glm::dot(normal, proj.forward()) <= 0) continue;
        glm::vec3 hit;
        if (!IntersectRayPlane(ray, t.position(), normal, hit)) continue;
        if (cam && glm::dot(hit - proj.position, proj.forward()) < 0) continue;  // behind the camera
        // Testing in local space lets the plain rect check work for rotated and scaled graphics.
        const glm::vec3 local = t.InverseTransformPoint(hit);
        if (!r.Contains(glm::vec2(local))) continue;
        // Left until last because it walks up the hierarchy, which is only worth doing for a
        // graphic that was really hit. On false the loop goes on to whatever lies beneath.
        if (!CanvasGroup::AllowsRaycasts(g->gameObject())) continue;
        hits.push_back({g->gameObject(), g, canvas, hit});
        if (first) break;
    }
    return true;
}

// What a raycaster contributes to hit testing, as one byte.
uint8_t RaycasterState(const Canvas* canvas) {
    const auto* r = canvas->gameObject()->GetComponent<GraphicRaycaster>();
    // Having no raycaster gives 4, which differs from a disabled one (0 or 2), so adding or
    // removing the component shows as a change.
    return static_cast<uint8_t>(!r ? 4
                                   : (r->isActiveAndEnabled() ? 1 : 0) | (r->ignoreReversedGraphics ? 2 : 0));
}
}  // namespace

std::vector<RaycastResult> EventSystem::RaycastScene(const Scene* scene, glm::vec2 position) {
    std::vector<RaycastResult> hits;
    // A copy: a refresh may change the set of canvases.
    const std::vector<Canvas*> canvases = Canvas::RootCanvases(scene);
    // Canvases come bottom to top, so the reverse walk keeps the combined hits topmost first.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) RaycastCanvas(*it, position, false, hits);
    return hits;
}

std::vector<RaycastResult> EventSystem::RaycastAll(glm::vec2 position) const {
    return RaycastScene(gameObject() ? gameObject()->scene() : nullptr, position);
}

GameObject* EventSystem::RaycastTopmost(glm::vec2 position) const {
    std::vector<RaycastResult> hits;
    const std::vector<Canvas*> canvases =
        Canvas::RootCanvases(gameObject() ? gameObject()->scene() : nullptr);
    // Stops at the first canvas with a hit; those below it are not asked.
    for (auto it = canvases.rbegin(); it != canvases.rend() && hits.empty(); ++it)
        RaycastCanvas(*it, position, true, hits);
    return hits.empty() ? nullptr : hits.front().gameObject;
}

// Gives the same object as RaycastTopmost, but raycasts a canvas only when its stamp or raycaster
// byte differs from the stored answer. The position and the group state apply to all answers, so a
// change in either drops them all.
GameObject* EventSystem::TopmostKeepingAnswers(glm::vec2 position) {
    // Canvas groups are not tied to one canvas: a change among them asks every canvas again.
    m_groupScratch.clear();
    CanvasGroup::AppendRaycastState(m_groupScratch);
    // Answers of canvases that no longer exist stay until the list is cleared, so the size limit
    // keeps them from piling up.
    if (position != m_answersPosition || m_groupScratch != m_answersGroups || m_answers.size() > 64) {
        m_answers.clear();
        m_answersPosition = position;
        // Swapping keeps both buffers' memory for the next call.
        std::swap(m_answersGroups, m_groupScratch);
    }
    std::vector<RaycastResult> hits;
    const std::vector<Canvas*> canvases =
        Canvas::RootCanvases(gameObject() ? gameObject()->scene() : nullptr);
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Canvas* canvas = *it;
        canvas->Refresh();  // its stamp is current after this
        const uint8_t raycaster = RaycasterState(canvas);
        auto known = std::find_if(m_answers.begin(), m_answers.end(),
                                  [canvas](const CanvasAnswer& a) { return a.canvas == canvas; });
        // A stored answer without a hit counts as known too, so an unchanged canvas with nothing
        // under the pointer is not raycast again.
        if (known == m_answers.end() || known->stamp != canvas->changeStamp() ||
            known->raycaster != raycaster) {
            hits.clear();
            RaycastCanvas(canvas, position, true, hits);
            // A camera's projection is read when placing the canvas, so the stamp covers it too.
            const CanvasAnswer answer{canvas, canvas->changeStamp(), raycaster,
                                      hits.empty() ? nullptr : hits.front().gameObject};
            if (known == m_answers.end())
                m_answers.push_back(answer);
            else
                *known = answer;
            // Lower canvases are not reached after a hit. Their older answers may stay, since the
            // stamp is compared again before one is used.
            if (answer.top) return answer.top;
            continue;
        }
        if (known->top) return known->top;
    }
    return nullptr;
}

// ---- pointers ------------------------------------------------------------------

EventSystem* EventSystem::current() {
    // The system enabled last wins; when it is disabled, the one enabled before it takes over.
    return Systems().empty() ? nullptr : Systems().back();
}

EventSystem::Pointer& EventSystem::Get(int pointerId) {
    // Creates the pointer's state on first use, so callers need no check for a new id.
    return m_pointers[pointerId];
}

void EventSystem::HitTestState(std::vector<uint8_t>& out) const {
    out.clear();
    const uint64_t generation = Canvas::generation();
    // Writes the generation as eight bytes, lowest first: 258 becomes 2, 1 and six zeros. Group
    // and raycaster bytes follow, because their fields can change without a new generation.
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<uint8_t>(generation >> (8 * i)));
    CanvasGroup::AppendRaycastState(out);
    for (const Canvas* canvas : Canvas::SortedRootCanvases(gameObject() ? gameObject()->scene() : nullptr))
        out.push_back(RaycasterState(canvas));
}

bool EventSystem::MouseHoverIsCurrent(glm::vec2 position) {
    auto it = m_pointers.find(kMousePointerId);
    // Nothing can be reused before the first mouse hover, after ReleaseAll or once the mouse has
    // moved.
    if (!m_mouseHoverKnown || it == m_pointers.end() || it->second.position != position) return false;
    // Catch the canvases up first, as the raycast would.
    Canvas::RefreshAll(gameObject() ? gameObject()->scene() : nullptr);
    // Read after the refresh, which may itself raise the generation.
    HitTestState(m_scratch);
    return m_scratch == m_mouseHoverState;
}

// The step shared by down, move and up: it finds the top object, records whether the pointer is
// over UI and sends exit and enter events when the handler changed.
GameObject* EventSystem::UpdateHover(int pointerId, Pointer& p, glm::vec2 position) {
    p.position = position;
    GameObject* top =
        pointerId == kMousePointerId ? TopmostKeepingAnswers(position) : RaycastTopmost(position);
    if (pointerId == kMousePointerId) {
        // Before any handler runs: what they change is seen by the next check.
        HitTestState(m_mouseHoverState);
        m_mouseHoverKnown = true;
    }
    // Any graphic that was hit counts, even when no handler is found for it.
    p.overUI = top != nullptr;
    IPointerHandler* h = top ? FindPointerHandler(top) : nullptr;
    IPointerHandler::Ref now = h ? h->ref() : IPointerHandler::Ref{};
    // Compares handlers rather than graphics, so moving between two children of one button sends
    // no events.
    if (!(now == p.hover)) {
        // The old handler gets its exit before the new one gets its enter. An old handler that was
        // destroyed or stopped accepting events is dropped silently.
        PointerEventData data{pointerId, position, p.pressPosition, top};
        if (IPointerHandler* old = p.hover.get(); old && old->AcceptsPointerEvents())
            old->OnPointerExit(data);
        p.hover = now;
        if (h) h->OnPointerEnter(data);
    }
    return top;
}

void EventSystem::PointerDown(int pointerId, glm::vec2 position) {
    Pointer& p = Get(pointerId);
    if (p.pressed) PointerUp(pointerId, p.position, true);  // a press without its release
    // A finger id can come back while its old entry still waits to be erased, and the release just
    // above marks it as lifted too. Left set, the next Process() would drop a pointer that is
    // down.
    p.lifted = false;
    GameObject* top = UpdateHover(pointerId, p, position);
    p.pressed = true;
    p.pressPosition = position;
    IPointerHandler* h = top ? FindPointerHandler(top) : nullptr;
    // Kept as a reference with a serial, since the handler may be destroyed before the release. A
    // press on empty space stores an empty one, so its release clicks nothing.
    p.press = h ? h->ref() : IPointerHandler::Ref{};
    if (h) h->OnPointerDown(PointerEventData{pointerId, position, position, top});
}

void EventSystem::PointerMove(int pointerId, glm::vec2 position) {
    Pointer& p = Get(pointerId);
    UpdateHover(pointerId, p, position);
}

void EventSystem::PointerUp(int pointerId, glm::vec2 position, bool canceled) {
    Pointer& p = Get(pointerId);
    // Hover is brought up to date first, so `top` is what lies under the release point.
    GameObject* top = UpdateHover(pointerId, p, position);
    const PointerEventData data{pointerId, position, p.pressPosition, top};
    if (p.pressed) {
        // The press is cleared before the handler runs, so a handler that disables this system
        // does not get a second release through ReleaseAll().
        p.pressed = false;
        IPointerHandler* pressed = p.press.get();
        p.press = {};
        if (pressed && pressed->AcceptsPointerEvents()) {
            // The release goes to the handler that took the press, even if the pointer has since
            // moved off it.
            pressed->OnPointerUp(data);
            // The click: released over the same live handler that took the press.
            IPointerHandler* under = top ? FindPointerHandler(top) : nullptr;
            // Asked again because OnPointerUp may have made the handler stop accepting events.
            if (!canceled && under == pressed && pressed->AcceptsPointerEvents())
                pressed->OnPointerClick(data);
        }
    }
    if (pointerId != kMousePointerId) {
        // A lifted finger no longer hovers anything.
        if (IPointerHandler* h = p.hover.get(); h && h->AcceptsPointerEvents()) h->OnPointerExit(data);
        p.hover = {};
        // The entry stays until the next Process(), so IsPointerOverGameObject still answers for a
        // finger that was just lifted.
        p.lifted = true;
    }
}

void EventSystem::Click(glm::vec2 position) {
    // Runs the same path as real input, hover events included, and moves the mouse pointer's
    // stored position.
    PointerDown(kMousePointerId, position);
    PointerUp(kMousePointerId, position);
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    auto it = m_pointers.find(pointerId);
    // Reports the last hover result and does no raycast; an unknown pointer gives false.
    return it != m_pointers.end() && it->second.overUI;
}

bool EventSystem::IsPointerPressed(int pointerId) const {
    auto it = m_pointers.find(pointerId);
    return it != m_pointers.end() && it->second.pressed;
}

void EventSystem::Process() {
    // Drops the fingers lifted since the last pass, after other code had a chance to ask about
    // them.
    std::erase_if(m_pointers, [](const auto& kv) { return kv.second.lifted; });
    const auto& touches = Input::touches();
    if (!touches.empty()) {
        std::vector<int> seen;
        for (const Touch& t : touches) {
            seen.push_back(t.fingerId);
            auto it = m_pointers.find(t.fingerId);
            const bool known = it != m_pointers.end() && it->second.pressed;
            switch (t.phase) {
                case TouchPhase::Began:
                    PointerDown(t.fingerId, t.position);
                    break;
                case TouchPhase::Moved:
                case TouchPhase::Stationary:
                    PointerMove(t.fingerId, t.position);
                    break;
                case TouchPhase::Ended:
                    // Without this press the release would find no handler, and a tap shorter than
                    // one frame would not click.
                    if (!known) PointerDown(t.fingerId, t.position);  // began and ended within one frame
                    PointerUp(t.fingerId, t.position);
                    break;
                case TouchPhase::Canceled:
                    PointerUp(t.fingerId, t.position, true);
                    break;
            }
        }
        // Fingers that vanished without an end release without a click.
        std::vector<int> gone;
        // The ids are collected first because PointerUp runs handlers, and these may change
        // m_pointers during the loop.
        for (auto& [id, p] : m_pointers)
            if (id != kMousePointerId && std::find(seen.begin(), seen.end(), id) == seen.end())
                gone.push_back(id);
        for (int id : gone) PointerUp(id, m_pointers[id].position, true);
        // Mouse input is not handled while there are touches.
        return;
    }
    const glm::vec2 pos = Input::mousePosition();
    const bool down = Input::GetMouseButtonDown(0);
    const bool up = Input::GetMouseButtonUp(0);
    // Down is handled before up, so a press and release within one frame still make a click.
    if (down) PointerDown(kMousePointerId, pos);
    if (up) PointerUp(kMousePointerId, pos);
    if (!down && !up) {
        // The pointer is still marked as pressed although the button is not held, so it is
        // released as canceled and no click follows.
        if (IsPointerPressed(kMousePointerId) && !Input::GetMouseButton(0))
            PointerUp(kMousePointerId, pos, true);  // the release was missed
        else if (!MouseHoverIsCurrent(pos))
            PointerMove(kMousePointerId, pos);
    }
    // Touch pointers left over from a touch device release without a click.
    std::vector<int> gone;
    for (auto& [id, p] : m_pointers)
        if (id != kMousePointerId && !p.lifted) gone.push_back(id);
    for (int id : gone) PointerUp(id, m_pointers[id].position, true);
}

void EventSystem::ReleaseAll() {
    // A separate list of ids, so handlers that touch m_pointers do not disturb the loop.
    std::vector<int> ids;
    for (auto& [id, p] : m_pointers) ids.push_back(id);
    for (int id : ids) {
        Pointer& p = m_pointers[id];
        // Handlers get a release and an exit with a null object, but no click.
        const PointerEventData data{id, p.position, p.pressPosition, nullptr};
        if (IPointerHandler* h = p.press.get(); h && p.pressed && h->AcceptsPointerEvents())
            h->OnPointerUp(data);
        if (IPointerHandler* h = p.hover.get(); h && h->AcceptsPointerEvents()) h->OnPointerExit(data);
    }
    m_pointers.clear();
    m_mouseHoverKnown = false;
    // The answers hold raw pointers to canvases and objects, so none are kept while the system is
    // disabled.
    m_answers.clear();
}

void EventSystem::OnEnable() {
    Systems().push_back(this);
}

void EventSystem::OnDisable() {
    // Runs before the system leaves the list, so handlers called here still find it among the
    // enabled systems.
    ReleaseAll();
    auto& s = Systems();
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
}

void EventSystem::Update() {
    // Only the current system reads input, so two enabled systems do not send each event twice.
    // With processInput off, pointers move only through direct calls such as PointerDown or Click.
    if (processInput && current() == this) Process();
}

const FieldTable& EventSystem::Fields() {
    static const FieldTable table{
        Field("processInput", &EventSystem::processInput),
    };
    return table;
}
MERGEDIG_REGISTER_COMPONENT(EventSystem, "EventSystem");

}  // namespace host::ui

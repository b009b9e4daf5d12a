// Graphic: colour, fades and the default rect mesh.
#include "host/ui/Graphic.h"

#include <algorithm>

#include "host/assets/ComponentRegistry.h"
#include "host/core/GameObject.h"
#include "host/core/Time.h"
#include "host/ui/Canvas.h"
#include "host/ui/CanvasGroup.h"
#include "host/ui/RectTransform.h"

namespace host::ui {

// Runs two independent fades, one for the tint and one for the alpha, and folds both into the
// colour the default quad is drawn with. The CrossFade methods store start, target and duration
// and switch Update on; Update moves each running fade forward and switches itself off when
// neither is left. A duration above zero is the shared sign that a fade is under way, so whatever
// ends a fade has to set it back to zero.
RectTransform* Graphic::rectTransform() {
    GameObject* go = gameObject();
    if (!go) return nullptr;
    RectTransform* rt = go->GetComponent<RectTransform>();
    return rt ? rt : go->AddComponent<RectTransform>();
}

RectTransform* Graphic::rectTransform() const {
    return gameObject() ? gameObject()->GetComponent<RectTransform>() : nullptr;
}

Canvas* Graphic::canvas() const {
    Canvas* c = gameObject() ? gameObject()->GetComponentInParent<Canvas>() : nullptr;
    return c ? c->rootCanvas() : nullptr;
}

void Graphic::SetRaycastTarget(bool v) {
    if (m_raycastTarget == v) return;
    m_raycastTarget = v;
    if (GameObject* go = gameObject()) go->MarkChanged(GameObject::kStructureBelow);  // hit testing changed
}

void Graphic::CrossFadeColor(const glm::vec4& target, float duration) {
    if (duration <= 0) {
        m_tint = m_tintTo = target;
        m_tintDuration = 0;
        // The alpha fade may still be running, so an instant tint change must not switch Update
        // off under it.
        SetWantsUpdate(m_alphaDuration > 0);
        return;
    }
    // Starts from the value on screen, not the old target, so interrupting a fade causes no jump:
    // cut off halfway from 1 to 0, the next one begins at 0.5.
    m_tintFrom = m_tint;
    m_tintTo = target;
    m_tintTime = 0;
    m_tintDuration = duration;
    SetWantsUpdate(true);
}

void Graphic::CrossFadeAlpha(float target, float duration) {
    if (duration <= 0) {
        m_fadeAlpha = m_alphaTo = target;
        m_alphaDuration = 0;
        SetWantsUpdate(m_tintDuration > 0);
        return;
    }
    m_alphaFrom = m_fadeAlpha;
    m_alphaTo = target;
    m_alphaTime = 0;
    m_alphaDuration = duration;
    SetWantsUpdate(true);
}

void Graphic::Update() {
    const float dt = Time::UnscaledDeltaTime();
    if (m_tintDuration > 0) {
        m_tintTime += dt;
        // The cap lands a long frame exactly on the target: 0.3 s into a 0.1 s fade gives k = 1,
        // not 3.
        float k = std::min(1.0f, m_tintTime / m_tintDuration);
        m_tint = glm::mix(m_tintFrom, m_tintTo, k);
        if (k >= 1) m_tintDuration = 0;
    }
    if (m_alphaDuration > 0) {
        m_alphaTime += dt;
        float k = std::min(1.0f, m_alphaTime / m_alphaDuration);
        m_fadeAlpha = m_alphaFrom + (m_alphaTo - m_alphaFrom) * k;
        if (k >= 1) m_alphaDuration = 0;
    }
    SetWantsUpdate(m_tintDuration > 0 || m_alphaDuration > 0);
}

float Graphic::groupAlpha() const {
    return m_groups.GroupAlpha(gameObject());
}

glm::vec4 Graphic::DrawColor() const {
    glm::vec4 c = m_color * m_tint;
    c.a *= m_fadeAlpha * groupAlpha();
    return c;
}

void Graphic::PopulateMesh(UIMesh& mesh) const {
    const RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    mesh.AddQuad(r.min(), r.max(), glm::vec2(0.0f), glm::vec2(1.0f), DrawColor());
}

const FieldTable& Graphic::Fields() {
    static const FieldTable table{
        Field("color", &Graphic::m_color).Set(&Graphic::SetColor),
        Field("raycastTarget", &Graphic::m_raycastTarget).Set(&Graphic::SetRaycastTarget),
    };
    return table;
}

void Graphic::Awake() {
    // Picks the non-const overload, which adds a missing RectTransform; the const one PopulateMesh
    // uses would only return null.
    rectTransform();
}

}  // namespace host::ui

// Graphic: the base of everything a canvas draws (Image, Text).
//
// What the renderer reads of a graphic: its RectTransform's rect and
// localToWorldMatrix, DrawColor() (colour x the Selectable tint x the fade
// alpha x the CanvasGroup alphas) and, from PopulateMesh, triangles in the
// rect's local space with that colour in each vertex. Text draws its own
// glyphs from its fields (see Text). A graphic is drawn and hit only while it
// is enabled and its object is active; raycastTarget decides whether it takes
// the pointer. The tint and fade alpha belong to the graphic's owner widgets
// (Button, Toggle) and fade on unscaled time, so they also run while the game
// is paused.
// Owned by its GameObject. Main thread only.
#pragma once

#include <glm/glm.hpp>

#include "host/core/Component.h"
#include "host/ui/CanvasGroup.h"
#include "host/ui/UIGeometry.h"

namespace host {
class FieldTable;
}

namespace host::ui {

class Canvas;
class RectTransform;

class Graphic : public Behaviour {
public:
    const glm::vec4& color() const { return m_color; }
    void SetColor(const glm::vec4& c) { m_color = c; }
    bool raycastTarget() const { return m_raycastTarget; }
    void SetRaycastTarget(bool v);

    // The RectTransform on this object (added when missing).
    RectTransform* rectTransform();
    RectTransform* rectTransform() const;
    // The root canvas this graphic belongs to, or nullptr.
    Canvas* canvas() const;

    // Colour multiplier set by widgets; fades over `duration` seconds of unscaled time.
    const glm::vec4& tintColor() const { return m_tint; }
    void CrossFadeColor(const glm::vec4& target, float duration);
    // Alpha multiplier set by widgets (a toggle's checkmark); fades likewise.
    float fadeAlpha() const { return m_fadeAlpha; }
    void CrossFadeAlpha(float target, float duration);

    // The combined alpha of the CanvasGroups above.
    float groupAlpha() const;
    // What the renderer multiplies the texture with.
    glm::vec4 DrawColor() const;
    // Position in its canvas's draw list at the last Canvas::Refresh that drew it (-1: never drawn).
    int depth() const { return m_depth; }

    // Triangles in local space (default: the rect in DrawColor()).
    virtual void PopulateMesh(UIMesh& mesh) const;

    // The fields every graphic has in content: "color", "raycastTarget".
    static const FieldTable& Fields();

protected:
    // Update runs only while a fade is under way.
    Graphic() {
        SetWantsUpdate(false);
        SetWantsLateUpdate(false);
    }
    void Awake() override;
    void Update() override;

private:
    friend class Canvas;
    glm::vec4 m_color{1.0f};
    bool m_raycastTarget = true;
    glm::vec4 m_tint{1.0f};
    glm::vec4 m_tintFrom{1.0f};
    glm::vec4 m_tintTo{1.0f};
    float m_tintTime = 0.0f;
    float m_tintDuration = 0.0f;
    float m_fadeAlpha = 1.0f;
    float m_alphaFrom = 1.0f;
    float m_alphaTo = 1.0f;
    float m_alphaTime = 0.0f;
    float m_alphaDuration = 0.0f;
    int m_depth = -1;
    mutable CanvasGroupChain m_groups;
};

}  // namespace host::ui

// FollowTextComponent: a label with an icon kept just left of its text.
//
// Sits on the label; the icon is followNode (by default the label's first
// child, anchored at the label's centre). Every frame the icon goes to
// (-(icon width + text width) / 2 - space, 0) from the label's centre, so it
// stays beside a centred text of any length; with isCenter the label itself
// moves to x = CenterPos + (icon width + space) / 2 while the icon is shown
// (CenterPos when it is hidden), so icon and text together stay centred. The
// text width is the rich-text label's rendered width or the plain label's
// preferred width. Content: {"type": "FollowTextComponent", "space": 4,
// "isCenter": true, "CenterPos": 0, "followNode": "Coin"}.
// Owned by its GameObject. Main thread only.
#pragma once

#include "host/core/Component.h"

namespace host {
class FieldTable;
namespace ui {
class RectTransform;
class RichLabel;
class Text;
}  // namespace ui
}  // namespace host

class FollowTextComponent : public host::Behaviour {
public:
    float space = 0.0f;
    bool isCenter = false;
    float CenterPos = 0.0f;
    host::ui::RectTransform* followNode = nullptr;
    host::ui::RectTransform* selfRectTransform = nullptr;
    host::ui::Text* lb_Text = nullptr;
    host::ui::RichLabel* lb_Tmp = nullptr;

    // One placement (Update calls it).
    void Follow();

    static const host::FieldTable& Fields();
    // followNode as content names it, taken up when the component awakes.
    host::GameObject* loadedFollowNode = nullptr;

protected:
    void Awake() override;
    void Update() override;
};

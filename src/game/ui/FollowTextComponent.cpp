// FollowTextComponent: the icon placement.
#include "game/ui/FollowTextComponent.h"

#include "host/assets/ComponentFields.h"
#include "host/assets/ComponentRegistry.h"
#include "host/core/GameObject.h"
#include "host/ui/RectTransform.h"
#include "host/ui/RichLabel.h"

// Places an icon beside a label's text and can shift the label so that both stay centred as a
// pair. Awake settles which icon and which text widget to use and caches them, and Update runs
// Follow each frame, which measures both widths again and moves only what changed.
const host::FieldTable& FollowTextComponent::Fields() {
    static const host::FieldTable table{
        host::Field("space", &FollowTextComponent::space),
        host::Field("isCenter", &FollowTextComponent::isCenter),
        host::Field("CenterPos", &FollowTextComponent::CenterPos),
        host::Ref("followNode", &FollowTextComponent::loadedFollowNode).Get([](const FollowTextComponent& c) {
            // Reports the icon in use once there is one, and the object named by content until
            // then.
            return c.followNode ? c.followNode->gameObject() : c.loadedFollowNode;
        }),
    };
    return table;
}
MERGEDIG_REGISTER_COMPONENT(FollowTextComponent, "FollowTextComponent");

void FollowTextComponent::Awake() {
    host::GameObject* self = gameObject();
    // An icon already set from code wins over the one from content, and the first child is used
    // only when neither gives a rectangle.
    if (!followNode && loadedFollowNode)
        followNode = loadedFollowNode->GetComponent<host::ui::RectTransform>();
    if (!followNode && !self->children().empty()) {
        host::GameObject* first = self->children().front().get();
        followNode = first->GetComponent<host::ui::RectTransform>();
        if (!followNode) followNode = first->AddComponent<host::ui::RectTransform>();
        // Follow computes offsets from the label's centre, so the fallback child is anchored
        // there. An icon given explicitly keeps its own anchors.
        followNode->SetAnchors(glm::vec2(0.5f), glm::vec2(0.5f));
    }
    for (host::ui::Text* t : self->GetComponents<host::ui::Text>()) {
        if (auto* rich = dynamic_cast<host::ui::RichLabel*>(t)) {
            if (!lb_Tmp) lb_Tmp = rich;
        } else if (!lb_Text) {
            lb_Text = t;
        }
    }
    selfRectTransform = self->GetComponent<host::ui::RectTransform>();
}

void FollowTextComponent::Update() {
    Follow();
}

void FollowTextComponent::Follow() {
    if ((!lb_Text && !lb_Tmp) || !followNode) return;
    const float w = followNode->rect().width;
    // The rich label wins here when the object has both kinds of text.
    const float textWidth = lb_Tmp ? lb_Tmp->renderedWidth() : lb_Text->preferredWidth();
    // Written only when it moved: a write marks the canvas for a new layout.
    const glm::vec2 node(-(w + textWidth) * 0.5f - space, 0.0f);
    if (followNode->anchoredPosition() != node) followNode->SetAnchoredPosition(node);
    if (isCenter && selfRectTransform) {
        glm::vec2 p = selfRectTransform->anchoredPosition();
        // Half the icon's share balances the pair. With an icon 40 wide, text 100 wide and space
        // 4, a centre-pivoted icon sits at -74, so the pair spans -94 to 50 around -22; moving the
        // label to CenterPos + 22 cancels that.
        const float x = followNode->gameObject()->activeSelf() ? CenterPos + (w + space) * 0.5f : CenterPos;
        if (p.x != x) {
            p.x = x;
            selfRectTransform->SetAnchoredPosition(p);
        }
    }
}

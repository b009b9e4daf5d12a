// ButtonWidgets: grey-out, tint and caption rules of the cost buttons.
#include "game/ui/ButtonWidgets.h"

#include "framework/components/RegisterComponent.h"
#include "game/ui/CustomLabel.h"
#include "host/assets/ComponentRegistry.h"
#include "host/core/GameObject.h"
#include "host/ui/Button.h"
#include "host/ui/Image.h"
#include "host/ui/Text.h"

// ---- BtnGoldComponent ------------------------------------------------------

const host::FieldTable& BtnGoldComponent::Fields() {
    // Built on the first call and shared by every later one. The quoted names are the keys content
    // uses, so they must change together with the layouts.
    static const host::FieldTable table{
        host::Ref("m_unactive", &BtnGoldComponent::m_unactive),
        host::Ref("lb_cost", &BtnGoldComponent::lb_cost),
        host::Ref("lb_cost2", &BtnGoldComponent::lb_cost2),
        host::Field("NeedChaneglbColor", &BtnGoldComponent::NeedChaneglbColor),
        host::Field("m_interactableColor", &BtnGoldComponent::m_interactableColor),
        host::Field("m_unInteractableColor", &BtnGoldComponent::m_unInteractableColor),
    };
    return table;
}
MERGEDIG_REGISTER_COMPONENT(BtnGoldComponent, "BtnGoldComponent");

void BtnGoldComponent::Awake() {
    m_button = gameObject()->GetComponent<host::ui::Button>();
}

void BtnGoldComponent::Start() {
    // Brings the cover and label colours in line with the button's initial state, since
    // SetInteractable does nothing when the value is unchanged.
    RefreshButtonInteractable();
}

host::ui::Text* BtnGoldComponent::Label(host::GameObject* o) const {
    return o ? o->GetComponent<host::ui::Text>() : nullptr;
}

bool BtnGoldComponent::interactable() {
    // Looks the button up again so that a call made before Awake also works; an object with no
    // button counts as not interactable.
    if (!m_button) m_button = gameObject()->GetComponent<host::ui::Button>();
    return m_button && m_button->interactable();
}

void BtnGoldComponent::SetInteractable(bool value) {
    if (!m_button) m_button = gameObject()->GetComponent<host::ui::Button>();
    // The button itself holds the state, so there is no second copy to keep in step. An unchanged
    // value skips the repaint as well.
    if (!m_button || m_button->interactable() == value) return;
    m_button->SetInteractable(value);
    RefreshButtonInteractable();
}

void BtnGoldComponent::RefreshButtonInteractable() {
    const bool on = interactable();
    // Comes before the early return below, so the cover follows the button even when label
    // colouring is switched off or there are no labels.
    if (m_unactive) m_unactive->SetActive(!on);
    host::ui::Text* a = Label(lb_cost);
    host::ui::Text* b = Label(lb_cost2);
    if (!NeedChaneglbColor || (!a && !b)) return;
    const glm::vec4& c = on ? m_interactableColor : m_unInteractableColor;
    if (a) a->SetColor(c);
    if (b) b->SetColor(c);
}

void BtnGoldComponent::SetMessage(const std::string& text) {
    if (host::ui::Text* a = Label(lb_cost)) a->SetText(text);
    if (host::ui::Text* b = Label(lb_cost2)) b->SetText(text);
}

// ---- BtnTakeInteractableComponent -------------------------------------------

const host::FieldTable& BtnTakeInteractableComponent::Fields() {
    // The base class's table is nested first, so content can set the inherited button fields on
    // this component too.
    static const host::FieldTable table{
        GameFrame::AutoAddListenerButton::Fields(),
        host::Ref("image", &BtnTakeInteractableComponent::m_imageObject),
        host::Field("initColor", &BtnTakeInteractableComponent::initColor),
        host::Field("interactableCanTouch", &BtnTakeInteractableComponent::interactableCanTouch),
    };
    return table;
}
GAMEFRAME_REGISTER_COMPONENT(BtnTakeInteractableComponent, "BtnTakeInteractableComponent",
                             GameFrame::AutoAddListenerButton);

void BtnTakeInteractableComponent::Awake() {
    if (m_imageObject) image = m_imageObject->GetComponent<host::ui::Image>();
    // Searched only when content names no object or the named one has no Image.
    if (!image) image = gameObject()->GetComponentInChildren<host::ui::Image>(true);
    host::ui::Button* button = gameObject()->GetComponent<host::ui::Button>();
    if (button) {
        // The component's own grey is the only dimming.
        host::ui::TintColors tints = button->colors();
        tints.disabledColor = glm::vec4(1.0f);
        button->SetColors(tints);
        // Starts from the button's own state, so the first SetInteractable call is compared with
        // what the button really has. Without a button it stays at its default, false.
        m_interactable = button->interactable();
    }
    // The image's colour at this moment replaces initColor and becomes the colour that
    // RefreshButtonInteractable returns to, so it must be read before anything dims the image.
    if (image) initColor = image->color();
}

void BtnTakeInteractableComponent::SetInteractable(bool value) {
    if (value == m_interactable) return;
    m_interactable = value;
    // With interactableCanTouch set, only the look and m_interactable change and the button keeps
    // its own state. A dimmed button can then still take clicks, so handlers should ask
    // interactable() here, not the button.
    if (!interactableCanTouch) {
        if (host::ui::Button* button = gameObject()->GetComponent<host::ui::Button>())
            button->SetInteractable(value);
    }
    RefreshButtonInteractable();
}

void BtnTakeInteractableComponent::RefreshButtonInteractable() {
    // Grey replaces the image's colour instead of multiplying it, so a tinted image loses its tint
    // while dimmed.
    if (image) image->SetColor(m_interactable ? initColor : Grey);
}

// ---- TextTaskImageComponent --------------------------------------------------

const host::FieldTable& TextTaskImageComponent::Fields() {
    static const host::FieldTable table{
        host::Ref("lb_Text", &TextTaskImageComponent::m_labelObject),
        host::Ref("Gold", &TextTaskImageComponent::Gold),
        host::Ref("Diamond", &TextTaskImageComponent::Diamond),
        host::Ref("Video", &TextTaskImageComponent::Video),
        host::Ref("Other", &TextTaskImageComponent::Other),
    };
    return table;
}
MERGEDIG_REGISTER_COMPONENT(TextTaskImageComponent, "TextTaskImageComponent");

void TextTaskImageComponent::Awake() {
    Label();
}

// Prefers a label already set, then the one on content's object, then one among the children. The
// result is cached, and a failed search is repeated on the next call.
CustomLabel* TextTaskImageComponent::Label() {
    if (!lb_Text && m_labelObject) lb_Text = m_labelObject->GetComponent<CustomLabel>();
    if (!lb_Text) lb_Text = gameObject()->GetComponentInChildren<CustomLabel>(true);
    return lb_Text;
}

// At most one icon is left on: Video turns its own icon on and the other three off, and None turns
// all four off.
void TextTaskImageComponent::ShowImageType(ImageType type) {
    if (Gold) Gold->SetActive(type == ImageType::Gold);
    if (Diamond) Diamond->SetActive(type == ImageType::Diamond);
    if (Video) Video->SetActive(type == ImageType::Video);
    if (Other) Other->SetActive(type == ImageType::Other);
}

void TextTaskImageComponent::SetMessage(const std::string& text) {
    if (CustomLabel* l = Label()) l->SetText(text);
}

// ---- BtnTakeTextComponent ------------------------------------------------------

const host::FieldTable& BtnTakeTextComponent::Fields() {
    static const host::FieldTable table{
        BtnTakeInteractableComponent::Fields(),
        host::Field("InitTextColor", &BtnTakeTextComponent::InitTextColor),
        host::Field("NoEnoughTextColor", &BtnTakeTextComponent::NoEnoughTextColor),
        host::Field("MaxTextColor", &BtnTakeTextComponent::MaxTextColor),
        GameFrame::EnumField("m_BtnState", &BtnTakeTextComponent::m_BtnState),
        host::Ref("m_TextTaskImageComponent", &BtnTakeTextComponent::m_captionObject),
    };
    return table;
}
GAMEFRAME_REGISTER_COMPONENT(BtnTakeTextComponent, "BtnTakeTextComponent", BtnTakeInteractableComponent);

void BtnTakeTextComponent::Start() {
    // Paints the image from the state taken in Awake. RefreshState below may not do it, because it
    // returns early without a caption and SetInteractable skips an unchanged value.
    RefreshButtonInteractable();
    if (!m_TextTaskImageComponent && m_captionObject)
        m_TextTaskImageComponent = m_captionObject->GetComponent<TextTaskImageComponent>();
    if (!m_TextTaskImageComponent)
        m_TextTaskImageComponent = gameObject()->GetComponentInChildren<TextTaskImageComponent>(true);
    RefreshState();
}

void BtnTakeTextComponent::SetBtnState(BtnState state) {
    if (state == m_BtnState) return;
    // Stored before the refresh, so a state set before Start has found the caption is kept and
    // applied by Start.
    m_BtnState = state;
    RefreshState();
}

void BtnTakeTextComponent::RefreshState() {
    // Without a caption the whole refresh stops, SetInteractable included, so the state then has
    // no effect on the button.
    if (!m_TextTaskImageComponent) return;
    CustomLabel* label = m_TextTaskImageComponent->Label();
    // Max and NoEnough both disable and differ only in caption colour. The label may be missing
    // even when the caption exists, so each case tests it and still sets the interactable state.
    switch (m_BtnState) {
        case BtnState::Max:
            if (label) label->SetColor(MaxTextColor);
            SetInteractable(false);
            break;
        case BtnState::NoEnough:
            if (label) label->SetColor(NoEnoughTextColor);
            SetInteractable(false);
            break;
        case BtnState::Init:
            if (label) label->SetColor(InitTextColor);
            SetInteractable(true);
            break;
    }
}

void BtnTakeTextComponent::ShowImageType(ImageType type) {
    // Unlike the button state, an icon or text passed before the caption is found is not
    // remembered, so callers should set them after Start.
    if (m_TextTaskImageComponent) m_TextTaskImageComponent->ShowImageType(type);
}

void BtnTakeTextComponent::SetMessage(const std::string& text) {
    if (m_TextTaskImageComponent) m_TextTaskImageComponent->SetMessage(text);
}

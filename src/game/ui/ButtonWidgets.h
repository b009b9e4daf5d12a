// ButtonWidgets: the cost buttons and captions the screens put on their widgets.
//
// BtnGoldComponent greys a cost button out: it shows `m_unactive` while its
// button is not interactable and colours its cost labels. The
// BtnTakeInteractableComponent family is a button marker (an
// AutoAddListenerButton, so the binding wires its clicks) that dims its own
// image instead of the button's disabled tint; BtnTakeTextComponent adds a
// caption (TextTaskImageComponent: a label with a currency icon) coloured by
// BtnState. Labels and icons are set in the layouts; a missing one is skipped.
//
// Object fields are object references; the component on the object is looked
// up when used (the label of lb_cost is the Text there, a rich-text label
// included). Owned by their GameObjects. Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include <glm/vec4.hpp>

#include "framework/components/ui/AutoAddListenerButton.h"
#include "framework/core/Enum.h"
#include "host/core/Component.h"

namespace host {
class FieldTable;
class GameObject;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace host

class CustomLabel;

enum class BtnState : int32_t { Init = 0, NoEnough = 1, Max = 2 };
GAMEFRAME_ENUM_NAMES(BtnState, Init, NoEnough, Max)

enum class ImageType : int32_t { None = 0, Gold = 1, Diamond = 2, Video = 3, Other = 4 };
GAMEFRAME_ENUM_NAMES(ImageType, None, Gold, Diamond, Video, Other)

class BtnGoldComponent final : public host::Behaviour {
public:
    host::ui::Button* m_button = nullptr;
    host::GameObject* m_unactive = nullptr;
    host::GameObject* lb_cost = nullptr;   // the rich-text cost label's object
    host::GameObject* lb_cost2 = nullptr;  // the plain cost label's object
    bool NeedChaneglbColor = true;
    glm::vec4 m_interactableColor{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 m_unInteractableColor{1.0f, 0.0f, 0.0f, 1.0f};

    bool interactable();
    void SetInteractable(bool value);
    void SetMessage(const std::string& text);
    void RefreshButtonInteractable();

    static const host::FieldTable& Fields();

protected:
    void Awake() override;
    void Start() override;

private:
    host::ui::Text* Label(host::GameObject* o) const;
};

class BtnTakeInteractableComponent : public GameFrame::AutoAddListenerButton {
public:
    host::ui::Image* image = nullptr;  // found among the children when not set
    glm::vec4 initColor{0.5f, 0.5f, 0.5f, 1.0f};
    bool interactableCanTouch = false;
    bool m_interactable = false;

    bool interactable() const { return m_interactable; }
    void SetInteractable(bool value);
    virtual void RefreshButtonInteractable();

    static const host::FieldTable& Fields();

    static constexpr glm::vec4 Grey{0.5f, 0.5f, 0.5f, 1.0f};

protected:
    void Awake() override;

private:
    host::GameObject* m_imageObject = nullptr;  // content's "image"
};

class TextTaskImageComponent final : public host::Behaviour {
public:
    CustomLabel* lb_Text = nullptr;  // found among the children when not set
    host::GameObject* Gold = nullptr;
    host::GameObject* Diamond = nullptr;
    host::GameObject* Video = nullptr;
    host::GameObject* Other = nullptr;  // an icon image

    void ShowImageType(ImageType type);
    void SetMessage(const std::string& text);
    // The caption's label (found on first use).
    CustomLabel* Label();

    static const host::FieldTable& Fields();

protected:
    void Awake() override;

private:
    host::GameObject* m_labelObject = nullptr;  // content's "lb_Text"
};

class BtnTakeTextComponent final : public BtnTakeInteractableComponent {
public:
    glm::vec4 InitTextColor{1.0f};
    glm::vec4 NoEnoughTextColor{1.0f};
    glm::vec4 MaxTextColor{1.0f};
    BtnState m_BtnState = BtnState::Init;
    TextTaskImageComponent* m_TextTaskImageComponent = nullptr;

    void SetBtnState(BtnState state);
    void RefreshState();
    void ShowImageType(ImageType type);
    void SetMessage(const std::string& text);

    static const host::FieldTable& Fields();

protected:
    void Start() override;

private:
    host::GameObject* m_captionObject = nullptr;  // content's "m_TextTaskImageComponent"
};

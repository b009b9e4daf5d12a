// Toggle: a Selectable that flips isOn on each click and shows it with a graphic.
//
// graphic (an object reference; its Graphic is used) is shown while on and
// hidden while off through its fade alpha, at once (toggleTransition None) or
// over 0.1 s of unscaled time (Fade). SetIsOn notifies onValueChanged when the
// value changes; SetIsOnWithoutNotify does not.
// Owned by its GameObject. Main thread only.
#pragma once

#include "host/ui/Selectable.h"
#include "host/ui/UIEvent.h"

namespace host {
class FieldTable;
}

namespace host::ui {

enum class ToggleTransition { None = 0, Fade = 1 };

class Toggle : public Selectable {
public:
    bool isOn() const { return m_isOn; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    UIEvent<bool>& onValueChanged() { return m_onValueChanged; }

    ToggleTransition toggleTransition = ToggleTransition::Fade;
    Graphic* graphic() const;
    GameObject* graphicObject() const { return m_graphic; }
    void SetGraphicObject(GameObject* object);

    void OnPointerClick(const PointerEventData&) override;
    static const FieldTable& Fields();

protected:
    void OnEnable() override;

private:
    void ShowGraphic(bool instant);
    bool m_isOn = true;
    GameObject* m_graphic = nullptr;
    UIEvent<bool> m_onValueChanged;
};

}  // namespace host::ui

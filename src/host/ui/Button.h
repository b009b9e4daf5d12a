// Button: a Selectable whose click (press and release on it) runs onClick.
//
// The click runs only while the button is active, enabled and interactable
// (CanvasGroups included). Listeners are added and removed through onClick()
// (see UIEvent); they are not copied with the object.
// Owned by its GameObject. Main thread only.
#pragma once

#include "host/ui/Selectable.h"
#include "host/ui/UIEvent.h"

namespace host::ui {

class Button : public Selectable {
public:
    UIEvent<>& onClick() { return m_onClick; }

    // Clicks it as the pointer would (nothing when not interactable); true when it ran.
    bool Press();

    void OnPointerClick(const PointerEventData&) override;

private:
    UIEvent<> m_onClick;
};

}  // namespace host::ui

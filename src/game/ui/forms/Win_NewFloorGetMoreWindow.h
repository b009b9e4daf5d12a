// Win_NewFloorGetMoreWindow: a new top item level was reached.
//
// Opened by the world entity when a new top item level is reached, with
// that level (an int32_t*): it shows the level's character
// (ShowCharacterEntity) turning under mModelRotateContainer, and
// ADShowObjects while a rewarded advertisement is ready (ADHideObjects while
// none is). "btnGet" asks for a rewarded advertisement that, watched, adds
// one more item of that level, then closes; "btnOK" asks for an
// interstitial for levels above 3 (the ad pacing decides whether one
// shows), then closes. The model lives only while the window is open: a new
// open replaces it, closing hides it. Also ModelTurntable, which turns the
// show-case models of the progression screens. Layout:
// assets/UI/Win_NewFloorGetMoreWindow.json. Main thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/components/ui/UIFormBindBehaviour.h"

namespace host {
class FieldTable;
class Transform;
}  // namespace host
class ShowCharacterEntity;

// Turns the show-case model slowly about the vertical axis (on unscaled time).
class ModelTurntable final : public host::Behaviour {
public:
    float degreesPerSecond = 30.0f;
    static const host::FieldTable& Fields();

protected:
    void Update() override;
};

// The binding of Win_NewFloorGetMoreWindow.json.
class Win_NewFloorGetMoreWindowBind final : public GameFrame::UIBindView {
public:
    host::Transform* mModelRotateContainer = nullptr;
    std::vector<host::GameObject*> ADShowObjects;
    std::vector<host::GameObject*> ADHideObjects;

protected:
    void BindWidgets() override;
};

class Win_NewFloorGetMoreWindow final
    : public GameFrame::UIFormLogicBindBehaviour<Win_NewFloorGetMoreWindowBind> {
public:
    // Item levels up to this one never ask for an interstitial.
    static constexpr int32_t NoInterstitialUpToLevel = 3;

    ShowCharacterEntity* ballEntity = nullptr;

    void OnOpen(void* userData) override;
    void OnClick(const std::string& name, host::ui::Button* button) override;
    void OnClose() override;

private:
    void HideModel();
    int32_t m_ItemID = 0;
};

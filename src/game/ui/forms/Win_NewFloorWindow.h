// Win_NewFloorWindow and Win_NewFloorGetMoreWindow: a finished building, a new top level.
//
// Win_NewFloorWindow is opened by a plot's view when its building is
// finished, with the building id (an int32_t*) as parameter: it shows the
// finished building (a BuildEntity of that world's building) turning under
// mModelRotateContainer. "btnOK" asks for an interstitial when a model is
// shown and the building is past the second (buildID > 1; the ad pacing
// decides whether one shows), then closes.
//
// Win_NewFloorGetMoreWindow is opened by the world entity when a new top
// item level is reached, with that level (an int32_t*): it shows the
// level's character (ShowCharacterEntity) under mModelRotateContainer, and
// ADShowObjects while a rewarded advertisement is ready (ADHideObjects
// while none is). "btnGet" asks for a rewarded advertisement that, watched,
// adds one more item of that level, then closes; "btnOK" asks for an
// interstitial for levels above 3, then closes.
//
// The models live only while their window is open: a new open replaces the
// old one, closing hides it. Layouts: assets/UI/Win_NewFloorWindow.json,
// assets/UI/Win_NewFloorGetMoreWindow.json. Main thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/components/ui/UIFormBindBehaviour.h"

namespace host {
class Transform;
}
class BuildEntity;
class ShowCharacterEntity;

// Turns the show-case model slowly about the vertical axis.
class ModelTurntable final : public host::Behaviour {
public:
    float degreesPerSecond = 30.0f;
    static const host::FieldTable& Fields();

protected:
    void Update() override;
};

// The binding of Win_NewFloorWindow.json.
class Win_NewFloorWindowBind final : public GameFrame::UIBindView {
public:
    host::Transform* mModelRotateContainer = nullptr;

protected:
    void BindWidgets() override;
};

class Win_NewFloorWindow final : public GameFrame::UIFormLogicBindBehaviour<Win_NewFloorWindowBind> {
public:
    int32_t buildID = 0;
    BuildEntity* buildEntity = nullptr;

    void OnOpen(void* userData) override;
    void OnClick(const std::string& name, host::ui::Button* button) override;
    void OnClose() override;

private:
    void HideModel();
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

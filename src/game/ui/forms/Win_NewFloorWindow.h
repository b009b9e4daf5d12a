// Win_NewFloorWindow: a building was finished.
//
// Win_NewFloorWindow is opened by a plot's view when its building is
// finished, with the building id (an int32_t*) as parameter: it shows the
// finished building (a BuildEntity of that world's building) turning under
// mModelRotateContainer. "btnOK" asks for an interstitial when a model is
// shown and the building is past the second (buildID > 1; the ad pacing
// decides whether one shows), then closes.
//
// The model lives only while the window is open: a new open replaces it,
// closing hides it. Layout: assets/UI/Win_NewFloorWindow.json (its model
// turns on a ModelTurntable). Main thread only.
#pragma once

#include <cstdint>

#include "framework/components/ui/UIFormBindBehaviour.h"

namespace host {
class Transform;
}
class BuildEntity;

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

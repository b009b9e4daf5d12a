// UIEffect: the full-screen overlay that flies gold and diamond icons.
//
// Opened once by the preload and open for the whole run. On each
// fly-good-effect event it converts the event's screen points into its own
// rectangle and flies that many icons of the good (gold: group asset "coin"
// from the Gold template, diamonds: "diamond" from the Diamond template) as
// CoinComponent entities parented to itself; all icons of one flight start
// together and spread by their own random bend points. Other goods show
// nothing. The entity manager owns the icons. Main thread only.
#pragma once

#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "framework/components/ui/UIFormBindBehaviour.h"
#include "game/data/Goods.h"

class UIEffectBind : public GameFrame::UIBindView {
public:
    host::GameObject* Gold = nullptr;
    host::GameObject* Diamond = nullptr;

protected:
    void BindWidgets() override;
};

class UIEffect final : public GameFrame::UIFormLogicBindBehaviour<UIEffectBind> {
public:
    static constexpr float FlyTime = 0.7f;
    static constexpr const char* GoldAssetName = "coin";
    static constexpr const char* DiamondAssetName = "diamond";

    void OnInit(void* userData) override;
    void OnOpen(void* userData) override;

    void StartGoldFly(const glm::vec3& startLocalPos, const glm::vec3& endLocalPos, int32_t count);
    void StartDiamondFly(const glm::vec3& startLocalPos, const glm::vec3& endLocalPos, int32_t count);
    // A flight of a good between two screen points (pixels, bottom-left origin).
    void FlyGood(GoodType type, glm::vec2 startScreenPoint, glm::vec2 endScreenPoint, int32_t count);
    // A screen point in the overlay's own rectangle.
    glm::vec3 ScreenToLocal(glm::vec2 screenPoint) const;

private:
    void StartFly(const char* assetName, host::GameObject* icon, const glm::vec3& start, const glm::vec3& end,
                  int32_t count);
    void OnFlyGoodEffect(void* sender, GameFrame::GameEventArgs& e);
};

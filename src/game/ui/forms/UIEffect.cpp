// UIEffect: flights of gold and diamond icons.
#include "game/ui/forms/UIEffect.h"

#include "framework/components/EventComponent.h"
#include "framework/components/entity/EntityComponent.h"
#include "framework/components/ui/UIComponent.h"
#include "framework/core/GameFrameLog.h"
#include "framework/core/ReferencePool.h"
#include "game/Lauch.h"
#include "game/ui/CoinComponent.h"
#include "game/ui/ShowFlyGoodEffectEventArg.h"
#include "host/assets/ComponentRegistry.h"
#include "host/core/GameObject.h"
#include "host/render/Camera.h"
#include "host/ui/Canvas.h"
#include "host/ui/RectConversions.h"
#include "host/ui/RectTransform.h"

// Turns flight events into moving icons. The form switches its two template objects off when it is
// set up and listens once it is opened. For each event it converts both screen points to its own
// local space, picks the template by the kind of good and asks the entity component for one entity
// per icon, parented to the form's object.
GAMEFRAME_REGISTER_TYPE(UIEffect, "UIEffect", GameFrame::UIFormLogic);
MERGEDIG_REGISTER_COMPONENT(UIEffectBind, "UIEffectBind");

void UIEffectBind::BindWidgets() {
    Gold = BindObject("Gold");
    Diamond = BindObject("Diamond");
}

void UIEffect::OnInit(void* userData) {
    UIFormLogicBindBehaviour::OnInit(userData);
    // The templates are only copied from.
    if (m_Bind && m_Bind->Gold) m_Bind->Gold->SetActive(false);
    if (m_Bind && m_Bind->Diamond) m_Bind->Diamond->SetActive(false);
}

void UIEffect::OnOpen(void* userData) {
    UIFormLogicBindBehaviour::OnOpen(userData);
    // Opened again over itself (repeated opening is allowed): it listens already.
    const GameFrame::EventHandler handler = GameFrame::EventHandler::Bind(this, &UIEffect::OnFlyGoodEffect);
    GameFrame::EventComponent* events = Lauch::Event();
    // A second subscription of the same handler would start the icons twice for one event.
    if (events && events->Check(ShowFlyGoodEffectEventArg::EventId(), handler)) return;
    Subscribe(ShowFlyGoodEffectEventArg::EventId(), handler);
}

glm::vec3 UIEffect::ScreenToLocal(glm::vec2 screenPoint) const {
    auto* rect = gameObject()->GetComponent<host::ui::RectTransform>();
    // Without a rectangle there is no local space to convert to, so the screen point is passed on
    // as it is.
    if (!rect) return glm::vec3(screenPoint, 0.0f);
    const host::ui::Canvas* canvas = rect->canvas();
    const host::ui::ICameraProjector* camera = canvas ? canvas->eventCamera() : nullptr;
    // A canvas may have no event camera, or there may be no canvas; the shared UI camera takes its
    // place.
    if (!camera) camera = GameFrame::UIComponent::UICamera();
    glm::vec2 local(0.0f);
    host::ui::RectConversions::ScreenToRectLocal(*rect, screenPoint, camera, local);
    return glm::vec3(local, 0.0f);
}

// Kinds other than gold and diamond start nothing.
void UIEffect::FlyGood(GoodType type, glm::vec2 startScreenPoint, glm::vec2 endScreenPoint, int32_t count) {
    const glm::vec3 start = ScreenToLocal(startScreenPoint);
    const glm::vec3 end = ScreenToLocal(endScreenPoint);
    if (type == GoodType::Diamond)
        StartDiamondFly(start, end, count);
    else if (type == GoodType::Gold)
        StartGoldFly(start, end, count);
}

void UIEffect::StartGoldFly(const glm::vec3& startLocalPos, const glm::vec3& endLocalPos, int32_t count) {
    StartFly(GoldAssetName, m_Bind ? m_Bind->Gold : nullptr, startLocalPos, endLocalPos, count);
}

void UIEffect::StartDiamondFly(const glm::vec3& startLocalPos, const glm::vec3& endLocalPos, int32_t count) {
    StartFly(DiamondAssetName, m_Bind ? m_Bind->Diamond : nullptr, startLocalPos, endLocalPos, count);
}

void UIEffect::StartFly(const char* assetName, host::GameObject* icon, const glm::vec3& start,
                        const glm::vec3& end, int32_t count) {
    GameFrame::EntityComponent* entities = Lauch::Entity();
    // These checks come before the loop, so no record is acquired when nothing can fly. The count
    // test also keeps a cleared event, with its 0, from logging a missing template.
    if (!entities || count <= 0) return;
    if (!icon) {
        GameFrame::Log::Warning("UIEffect has no template for {0}", assetName);
        return;
    }
    for (int32_t i = 0; i < count; ++i) {
        // Each icon gets a record of its own, since each entity gives its own back. All of them
        // share the same start, end and FlyTime.
        CoinFlyInfo* info = CoinFlyInfo::Create(start, end, FlyTime, [](host::GameObject*) {});
        // Not shown (no group, a broken template): the record is not the entity's to give back.
        if (!entities->ShowEntity<CoinComponent>(assetName, icon, info, gameObject()))
            GameFrame::ReferencePool::Release(info);
    }
}

void UIEffect::OnFlyGoodEffect(void* sender, GameFrame::GameEventArgs& e) {
    // The cast relies on this handler being subscribed under this event's ID only. The values are
    // handed on as copies, so nothing here holds the pooled event after dispatch.
    const auto& fly = static_cast<const ShowFlyGoodEffectEventArg&>(e);
    FlyGood(fly.GoodType, fly.StartScreenPoint, fly.EndScreenPoint, fly.Count);
}

// WorldCanvas: the canvas set-up, the camera copy and the pop-ups.
#include "game/world/WorldCanvas.h"

#include "framework/components/CameraUtility.h"
#include "framework/components/entity/EntityComponent.h"
#include "framework/core/EventPool.h"
#include "framework/core/Type.h"
#include "game/Lauch.h"
#include "game/world/GetGoldEntity.h"
#include "game/world/ShowUIGetGoldEventArg.h"
#include "host/core/GameObject.h"
#include "host/render/Camera.h"
#include "host/ui/Canvas.h"

using GameFrame::EventHandler;

// Hosts the gold pop-ups on a world-space canvas and keeps the canvas camera's projection equal to
// the main camera's. OnInit picks the camera that OnUpdate later writes to, and OnShow subscribes
// the handler that turns each gold event into a ShowGetGold call.
GAMEFRAME_REGISTER_TYPE(WorldCanvas, "WorldCanvas", GameFrame::EntityLogic);

void WorldCanvas::OnInit(void* userData) {
    host::GameObject* self = gameObject();
    self->SetLayer(host::Layers::UI);
    auto* canvas = self->GetComponent<host::ui::Canvas>();
    // An object that already has a Canvas keeps it, so a second one is not added.
    if (!canvas) canvas = self->AddComponent<host::ui::Canvas>();
    canvas->SetRenderMode(host::ui::RenderMode::WorldSpace);
    m_Camera = Lauch::App() ? Lauch::App()->WorldUICamera : nullptr;
    canvas->SetWorldCamera(m_Camera ? m_Camera->gameObject() : nullptr);
}

void WorldCanvas::OnShow(void* userData) {
    Subscribe(ShowUIGetGoldEventArg::EventId(), EventHandler::Bind(this, &WorldCanvas::OnShowUIGetGold));
    ShowGetGold(0.0, glm::vec3(0.0f));
}

void WorldCanvas::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    host::Camera* main = GameFrame::MainCamera();
    // Without both cameras there is nothing to copy, and when they are the same camera the copy
    // would be pointless.
    if (!m_Camera || !main || main == m_Camera) return;
    m_Camera->orthographic = main->orthographic;
    if (main->orthographic) {
        m_Camera->orthographicSize = main->orthographicSize;
    } else {
        m_Camera->farClipPlane = main->farClipPlane;
        m_Camera->fieldOfView = main->fieldOfView;
    }
}

void WorldCanvas::ShowGetGold(double gold, const glm::vec3& position) {
    GameFrame::EntityComponent* entities = Lauch::Entity();
    if (!entities) return;
    GetGoldInfo* info = GetGoldInfo::Create(gold, position);
    // When no entity is shown nobody else takes the record, so it goes back to the pool here.
    if (!entities->ShowEntityFormConfig<GetGoldEntity>("gold", "textGold", info, gameObject()))
        GameFrame::ReferencePool::Release(info);
}

void WorldCanvas::OnShowUIGetGold(void* sender, GameFrame::GameEventArgs& e) {
    // The cast holds because the handler is subscribed under this event's id alone.
    auto& args = static_cast<ShowUIGetGoldEventArg&>(e);
    ShowGetGold(args.Gold, args.ScreenPoint);
}

// UIForm: init, open, close, the animations and the blocker.
#include "framework/components/ui/UIForm.h"

#include <algorithm>
#include <exception>
#include <typeinfo>

#include "framework/components/CameraUtility.h"
#include "framework/components/EventComponent.h"
#include "framework/components/GameEntry.h"
#include "framework/components/RegisterComponent.h"
#include "framework/components/curves/BuiltInCurve.h"
#include "framework/components/ui/ShowUIInfo.h"
#include "framework/components/ui/UIComponent.h"
#include "framework/components/ui/UIEvents.h"
#include "framework/components/ui/UIFormLogic.h"
#include "framework/core/GameFrameLog.h"
#include "host/assets/ComponentRegistry.h"
#include "host/core/GameObject.h"
#include "host/core/Time.h"
#include "host/render/Camera.h"
#include "host/ui/CanvasGroup.h"
#include "host/ui/RectTransform.h"

namespace GameFrame {

// Carries one form instance through init, open, update and close, keeping its logic, animation and
// blocker in step. The manager calls the On methods; OnOpen and OnClose start an animation in
// m_Anim, and Update advances it frame by frame. A close either completes inside OnClose, which
// then returns false, or returns true and completes later in StepAnimation, which reports to the
// manager. OnInit must come first, since it records the rest pose that the animations and
// FinishClose rely on.
const host::FieldTable& UIForm::Fields() {
    static const host::FieldTable table{
        host::Field("initScale", &UIForm::initScale),
        host::Field("IsFullScreenUI", &UIForm::IsFullScreenUI),
    };
    return table;
}
GAMEFRAME_REGISTER_COMPONENT(UIForm, "GameFrame.UIForm");

namespace {
// Contains an exception to the one hook that threw, so the caller's remaining steps still run:
// after a failing InternalClose, FinishClose still updates the blocker. Whatever the hook changed
// before throwing stays changed.
template <class F>
void Guarded(int32_t serialId, const std::string& assetName, const char* hook, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Error("UI form '[{0}]{1}' {2} with exception '{3}'.", serialId, assetName, hook, e.what());
    } catch (...) {
        Log::Error("UI form '[{0}]{1}' {2} with exception '{3}'.", serialId, assetName, hook,
                   "unknown exception");
    }
}

// Clears the single bit of the UI layer: if that layer were number 5, the mask would be every bit
// except 0x20.
constexpr uint32_t kAllButUI = host::Layers::Everything & ~(1u << host::Layers::UI);
}  // namespace

// Breaks the links from both sides, so neither the logic nor the manager is left with a pointer to
// a destroyed form.
UIForm::~UIForm() {
    if (m_UIFormLogic) m_UIFormLogic->m_UIForm = nullptr;
    if (m_Manager) m_Manager->ForgetUIForm(this);
}

// The comparison keeps the current logic attached when some other logic component on the object
// goes away. Once the pointer is null, the hooks are skipped and OnClose returns false without an
// animation.
void UIForm::LogicGone(UIFormLogic* logic) {
    if (m_UIFormLogic == logic) m_UIFormLogic = nullptr;
}

bool UIForm::IsOpen() const {
    return m_Manager && m_UIGroup && m_UIGroup->HasUIForm(this);
}

// Entry i belongs to PoisitionMoveList[i]. A node that is not found stays in the list as nullptr,
// because dropping it would shift the later nodes onto the wrong offsets. An empty name means the
// form's own object.
std::vector<host::GameObject*> UIForm::MoveNodes() const {
    std::vector<host::GameObject*> nodes;
    if (!windowInfo) return nodes;
    for (const CustomMovePosInfo& info : windowInfo->PoisitionMoveList)
        nodes.push_back(info.MoveNode.empty() ? gameObject() : gameObject()->Find(info.MoveNode));
    return nodes;
}

void UIForm::OnInit(int32_t serialId, const std::string& uiFormAssetName, UIGroup* uiGroup,
                    bool isNewInstance, void* userData) {
    m_SerialId = serialId;
    m_UIFormAssetName = uiFormAssetName;
    m_UIGroup = uiGroup;
    m_DepthInUIGroup = 0;
    // A reused instance takes just the new identity and group. Its logic, component pointers and
    // recorded rest positions remain from the first init.
    if (!isNewInstance) return;

    gameObject()->SetActive(true);
    auto* info = static_cast<ShowUIInfo*>(userData);
    const Type* logicType = info ? info->m_UILogicType : nullptr;
    if (!logicType) {
        Log::Error("UI logic type is invalid.");
        return;
    }
    // A logic component already on the layout is used if its type matches exactly; with several
    // matches the last one wins.
    for (UIFormLogic* existing : gameObject()->GetComponents<UIFormLogic>())
        if (Type::Of(typeid(*existing)) == logicType) m_UIFormLogic = existing;
    if (!m_UIFormLogic) {
        std::unique_ptr<UIFormLogic> logic = info->MakeLogic();
        if (logic) {
            // The raw pointer is taken before the move, after which the GameObject owns the logic.
            m_UIFormLogic = logic.get();
            gameObject()->AddComponent(std::move(logic));
        }
    }
    // Leaving here keeps windowInfo null, so a form without logic gets neither an animation nor a
    // group background.
    if (!m_UIFormLogic) {
        Log::Error("UI form '{0}' can not get UI form logic.", uiFormAssetName);
        return;
    }
    windowInfo = gameObject()->GetComponent<WindowInfo>();
    if (!windowInfo) windowInfo = gameObject()->AddComponent<WindowInfo>();
    canvasGroup = gameObject()->GetComponent<host::ui::CanvasGroup>();
    if (!canvasGroup) canvasGroup = gameObject()->AddComponent<host::ui::CanvasGroup>();
    rect = gameObject()->GetComponent<host::ui::RectTransform>();
    // The rest position from the layout. The edge slides are measured from it, and FinishClose
    // returns the form to it.
    initPos = gameObject()->transform().localPosition();
    initPositions.clear();
    const std::vector<host::GameObject*> nodes = MoveNodes();
    for (size_t i = 0; i < nodes.size(); ++i) {
        if (!nodes[i])
            Log::Error("UI form '{0}': move node '{1}' is not found.", uiFormAssetName,
                       windowInfo->PoisitionMoveList[i].MoveNode);
        // A missing node gets a zero placeholder, so that indices keep matching the move list.
        initPositions.push_back(nodes[i] ? nodes[i]->transform().localPosition() : glm::vec3(0.0f));
    }
    // Runs last, so the logic's init finds the window settings, CanvasGroup and rest positions in
    // place. It receives the caller's own data, not the ShowUIInfo around it.
    Guarded(m_SerialId, m_UIFormAssetName, "OnInit",
            [&] { m_UIFormLogic->InternalInit(this, info->m_UserData); });
}

// The hook runs before the serial id is reset, so an exception is still logged under the form's
// real id. The logic stays attached for the next use.
void UIForm::OnRecycle() {
    if (m_UIFormLogic)
        Guarded(m_SerialId, m_UIFormAssetName, "OnRecycle", [&] { m_UIFormLogic->OnRecycle(); });
    m_SerialId = 0;
    m_DepthInUIGroup = 0;
}

void UIForm::OnOpen(void* userData) {
    gameObject()->SetActive(true);
    auto* info = static_cast<ShowUIInfo*>(userData);
    ShowBlocker();
    // Applies the starting pose at once, so the logic's open hook runs with the form already at
    // the beginning of its animation.
    StartAnimation(false);
    if (m_UIFormLogic)
        Guarded(m_SerialId, m_UIFormAssetName, "OnOpen",
                [&] { m_UIFormLogic->InternalOpen(info ? info->m_UserData : nullptr); });
    // The event is fired even when the logic is missing or its open hook threw.
    if (EventComponent* events = GameEntry::GetComponent<EventComponent>())
        events->Fire(this, ShowUIOpenEventArg::Create(m_UIFormAssetName));
}

// Returns true just when a close animation is now running and CloseFinished will follow. False
// means that nothing is left to wait for.
bool UIForm::OnClose(bool isShutdown, void* userData) {
    if (!m_UIFormLogic || !m_UIFormLogic->Available()) {
        // Nothing is open to close (no logic, or closed already): only the blocker is put right.
        m_Anim.running = false;
        UpdateBlockerAfterClose();
        return false;
    }
    if (!m_UIFormLogic->Visible()) {
        // Hidden by its own logic: closed at once, without the event or an animation.
        FinishClose();
        return false;
    }
    if (EventComponent* events = GameEntry::GetComponent<EventComponent>())
        events->Fire(this, ShowUICloseEventArg::Create(m_UIFormAssetName));
    if (isShutdown) {
        FinishClose();
        return false;
    }
    StartAnimation(true);
    // Types None and Custom, and an empty move list, start no animation, so no later step would
    // finish the close.
    if (!m_Anim.running) {
        FinishClose();
        return false;
    }
    return true;
}

void UIForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    if (m_UIFormLogic)
        Guarded(m_SerialId, m_UIFormAssetName, "OnUpdate",
                [&] { m_UIFormLogic->OnUpdate(elapseSeconds, realElapseSeconds); });
}

void UIForm::OnDepthChanged(int32_t uiGroupDepth, int32_t depthInUIGroup) {
    m_DepthInUIGroup = depthInUIGroup;
}

void UIForm::Update() {
    // The start frame is skipped because its delta time covers time that passed before the
    // animation began.
    if (!m_Anim.running || host::Time::FrameCount() == m_Anim.startFrame) return;
    StepAnimation(host::Time::UnscaledDeltaTime());
}

// Shifts the rest position by half the parent's size plus half the form's own. With a parent
// height of 1334 and a form height of 400, FromTop gives 667 + 200 = 867 units up, which takes a
// centred form just past the edge. Without a rect the shift is zero and the form stays in place.
glm::vec3 UIForm::ShiftedPosition(OpenAnimType type) const {
    glm::vec2 parent(0.0f), own(0.0f);
    if (rect) {
        parent = rect->parentRect().size();
        own = rect->rect().size();
    }
    switch (type) {
        case OpenAnimType::FromTop:
            return initPos + glm::vec3(0, parent.y * 0.5f + own.y * 0.5f, 0);
        case OpenAnimType::FromBottom:
            return initPos - glm::vec3(0, parent.y * 0.5f + own.y * 0.5f, 0);
        case OpenAnimType::FromLeft:
            return initPos - glm::vec3(parent.x * 0.5f + own.x * 0.5f, 0, 0);
        case OpenAnimType::FromRight:
            return initPos + glm::vec3(parent.x * 0.5f + own.x * 0.5f, 0, 0);
        default:
            return initPos;
    }
}

void UIForm::StartAnimation(bool closing) {
    // Discards any running animation, so an open that is interrupted by a close does not continue
    // beside it.
    m_Anim = Animation{};
    m_Anim.closing = closing;
    m_Anim.type =
        windowInfo ? (closing ? windowInfo->closeAnimType : windowInfo->openAnimType) : OpenAnimType::None;
    m_Anim.startFrame = host::Time::FrameCount();
    host::Transform& self = gameObject()->transform();
    switch (m_Anim.type) {
        case OpenAnimType::Position: {
            const std::vector<host::GameObject*> nodes = MoveNodes();
            // Without a node nothing would ever end the close: it finishes at once instead.
            if (nodes.empty()) return;
            for (size_t i = 0; i < nodes.size(); ++i) {
                const glm::vec3 initial = i < initPositions.size() ? initPositions[i] : glm::vec3(0.0f);
                // OfficePos is an offset from the node's rest position. With a rest y of 100 and
                // an offset of 500, opening moves from 600 to 100. Closing starts at the node's
                // current place, so interrupting an open causes no jump.
                const glm::vec3 out = initial + windowInfo->PoisitionMoveList[i].OfficePos;
                const glm::vec3 current = nodes[i] ? nodes[i]->transform().localPosition() : initial;
                m_Anim.nodeFrom.push_back(closing ? current : out);
                m_Anim.nodeTo.push_back(closing ? out : initial);
            }
            break;
        }
        // These need no stored end points: ApplyAnimation works from initScale, 1 and the alpha
        // values directly.
        case OpenAnimType::Scale:
        case OpenAnimType::Alpha:
        case OpenAnimType::ScaleAndAlpha:
            break;
        case OpenAnimType::FromTop:
        case OpenAnimType::FromBottom:
        case OpenAnimType::FromLeft:
        case OpenAnimType::FromRight:
            m_Anim.posFrom = closing ? self.localPosition() : ShiftedPosition(m_Anim.type);
            m_Anim.posTo = closing ? ShiftedPosition(m_Anim.type) : initPos;
            break;
        default:
            return;  // None, Custom: nothing to animate
    }
    m_Anim.running = true;
    // Puts the form in its first pose right away; otherwise it could be drawn at rest before the
    // first step in the next frame.
    ApplyAnimation(0.0f);
}

void UIForm::ApplyAnimation(float p) {
    host::Transform& self = gameObject()->transform();
    const bool closing = m_Anim.closing;
    const float linear = BuiltInCurve::Evaluate(EaseCurve::Linear, p);
    const OpenAnimType type = m_Anim.type;
    if (type == OpenAnimType::Position) {
        const std::vector<host::GameObject*> nodes = MoveNodes();
        for (size_t i = 0; i < nodes.size() && i < m_Anim.nodeFrom.size(); ++i)
            if (nodes[i])
                nodes[i]->transform().SetLocalPosition(
                    glm::mix(m_Anim.nodeFrom[i], m_Anim.nodeTo[i], linear));
    }
    if (type == OpenAnimType::Scale || type == OpenAnimType::ScaleAndAlpha) {
        // glm::mix does not clamp, so a curve that overshoots carries through to the scale: with
        // initScale 0.4, a curve value of 1.1 while opening gives 0.4 + 0.6 * 1.1 = 1.06.
        const float s = closing ? glm::mix(1.0f, initScale, BuiltInCurve::Evaluate(EaseCurve::InBack, p))
                                : glm::mix(initScale, 1.0f, BuiltInCurve::Evaluate(EaseCurve::OutBack, p));
        self.SetLocalScale(glm::vec3(s));
    }
    if ((type == OpenAnimType::Alpha || type == OpenAnimType::ScaleAndAlpha) && canvasGroup) {
        if (closing)
            canvasGroup->SetAlpha(canvasGroup->alpha() + linear * (0.0f - canvasGroup->alpha()));
        else
            canvasGroup->SetAlpha(linear);
    }
    if (type == OpenAnimType::FromTop || type == OpenAnimType::FromBottom || type == OpenAnimType::FromLeft ||
        type == OpenAnimType::FromRight)
        self.SetLocalPosition(glm::mix(m_Anim.posFrom, m_Anim.posTo, linear));
}

void UIForm::StepAnimation(float dt) {
    if (!m_Anim.running) return;
    m_Anim.t += dt;
    const float animTime = windowInfo ? windowInfo->animTime : 0.0f;
    // An animTime of zero or less jumps to the end in one step. With 0.5 and t at 0.6, p is held
    // at 1 and the animation ends below.
    const float p = animTime > 0.0f ? std::clamp(m_Anim.t / animTime, 0.0f, 1.0f) : 1.0f;
    ApplyAnimation(p);
    if (m_Anim.t < animTime) return;
    m_Anim.running = false;
    if (m_Anim.closing) {
        FinishClose();
        // Reported last, when the pose is restored and the logic closed, so the manager receives a
        // form that is ready to be recycled.
        if (m_Manager) m_Manager->CloseFinished(this);
    }
}

// Shared by the immediate and the animated close. It restores the rest pose because the instance
// may be opened again, and its next animation need not touch alpha, scale and position.
void UIForm::FinishClose() {
    m_Anim.running = false;
    if (canvasGroup) canvasGroup->SetAlpha(1.0f);
    host::Transform& self = gameObject()->transform();
    self.SetLocalPosition(initPos);
    self.SetLocalScale(glm::vec3(1.0f));
    if (m_UIFormLogic)
        Guarded(m_SerialId, m_UIFormAssetName, "OnClose", [&] { m_UIFormLogic->InternalClose(); });
    UpdateBlockerAfterClose();
}

void UIForm::ShowBlocker() {
    if (IsFullScreenUI)
        if (host::Camera* main = MainCamera()) main->cullingMask = 0;
    if (!windowInfo || !windowInfo->mBlockCtrl || !m_UIGroup) return;
    UIComponent* ui = GameEntry::GetComponent<UIComponent>();
    host::GameObject* bg = ui ? ui->GetBg(m_UIGroup->Name()) : nullptr;
    // Sibling indices can be compared only under one parent.
    if (!bg || bg->parent() != gameObject()->parent()) return;
    bg->SetActive(true);
    const int formIndex = gameObject()->siblingIndex();
    const int bgIndex = bg->siblingIndex();
    // Taking the background out from below shifts the form down by one. With background 0 and form
    // 3 the target is 2, leaving the form at 3. With background 4 and form 2 the target is 2,
    // which pushes the form to 3. Either way the background ends up directly before the form.
    bg->SetSiblingIndex(bgIndex < formIndex ? formIndex - 1 : formIndex);
}

void UIForm::UpdateBlockerAfterClose() {
    UIComponent* ui = GameEntry::GetComponent<UIComponent>();
    if (!ui || !m_UIGroup) return;
    if (host::GameObject* bg = ui->GetBg(m_UIGroup->Name())) {
        UIForm* blocking = nullptr;
        const std::vector<IUIForm*>& forms = m_UIGroup->GetAllUIForms();
        for (auto it = forms.rbegin(); it != forms.rend() && !blocking; ++it) {
            auto* f = static_cast<UIForm*>(*it);
            // This form is excluded explicitly, so the result does not depend on whether the
            // manager has already taken it out of the group.
            if (f != this && f->windowInfo && f->windowInfo->mBlockCtrl) blocking = f;
        }
        if (blocking) {
            const int formIndex = blocking->gameObject()->siblingIndex();
            const int bgIndex = bg->siblingIndex();
            bg->SetSiblingIndex(bgIndex < formIndex ? formIndex - 1 : formIndex);
            bg->SetActive(true);
        } else {
            bg->SetActive(false);
        }
    }
    // The camera is shared by all groups, so this looks at every loaded form, not just those of
    // this group. With no other full-screen form the mask is rewritten after any close, even that
    // of a form that is not full-screen, replacing whatever mask the main camera had.
    bool fullScreen = false;
    for (IUIForm* f : ui->Manager()->GetAllLoadedUIForms())
        if (f != this && static_cast<UIForm*>(f)->IsFullScreenUI) fullScreen = true;
    if (!fullScreen)
        if (host::Camera* main = MainCamera()) main->cullingMask = kAllButUI;
}

}  // namespace GameFrame

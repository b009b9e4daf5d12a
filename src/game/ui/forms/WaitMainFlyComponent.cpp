// WaitMainFlyComponent: the side list of waiting offers and its entries.
#include "game/ui/forms/WaitMainFlyComponent.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "framework/components/curves/BuiltInCurve.h"
#include "framework/components/entity/EntityComponent.h"
#include "framework/components/ui/UIComponent.h"
#include "framework/components/utility/SceneExtensions.h"
#include "framework/core/GameFrameLog.h"
#include "framework/core/ReferencePool.h"
#include "game/Lauch.h"
#include "game/ui/forms/FlyRewardView.h"
#include "game/ui/forms/UIFlyReward.h"
#include "host/assets/ComponentFields.h"
#include "host/assets/ComponentRegistry.h"
#include "host/core/GameObject.h"
#include "host/core/Screen.h"
#include "host/core/Transform.h"
#include "host/render/Camera.h"
#include "host/ui/Button.h"
#include "host/ui/Canvas.h"
#include "host/ui/Image.h"
#include "host/ui/RectConversions.h"
#include "host/ui/RectTransform.h"
#include "host/ui/Text.h"

// Keeps one list entry for each offer that has begun to fly and moves it as the offer waits.
// WaitMainFlyComponent listens for the state event and shows a WaitMainFlyComponentChild entity
// with the offer as its user data. From then on the entry steers itself: each OnUpdate looks up
// the offer's place in the world's FlyRewardList, places the entry from the time left, and hides
// it once the offer is gone from the list. A click reopens the offer window.
MERGEDIG_REGISTER_COMPONENT(WaitMainFlyComponent, "WaitMainFlyComponent");
MERGEDIG_REGISTER_COMPONENT(WaitMainFlyComponentChildBind, "WaitMainFlyComponentChildBind");
GAMEFRAME_REGISTER_TYPE(WaitMainFlyComponentChild, "WaitMainFlyComponentChild", GameFrame::EntityLogic);

const host::FieldTable& WaitMainFlyComponent::Fields() {
    static const host::FieldTable table{
        host::Ref("copyChild", &WaitMainFlyComponent::copyChild),
    };
    return table;
}

void WaitMainFlyComponent::Awake() {
    // The template is only copied from.
    if (copyChild) copyChild->SetActive(false);
}

void WaitMainFlyComponent::OnEnable() {
    // OnDisable releases the subscriber and clears the pointer, so each enabled span gets its own.
    if (!m_EventSubscriber) m_EventSubscriber = GameFrame::EventSubscriber::Create(this);
    m_EventSubscriber->Subscribe(
        ShowFlyGoldStateChangeEvent::EventId(),
        GameFrame::EventHandler::Bind(this, &WaitMainFlyComponent::OnFlyGoldStateChange));
}

void WaitMainFlyComponent::OnDisable() {
    if (m_EventSubscriber) GameFrame::ReferencePool::Release(m_EventSubscriber);
    m_EventSubscriber = nullptr;
}

void WaitMainFlyComponent::OnDestroy() {
    // Harmless after an earlier OnDisable, since the pointer is then null.
    OnDisable();
}

void WaitMainFlyComponent::OnFlyGoldStateChange(void* sender, GameFrame::GameEventArgs& e) {
    FlyGoldDatInfo* offer = static_cast<ShowFlyGoldStateChangeEvent&>(e).Data;
    // The entry is made when the offer takes off, before it waits; OnShow parks it far aside until
    // the countdown starts.
    if (!offer || offer->State() != FlyState::Flying) return;
    if (!copyChild) {
        GameFrame::Log::Warning("WaitMainFlyComponent has no copyChild");
        return;
    }
    if (GameFrame::EntityComponent* entities = Lauch::Entity())
        entities->ShowEntity<WaitMainFlyComponentChild>(ChildAssetName, copyChild, offer, gameObject());
}

void WaitMainFlyComponentChildBind::BindWidgets() {
    lb_Desc = Bind<host::ui::Text>("lb_Desc");
    Image = Bind<host::ui::Image>("Image");
    txtLeftTime = Bind<host::ui::Text>("txtLeftTime");
    itemParent = BindObject("itemParent");
}

void WaitMainFlyComponentChild::OnInit(void* userData) {
    EntiyLogicBindBehaviour::OnInit(userData);
    rectTransform = gameObject()->GetComponent<host::ui::RectTransform>();
    m_Button = gameObject()->GetComponent<host::ui::Button>();
    // Added in OnInit rather than OnShow, so that showing the same entry again does not add a
    // second listener.
    if (m_Button) m_Button->onClick().AddListener([this] { OnClick(); });
}

void WaitMainFlyComponentChild::OnShow(void* userData) {
    EntiyLogicBindBehaviour::OnShow(userData);
    m_FlyGoldWaitInfo = static_cast<FlyGoldDatInfo*>(userData);
    index = -1;
    host::Transform* t = CachedTransform();
    t->SetLocalPosition(glm::vec3(0.0f));
    t->SetLocalScale(glm::vec3(1.0f));
    // Moves the entry well out of the way while the bonus itself is flying; OnUpdate leaves it
    // there until the state is CountDown or CountDownAndShow.
    if (m_FlyGoldWaitInfo && m_FlyGoldWaitInfo->State() == FlyState::Flying)
        t->SetLocalPosition(glm::vec3(5000.0f, 0.0f, 0.0f));
    // Stays off until OnUpdate finds the entry at rest in its slot.
    if (m_Button) m_Button->SetInteractable(false);
    Fill();
}

void WaitMainFlyComponentChild::Fill() {
    if (!BindView || !m_FlyGoldWaitInfo) return;
    const RewardType kind = FlyRewardView::KindOf(m_FlyGoldWaitInfo);
    FlyRewardView::ShowItemBadge(gameObject()->Find("Badge"), m_FlyGoldWaitInfo);
    if (BindView->lb_Desc) BindView->lb_Desc->SetText(FlyRewardView::Title(kind));
    if (BindView->txtLeftTime)
        BindView->txtLeftTime->SetText(FlyRewardView::Seconds(m_FlyGoldWaitInfo->LeftTime));
    // A free item shows its model in place of the sprite; the model is kept in m_BallEntity so
    // that OnHide can hide it.
    if (kind == RewardType::CompoundAdd) {
        if (BindView->Image) BindView->Image->gameObject()->SetActive(false);
        if (auto* item = dynamic_cast<CompoundItemFlyGoldInfo*>(m_FlyGoldWaitInfo))
            m_BallEntity = FlyRewardView::ShowItemModel(item->ItemID, BindView->itemParent);
        return;
    }
    if (BindView->Image) {
        // Switched on again because the entry may last have shown a CompoundAdd offer, which turns
        // the image off.
        BindView->Image->gameObject()->SetActive(true);
        SceneExtensions::SetImage(BindView->Image, FlyRewardView::SpriteName(kind));
    }
}

// Gives the screen's centre as an anchored position, the start point of the move into the slot.
// When it cannot be worked out, the slot itself is returned, so the mix in OnUpdate puts the entry
// straight into place.
glm::vec2 WaitMainFlyComponentChild::ScreenCentre() const {
    host::Transform* parent = CachedTransform()->parent();
    auto* parentRect = parent ? parent->gameObject()->GetComponent<host::ui::RectTransform>() : nullptr;
    if (!parentRect || !rectTransform) return SlotPosition(index);
    const host::ui::Canvas* canvas = parentRect->canvas();
    const host::ui::ICameraProjector* camera = canvas ? canvas->eventCamera() : nullptr;
    if (!camera) camera = GameFrame::UIComponent::UICamera();
    const glm::vec2 centre(static_cast<float>(host::Screen::width() / 2),
                           static_cast<float>(host::Screen::height() / 2));
    glm::vec2 local;
    if (!host::ui::RectConversions::ScreenToRectLocal(*parentRect, centre, camera, local))
        return SlotPosition(index);
    // Local position = anchor reference + anchored position.
    const glm::vec2 anchorReference =
        glm::vec2(CachedTransform()->localPosition()) - rectTransform->anchoredPosition();
    // Example: a local position of (300, 100) with an anchored position of (-20, -40) gives the
    // reference (320, 140), so a centre at local (0, 0) becomes (-320, -140).
    return local - anchorReference;
}

void WaitMainFlyComponentChild::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    EntiyLogicBindBehaviour::OnUpdate(elapseSeconds, realElapseSeconds);
    DataFlyGold* flyGold = Lauch::FlyGold();
    FlyGoldWorldInfo* world = flyGold ? flyGold->CurrentFlyGoldWorldInfo() : nullptr;
    // Looked up anew on each update, because a removed offer shifts those behind it: when entry 0
    // goes, entry 2 becomes 1 and gets a new slot.
    index = -1;
    if (world && m_FlyGoldWaitInfo) {
        const auto& list = world->FlyRewardList();
        // Compares pointers without reading the offer; its state is read further down, once it is
        // known to be in the list.
        auto it = std::find(list.begin(), list.end(), m_FlyGoldWaitInfo);
        if (it != list.end()) index = static_cast<int32_t>(it - list.begin());
    }
    // Also taken when there is no world or no offer, so the code below can rely on a non-null
    // offer and a valid index.
    if (index < 0) {
        if (GameFrame::EntityComponent* entities = Lauch::Entity()) entities->HideEntity(this);
        return;
    }
    const FlyState state = m_FlyGoldWaitInfo->State();
    // In the other states the position is left as it is, while the time text below is still
    // refreshed.
    if (rectTransform && (state == FlyState::CountDown || state == FlyState::CountDownAndShow)) {
        const float leftTime = m_FlyGoldWaitInfo->LeftTime;
        const glm::vec2 slot = SlotPosition(index);
        // The last RemoveTime seconds slide the entry sideways by its own width. With half of
        // RemoveTime left, p is 0.5 and an entry 200 wide stands at x = 100; the button is off
        // meanwhile.
        if (leftTime < RemoveTime) {
            const float p = BuiltInCurve::Evaluate(
                EaseCurve::Linear, std::clamp((RemoveTime - leftTime) / RemoveTime, 0.0f, 1.0f));
            rectTransform->SetAnchoredPosition({p * rectTransform->rect().width, slot.y});
            if (m_Button) m_Button->SetInteractable(false);
        } else {
            const glm::vec2 d = rectTransform->anchoredPosition() - slot;
            // Squared distance, so this means within 0.00001 units of the slot. Clicks are
            // accepted from here on.
            if (glm::dot(d, d) < 1e-10f) {
                if (m_Button) m_Button->SetInteractable(true);
            } else {
                if (m_Button) m_Button->SetInteractable(false);
                const float waitTime =
                    Lauch::App() ? static_cast<float>(Lauch::App()->FlyGoldWaitTime) : 15.0f;
                // Progress is the time already waited over MoveTime: with waitTime 15 and 14 left,
                // 1 s has passed. Once MoveTime is over q stays 1, so an entry whose index changes
                // later jumps to its new slot in one update.
                const float q = BuiltInCurve::Evaluate(
                    EaseCurve::OutSine, std::clamp((waitTime - leftTime) / MoveTime, 0.0f, 1.0f));
                rectTransform->SetAnchoredPosition(glm::mix(ScreenCentre(), slot, q));
            }
        }
    }
    if (BindView && BindView->txtLeftTime)
        BindView->txtLeftTime->SetText(FlyRewardView::Seconds(m_FlyGoldWaitInfo->LeftTime));
}

void WaitMainFlyComponentChild::OnClick() {
    if (!m_FlyGoldWaitInfo) return;
    FlyGoldDatInfo* offer = m_FlyGoldWaitInfo;
    // CountDownAndShow is handled like CountDown in OnUpdate, so the entry keeps its place and
    // movement while the window is open.
    if (DataFlyGold* flyGold = Lauch::FlyGold())
        flyGold->SetFlyGoldInfoState(offer, FlyState::CountDownAndShow);
    if (GameFrame::UIComponent* ui = Lauch::UI()) ui->OpenUIForm<UIFlyReward>(offer);
}

void WaitMainFlyComponentChild::OnHide(bool isShutdown, void* userData) {
    EntiyLogicBindBehaviour::OnHide(isShutdown, userData);
    // With the offer cleared, OnClick and Fill return at once, and a further OnUpdate would find
    // no index.
    m_FlyGoldWaitInfo = nullptr;
    // The model is an entity of its own, so it has to be hidden along with the entry.
    FlyRewardView::HideItemModel(m_BallEntity);
    index = -1;
}

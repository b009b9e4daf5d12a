// ServiceOverlayCanvas: builds, lays out and hides a stand-in's overlay objects.
#include "host/services/ServiceOverlayCanvas.h"

#include <algorithm>
#include <utility>

#include "host/core/GameObject.h"
#include "host/core/Scene.h"
#include "host/core/Screen.h"
#include "host/ui/Button.h"
#include "host/ui/Canvas.h"
#include "host/ui/EventSystem.h"
#include "host/ui/Image.h"
#include "host/ui/RectTransform.h"
#include "host/ui/Text.h"

namespace host {

// Keeps one UI tree in the scene that mirrors the view and banner rectangles given to Sync. Sync
// builds the tree when it is first needed, or again after the scene has freed it, then updates it
// in place and hides it when there is nothing to show. Presses travel the other way: button
// listeners write into the shared Clicks record, and the Take functions read and reset it. The
// scene owns the objects, so the root pointer sits in a shared slot that OverlayAnchor clears when
// the tree goes.
struct ServiceOverlayCanvas::Clicks {
    bool button = false;
    int banner = -1;
};

namespace {

// Rides on the root object and tells the owner when the scene frees the tree
// (its destructor runs whichever way the object goes).
class OverlayAnchor final : public Component {
public:
    explicit OverlayAnchor(std::shared_ptr<GameObject*> slot) : m_slot(std::move(slot)) {}
    ~OverlayAnchor() override { *m_slot = nullptr; }

private:
    // Shared ownership keeps the slot valid for the destructor's write, even if the canvas object
    // is already gone or has moved on to a newer slot.
    std::shared_ptr<GameObject*> m_slot;
};

const glm::vec4 kPanelColor{0.04f, 0.05f, 0.08f, 0.94f};
const glm::vec4 kTitleColor{1.0f, 1.0f, 1.0f, 1.0f};
const glm::vec4 kTextColor{0.84f, 0.86f, 0.92f, 1.0f};
const glm::vec4 kButtonColor{0.95f, 0.95f, 0.97f, 1.0f};
const glm::vec4 kLabelColor{0.08f, 0.09f, 0.12f, 1.0f};
const glm::vec4 kBannerColor{0.16f, 0.42f, 0.78f, 1.0f};
constexpr const char* kBannerText = "Banner advertisement";

ui::RectTransform* RectOf(GameObject* go) {
    return go->GetComponent<ui::RectTransform>();
}

// A child laid out in screen pixels: its lower-left corner at the parent's.
GameObject* PixelChild(GameObject* parent, std::string name) {
    // Anchors and pivot at zero make the anchored position the child's lower-left corner, so a
    // ScreenRect's x and y can be used unchanged.
    GameObject* go = parent->CreateChild(std::move(name));
    auto* rt = go->AddComponent<ui::RectTransform>();
    rt->SetAnchors(glm::vec2(0.0f), glm::vec2(0.0f));
    rt->SetPivot(glm::vec2(0.0f));
    return go;
}

GameObject* FullChild(GameObject* parent, std::string name) {
    GameObject* go = parent->CreateChild(std::move(name));
    go->AddComponent<ui::RectTransform>()->StretchToParent();
    return go;
}

// Expects an object with a RectTransform, as PixelChild makes. Negative sizes become 0, and values
// that already match are not written again.
void Place(GameObject* go, const ScreenRect& r) {
    ui::RectTransform* rt = RectOf(go);
    const glm::vec2 pos(r.x, r.y), size(std::max(0.0f, r.width), std::max(0.0f, r.height));
    if (rt->anchoredPosition() != pos) rt->SetAnchoredPosition(pos);
    if (rt->sizeDelta() != size) rt->SetSizeDelta(size);
}

ui::Text* AddText(GameObject* go, const glm::vec4& color, ui::TextAnchor alignment) {
    auto* t = go->AddComponent<ui::Text>();
    t->SetColor(color);
    t->alignment = alignment;
    t->SetRaycastTarget(false);  // the panel or the button under it takes the pointer
    t->horizontalOverflow = ui::HorizontalWrapMode::Wrap;
    t->verticalOverflow = ui::VerticalWrapMode::Overflow;
    return t;
}

void SetText(ui::Text* t, const std::string& text, int size) {
    if (t->text() != text) t->SetText(text);
    if (t->fontSize() != size) t->SetFontSize(size);
}

}  // namespace

ServiceOverlayCanvas::ServiceOverlayCanvas(std::string objectName)
    : m_name(std::move(objectName)),
      m_root(std::make_shared<GameObject*>(nullptr)),
      m_clicks(std::make_shared<Clicks>()) {}

ServiceOverlayCanvas::~ServiceOverlayCanvas() {
    // The root is null if the scene freed the tree first, and then nothing is left to destroy.
    if (GameObject* r = root(); r && !r->IsDestroyPending()) {
        r->SetActive(false);  // gone from hit tests and drawing for the rest of this frame too
        host::Destroy(r);
    }
}

GameObject* ServiceOverlayCanvas::root() const {
    return *m_root;
}

// True only if the current EventSystem is enabled, processes input and lives in this same scene;
// one in another scene does not count.
bool ServiceOverlayCanvas::EventSystemTakesInput(const Scene& scene) {
    const ui::EventSystem* es = ui::EventSystem::current();
    return es && es->processInput && es->isActiveAndEnabled() && es->gameObject()->scene() == &scene;
}

// Reading clears the flag, so a click is reported once; several clicks before a read count as one.
bool ServiceOverlayCanvas::TakeButtonClick() {
    return std::exchange(m_clicks->button, false);
}

// Gives the index of the last banner clicked since the previous call, or -1 for none.
int ServiceOverlayCanvas::TakeBannerClick() {
    return std::exchange(m_clicks->banner, -1);
}

// Creates the whole tree except the banner strips, which Sync adds as needed. Titles, texts and
// the button get no position here; Sync places them.
void ServiceOverlayCanvas::Build(Scene& scene) {
    // A fresh slot per tree: a tree still being freed clears only its own.
    m_root = std::make_shared<GameObject*>(nullptr);
    *m_clicks = Clicks{};
    // The old strips belong to the previous tree. Clearing the list drops those pointers and
    // restarts the banner indices at 0.
    m_strips.clear();

    GameObject* r = scene.CreateGameObject(m_name);
    r->AddComponent<OverlayAnchor>(m_root);
    r->AddComponent<ui::RectTransform>();
    auto* canvas = r->AddComponent<ui::Canvas>();
    canvas->SetRenderMode(ui::RenderMode::ScreenSpaceOverlay);
    canvas->SetSortingOrder(kServiceOverlaySortingOrder);
    r->AddComponent<ui::GraphicRaycaster>();
    *m_root = r;

    // Banners first, so the panel covers them.
    m_banners = FullChild(r, "Banners");

    m_panel = FullChild(r, "Panel");
    m_panel->AddComponent<ui::Image>()->SetColor(kPanelColor);  // a raycast target: it swallows presses
    m_title = AddText(PixelChild(m_panel, "Title"), kTitleColor, ui::TextAnchor::MiddleCenter);
    m_title->fontStyle = ui::FontStyle::Bold;
    m_text = AddText(PixelChild(m_panel, "Text"), kTextColor, ui::TextAnchor::UpperCenter);
    m_button = PixelChild(m_panel, "Button");
    m_button->AddComponent<ui::Image>()->SetColor(kButtonColor);
    // Listeners hold the record weakly, so a click that arrives after the canvas object is gone
    // does nothing.
    std::weak_ptr<Clicks> clicks = m_clicks;
    m_button->AddComponent<ui::Button>()->onClick().AddListener([clicks] {
        if (auto c = clicks.lock()) c->button = true;
    });
    m_label = AddText(FullChild(m_button, "Label"), kLabelColor, ui::TextAnchor::MiddleCenter);
    m_label->fontStyle = ui::FontStyle::Bold;

    // Covers only the objects that exist now; AddStrip sets the layer itself for those made later.
    r->SetLayerRecursively(Layers::UI);
}

GameObject* ServiceOverlayCanvas::AddStrip() {
    // Taken before the push, so it equals the strip's place in m_strips and the index of its
    // rectangle in the list given to Sync.
    const int index = static_cast<int>(m_strips.size());
    GameObject* strip = PixelChild(m_banners, "Banner");
    strip->SetLayer(Layers::UI);
    strip->AddComponent<ui::Image>()->SetColor(kBannerColor);
    std::weak_ptr<Clicks> clicks = m_clicks;
    strip->AddComponent<ui::Button>()->onClick().AddListener([clicks, index] {
        if (auto c = clicks.lock()) c->banner = index;
    });
    GameObject* label = FullChild(strip, "Label");
    label->SetLayer(Layers::UI);
    AddText(label, kTitleColor, ui::TextAnchor::MiddleCenter)->SetText(kBannerText);
    m_strips.push_back(strip);
    return strip;
}

// Brings the tree in line with what should show. With no view and no banners it hides an existing
// tree and builds nothing. A root that is missing or waiting to be destroyed is replaced by a new
// one.
void ServiceOverlayCanvas::Sync(Scene& scene, const std::optional<OverlayView>& view,
                                const std::vector<ScreenRect>& banners) {
    GameObject* r = root();
    if (!view && banners.empty()) {
        if (r && r->activeSelf()) r->SetActive(false);
        return;
    }
    if (!r || r->IsDestroyPending()) {
        Build(scene);
        r = root();
    }
    if (!r->activeSelf()) r->SetActive(true);

    while (m_strips.size() < banners.size()) AddStrip();
    // Strips are never removed, only hidden: after three banners, a call with one leaves strip 0
    // active and turns strips 1 and 2 off for later reuse.
    for (size_t i = 0; i < m_strips.size(); ++i) {
        GameObject* strip = m_strips[i];
        const bool used = i < banners.size();
        if (strip->activeSelf() != used) strip->SetActive(used);
        if (!used) continue;
        Place(strip, banners[i]);
        // The label takes 40% of the strip's height, at least 10: a 50 pixel banner gets size 20.
        const int size = std::max(10, static_cast<int>(banners[i].height * 0.4f));
        ui::Text* label = strip->Find("Label")->GetComponent<ui::Text>();
        if (label->fontSize() != size) label->SetFontSize(size);
    }

    // With banners but no view, the panel is switched off so that it neither covers them nor takes
    // their presses.
    if (m_panel->activeSelf() != view.has_value()) m_panel->SetActive(view.has_value());
    if (!view) return;
    const float w = static_cast<float>(std::max(1, Screen::width()));
    const float h = static_cast<float>(std::max(1, Screen::height()));
    const float side = std::min(w, h);
    const float margin = side * 0.06f;
    // At 1920x1080 the margin is 64.8, the title spans y 626.4 to 756 and the text 367.2 to 604.8,
    // so the two do not overlap.
    Place(m_title->gameObject(), {margin, h * 0.58f, w - 2 * margin, h * 0.12f});
    Place(m_text->gameObject(), {margin, h * 0.34f, w - 2 * margin, h * 0.22f});
    Place(m_button, view->button);
    // Font sizes follow the shorter side: 1080 gives 77 for the title and 49 for the text, with
    // floors of 18 and 14 on small screens.
    SetText(m_title, view->title, std::max(18, static_cast<int>(side / 14)));
    SetText(m_text, view->text, std::max(14, static_cast<int>(side / 22)));
    SetText(m_label, view->buttonLabel, std::max(14, static_cast<int>(view->button.height * 0.45f)));
}

}  // namespace host

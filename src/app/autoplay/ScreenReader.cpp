// ScreenReader: finding, reading and touching what is on screen.
#include "app/autoplay/ScreenReader.h"

#include <cctype>

#include "framework/core/BigNumber.h"
#include "host/core/GameObject.h"
#include "host/core/Scene.h"
#include "host/input/Input.h"
#include "host/input/script/InputScript.h"
#include "host/ui/Button.h"
#include "host/ui/Canvas.h"
#include "host/ui/EventSystem.h"
#include "host/ui/Text.h"

namespace autoplay {

namespace {

// Answers the bot's questions by walking the live object tree by name, and turns its presses into
// queued mouse events. Form and Child share one depth-first search that skips inactive branches;
// Text, ButtonOf and Pressable then work on the object found and accept null, so a failed lookup
// can be passed straight on. BotPointer spreads a tap over two frames: Tap queues the press and
// FrameStart the release, so FrameStart has to run before the next Tap.
bool NameIs(const host::GameObject& o, std::string_view name) {
    const std::string& n = o.name();
    if (n == name) return true;
    constexpr std::string_view kClone = "(Clone)";
    // The size test guards the compare at name.size(): "Shop(Clone)" has 4 + 7 characters and
    // matches "Shop", while "Shop2(Clone)" is one longer and fails.
    return n.size() == name.size() + kClone.size() && n.compare(0, name.size(), name) == 0 &&
           n.compare(name.size(), kClone.size(), kClone) == 0;
}

// Depth first, no deeper than `depth` levels below o.
host::GameObject* Search(host::GameObject* o, std::string_view name, int depth = 1 << 30) {
    if (!o || !o->activeInHierarchy()) return nullptr;
    if (NameIs(*o, name)) return o;
    // Tested after the name, so a depth of 2 still compares the canvas, its children and its
    // grandchildren, but nothing lower.
    if (depth <= 0) return nullptr;
    for (const auto& c : o->children())
        if (host::GameObject* found = Search(c.get(), name, depth - 1)) return found;
    return nullptr;
}

// Forms sit just below their group's canvas; a layout's own widgets are not searched for them.
constexpr int kFormDepth = 2;

}  // namespace

host::GameObject* ScreenReader::Form(std::string_view name) const {
    for (host::ui::Canvas* canvas : host::ui::Canvas::RootCanvases(&m_scene))
        if (host::GameObject* found = Search(canvas->gameObject(), name, kFormDepth)) return found;
    return nullptr;
}

host::GameObject* ScreenReader::Child(host::GameObject* parent, std::string_view name) {
    if (!parent) return nullptr;
    // The search starts at the children, so a parent that itself bears the name is not returned.
    for (const auto& c : parent->children())
        if (host::GameObject* found = Search(c.get(), name)) return found;
    return nullptr;
}

host::GameObject* ScreenReader::Root(std::string_view name) const {
    for (const auto& r : m_scene.roots())
        if (r->activeInHierarchy() && NameIs(*r, name)) return r.get();
    return nullptr;
}

std::string ScreenReader::Text(host::GameObject* object) {
    if (!object || !object->activeInHierarchy()) return {};
    auto* text = object->GetComponent<host::ui::Text>();
    // A disabled text on the object itself must not hide a live one further down.
    if (!text || !text->isActiveAndEnabled()) text = object->GetComponentInChildren<host::ui::Text>();
    return text ? host::ui::Text::StripRichText(text->text()) : std::string();
}

host::ui::Button* ScreenReader::ButtonOf(host::GameObject* object) {
    if (!object) return nullptr;
    if (auto* b = object->GetComponent<host::ui::Button>()) return b;
    return object->GetComponentInChildren<host::ui::Button>(true);
}

bool ScreenReader::Pressable(host::GameObject* object) {
    if (!object || !object->activeInHierarchy()) return false;
    host::ui::Button* b = ButtonOf(object);
    // ButtonOf also returns inactive buttons, so the button's own state is checked apart from the
    // object's.
    return b && b->isActiveAndEnabled() && b->IsInteractable();
}

std::optional<double> ScreenReader::Amount(std::string_view text) {
    // Trims by moving [a, b) inwards: " 1.5K " ends with a = 1, b = 5 and hands "1.5K" to the
    // parser.
    size_t a = 0, b = text.size();
    while (a < b && std::isspace(static_cast<unsigned char>(text[a]))) ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(text[b - 1]))) --b;
    double value = 0.0;
    if (!MathSelf::BigNumber::TryParse(text.substr(a, b - a), value)) return std::nullopt;
    return value;
}

bool ScreenReader::OverUi(glm::vec2 p) const {
    const host::ui::EventSystem* es = host::ui::EventSystem::current();
    return es && !es->RaycastAll(p).empty();
}

glm::vec2 ScreenReader::CentreOf(host::GameObject& object) {
    return host::ScreenCentreOf(object);
}

void BotPointer::Tap(glm::vec2 p) {
    // There is one mouse button, so a hold has to end before a new press can begin.
    if (m_holding) Release();
    host::Input::QueueMouseMove(p);
    host::Input::QueueMouseButton(0, true, p);
    m_tapUp = p;
}

void BotPointer::Hold(glm::vec2 p) {
    // A second Hold is ignored: the pointer stays at the first point until Release.
    if (m_holding) return;
    host::Input::QueueMouseMove(p);
    host::Input::QueueMouseButton(0, true, p);
    m_holding = true;
    m_at = p;
}

void BotPointer::Release() {
    if (!m_holding) return;
    host::Input::QueueMouseButton(0, false, m_at);
    m_holding = false;
}

void BotPointer::FrameStart() {
    if (m_tapUp) {
        host::Input::QueueMouseButton(0, false, *m_tapUp);
        m_tapUp.reset();
    }
}

}  // namespace autoplay

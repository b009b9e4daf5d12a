// CustomLabel: finding the widget and passing text and colour through.
#include "game/ui/CustomLabel.h"

#include "host/assets/ComponentRegistry.h"
#include "host/core/GameObject.h"
#include "host/core/Log.h"
#include "host/ui/RichLabel.h"
#include "host/ui/Text.h"

// Forwards text and colour access to a text widget on the same object. The four accessors go
// through Widget, which runs the one-time search in Init, so callers need no set-up call before
// the first read or write.
MERGEDIG_REGISTER_COMPONENT(CustomLabel, "CustomLabel");

void CustomLabel::Init() {
    if (isInit) return;
    // Set before the search and not reset when nothing is found, so a widget added to the object
    // after the first use is not picked up.
    isInit = true;
    for (host::ui::Text* t : gameObject()->GetComponents<host::ui::Text>()) {
        // The Text query also returns rich labels, which derive from Text, so the cast sorts the
        // two kinds. The first of each kind wins, and a pointer already set is kept.
        if (auto* rich = dynamic_cast<host::ui::RichLabel*>(t)) {
            if (!lb_tmpText) lb_tmpText = rich;
        } else if (!lb_text) {
            lb_text = t;
        }
    }
}

host::ui::Text* CustomLabel::Widget() {
    Init();
    if (lb_text) return lb_text;
    return lb_tmpText;
}

std::string CustomLabel::text() {
    if (host::ui::Text* t = Widget()) return t->text();
    host::Log::Warning("not find any text Component");
    return {};
}

void CustomLabel::SetText(std::string value) {
    if (host::ui::Text* t = Widget()) {
        t->SetText(std::move(value));
        return;
    }
    host::Log::Warning("not find any text Component");
}

glm::vec4 CustomLabel::color() {
    if (host::ui::Text* t = Widget()) return t->color();
    host::Log::Warning("not find any text Component");
    return glm::vec4(1.0f);
}

void CustomLabel::SetColor(const glm::vec4& value) {
    if (host::ui::Text* t = Widget()) {
        t->SetColor(value);
        return;
    }
    host::Log::Warning("not find any text Component");
}

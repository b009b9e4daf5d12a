// CustomLabel: the label every screen writes to, over either text widget.
//
// A layout puts a plain Text or a RichLabel (the rich-text label) on an
// object and a CustomLabel beside it; code reads and writes text() and
// color() without knowing which one it is. On first use the label finds both
// widgets on its own object and from then on uses the plain one when there is
// one, else the rich-text one. With neither, each use logs the warning "not
// find any text Component"; text() then reads "" and color() opaque white.
// The widgets it found must live as long as it does (they sit on its object).
// Content: {"type": "CustomLabel"}. Owned by its GameObject. Main thread only.
#pragma once

#include <string>

#include <glm/vec4.hpp>

#include "host/core/Component.h"

namespace host::ui {
class Text;
class RichLabel;
}  // namespace host::ui

class CustomLabel : public host::Behaviour {
public:
    host::ui::Text* lb_text = nullptr;
    host::ui::RichLabel* lb_tmpText = nullptr;
    bool isInit = false;

    std::string text();
    void SetText(std::string value);
    glm::vec4 color();
    void SetColor(const glm::vec4& value);

    // The widget text() and color() go to, or nullptr (after the first use's search).
    host::ui::Text* Widget();

private:
    void Init();
};

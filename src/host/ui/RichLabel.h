// RichLabel: the rich-text label, a Text that always reads its markup.
//
// Drawn and measured like a Text (the renderer knows no difference); the
// type exists so that game code can tell a rich-text label from a plain one
// on the same object, as labels that drive either widget do.
// renderedWidth() is the width of the laid-out text without its tags.
// Content: {"type": "RichLabel", "text": "<b>+12</b>", ...Text fields}.
// Owned by its GameObject. Main thread only.
#pragma once

#include "host/ui/Text.h"

namespace host::ui {

class RichLabel final : public Text {
public:
    RichLabel() { supportRichText = true; }
    float renderedWidth() const { return preferredWidth(); }
};

}  // namespace host::ui

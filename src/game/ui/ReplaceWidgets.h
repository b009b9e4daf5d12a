// ReplaceButton, ReplaceLb: layout tools that make a widget a copy of another.
//
// StartCopy (run on demand, by a tool or a test) copies CopyObject's name and
// layout rectangle to the component's own object, then its image (ReplaceButton:
// sprite, colour, image type, fill-centre flag, pixels-per-unit multiplier) or
// its text (ReplaceLb: text, font, size, style, line spacing, colour,
// alignment, best fit with its sizes, and the localization key). Without a
// source it logs "CopyObject is null" and does nothing; a part the source or
// the target lacks is skipped. Owned by its GameObject. Main thread only.
#pragma once

#include "host/core/Component.h"

namespace host {
class FieldTable;
class GameObject;
}  // namespace host

class ReplaceButton final : public host::Behaviour {
public:
    host::GameObject* CopyObject = nullptr;
    void StartCopy();
    static const host::FieldTable& Fields();
};

class ReplaceLb final : public host::Behaviour {
public:
    host::GameObject* CopyObject = nullptr;
    void StartCopy();
    static const host::FieldTable& Fields();
};

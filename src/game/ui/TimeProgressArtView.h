// RQArt::TimeProgressArtView: a timed badge (a buff's icon with a draining ring and the time left).
//
// Content names its two widgets: `imgProgress` (a filled image) and
// `txtLeftTime` (a text). The screen that owns the badge writes them and
// shows or hides the badge's object. Owned by its GameObject. Main thread only.
#pragma once

#include "host/core/Component.h"

namespace host {
class FieldTable;
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace host

namespace RQArt {

class TimeProgressArtView final : public host::Behaviour {
public:
    host::GameObject* imgProgress = nullptr;
    host::GameObject* txtLeftTime = nullptr;

    host::ui::Image* ProgressImage() const;
    host::ui::Text* LeftTimeText() const;

    static const host::FieldTable& Fields();
};

}  // namespace RQArt

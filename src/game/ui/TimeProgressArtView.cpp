// RQArt::TimeProgressArtView: content fields and widget lookups.
#include "game/ui/TimeProgressArtView.h"

#include "host/assets/ComponentRegistry.h"
#include "host/core/GameObject.h"
#include "host/ui/Image.h"
#include "host/ui/Text.h"

namespace RQArt {

// Ties the names used in content to the two object references; renaming a string here breaks the
// content that uses it.
const host::FieldTable& TimeProgressArtView::Fields() {
    static const host::FieldTable table{
        host::Ref("imgProgress", &TimeProgressArtView::imgProgress),
        host::Ref("txtLeftTime", &TimeProgressArtView::txtLeftTime),
    };
    return table;
}
MERGEDIG_REGISTER_COMPONENT(TimeProgressArtView, "RQArt.TimeProgressArtView");

// Looks the image up at each call. The result is null when the reference is unset or its object
// has no such widget, so callers must check it.
host::ui::Image* TimeProgressArtView::ProgressImage() const {
    return imgProgress ? imgProgress->GetComponent<host::ui::Image>() : nullptr;
}

host::ui::Text* TimeProgressArtView::LeftTimeText() const {
    return txtLeftTime ? txtLeftTime->GetComponent<host::ui::Text>() : nullptr;
}

}  // namespace RQArt

// ReplaceWidgets: what a copied button or label takes from its source.
#include "game/ui/ReplaceWidgets.h"

#include "framework/components/localization/LocalizeText.h"
#include "framework/core/GameFrameLog.h"
#include "host/assets/ComponentRegistry.h"
#include "host/core/GameObject.h"
#include "host/ui/Image.h"
#include "host/ui/RectTransform.h"
#include "host/ui/Text.h"

namespace {

// Name and layout rectangle; false without a source.
bool CopyNameAndRect(host::GameObject* from, host::GameObject* to) {
    // The false result also tells both StartCopy methods to stop before they use the missing
    // source themselves.
    if (!from) {
        GameFrame::Log::Error("CopyObject is null");
        return false;
    }
    to->SetName(from->name());
    auto* src = from->GetComponent<host::ui::RectTransform>();
    auto* dst = to->GetComponent<host::ui::RectTransform>();
    // The name is taken over even if one side has no layout rectangle; only the placement is
    // skipped then.
    if (src && dst) {
        // Anchors are fractions of the parent's rectangle, and the other values are measured from
        // them. The copy therefore matches the source within its own parent, and lands on the same
        // screen spot only if the two parents coincide.
        dst->SetAnchors(src->anchorMin(), src->anchorMax());
        dst->SetPivot(src->pivot());
        dst->SetSizeDelta(src->sizeDelta());
        dst->SetAnchoredPosition(src->anchoredPosition());
        dst->SetOffsetMin(src->offsetMin());
        dst->SetOffsetMax(src->offsetMax());
    }
    return true;
}

}  // namespace

const host::FieldTable& ReplaceButton::Fields() {
    static const host::FieldTable table{host::Ref("CopyObject", &ReplaceButton::CopyObject)};
    return table;
}
MERGEDIG_REGISTER_COMPONENT(ReplaceButton, "ReplaceButton");

void ReplaceButton::StartCopy() {
    if (!CopyNameAndRect(CopyObject, gameObject())) return;
    auto* src = CopyObject->GetComponent<host::ui::Image>();
    auto* dst = gameObject()->GetComponent<host::ui::Image>();
    // By this point the name and rectangle have already changed, so a missing image on either side
    // leaves a partial copy without a log entry.
    if (!src || !dst) return;
    dst->SetSprite(src->sprite());
    dst->SetColor(src->color());
    dst->type = src->type;
    dst->fillCenter = src->fillCenter;
    dst->pixelsPerUnitMultiplier = src->pixelsPerUnitMultiplier;
}

const host::FieldTable& ReplaceLb::Fields() {
    static const host::FieldTable table{host::Ref("CopyObject", &ReplaceLb::CopyObject)};
    return table;
}
MERGEDIG_REGISTER_COMPONENT(ReplaceLb, "ReplaceLb");

void ReplaceLb::StartCopy() {
    if (!CopyNameAndRect(CopyObject, gameObject())) return;
    auto* src = CopyObject->GetComponent<host::ui::Text>();
    auto* dst = gameObject()->GetComponent<host::ui::Text>();
    // Unlike the button's copy, a missing text widget does not end the method, because the
    // localisation key below is handled separately.
    if (src && dst) {
        // Takes the string the source shows at this moment; later changes to the source do not
        // follow.
        dst->SetText(src->text());
        dst->SetFont(src->font());
        dst->SetFontSize(src->fontSize());
        dst->fontStyle = src->fontStyle;
        dst->lineSpacing = src->lineSpacing;
        dst->SetColor(src->color());
        dst->alignment = src->alignment;
        dst->resizeTextForBestFit = src->resizeTextForBestFit;
        dst->resizeTextMinSize = src->resizeTextMinSize;
        dst->resizeTextMaxSize = src->resizeTextMaxSize;
    }
    auto* key = CopyObject->GetComponent<GameFrame::LocalizeText>();
    auto* own = gameObject()->GetComponent<GameFrame::LocalizeText>();
    // The key is carried over only when both objects already have a LocalizeText, as none is added
    // here. A target without one keeps just the copied string, and a source without one leaves the
    // target's old key in place.
    if (key && own) own->dictionaryKey = key->dictionaryKey;
}

// LocalizeText / LocalizeTMPText: the label update.
#include "framework/components/localization/LocalizeText.h"

#include <exception>

#include "framework/components/GameEntry.h"
#include "framework/components/RegisterComponent.h"
#include "framework/components/localization/LocalizationComponent.h"
#include "framework/core/GameFrameLog.h"
#include "framework/core/Type.h"
#include "host/assets/ComponentRegistry.h"
#include "host/core/GameObject.h"
#include "host/ui/Text.h"

namespace GameFrame {

// Two label components that look up their key when enabled and write the result to the Text on the
// same object. OnEnable is the only place that sets the text, so a later change of key or language
// shows once the component is enabled again. The field tables tie the content name "dictionaryKey"
// to the member that OnEnable reads.
const host::FieldTable& LocalizeText::Fields() {
    static const host::FieldTable table{
        host::Field("dictionaryKey", &LocalizeText::dictionaryKey),
    };
    return table;
}
const host::FieldTable& LocalizeTMPText::Fields() {
    static const host::FieldTable table{
        host::Field("dictionaryKey", &LocalizeTMPText::dictionaryKey),
    };
    return table;
}
GAMEFRAME_REGISTER_COMPONENT(LocalizeText, "GameFrame.LocalizeText");
GAMEFRAME_REGISTER_COMPONENT(LocalizeTMPText, "GameFrame.LocalizeTMPText");

namespace {
// Cuts blanks, tabs and line ends from both ends: "  title\n" gives b = 2 and e = 6, so 5
// characters remain. Text made of nothing else returns early, because substr would throw for a
// start of npos.
std::string Trim(const std::string& s) {
    const size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    const size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}
}  // namespace

void LocalizeText::OnEnable() {
    LocalizationComponent* localization = GameEntry::GetComponent<LocalizationComponent>();
    const std::string key = Trim(dictionaryKey);
    // A key of blanks only is empty after trimming, so the label keeps the text it already has.
    if (!localization || key.empty()) return;
    if (auto* label = gameObject()->GetComponent<host::ui::Text>())
        label->SetText(localization->GetString(key));
}

void LocalizeTMPText::OnEnable() {
    // The rich-text label takes the key as it stands; with no localization
    // there is nothing to look it up in, so the label keeps its text.
    LocalizationComponent* localization = GameEntry::GetComponent<LocalizationComponent>();
    auto* label = gameObject()->GetComponent<host::ui::Text>();
    if (!localization || !label) return;
    try {
        // The lookup runs before SetText is entered, so when it throws the label is not touched
        // and the error is logged with the object's path.
        label->SetText(localization->GetString(dictionaryKey));
    } catch (const std::exception& e) {
        Log::Error("LocalizeTMPText on '{0}': {1}", gameObject()->Path(), e.what());
    }
}

}  // namespace GameFrame

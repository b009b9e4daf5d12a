// SafeAdapt: the notch adjustment of old Android systems.
#include "sdk/SafeAdapt.h"

#include <charconv>
#include <optional>

#include "host/assets/ComponentRegistry.h"
#include "host/core/GameObject.h"
#include "host/core/Log.h"
#include "host/core/Platform.h"
#include "host/core/Screen.h"
#include "host/ui/RectTransform.h"

// {"type": "SafeAdapt", "AdaptMoveY": -88}
const host::FieldTable& SafeAdapt::Fields() {
    static const host::FieldTable table{
        host::Field("AdaptMoveY", &SafeAdapt::AdaptMoveY),
    };
    return table;
}
MERGEDIG_REGISTER_COMPONENT(SafeAdapt, "SafeAdapt");

namespace {
std::optional<std::string>& TextSlot() {
    static std::optional<std::string> text;
    return text;
}
// Kept apart from sdkVersion because -1 there means both "not read" and "no level found"; without
// the flag, such a text would be parsed on every Awake.
bool& LevelRead() {
    static bool read = false;
    return read;
}
}  // namespace

const std::string& SafeAdapt::OperatingSystemText() {
    if (!TextSlot()) TextSlot() = host::OperatingSystemName();
    return *TextSlot();
}

void SafeAdapt::SetOperatingSystemText(std::string text) {
    TextSlot() = std::move(text);
    // Clearing the flag is what makes the next Awake parse the new text.
    LevelRead() = false;
    sdkVersion = -1;
}

int SafeAdapt::ParseApiLevel(const std::string& operatingSystem) {
    const size_t dash = operatingSystem.find('-');
    // Three characters must follow the dash, so a text that ends in "API-27" gives -1.
    if (dash == std::string::npos || dash + 4 > operatingSystem.size()) return -1;
    const std::string_view three(operatingSystem.data() + dash + 1, 3);
    // The three characters are read as one number ("27 " has a blank after the digits).
    size_t end = 0;
    while (end < three.size() && three[end] >= '0' && three[end] <= '9') ++end;
    // Only blanks may follow the digits: "27 " gives 27, while "27(" and "2 7" give -1.
    for (size_t i = end; i < three.size(); ++i)
        if (three[i] != ' ') return -1;
    int level = -1;
    auto [p, ec] = std::from_chars(three.data(), three.data() + end, level);
    return ec == std::errc() && end > 0 ? level : -1;
}

// Both limits are exclusive: 1080 x 2160 is exactly 0.5 and counts as PhoneX, 1080 x 1920 is about
// 0.56 and counts as Phone.
SafeAdaptDevice SafeAdapt::Classify(float widthOverHeight) {
    if (widthOverHeight > 0.7f) return SafeAdaptDevice::Ipad;
    if (widthOverHeight > 0.5f) return SafeAdaptDevice::Phone;
    return SafeAdaptDevice::PhoneX;
}

void SafeAdapt::Awake() {
    if (!LevelRead()) {
        sdkVersion = ParseApiLevel(OperatingSystemText());
        LevelRead() = true;
    }
    // Returns before device is set, so it keeps its default on these systems.
    if (sdkVersion < 0 || sdkVersion > 27) return;
    const int h = host::Screen::height();
    // A height of 0 gives the ratio 1, an Ipad, so nothing is moved.
    device = Classify(h > 0 ? static_cast<float>(host::Screen::width()) / static_cast<float>(h) : 1.0f);
    if (device != SafeAdaptDevice::PhoneX) return;
    auto* rect = gameObject()->GetComponent<host::ui::RectTransform>();
    if (!rect) {
        host::Log::Error("RectTransfrom is null!");
        return;
    }
    rect->SetAnchoredPosition(rect->anchoredPosition() + glm::vec2(0.0f, AdaptMoveY));
}

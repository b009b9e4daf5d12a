// DefaultSettingHelper: the value encodings over host::Preferences.
#include "framework/components/DefaultSettingHelper.h"

#include "framework/core/GameFrameException.h"
#include "framework/core/GameFrameLog.h"
#include "framework/core/StringFormat.h"
#include "framework/core/Type.h"
#include "host/store/Preferences.h"

namespace GameFrame {

// Stores settings in the host's preferences by mapping each value type onto the store's integers,
// floats and strings. Every access goes through Store(), which looks up the current store anew and
// throws when there is none, so no pointer to it is kept between calls. Load is the exception: it
// only reports whether a store exists.
GAMEFRAME_REGISTER_TYPE(DefaultSettingHelper, "GameFrame.DefaultSettingHelper", ISettingHelper);

host::Preferences& DefaultSettingHelper::Store() {
    host::Preferences* store = host::Preferences::Current();
    if (!store) throw GameFrameException("Preferences store is invalid.");
    return *store;
}

int32_t DefaultSettingHelper::Count() {
    return static_cast<int32_t>(Store().Keys().size());
}
bool DefaultSettingHelper::Load() {
    return host::Preferences::Current() != nullptr;
}
bool DefaultSettingHelper::Save() {
    return Store().Save();
}
std::vector<std::string> DefaultSettingHelper::GetAllSettingNames() {
    return Store().Keys();
}
bool DefaultSettingHelper::HasSetting(std::string_view n) {
    return Store().HasKey(n);
}

bool DefaultSettingHelper::RemoveSetting(std::string_view n) {
    host::Preferences& s = Store();
    // Checked first because the result tells the caller whether there was anything to remove.
    if (!s.HasKey(n)) return false;
    s.DeleteKey(n);
    return true;
}

void DefaultSettingHelper::RemoveAllSettings() {
    Store().DeleteAll();
}

bool DefaultSettingHelper::GetBool(std::string_view n, bool d) {
    // The default travels as 1 or 0 like a saved value, and any nonzero integer reads as true.
    return Store().GetInt(n, d ? 1 : 0) != 0;
}
void DefaultSettingHelper::SetBool(std::string_view n, bool v) {
    Store().SetInt(n, v ? 1 : 0);
}
int32_t DefaultSettingHelper::GetInt(std::string_view n, int32_t d) {
    return Store().GetInt(n, d);
}
void DefaultSettingHelper::SetInt(std::string_view n, int32_t v) {
    Store().SetInt(n, v);
}
float DefaultSettingHelper::GetFloat(std::string_view n, float d) {
    return Store().GetFloat(n, d);
}
void DefaultSettingHelper::SetFloat(std::string_view n, float v) {
    Store().SetFloat(n, v);
}
std::string DefaultSettingHelper::GetString(std::string_view n, std::string_view d) {
    return Store().GetString(n, d);
}
void DefaultSettingHelper::SetString(std::string_view n, std::string_view v) {
    Store().SetString(n, v);
}

namespace {
// A stored text for a message, cut short: a damaged save can hold a megabyte in one value.
std::string Shown(const std::string& text) {
    constexpr size_t kShown = 64;
    // A text of exactly 64 bytes is shown whole; one of 1000 bytes becomes its first 64 followed
    // by "... (1000 bytes)".
    if (text.size() <= kShown) return text;
    return text.substr(0, kShown) + "... (" + std::to_string(text.size()) + " bytes)";
}
}  // namespace

int64_t DefaultSettingHelper::GetLong(std::string_view n, int64_t d) {
    // The default is passed in as text too, so when the store answers with it, it parses back like
    // a saved value and no error is logged: a default of 5 goes in as "5" and returns as 5.
    std::string text = Store().GetString(n, Text::ToString(d));
    int64_t v = 0;
    if (Text::TryParseInt64(text, v)) return v;
    Log::Error("Saved value '{0}' is '{1}', which is not a whole number; using {2}.", n, Shown(text), d);
    return d;
}

void DefaultSettingHelper::SetLong(std::string_view n, int64_t v) {
    Store().SetString(n, Text::ToString(v));
}

double DefaultSettingHelper::GetDouble(std::string_view n, double d) {
    // Same route as GetLong: the default must survive the trip through text, which holds because
    // the encoding reads back to the same value.
    std::string text = Store().GetString(n, Text::ToString(d));
    double v = 0;
    if (Text::TryParseDouble(text, v)) return v;
    Log::Error("Saved value '{0}' is '{1}', which is not a number; using {2}.", n, Shown(text), d);
    return d;
}

void DefaultSettingHelper::SetDouble(std::string_view n, double v) {
    Store().SetString(n, Text::ToString(v));
}

}  // namespace GameFrame

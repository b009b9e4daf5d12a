// DingdingManager: the robot message, its configuration and the post.
#include "app/devtools/DingdingManager.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "framework/components/services/HttpManager.h"
#include "framework/core/GameFrameLog.h"

namespace {

// Builds the robot's JSON message and posts it to an address made of the configured endpoint and
// token. Slot holds the one configuration shared by the whole process, empty until SetConfig
// replaces it. LoadConfig only returns a configuration, so its caller has to pass the result to
// SetConfig before SendDingText can post anything. The format checks run both on loading and on
// sending, because SetConfig stores whatever it is given.
DingdingManager::Config& Slot() {
    static DingdingManager::Config config;
    return config;
}

}  // namespace

std::string DingText::ToJson() const {
    // ordered_json keeps the keys in insertion order, whereas plain nlohmann::json would sort them
    // and put msgtype before text.
    nlohmann::ordered_json j;
    j["at"]["atMobiles"] = at.atMobiles;
    j["at"]["atUserIds"] = at.atUserIds;
    j["at"]["isAtAll"] = at.isAtAll;
    j["text"]["content"] = text.content;
    j["msgtype"] = msgtype;
    return j.dump(4);
}

bool DingdingManager::IsSecureEndpoint(std::string_view url) {
    constexpr std::string_view scheme = "https://";
    if (url.size() <= scheme.size()) return false;
    for (size_t i = 0; i < scheme.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
    return true;
}

bool DingdingManager::IsValidToken(std::string_view token) {
    if (token.size() != 64) return false;
    for (char c : token)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

DingdingManager::Config DingdingManager::LoadConfig(const std::string& settingsFile) {
    Config config;
    if (std::ifstream in(settingsFile); in) {
        std::stringstream text;
        text << in.rdbuf();
        // With exceptions switched off, a syntax error yields a discarded value instead of a
        // throw, and the environment can still supply the settings.
        nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
        if (doc.is_discarded()) {
            // The settings file's own reader reports its syntax; the robot just has no configuration.
        } else if (doc.is_object() && doc.contains("dingding")) {
            const nlohmann::json& section = doc["dingding"];
            if (!section.is_object()) {
                GameFrame::Log::Warning("{0}: dingding: expected a JSON object", settingsFile);
            } else {
                for (const auto& [key, value] : section.items()) {
                    // Maps a known key to the field it fills; null marks an unknown key, which is
                    // logged and skipped. A value that is not a string leaves its field empty.
                    std::string* slot = key == "sendUrl" ? &config.sendUrl
                                        : key == "token" ? &config.token
                                                         : nullptr;
                    if (!slot)
                        GameFrame::Log::Warning("{0}: dingding/{1}: unknown setting", settingsFile, key);
                    else if (!value.is_string())
                        GameFrame::Log::Warning("{0}: dingding/{1}: expected a text", settingsFile, key);
                    else
                        *slot = value.get<std::string>();
                }
            }
        }
    }
    // An environment variable that is set but empty does not override the file.
    if (const char* url = std::getenv("MERGEDIG_DINGDING_URL"); url && *url) config.sendUrl = url;
    if (const char* token = std::getenv("MERGEDIG_DINGDING_TOKEN"); token && *token) config.token = token;
    // The checks follow the merge, so they cover both sources. A malformed environment value
    // clears the setting and does not bring back the one from the file.
    if (!config.sendUrl.empty() && !IsSecureEndpoint(config.sendUrl)) {
        GameFrame::Log::Warning(
            "dingding: the robot endpoint must be an https:// address; nothing will be sent");
        config.sendUrl.clear();
    }
    if (!config.token.empty() && !IsValidToken(config.token)) {
        // The token itself is never shown.
        GameFrame::Log::Warning(
            "dingding: the robot token must be 64 lower-case hex digits; nothing will be sent");
        config.token.clear();
    }
    return config;
}

void DingdingManager::SetConfig(Config config) {
    Slot() = std::move(config);
}

const DingdingManager::Config& DingdingManager::CurrentConfig() {
    return Slot();
}

host::WebRequestId DingdingManager::SendDingText(
    std::string_view context, std::function<void(const host::WebResponse&)> requestCompleted) {
    DingText message;
    message.text.content = std::string(context);
    const std::string json = message.ToJson();
    // Logged ahead of the checks, so the text appears in the log even when nothing is posted.
    GameFrame::Log::Info("发送dingding消息:" + json);
    const Config& config = Slot();
    // No token counts as the feature being off and returns without a warning; a malformed pair
    // below does warn.
    if (config.token.empty()) return 0;
    if (!IsSecureEndpoint(config.sendUrl) || !IsValidToken(config.token)) {
        GameFrame::Log::Warning("dingding: no valid https:// endpoint and token; the message is not sent");
        return 0;
    }
    // The token is appended directly, so sendUrl has to end where the token belongs, for example
    // in "access_token=".
    return GameFrame::HttpManager::PostRequest(config.sendUrl + config.token, json,
                                               std::move(requestCompleted));
}

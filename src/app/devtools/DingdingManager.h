// DingdingManager: posts a text message to a group-chat robot.
//
// The message is the robot's JSON record (DingText), written indented and
// logged as "发送dingding消息:" followed by the JSON; it is posted to
// sendUrl followed by the token through the framework's web requests. The
// endpoint and the token are configuration, never in the source: the user
// settings file (<config dir>/settings.json, section "dingding": "sendUrl",
// "token") or the environment (MERGEDIG_DINGDING_URL, MERGEDIG_DINGDING_TOKEN),
// which wins. Only an https:// endpoint is accepted and the token must be 64
// lower-case hex digits, so it cannot change where the request goes; with no
// token nothing is sent. The token is never logged (the web requests log the
// address without its query). Nothing in the game calls SendDingText; it is
// a developer aid. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/Enum.h"
#include "host/net/WebRequests.h"

enum class DingSendType : int32_t {
    None = 0,
    text = 1,
    link = 2,
    markdown = 3,
    actionCard = 4,
    feedCard = 5
};
GAMEFRAME_ENUM_NAMES(DingSendType, None, text, link, markdown, actionCard, feedCard)

struct DingAt {
    std::vector<std::string> atMobiles;
    std::vector<std::string> atUserIds;
    bool isAtAll = false;
};

struct DingTextContent {
    std::string content;
};

// The text message, the only kind sent.
struct DingText {
    DingAt at;
    DingTextContent text;
    std::string msgtype = GameFrame::EnumName(DingSendType::text);
    // Indented JSON with the fields in the order above.
    std::string ToJson() const;
};

// The robot's other message kinds, declared for completeness; not sent.
struct Ding_link {
    std::string text, title, picUrl, messageUrl;
};
struct Ding_markdown {
    std::string title, text;
};
struct Ding_actionCard {
    std::string title, text, btnOrientation, singleTitle, singleURL;
};
struct Ding_feedCard {
    struct Link {
        std::string title, messageURL, picURL;
    };
    std::vector<Link> links;
};

class DingdingManager {
public:
    struct Config {
        std::string sendUrl;  // "https://HOST/robot/send?access_token="
        std::string token;    // 64 lower-case hex digits
    };

    // The endpoint and token: the user settings file, then the environment.
    // Problems (a bad endpoint or token) are logged and leave the value empty.
    static Config LoadConfig(const std::string& settingsFile);
    // The configuration SendDingText uses (set at start by the app; empty by default).
    static void SetConfig(Config config);
    static const Config& CurrentConfig();

    // Posts one text message; requestCompleted receives the finished request.
    // Returns the request, or 0 when nothing was sent.
    static host::WebRequestId SendDingText(std::string_view context,
                                           std::function<void(const host::WebResponse&)> requestCompleted);

    // True for an https:// address (the only kind of endpoint accepted).
    static bool IsSecureEndpoint(std::string_view url);
    // True for 64 lower-case hex digits.
    static bool IsValidToken(std::string_view token);
};

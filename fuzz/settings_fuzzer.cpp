// The settings files: the bundle's settings asset, the user settings file
// (its "sdkBundle" secrets, "language" and "dingding" sections) and the
// services file. One input is read by each of them, as a file where the
// reader takes a file. The service keys and tokens read from it must never
// show in a problem text.
#include <cstdlib>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "app/LanguageChoice.h"
#include "app/devtools/DingdingManager.h"
#include "host/core/Log.h"
#include "host/services/ServiceSettings.h"
#include "sdk/SDKBundleSettings.h"

namespace {

const std::filesystem::path& ScratchFile() {
    static const std::filesystem::path file = fuzzsupport::ScratchFolder() / "settings.json";
    return file;
}

// A secret shown in a problem (one long enough not to be a key name by chance).
void ExpectUnshown(const std::string& secret, const std::vector<std::string>& problems,
                   std::string_view input) {
    if (secret.size() < 12 || input.find("\"" + secret + "\":") != std::string_view::npos) return;
    for (const std::string& p : problems)
        if (p.find(secret) != std::string::npos) fuzzsupport::Fail("a secret is shown in: " + p);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::Init();
    // The readers' environment overrides stay out of the way.
    for (const char* v : {"MERGEDIG_DINGDING_URL", "MERGEDIG_DINGDING_TOKEN"}) unsetenv(v);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = fuzzsupport::Text(data, size);
    host::ScopedLogCapture log;

    host::ServiceSettings services;
    services.ApplyJson(std::string(text), "services.json");
    fuzzsupport::Expect(services.adFillRate >= 0 && services.adFillRate <= 1, "the fill rate stays 0..1");

    SDKBundleSettings asset;
    asset.ApplyAsset(text, "SDKBundle/Settings.json");
    SDKBundleSettings user;
    user.ApplyUserSettings(text, "settings.json");
    for (const std::string* secret :
         {&user.gameAnalyticsAndroidGameKey, &user.gameAnalyticsAndroidSecretKey,
          &user.gameAnalyticsIosGameKey, &user.gameAnalyticsIosSecretKey, &user.clientToken, &user.maxSDKKey,
          &user.SingularAPIkey, &user.SingularSecretkey})
        ExpectUnshown(*secret, user.problems, text);

    // The robot's token as the file gives it, whether or not it is taken.
    std::string givenToken;
    if (auto doc = nlohmann::json::parse(text, nullptr, false); doc.is_object() && doc.contains("dingding")) {
        const auto& section = doc["dingding"];
        if (section.is_object() && section.contains("token") && section["token"].is_string())
            givenToken = section["token"].get<std::string>();
    }
    {
        std::ofstream out(ScratchFile(), std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    (void)LanguageFromSettings(ScratchFile());
    const DingdingManager::Config ding = DingdingManager::LoadConfig(ScratchFile().string());
    fuzzsupport::Expect(ding.token.empty() || DingdingManager::IsValidToken(ding.token),
                        "only a sound token is kept");
    fuzzsupport::Expect(ding.sendUrl.empty() || DingdingManager::IsSecureEndpoint(ding.sendUrl),
                        "only an https endpoint is kept");
    std::vector<std::string> logged;
    for (const host::LogRecord& r : log->Records()) logged.push_back(r.message);
    ExpectUnshown(givenToken, logged, text);
    return 0;
}

// The developer tools: every cheat entry from an input script, and the robot
// client against a local HTTPS server with a certificate of its own.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/App.h"
#include "app/devtools/DingdingManager.h"
#include "common/ScratchDir.h"
#include "host/core/Engine.h"
#include "host/core/Log.h"
#include "host/net/CurlWebRequests.h"
#include "host/store/Preferences.h"

namespace {

using testing_support::ScratchDir;
using namespace std::chrono_literals;

// Runs the headless game on data with an input script; the store's entries afterwards.
std::map<std::string, std::string> RunAndReadStore(const ScratchDir& data, const std::string& script,
                                                   std::string* log = nullptr) {
    data.Write("script.txt", script);
    const std::string dir = data.path().string();
    const std::string file = (data / "script.txt").string();
    // The 1200 frames are an upper limit that ends the run even if the script's quit does not.
    std::vector<std::string> args{"mergedig", "--headless",     "--frames", "1200",     "--data-dir",
                                  dir,        "--input-script", file,       "--assets", MERGEDIG_ASSETS_DIR};
    std::vector<const char*> argv;
    for (auto& a : args) argv.push_back(a.c_str());
    std::ostringstream out, err;
    EXPECT_EQ(RunGame(static_cast<int>(argv.size()), argv.data(), out, err), 0) << err.str();
    // Read after RunGame has returned, when the run has written its last lines.
    if (log) *log = data.Read("mergedig.log");
    std::map<std::string, std::string> entries;
    host::Preferences::OpenResult opened = host::Preferences::Open((data / "prefs.sqlite").string());
    if (!opened.store) {
        ADD_FAILURE() << opened.error;
        return entries;
    }
    for (const std::string& key : opened.store->Keys()) {
        // The getter has to match the stored type, so the type is asked for first. All values end
        // up as text, and Number turns them back where a test needs to calculate.
        host::PrefType type{};
        opened.store->TypeOf(key, type);
        if (type == host::PrefType::Int)
            entries[key] = std::to_string(opened.store->GetInt(key));
        else if (type == host::PrefType::Float)
            entries[key] = std::to_string(opened.store->GetFloat(key));
        else
            entries[key] = opened.store->GetString(key);
    }
    return entries;
}

// A key that was never written counts as 0, but an entry whose text is no number makes std::stod
// throw and fails the test.
double Number(const std::map<std::string, std::string>& store, const std::string& key) {
    auto it = store.find(key);
    return it == store.end() ? 0.0 : std::stod(it->second);
}

TEST(DevTools, EveryCheatEntryWorksFromAnInputScript) {
    ScratchDir plain, cheated;
    // The yardstick: a new game that starts and quits with no cheat. Comparing with it separates
    // what the entries did from what a new game writes by itself.
    const auto base = RunAndReadStore(plain, "3 quit\n");

    std::string script;
    double t = 2.0;
    // Puts each entry 0.05 s after the one before, so their order is fixed. The twenty entries run
    // from 2.0 s to 2.95 s, which leaves about a second before the quit at 4 s.
    auto at = [&](const std::string& line) {
        script += std::to_string(t) + " " + line + "\n";
        t += 0.05;
    };
    // Comes first because the payment depends on the items owned: after the item entries below it
    // would be worked out from a different world.
    at("debug 增加金币");
    for (const char* fly : {"飞行金币", "收益飞行", "加速飞行", "物品飞行", "容量飞行", "自动飞行"})
        at(std::string("debug ") + fly);
    at("debug 自动buff");
    at("debug 建筑升级完成");
    for (int level = 1; level <= 10; ++level) at("debug " + std::to_string(level) + "级人物");
    // Comes last so that the building and item entries before it act on world 1, whose keys are
    // checked below.
    at("debug 解锁下个世界");
    script += "4 quit\n";
    std::string log;
    const auto store = RunAndReadStore(cheated, script, &log);

    // Catches a misspelt or removed entry, including the flying ones, whose effect is not checked
    // in the store.
    EXPECT_EQ(log.find("no developer entry"), std::string::npos) << log;
    // An hour of the world's earnings, paid with the items the world had.
    const double goldBefore = Number(base, "Good_Gold_1_Gold");
    const double gained = Number(store, "Good_Gold_1_Gold") - goldBefore;
    EXPECT_GT(gained, 0.0);
    // An hour of a whole number of gold per second is a multiple of 3600: 2 per second would give
    // 7200, with remainder 0.
    EXPECT_NEAR(std::fmod(gained, 3600.0), 0.0, 1e-6) << gained;
    // 99,999 s of Auto from the moment the entry ran (ticks of 100 ns). The offline clock is
    // written later, at the end of the run, so the time left seen from there is a little less.
    const double autoLeft =
        (Number(store, "<Root>.Buff_Auto.FinishTime") - Number(store, "OfflineTime")) / 1e7;
    // One second of slack above for rounding; the 120 s allowed below cover the time between the
    // entry and the end of the run.
    EXPECT_LE(autoLeft, 99999.0 + 1.0);
    EXPECT_GT(autoLeft, 99999.0 - 120.0);
    // The building under construction is finished.
    EXPECT_GT(Number(store, "<Root>.World1.BuildIndex_0"), Number(base, "<Root>.World1.BuildIndex_0"));
    // One more item of each level while the world has room (a new world owns one level-1 item).
    for (int level = 1; level <= 5; ++level) {
        const std::string key = "<Root>.World1.Item_" + std::to_string(level);
        // When the plain run stored no count, level 1 is taken as 1 and the other levels as 0, so
        // the cheated store must then show 2 for level 1 and 1 for the rest.
        const double before = base.count(key) ? Number(base, key) : (level == 1 ? 1 : 0);
        EXPECT_EQ(Number(store, key), before + 1) << key;
    }
    // And the next world.
    EXPECT_EQ(Number(store, "CompoundWorld"), 2) << log;
}

// A local HTTPS server: a certificate made for the test, the server in its own process.
class HttpsSink {
public:
    // Makes the certificate, starts the server and waits for its port. Nothing is thrown on
    // failure: the members stay empty, and the test must ask ok() before it uses Url().
    explicit HttpsSink(const ScratchDir& dir) : m_dir(dir) {
        const std::string cert = (dir / "cert.pem").string(), key = (dir / "key.pem").string();
        const std::string make =
            "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=127.0.0.1 "
            "-addext subjectAltName=IP:127.0.0.1 -keyout '" +
            key + "' -out '" + cert + "' >/dev/null 2>&1";
        // Leaves m_cert empty and m_pid at -1, so ok() is false and the destructor has no process
        // to stop.
        if (std::system(make.c_str()) != 0) return;
        m_cert = cert;
        const std::string script = std::string(MERGEDIG_SOURCE_DIR) + "/tests/app/devtools/https_sink.py";
        const std::string out = dir.path().string();
        m_pid = fork();
        if (m_pid == 0) {
            execlp("python3", "python3", script.c_str(), cert.c_str(), key.c_str(), out.c_str(), nullptr);
            // Reached only if python3 could not be started. _exit ends the child at once;
            // returning would run the rest of the tests a second time in the copied process.
            _exit(127);
        }
        // The server picks its port and reports it through the file named port. The wait is at
        // most 200 times 50 ms, 10 s, so a server that never starts shows up as a failed ok() and
        // not as a hang.
        for (int i = 0; i < 200 && m_port.empty(); ++i) {
            m_port = dir.Read("port");
            if (m_port.empty()) std::this_thread::sleep_for(50ms);
        }
    }
    ~HttpsSink() {
        // The test for a positive id matters: kill with -1 would signal every process the user may
        // signal. waitpid then collects the child so that no zombie is left behind.
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
    }
    bool ok() const { return !m_cert.empty() && !m_port.empty(); }
    const std::string& cert() const { return m_cert; }
    std::string Url() const { return "https://127.0.0.1:" + m_port + "/robot/send?access_token="; }

private:
    const ScratchDir& m_dir;
    std::string m_cert, m_port;
    pid_t m_pid = -1;
};

// 64 hexadecimal digits, a shape that LoadConfig accepts in the last test, where "abc&x=1#" comes
// back empty.
const std::string kToken = "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";

TEST(DevTools, TheRobotPostsItsIndentedTextMessageOverHttpsAndNeverLogsTheToken) {
    ScratchDir dir;
    HttpsSink sink(dir);
    ASSERT_TRUE(sink.ok()) << "openssl or python3 is missing";
    // Set only while the web service is created, so the service has to pick the bundle up in that
    // moment. Without it the self-signed certificate would be refused.
    setenv("MERGEDIG_CA_BUNDLE", sink.cert().c_str(), 1);
    host::ScopedLogCapture log;
    host::Engine engine;
    auto* web = engine.AddService<host::WebRequests>(std::make_unique<host::CurlWebRequests>(engine));
    unsetenv("MERGEDIG_CA_BUNDLE");
    // The configuration is shared by the whole process, so it is reset after the exchange to keep
    // it out of other tests.
    DingdingManager::SetConfig({sink.Url(), kToken});

    int calls = 0;
    host::WebResponse response;
    const host::WebRequestId id =
        DingdingManager::SendDingText("build 42 is green", [&](const host::WebResponse& r) {
            ++calls;
            response = r;
        });
    // An id of 0 means that the message was refused and no answer will come.
    ASSERT_NE(id, 0u);
    // Each round waits up to 50 ms for the transfer and then steps the engine so that the callback
    // can run. 600 rounds limit the wait to about 30 s.
    for (int i = 0; i < 600 && calls == 0; ++i) {
        static_cast<host::CurlWebRequests*>(web)->WaitForFinished(50ms);
        engine.Step(1.0 / 60.0);
    }
    DingdingManager::SetConfig({});
    ASSERT_EQ(calls, 1);
    EXPECT_TRUE(response.Succeeded()) << response.error;
    EXPECT_EQ(response.body, "{\"errcode\":0}");

    // The server writes what it received into files of the scratch folder, so these lines check
    // the request as it arrived.
    EXPECT_EQ(dir.Read("path"), "/robot/send?access_token=" + kToken);
    EXPECT_EQ(dir.Read("content-type"), "application/json;charset=utf-8");
    const std::string body = dir.Read("body");
    DingText expected;
    expected.text.content = "build 42 is green";
    EXPECT_EQ(body, expected.ToJson());
    EXPECT_NE(body.find("\n    \"at\": {"), std::string::npos) << body;  // indented, "at" first
    const nlohmann::json j = nlohmann::json::parse(body);
    EXPECT_EQ(j["msgtype"], "text");
    EXPECT_EQ(j["text"]["content"], "build 42 is green");
    EXPECT_EQ(j["at"]["isAtAll"], false);
    EXPECT_TRUE(j["at"]["atMobiles"].empty());

    // Two checks in one pass: the token appears in no record, and the message itself was logged,
    // so the first check can't pass merely because nothing was written.
    bool logged = false;
    for (const auto& rec : log->Records()) {
        EXPECT_EQ(rec.message.find(kToken), std::string::npos) << rec.message;
        logged = logged || rec.message.rfind("发送dingding消息:{", 0) == 0;
    }
    EXPECT_TRUE(logged);
}

TEST(DevTools, TheRobotRefusesAPlainHttpEndpointOrABadTokenAndSendsNothingWithoutAToken) {
    ScratchDir dir;
    host::ScopedLogCapture log;
    const std::string good = "https://127.0.0.1:9/robot/send?access_token=";
    // Each setting is judged on its own: a plain http address is emptied while its token is kept,
    // a malformed token is emptied while its address is kept, and a file without the section gives
    // both empty.
    const std::vector<std::pair<std::string, DingdingManager::Config>> cases{
        {R"({"dingding": {"sendUrl": "http://127.0.0.1:9/robot/send?access_token=", "token": ")" + kToken +
             R"("}})",
         {"", kToken}},
        {R"({"dingding": {"sendUrl": ")" + good + R"(", "token": "abc&x=1#"}})", {good, ""}},
        {R"({"dingding": {"sendUrl": ")" + good + R"(", "token": ")" + kToken + R"("}})", {good, kToken}},
        {R"({"other": 1})", {"", ""}},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        dir.Write("settings.json", text);
        const DingdingManager::Config c = DingdingManager::LoadConfig((dir / "settings.json").string());
        EXPECT_EQ(c.sendUrl, expected.sendUrl);
        EXPECT_EQ(c.token, expected.token);
    }
    // No web request service is installed: anything sent would fail loudly in its callback.
    for (const DingdingManager::Config& c :
         {DingdingManager::Config{good, ""}, DingdingManager::Config{"http://127.0.0.1:9/", kToken}}) {
        // Set directly, past the checks of LoadConfig, so SendDingText itself has to refuse a
        // missing token and a plain http address.
        DingdingManager::SetConfig(c);
        int calls = 0;
        // A refusal is told by the id 0 alone; the callback is not called.
        EXPECT_EQ(DingdingManager::SendDingText("hello", [&](const host::WebResponse&) { ++calls; }), 0u);
        EXPECT_EQ(calls, 0);
    }
    DingdingManager::SetConfig({});
    for (const auto& rec : log->Records())
        EXPECT_EQ(rec.message.find(kToken), std::string::npos) << rec.message;
}

}  // namespace

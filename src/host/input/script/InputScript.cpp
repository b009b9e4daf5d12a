// InputScript: reading the script and playing it into the input queue.
#include "host/input/script/InputScript.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>

#include "host/core/Clock.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/core/Log.h"
#include "host/core/Scene.h"
#include "host/core/Screen.h"
#include "host/core/Time.h"
#include "host/input/Input.h"
#include "host/ui/CameraProjector.h"
#include "host/ui/Canvas.h"
#include "host/ui/RectTransform.h"

namespace host {

namespace {

// Reads a text script of timed lines into actions and plays them into the Input queue. Parse
// checks each line and sorts the actions by time; a hook in the engine's input phase then calls
// Advance, which plays whatever is due. Taps, clicks and keys queue their press at once and leave
// the release in m_release for the next Advance. Actions whose target isn't there yet are kept in
// m_waiting and tried again until a time limit.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        if (i >= line.size()) break;
        size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t') ++j;
        // A view into line, not a copy: it lives only as long as the text, and Parse uses its
        // address to find where a path begins.
        out.push_back(line.substr(i, j - i));
        i = j;
    }
    return out;
}

bool ParseNumber(std::string_view text, double& out) {
    if (text.empty()) return false;
    // from_chars does not accept a leading plus, so it is dropped here. A lone "+" leaves nothing
    // to read and fails.
    if (text.front() == '+') text.remove_prefix(1);
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The whole text must be used up, so "1.5s" fails at the "s". from_chars also reads "inf" and
    // "nan", which isfinite turns away.
    return ec == std::errc() && end == text.data() + text.size() && std::isfinite(out);
}

// A number that is also a finite float (coordinates and wheel amounts are floats).
bool ParseFloat(std::string_view text, float& out) {
    double v = 0;
    // A value such as 1e300 is a finite double but has no float counterpart, so it is refused
    // before the cast.
    if (!ParseNumber(text, v) || !(std::fabs(v) <= std::numeric_limits<float>::max())) return false;
    out = static_cast<float>(v);
    return true;
}

// "50%" becomes 0.5 with fraction set, and "50" stays 50 pixels. The output is written only on
// success; Resolve applies the screen size later, at play time.
bool ParseCoord(std::string_view text, ScriptCoord& out) {
    bool fraction = false;
    if (!text.empty() && text.back() == '%') {
        fraction = true;
        text.remove_suffix(1);
    }
    float v = 0;
    // A bare "%" is empty by now and fails. A plus is refused because it marks relative times, not
    // coordinates.
    if (text.empty() || text.front() == '+' || !ParseFloat(text, v)) return false;
    out.value = fraction ? v / 100.0f : v;
    out.fraction = fraction;
    return true;
}

// How far a "clock" line may move the clock: a century either way.
constexpr double kMaxClockShiftSeconds = 100.0 * 366 * 86400;

// Quoted in error messages only, so a verb added to Parse has to be added here by hand.
constexpr const char* kActions =
    "press, move, release, hold, tap, click, key, keydown, keyup, wheel, quit, debug, clock";

}  // namespace

// The first active object whose path is `path`, or ends with "/path".
GameObject* FindScriptTarget(const Scene& scene, const std::string& path) {
    // An exact path wins if that object is active; otherwise the suffix search below still gets
    // its chance.
    if (GameObject* o = scene.Find(path); o && o->activeInHierarchy()) return o;
    // The slash makes the match start at a whole name: "OK" finds "Menu/OK" but not "Menu/NotOK".
    const std::string suffix = "/" + path;
    GameObject* found = nullptr;
    std::function<void(GameObject*)> walk = [&](GameObject* o) {
        // Stops the walk once something is found, and skips the whole subtree of an inactive
        // object. Parents are tested before their children.
        if (found || !o->activeInHierarchy()) return;
        const std::string p = o->Path();
        // The length test comes first because the unsigned subtraction would wrap for a path
        // shorter than the suffix.
        if (p.size() >= suffix.size() && p.compare(p.size() - suffix.size(), suffix.size(), suffix) == 0) {
            found = o;
            return;
        }
        for (auto& c : o->children()) walk(c.get());
    };
    for (auto& r : scene.roots()) walk(r.get());
    return found;
}

// Where the centre of a UI object (or any object) is on the screen.
glm::vec2 ScreenCentreOf(GameObject& o) {
    glm::vec3 world = o.transform().position();
    if (auto* rt = o.GetComponent<ui::RectTransform>()) {
        const auto c = rt->GetWorldCorners();
        // Corners 0 and 2 have to be diagonal opposites for their midpoint to be the centre.
        world = (c[0] + c[2]) * 0.5f;
    }
    ui::Canvas* canvas = o.GetComponentInParent<ui::Canvas>();
    if (canvas) canvas = canvas->rootCanvas();
    const ui::ICameraProjector* camera = canvas ? canvas->eventCamera() : nullptr;
    // Without a canvas or an event camera, world x and y are taken to be screen pixels already.
    if (!camera) return glm::vec2(world.x, world.y);
    const glm::vec3 s = ui::WorldToScreenPoint(camera->GetProjection(), world);
    return glm::vec2(s.x, s.y);
}

// Stops at the first bad line: error is filled in and nullopt returned, so a caller doesn't get
// half a script.
std::optional<InputScript> InputScript::Parse(std::string_view text, const std::string& fileName,
                                              std::string& error) {
    InputScript script;
    script.m_fileName = fileName;
    // The time of the last line that held an action; blank and comment lines leave it alone.
    double last = 0.0;
    int lineNo = 0;
    size_t pos = 0;
    auto fail = [&](const std::string& what) {
        error = fileName + ":" + std::to_string(lineNo) + ": " + what;
        return std::nullopt;
    };
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        // A "#" starts a comment anywhere in the line, so a click path or debug label can't
        // contain one.
        if (size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        // Lines ending in CRLF keep their "\r" after the split at "\n"; left there, it would stick
        // to the last word.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        std::vector<std::string_view> w = Words(line);
        if (w.empty()) {
            if (end == text.size()) break;
            continue;
        }
        double t = 0;
        const bool relative = w[0].front() == '+';
        if (!ParseNumber(w[0], t) || t < 0)
            return fail("\"" + std::string(w[0]) +
                        "\" is not a time (seconds, or +seconds after the line before)");
        // After a line at 2, "+0.5" means 2.5.
        if (relative) t += last;
        // Two finite times can still add up to infinity.
        if (!std::isfinite(t)) return fail("\"" + std::string(w[0]) + "\" is a time beyond any run");
        if (w.size() < 2) return fail("a time without an action (" + std::string(kActions) + ")");
        InputScriptAction a;
        a.time = t;
        a.line = lineNo;
        const std::string_view verb = w[1];
        const size_t argc = w.size() - 2;
        // Reads two words without checking that they exist, so the argument count must be tested
        // first. Words 0 and 1 are the time and the verb; arguments start at 2.
        auto point = [&](size_t at, InputScriptAction& into) -> bool {
            if (!ParseCoord(w[at], into.x) || !ParseCoord(w[at + 1], into.y)) return false;
            into.hasPoint = true;
            return true;
        };
        // Returns the error text when the count is wrong and nullopt when it is right, so a value
        // here means failure.
        auto needs = [&](size_t n, const char* form) -> std::optional<std::string> {
            if (argc != n) return std::string(verb) + " takes " + form;
            return std::nullopt;
        };
        auto keyOf = [&](std::string_view name, int32_t& key) {
            // SDL wants a null-terminated string, which a view into the line is not, hence the
            // copy.
            key = static_cast<int32_t>(SDL_GetKeyFromName(std::string(name).c_str()));
            return key != SDLK_UNKNOWN;
        };
        if (verb == "press" || verb == "move" || verb == "tap") {
            if (auto e = needs(2, "X Y")) return fail(*e);
            if (!point(2, a))
                return fail("bad point \"" + std::string(w[2]) + " " + std::string(w[3]) +
                            "\" (pixels from the bottom-left, or percentages such as 50%)");
            a.kind = verb == "press"  ? InputScriptAction::Kind::Press
                     : verb == "move" ? InputScriptAction::Kind::Move
                                      : InputScriptAction::Kind::Tap;
        } else if (verb == "release") {
            if (argc != 0 && argc != 2) return fail("release takes no point, or X Y");
            if (argc == 2 && !point(2, a)) return fail("bad point for release");
            a.kind = InputScriptAction::Kind::Release;
        } else if (verb == "hold") {
            if (auto e = needs(3, "X Y SECONDS")) return fail(*e);
            double s = 0;
            if (!point(2, a)) return fail("bad point for hold");
            if (!ParseNumber(w[4], s) || s < 0 || w[4].front() == '+' || !std::isfinite(t + s))
                return fail("\"" + std::string(w[4]) + "\" is not a number of seconds to hold");
            a.kind = InputScriptAction::Kind::Press;
            // A hold becomes two actions: "2 hold 50% 50% 1.5" is a Press at 2, pushed here, and a
            // Release at 3.5, pushed by the shared line at the end. The Release keeps the point,
            // so the pointer returns there even if a move came in between.
            script.m_actions.push_back(a);
            a.kind = InputScriptAction::Kind::Release;
            a.time = t + s;
        } else if (verb == "click" || verb == "debug") {
            if (argc < 1)
                return fail(verb == "click" ? "click takes the path of a UI object"
                                            : "debug takes the label of a developer entry");
            // A path or a label may hold blanks ("UI Group - Normal"): the rest of the line.
            const size_t from = static_cast<size_t>(w[2].data() - line.data());
            std::string_view rest = line.substr(from);
            while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t')) rest.remove_suffix(1);
            a.kind = verb == "click" ? InputScriptAction::Kind::Click : InputScriptAction::Kind::Debug;
            a.path = std::string(rest);
        } else if (verb == "key" || verb == "keydown" || verb == "keyup") {
            if (auto e = needs(1, "a key name (SDL's, such as Escape, F1, A)")) return fail(*e);
            if (!keyOf(w[2], a.key)) return fail("unknown key \"" + std::string(w[2]) + "\"");
            a.kind = verb == "key"       ? InputScriptAction::Kind::Key
                     : verb == "keydown" ? InputScriptAction::Kind::KeyDown
                                         : InputScriptAction::Kind::KeyUp;
        } else if (verb == "wheel") {
            if (auto e = needs(2, "DX DY")) return fail(*e);
            float dx = 0, dy = 0;
            if (!ParseFloat(w[2], dx) || !ParseFloat(w[3], dy)) return fail("bad wheel amounts");
            a.kind = InputScriptAction::Kind::Wheel;
            a.wheel = glm::vec2(dx, dy);
        } else if (verb == "clock") {
            if (auto e = needs(1, "SECONDS")) return fail(*e);
            double s = 0;
            // Written as a negated <= so that anything not provably within the limit is refused.
            if (!ParseNumber(w[2], s) || !(std::fabs(s) <= kMaxClockShiftSeconds))
                return fail("\"" + std::string(w[2]) +
                            "\" is not a number of seconds to move the clock (at most " +
                            std::to_string(static_cast<int64_t>(kMaxClockShiftSeconds)) + " either way)");
            a.kind = InputScriptAction::Kind::Clock;
            a.seconds = s;
        } else if (verb == "quit") {
            if (auto e = needs(0, "nothing")) return fail(*e);
            a.kind = InputScriptAction::Kind::Quit;
        } else {
            return fail("unknown action \"" + std::string(verb) + "\" (" + kActions + ")");
        }
        script.m_actions.push_back(a);
        // Uses t, not a.time: after a hold, a relative line counts from the press, not from the
        // release.
        last = t;
        if (end == text.size()) break;
    }
    // Advance stops at the first action that is not yet due, so the list must be in time order.
    // Absolute times and hold releases can come out of order; the stable sort keeps file order for
    // equal times.
    std::stable_sort(script.m_actions.begin(), script.m_actions.end(),
                     [](const InputScriptAction& a, const InputScriptAction& b) { return a.time < b.time; });
    return script;
}

std::optional<InputScript> InputScript::Load(const std::filesystem::path& file, std::string& error) {
    // Binary mode passes line endings through unchanged; Parse handles them.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": cannot be read";
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file.string(), error);
}

namespace {
// A static inside the function is built on first use, and one handler serves all players. It may
// be set before or after a player is created.
InputScriptPlayer::DebugHandler& DebugHandlerSlot() {
    static InputScriptPlayer::DebugHandler handler;
    return handler;
}
}  // namespace

InputScriptPlayer::InputScriptPlayer(InputScript script) : m_script(std::move(script)) {}

void InputScriptPlayer::SetDebugHandler(DebugHandler handler) {
    DebugHandlerSlot() = std::move(handler);
}

bool InputScriptPlayer::finished() const {
    // Pending releases count too, so a script ending in a tap isn't finished until the button has
    // been let go.
    return m_next >= m_script.actions().size() && m_release.empty() && m_waiting.empty();
}

glm::vec2 InputScriptPlayer::Resolve(const InputScriptAction& a) const {
    // A release without a point happens wherever the pointer was last put.
    if (!a.hasPoint) return m_pointer;
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    // Fractions use the size at the moment of playing: 0.5 on a view 1280 wide gives x = 640.
    return glm::vec2(a.x.fraction ? a.x.value * w : a.x.value, a.y.fraction ? a.y.value * h : a.y.value);
}

// Returns false only to ask for another try on a later frame; true means done or given up, and the
// action is dropped.
bool InputScriptPlayer::Play(const InputScriptAction& a, double now, Engine& engine) {
    using K = InputScriptAction::Kind;
    switch (a.kind) {
        case K::Press:
            m_pointer = Resolve(a);
            Input::QueueMouseMove(m_pointer);
            Input::QueueMouseButton(0, true, m_pointer);
            break;
        case K::Move:
            m_pointer = Resolve(a);
            Input::QueueMouseMove(m_pointer);
            break;
        case K::Release:
            m_pointer = Resolve(a);
            Input::QueueMouseMove(m_pointer);
            Input::QueueMouseButton(0, false, m_pointer);
            break;
        case K::Tap:
        case K::Click: {
            if (a.kind == K::Click) {
                GameObject* target = FindScriptTarget(engine.scene(), a.path);
                if (!target) {
                    // The wait counts from the scheduled time, not from the first try. Once it
                    // runs out, the click is logged and skipped so the script can still finish.
                    if (now - a.time < ClickWaitSeconds) return false;
                    Log::Warning(m_script.fileName() + ":" + std::to_string(a.line) +
                                 ": no active object at \"" + a.path + "\"; the click is skipped");
                    return true;
                }
                m_pointer = ScreenCentreOf(*target);
            } else {
                m_pointer = Resolve(a);
            }
            Input::QueueMouseMove(m_pointer);
            Input::QueueMouseButton(0, true, m_pointer);
            // Letting go in the next Advance keeps the button held for the frame in between, so
            // code that polls the held state sees the tap.
            m_release.push_back({Pending::Kind::MouseUp, m_pointer, 0});
            break;
        }
        case K::KeyDown:
            Input::QueueKey(a.key, true);
            break;
        case K::KeyUp:
            Input::QueueKey(a.key, false);
            break;
        case K::Key:
            Input::QueueKey(a.key, true);
            m_release.push_back({Pending::Kind::KeyUp, {}, a.key});
            break;
        case K::Wheel:
            Input::QueueWheel(a.wheel);
            break;
        case K::Quit:
            engine.RequestQuit();
            break;
        case K::Clock:
            // Rounds to the nearest tick, since truncating could lose one when the product lands
            // just below a whole number.
            Clock::Shift(static_cast<int64_t>(std::llround(a.seconds * static_cast<double>(TicksPerSecond))));
            Log::Info(m_script.fileName() + ":" + std::to_string(a.line) + ": the clock moves by " +
                      std::to_string(a.seconds) + " s");
            break;
        case K::Debug:
            // No handler, or one that returns false, counts as not there yet and is retried within
            // the same limit as a click.
            if (DebugHandlerSlot() && DebugHandlerSlot()(a.path)) break;
            if (now - a.time < ClickWaitSeconds) return false;
            Log::Warning(m_script.fileName() + ":" + std::to_string(a.line) + ": no developer entry \"" +
                         a.path + "\"; the line is skipped");
            break;
    }
    return true;
}

// Sends old releases first, then retries, then newly due actions. What is queued here reaches the
// game's input state at the next Input::BeginFrame.
void InputScriptPlayer::Advance(double now, Engine& engine) {
    // Last frame's taps and keys end now, one frame after they began.
    std::vector<Pending> release;
    // Empties m_release before anything is played, so releases added further down wait for the
    // next call.
    release.swap(m_release);
    for (const Pending& p : release) {
        if (p.kind == Pending::Kind::MouseUp)
            Input::QueueMouseButton(0, false, p.point);
        else
            Input::QueueKey(p.key, false);
    }
    std::vector<const InputScriptAction*> waiting;
    // Looping over the swapped-out list lets failed retries go back into m_waiting without
    // disturbing the loop.
    waiting.swap(m_waiting);
    for (const InputScriptAction* a : waiting)
        if (!Play(*a, now, engine)) m_waiting.push_back(a);
    const auto& actions = m_script.actions();
    // A small slack so a time that float frame steps reach just short still plays on its frame.
    while (m_next < actions.size() && actions[m_next].time <= now + 1e-6) {
        // Moves on before playing, so a waiting click doesn't hold up later lines and may end up
        // playing after them.
        const InputScriptAction& a = actions[m_next++];
        // The pointer is kept beyond this call, so the script's action list must stay in place
        // while anything waits.
        if (!Play(a, now, engine)) m_waiting.push_back(&a);
    }
}

InputScriptPlayer* InstallInputScript(Engine& engine, InputScript script) {
    // The engine takes ownership; the pointer kept here and returned to the caller does not own
    // the player.
    InputScriptPlayer* player = engine.AddService(std::make_unique<InputScriptPlayer>(std::move(script)));
    // Unscaled time keeps the script running while the game's time scale is 0. The hook holds a
    // plain pointer and a reference, so player and engine must both exist whenever it runs.
    engine.AddPhaseHook(FramePhase::Input,
                        [player, &engine] { player->Advance(Time::UnscaledTime(), engine); });
    return player;
}

}  // namespace host

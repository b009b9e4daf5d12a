// InputScript: timed input actions read from a text file and replayed
// through the input queue, the same path as the window's SDL events.
//
// One action a line; '#' starts a comment, blank lines are skipped:
//
//     TIME ACTION ARGS...
//
// TIME is seconds of unscaled game time since the run began ("1.5"), or
// "+S": S seconds after the previous action. Actions:
//
//     press X Y          left mouse button down at (X, Y)
//     move X Y           the pointer to (X, Y) (a drag while pressed)
//     release [X Y]      left button up, where the pointer is (or at X Y)
//     hold X Y S         press at (X, Y), release there S seconds later
//     tap X Y            press, and release on the next frame
//     click PATH         tap on the centre of the UI object at PATH
//     key NAME           key down, and up on the next frame ("Escape", "F1", "A")
//     keydown NAME       key down
//     keyup NAME         key up
//     wheel DX DY        mouse wheel
//     quit               asks the game to stop (Engine::RequestQuit)
//     debug LABEL        runs the developer panel's entry LABEL (the rest of the line),
//                        through the handler the game sets (SetDebugHandler)
//     clock S            moves the wall clock the game reads by S seconds ("-3600",
//                        "86400"), as a player setting the device clock (Clock::Shift)
//
// X and Y are game-view pixels from the bottom-left corner (as host::Input),
// or percentages of the view ("50%" "25%"). PATH names an object from the
// scene root ("GameEntry/UI/UI Form Instances/UI Group - Modal/SampleForm/Panel/btn_Ok");
// when no object has that full path, the first active object whose path
// ends with "/PATH" is used. A click waits, frame by frame, up to
// ClickWaitSeconds for its object to be active (forms open late), then is
// skipped with a warning naming the file and line. Key names are SDL's.
//
// Parse reports the first bad line as "FILE:LINE: what" and yields nothing.
// The player queues each action in the first input phase at or after its
// time, before Input::BeginFrame applies the queue, so a script plays the
// same in a headless run (fixed frame time) and a windowed one.
// Main thread only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

namespace host {

class Engine;

// A screen coordinate: pixels, or a fraction of the view's size.
struct ScriptCoord {
    float value = 0.0f;
    bool fraction = false;
};

struct InputScriptAction {
    enum class Kind { Press, Move, Release, Tap, Click, KeyDown, KeyUp, Key, Wheel, Quit, Debug, Clock };
    double time = 0.0;
    Kind kind = Kind::Press;
    ScriptCoord x, y;
    bool hasPoint = false;  // release without a point: where the pointer is
    std::string path;       // click: the object; debug: the entry's label
    int32_t key = 0;        // SDL keycode
    glm::vec2 wheel{0.0f};
    double seconds = 0.0;  // clock: how far the clock moves
    int line = 0;
};

class InputScript {
public:
    // The script of a text; fileName names it in messages. On a bad line:
    // nothing, and error is "FILE:LINE: what".
    static std::optional<InputScript> Parse(std::string_view text, const std::string& fileName,
                                            std::string& error);
    // The same for a file; a file that cannot be read is an error too.
    static std::optional<InputScript> Load(const std::filesystem::path& file, std::string& error);

    const std::string& fileName() const { return m_fileName; }
    // In order of time (lines in file order among equal times).
    const std::vector<InputScriptAction>& actions() const { return m_actions; }
    // The time of the last action.
    double duration() const { return m_actions.empty() ? 0.0 : m_actions.back().time; }

private:
    std::string m_fileName;
    std::vector<InputScriptAction> m_actions;
};

class GameObject;
class Scene;

// The object a click names: the active object at the full path `path`, else
// the first active object whose path ends with "/path" (depth first, roots in
// order); null when there is none. The autoplay bot finds its targets the same way.
GameObject* FindScriptTarget(const Scene& scene, const std::string& path);
// Where the centre of a UI object (its rect; any other object: its position)
// is on the screen, through its root canvas's camera: what a click presses.
glm::vec2 ScreenCentreOf(GameObject& object);

class InputScriptPlayer {
public:
    static constexpr double ClickWaitSeconds = 10.0;

    explicit InputScriptPlayer(InputScript script);

    // Runs a developer entry by label; false while no entry has that label.
    using DebugHandler = std::function<bool(std::string_view label)>;
    static void SetDebugHandler(DebugHandler handler);

    // Queues every action due at `now` (seconds since the run began), and the
    // releases of last frame's taps, clicks and keys. The engine gives the
    // scene for clicks and takes quit requests.
    void Advance(double now, Engine& engine);
    // Every action was played (or skipped).
    bool finished() const;
    const InputScript& script() const { return m_script; }

private:
    glm::vec2 Resolve(const InputScriptAction& a) const;
    // false while a click's object is not there yet.
    bool Play(const InputScriptAction& a, double now, Engine& engine);

    InputScript m_script;
    size_t m_next = 0;
    glm::vec2 m_pointer{0.0f};
    struct Pending {
        enum class Kind { MouseUp, KeyUp } kind;
        glm::vec2 point{0.0f};
        int32_t key = 0;
    };
    std::vector<Pending> m_release;
    // Clicks waiting for their object.
    std::vector<const InputScriptAction*> m_waiting;
};

// Plays the script from the engine's input phase. Install it before the hook
// that calls Input::BeginFrame, so each action lands in the frame it is due.
// The player lives as an engine service.
InputScriptPlayer* InstallInputScript(Engine& engine, InputScript script);

}  // namespace host

// ScreenReader: what the autoplay bot sees and how it touches the screen.
//
// The bot knows the game only as a player does: the UI objects on screen
// (found by name under the UI canvases), their texts and whether their
// buttons can be pressed, and a pointer. The pointer goes through the input
// queue, the path the window's SDL events and the input script take, so a tap
// of the bot is a tap of a player: the UI event system decides what it hits.
//
// Nothing here keeps a pointer to a scene object between calls: objects come
// and go with the forms, so every question walks the UI again (a few hundred
// objects; the bot asks a few times a second). Main thread only.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

namespace host {
class GameObject;
class Scene;
namespace ui {
class Button;
}
}  // namespace host

namespace autoplay {

class ScreenReader {
public:
    explicit ScreenReader(const host::Scene& scene) : m_scene(scene) {}

    // The active form called `name` (a copy's "name(Clone)" too): a root UI
    // canvas, or an object at most two levels below one (forms sit in their
    // group's canvas), or null.
    host::GameObject* Form(std::string_view name) const;
    // The first active object called `name` below `parent` (depth first), or null.
    static host::GameObject* Child(host::GameObject* parent, std::string_view name);
    // The active root object of the scene called `name` (an ad's overlay), or null.
    host::GameObject* Root(std::string_view name) const;

    // The text of the first active text widget at or below `object`, rich-text tags removed.
    static std::string Text(host::GameObject* object);
    // The button at or below `object` (itself first), active or not; null when there is none.
    static host::ui::Button* ButtonOf(host::GameObject* object);
    // The object is shown and its button would take a click now.
    static bool Pressable(host::GameObject* object);
    // A number of the game's short form ("1.5K"), read from a text: none for "Max" and the like.
    static std::optional<double> Amount(std::string_view text);

    // Whether a press at p would land on a UI element (the topmost raycast target).
    bool OverUi(glm::vec2 p) const;
    // Where a click on the object presses (its centre on the screen).
    static glm::vec2 CentreOf(host::GameObject& object);

private:
    const host::Scene& m_scene;
};

// One pointer, the left mouse button, fed through the input queue.
class BotPointer {
public:
    // A tap: down this frame, up on the next (FrameStart sends the up).
    void Tap(glm::vec2 p);
    // Down and kept down at p until Release.
    void Hold(glm::vec2 p);
    void Release();
    // Called first in every input phase: ends last frame's tap.
    void FrameStart();
    bool holding() const { return m_holding; }
    bool tapping() const { return m_tapUp.has_value(); }

private:
    bool m_holding = false;
    glm::vec2 m_at{0.0f};
    std::optional<glm::vec2> m_tapUp;
};

}  // namespace autoplay

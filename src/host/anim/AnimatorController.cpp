// AnimatorController: curves, checks, the JSON parser and the library.
#include "host/anim/AnimatorController.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "host/anim/AnimJson.h"
#include "host/assets/JsonText.h"
#include "host/core/Log.h"

namespace host {

using animjson::Errors;
using animjson::Join;
using nlohmann::json;

// Past either end the curve holds its end key's value, and a curve without keys gives zero. The
// keys must already be sorted by time, which Finish takes care of, because both the end checks and
// the search depend on that order.
glm::vec3 ClipCurve::Evaluate(float time) const {
    if (keys.empty()) return glm::vec3(0.0f);
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // First key after time; keys are few, so a binary search is plenty.
    auto it = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    // The early returns leave time strictly between the first and last key, so the search can
    // return neither begin nor end, and both it and it - 1 are real keys.
    const Keyframe& b = *it;
    const Keyframe& a = *(it - 1);
    float span = b.time - a.time;
    // With keys at 0 and 2 and time 0.5, u is 0.5 / 2 = 0.25. The ease of the earlier key then
    // shapes u before the two values are mixed.
    float u = span > 0.0f ? (time - a.time) / span : 1.0f;
    // The host:: prefix is needed because the member functions named Evaluate hide the ease
    // function of the same name inside this class.
    return glm::mix(a.value, b.value, host::Evaluate(a.ease, u));
}

// Gives the same value as the plain overload but skips the search while time stays in the hinted
// span. A stale or out-of-range hint does no harm: it fails the test below and costs a new search.
glm::vec3 ClipCurve::Evaluate(float time, uint32_t& hint) const {
    const size_t i = hint;
    // The size test comes first, so an empty curve stops here before front() is touched. The
    // strict comparison with the first key matters when several keys share its time: the plain
    // overload returns the first of them, and a hint pointing at a later one would give a
    // different value.
    if (i + 1 < keys.size() && keys[i].time <= time && time < keys[i + 1].time && time > keys.front().time &&
        time < keys.back().time) {
        const Keyframe& a = keys[i];
        const Keyframe& b = keys[i + 1];
        float span = b.time - a.time;
        float u = span > 0.0f ? (time - a.time) / span : 1.0f;
        return glm::mix(a.value, b.value, host::Evaluate(a.ease, u));
    }
    // The hint moves only for times strictly inside the keys. Before the first key or after the
    // last it keeps its old value, and the plain overload returns the end value.
    if (keys.size() > 1 && time > keys.front().time && time < keys.back().time) {
        auto it = std::upper_bound(keys.begin(), keys.end(), time,
                                   [](float t, const Keyframe& k) { return t < k.time; });
        // The hint is the index of the span's earlier key. With keys at 0, 1 and 2 and time 1.5,
        // the search stops at index 2 and the hint becomes 1. The call below searches once more,
        // and later calls in this span take the short path.
        hint = static_cast<uint32_t>(it - keys.begin() - 1);
    }
    return Evaluate(time);
}

// A linear scan that returns the first exact, case-sensitive match, or -1. FromJson calls this and
// its two siblings on half-filled lists, both to catch a name declared twice and to turn names
// into indices.
int AnimatorController::FindParameter(std::string_view n) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == n) return static_cast<int>(i);
    return -1;
}
int AnimatorController::FindState(std::string_view n) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == n) return static_cast<int>(i);
    return -1;
}
int AnimatorController::FindClip(std::string_view n) const {
    for (size_t i = 0; i < clips.size(); ++i)
        if (clips[i].name == n) return static_cast<int>(i);
    return -1;
}

// Sorts keys and events, then rebuilds the bindings and transition tables from nothing, so it can
// run again after the controller changes. A problem does not stop the work: the tables are still
// built, and the caller decides whether to use the controller. Indices in the tables go stale if
// the lists they refer to are reordered afterwards.
std::vector<std::string> AnimatorController::Finish() {
    std::vector<std::string> problems;
    if (states.empty()) problems.push_back("a controller needs at least one state");
    // An index out of range falls back to the first state without a report. An unknown name in
    // JSON does not get this far, since FromJson has already recorded it as an error.
    if (defaultState < 0 || defaultState >= static_cast<int>(states.size())) defaultState = 0;
    m_bindings.clear();
    for (auto& clip : clips) {
        // Written as a negated comparison so that a NaN length is reported too; length <= 0 would
        // let it through. The event check below uses the same form.
        if (!(clip.length > 0.0f)) problems.push_back("clip '" + clip.name + "' needs a length above 0");
        for (const auto& ev : clip.events)
            if (!(ev.time >= 0.0f && ev.time <= clip.length))
                problems.push_back("clip '" + clip.name + "' has event '" + ev.function +
                                   "' outside the clip (0 to its length)");
        for (auto& curve : clip.curves) {
            if (curve.keys.empty()) problems.push_back("clip '" + clip.name + "' has a curve without keys");
            // A stable sort keeps keys of equal time in written order, which lets two of them make
            // a jump. With values 0, 5, 9, 9 at times 0, 1, 1, 2 and linear easing, the curve
            // nears 5 just before time 1 and is 9 from time 1 on.
            std::stable_sort(curve.keys.begin(), curve.keys.end(),
                             [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
            // Curves from different clips that drive the same property of the same path share one
            // binding, so a binding index means the same target in each clip of this controller.
            // Entries are added only when no match exists, so at most one can match.
            int found = -1;
            for (size_t b = 0; b < m_bindings.size(); ++b)
                if (m_bindings[b].path == curve.path && m_bindings[b].property == curve.property)
                    found = static_cast<int>(b);
            if (found < 0) {
                found = static_cast<int>(m_bindings.size());
                m_bindings.push_back({curve.path, curve.property});
            }
            curve.binding = found;
        }
        std::stable_sort(
            clip.events.begin(), clip.events.end(),
            [](const AnimationEventSpec& a, const AnimationEventSpec& b) { return a.time < b.time; });
    }
    // This needs its own pass, because the number of bindings is known only after the curves of
    // all clips have been seen. If clip A turns "Arm" (binding 0) and clip B turns "Arm" and then
    // moves "Body" (binding 1), A gets {0, -1} and B gets {0, 1}.
    for (auto& clip : clips) {
        clip.curveOfBinding.assign(m_bindings.size(), -1);
        for (size_t c = 0; c < clip.curves.size(); ++c) {
            int& slot = clip.curveOfBinding[static_cast<size_t>(clip.curves[c].binding)];
            // A slot already taken means an earlier curve of this clip has the same path and
            // property. That is reported, and the later curve takes the slot.
            if (slot >= 0)
                problems.push_back("clip '" + clip.name + "' animates the same property of '" +
                                   clip.curves[c].path + "' twice");
            slot = static_cast<int>(c);
        }
    }
    int stateCount = static_cast<int>(states.size());
    // A clip index past the end turns into -1, the value for a state that animates nothing, and is
    // not reported as a problem.
    for (auto& s : states)
        if (s.clip >= static_cast<int>(clips.size())) s.clip = -1;
    for (auto& t : transitions) {
        // The source may be -1, which stands for any state, but the target has to be a real state.
        if (t.from >= stateCount || t.from < -1 || t.to < 0 || t.to >= stateCount)
            problems.push_back("a transition names a state that does not exist");
        for (auto& c : t.conditions)
            if (c.parameter < 0 || c.parameter >= static_cast<int>(parameters.size()))
                problems.push_back("a transition condition names a parameter that does not exist");
    }
    // Both tables get one entry per state. HasTransitionTable compares that count with the number
    // of states, so adding a state later makes it return false until Finish runs again.
    m_transitionsFrom.assign(states.size(), {});
    m_exitTimeFrom.assign(states.size(), 0);
    if (transitions.size() > 0xffff) problems.push_back("a controller holds at most 65535 transitions");
    // The two passes set the order of each state's list: pass 0 takes the transitions from any
    // state, pass 1 the state's own. Indices are stored as uint16_t, and the bound on i keeps them
    // from wrapping even when the limit above has been reported. A source index that is out of
    // range matches no state, so such a transition enters no list.
    for (int s = 0; s < stateCount; ++s)
        for (int pass = 0; pass < 2; ++pass)
            for (size_t i = 0; i < transitions.size() && i <= 0xffff; ++i) {
                const AnimatorTransition& t = transitions[i];
                if (pass == 0 ? t.from != -1 : t.from != s) continue;
                // Drops a transition from any state out of the list of the state it leads to,
                // unless it may restart that state. With "Any" to "Idle", each state but "Idle"
                // lists it. A state's own transition back to itself is not affected.
                if (t.from == -1 && t.to == s && !t.canTransitionToSelf) continue;
                m_transitionsFrom[static_cast<size_t>(s)].push_back(static_cast<uint16_t>(i));
                // Transitions from any state count here as well, so one of them with an exit time
                // marks each state whose list it enters.
                if (t.hasExitTime) m_exitTimeFrom[static_cast<size_t>(s)] = 1;
            }
    return problems;
}

namespace {

// Joins names for an error message: "position" and "scale" give "position, scale", and an empty
// list gives an empty string.
std::string List(const std::vector<std::string_view>& names) {
    std::string out;
    for (auto n : names) {
        if (!out.empty()) out += ", ";
        out += n;
    }
    return out;
}

// Reads as much of the key as it can, so one bad key can yield several messages. When it returns
// false, out may be partly filled and the caller drops it. Without a third element, out.ease keeps
// the value it came with.
bool ParseKey(const json& k, const std::string& path, Errors& e, ClipProperty property, Keyframe& out) {
    if (!k.is_array() || k.size() < 2 || k.size() > 3) {
        e.Add(path, "expected a key [time, value] or [time, value, \"Ease\"]");
        return false;
    }
    bool good = animjson::ReadNumber(k[0], Join(path, 0), e, out.time);
    bool splat = property == ClipProperty::Scale || property == ClipProperty::Active;
    // The read stands to the left of && so that it runs even when the time was bad. The other way
    // round, a bad time would hide a bad value.
    good = animjson::ReadVec3(k[1], Join(path, 1), e, out.value, splat) && good;
    if (k.size() == 3) {
        std::string name;
        if (animjson::ReadString(k[2], Join(path, 2), e, name)) {
            if (auto ease = ParseEase(name))
                out.ease = *ease;
            else {
                e.Add(Join(path, 2), "unknown ease '" + name + "'");
                good = false;
            }
        } else {
            good = false;
        }
    }
    // Tested only when the reads succeeded, since otherwise out.time may not hold a time from the
    // file.
    if (good && out.time < 0.0f) {
        e.Add(Join(path, 0), "a key time cannot be negative");
        good = false;
    }
    return good;
}

// Fills clip as far as the JSON allows and records problems in e instead of returning a result.
// Bad curves and events are skipped so that later ones still get checked; FromJson rejects the
// controller in the end because the error count has grown.
void ParseClip(const json& j, const std::string& path, Errors& e, AnimationClip& clip) {
    if (!j.is_object()) {
        e.Add(path, "expected an object");
        return;
    }
    if (!animjson::ReadField(j, "name", path, e, clip.name, animjson::ReadString))
        if (!j.contains("name")) e.Add(Join(path, "name"), "a clip needs a name");
    // The length is optional and stays at the struct's default of 1 when absent. It has to be read
    // before the events, whose times are checked against it.
    if (animjson::ReadField(j, "length", path, e, clip.length, animjson::ReadNumber) && !(clip.length > 0.0f))
        e.Add(Join(path, "length"), "the length must be above 0");
    animjson::ReadField(j, "loop", path, e, clip.loop, animjson::ReadBool);
    if (auto it = j.find("curves"); it != j.end()) {
        std::string cpath = Join(path, "curves");
        if (!it->is_array())
            e.Add(cpath, "expected an array");
        else
            for (size_t i = 0; i < it->size(); ++i) {
                const json& c = (*it)[i];
                std::string p = Join(cpath, i);
                if (!c.is_object()) {
                    e.Add(p, "expected an object");
                    continue;
                }
                ClipCurve curve;
                animjson::ReadField(c, "path", p, e, curve.path, animjson::ReadString);
                std::string prop;
                // The property comes before the keys because ParseKey needs it to decide which
                // value forms it accepts. The message about a missing property is added only when
                // the field is absent.
                if (!animjson::ReadField(c, "property", p, e, prop, animjson::ReadString)) {
                    if (!c.contains("property")) e.Add(Join(p, "property"), "a curve needs a property");
                    continue;
                }
                if (prop == "position")
                    curve.property = ClipProperty::Position;
                else if (prop == "rotation")
                    curve.property = ClipProperty::Rotation;
                else if (prop == "scale")
                    curve.property = ClipProperty::Scale;
                else if (prop == "active")
                    curve.property = ClipProperty::Active;
                else {
                    e.Add(Join(p, "property"), "unknown property '" + prop + "' (" +
                                                   List({"position", "rotation", "scale", "active"}) + ")");
                    continue;
                }
                auto keys = c.find("keys");
                if (keys == c.end() || !keys->is_array() || keys->empty()) {
                    e.Add(Join(p, "keys"), "expected an array of at least one key");
                    continue;
                }
                for (size_t k = 0; k < keys->size(); ++k) {
                    Keyframe key;
                    if (ParseKey((*keys)[k], Join(Join(p, "keys"), k), e, curve.property, key))
                        curve.keys.push_back(key);
                }
                clip.curves.push_back(std::move(curve));
            }
    }
    if (auto it = j.find("events"); it != j.end()) {
        std::string epath = Join(path, "events");
        if (!it->is_array())
            e.Add(epath, "expected an array");
        else
            for (size_t i = 0; i < it->size(); ++i) {
                const json& ev = (*it)[i];
                std::string p = Join(epath, i);
                if (!ev.is_object()) {
                    e.Add(p, "expected an object");
                    continue;
                }
                AnimationEventSpec spec;
                if (!animjson::ReadField(ev, "time", p, e, spec.time, animjson::ReadNumber)) {
                    if (!ev.contains("time")) e.Add(Join(p, "time"), "an event needs a time");
                    continue;
                }
                // Both ends are allowed. In a clip without a "length" the limit is 1, so an event
                // at 1 is kept and one at 1.5 is rejected.
                if (spec.time < 0.0f || spec.time > clip.length) {
                    e.Add(Join(p, "time"), "the time lies outside the clip (0 to its length)");
                    continue;
                }
                // These fields are optional: one that is absent leaves the empty string or zero
                // that the spec starts with.
                animjson::ReadField(ev, "function", p, e, spec.function, animjson::ReadString);
                animjson::ReadField(ev, "string", p, e, spec.stringParameter, animjson::ReadString);
                animjson::ReadField(ev, "float", p, e, spec.floatParameter, animjson::ReadNumber);
                animjson::ReadField(ev, "int", p, e, spec.intParameter, animjson::ReadInt);
                clip.events.push_back(std::move(spec));
            }
    }
}

// Matches the exact spelling, so "if" is not accepted for "If". On failure out is left as it was.
bool ParseMode(const std::string& s, ConditionMode& out) {
    static const std::pair<const char*, ConditionMode> modes[] = {
        {"If", ConditionMode::If},           {"IfNot", ConditionMode::IfNot},
        {"Greater", ConditionMode::Greater}, {"Less", ConditionMode::Less},
        {"Equals", ConditionMode::Equals},   {"NotEqual", ConditionMode::NotEqual}};
    for (auto& [name, mode] : modes)
        if (s == name) {
            out = mode;
            return true;
        }
    return false;
}

}  // namespace

// The sections are read in order of dependence: states look up clips by name, the default state
// and the transitions look up states, and conditions look up parameters. Moving a section ahead of
// one it refers to would make valid names come out as unknown. Parsing goes on after most
// problems, so one call can report many of them.
std::shared_ptr<AnimatorController> AnimatorController::FromJson(const json& j, const std::string& where,
                                                                 std::vector<std::string>& errors) {
    // The caller's list may already hold messages, as it can when LoadFile calls this, so success
    // is judged by whether the list has grown and not by whether it is empty.
    size_t before = errors.size();
    Errors e(where, errors);
    if (!j.is_object()) {
        e.Add("", "expected a controller object");
        return nullptr;
    }
    auto c = std::make_shared<AnimatorController>();
    animjson::ReadField(j, "name", "", e, c->name, animjson::ReadString);

    if (auto it = j.find("parameters"); it != j.end()) {
        if (!it->is_array())
            e.Add("parameters", "expected an array");
        else
            for (size_t i = 0; i < it->size(); ++i) {
                const json& p = (*it)[i];
                std::string path = Join("parameters", i);
                if (!p.is_object()) {
                    e.Add(path, "expected an object");
                    continue;
                }
                AnimatorParameter param;
                if (!animjson::ReadField(p, "name", path, e, param.name, animjson::ReadString) ||
                    param.name.empty()) {
                    if (!p.contains("name") || param.name.empty())
                        e.Add(Join(path, "name"), "a parameter needs a name");
                    continue;
                }
                // Conditions find parameters by name, so a second one with the same name could not
                // be reached.
                if (c->FindParameter(param.name) >= 0) {
                    e.Add(Join(path, "name"), "parameter '" + param.name + "' is declared twice");
                    continue;
                }
                std::string type = "float";
                animjson::ReadField(p, "type", path, e, type, animjson::ReadString);
                if (type == "float")
                    param.type = AnimatorParameterType::Float;
                else if (type == "int")
                    param.type = AnimatorParameterType::Int;
                else if (type == "bool")
                    param.type = AnimatorParameterType::Bool;
                else if (type == "trigger")
                    param.type = AnimatorParameterType::Trigger;
                else {
                    e.Add(Join(path, "type"),
                          "unknown parameter type '" + type + "' (float, int, bool, trigger)");
                    continue;
                }
                // Defaults of each type end up in one float: true becomes 1.0 and an int default
                // of 3 becomes 3.0. Without a "default" the value stays 0.
                if (auto d = p.find("default"); d != p.end()) {
                    std::string dpath = Join(path, "default");
                    if (param.type == AnimatorParameterType::Bool ||
                        param.type == AnimatorParameterType::Trigger) {
                        bool b = false;
                        if (animjson::ReadBool(*d, dpath, e, b)) param.defaultValue = b ? 1.0f : 0.0f;
                    } else if (param.type == AnimatorParameterType::Int) {
                        int v = 0;
                        if (animjson::ReadInt(*d, dpath, e, v)) param.defaultValue = static_cast<float>(v);
                    } else {
                        animjson::ReadNumber(*d, dpath, e, param.defaultValue);
                    }
                }
                c->parameters.push_back(std::move(param));
            }
    }

    if (auto it = j.find("clips"); it != j.end()) {
        if (!it->is_array())
            e.Add("clips", "expected an array");
        else
            for (size_t i = 0; i < it->size(); ++i) {
                AnimationClip clip;
                std::string path = Join("clips", i);
                ParseClip((*it)[i], path, e, clip);
                if (!clip.name.empty() && c->FindClip(clip.name) >= 0) {
                    e.Add(Join(path, "name"), "clip '" + clip.name + "' is declared twice");
                    continue;
                }
                c->clips.push_back(std::move(clip));
            }
    }

    auto states = j.find("states");
    // Unlike parameters, clips and transitions, which may be left out, the states are required.
    if (states == j.end() || !states->is_array() || states->empty()) {
        e.Add("states", "expected an array of at least one state");
    } else {
        for (size_t i = 0; i < states->size(); ++i) {
            const json& s = (*states)[i];
            std::string path = Join("states", i);
            if (!s.is_object()) {
                e.Add(path, "expected an object");
                continue;
            }
            AnimatorState state;
            if (!animjson::ReadField(s, "name", path, e, state.name, animjson::ReadString) ||
                state.name.empty()) {
                if (!s.contains("name") || state.name.empty())
                    e.Add(Join(path, "name"), "a state needs a name");
                continue;
            }
            // A transition's "from" is compared with this word before states are searched, so a
            // state with this name could not be chosen as a source.
            if (state.name == "Any") {
                e.Add(Join(path, "name"), "'Any' is reserved for transitions from any state");
                continue;
            }
            if (c->FindState(state.name) >= 0) {
                e.Add(Join(path, "name"), "state '" + state.name + "' is declared twice");
                continue;
            }
            std::string clipName;
            // A state without a "clip" keeps -1 and animates nothing, which is valid. A name that
            // is given but not found also yields -1, and is therefore reported.
            if (animjson::ReadField(s, "clip", path, e, clipName, animjson::ReadString)) {
                state.clip = c->FindClip(clipName);
                if (state.clip < 0) e.Add(Join(path, "clip"), "unknown clip '" + clipName + "'");
            }
            if (animjson::ReadField(s, "speed", path, e, state.speed, animjson::ReadNumber) &&
                state.speed < 0.0f)
                e.Add(Join(path, "speed"), "the speed cannot be negative");
            if (auto hooks = s.find("hooks"); hooks != s.end()) {
                std::string hpath = Join(path, "hooks");
                if (!hooks->is_array())
                    e.Add(hpath, "expected an array");
                else
                    for (size_t h = 0; h < hooks->size(); ++h) {
                        const json& hj = (*hooks)[h];
                        std::string p = Join(hpath, h);
                        std::string type;
                        // The order of these tests matters: reading hj["type"] from a const object
                        // without that key is undefined behaviour, so contains has to come first.
                        // The inner test adds its message only in the cases where ReadString did
                        // not run.
                        if (!hj.is_object() || !hj.contains("type") ||
                            !animjson::ReadString(hj["type"], Join(p, "type"), e, type)) {
                            if (!hj.is_object() || !hj.contains("type"))
                                e.Add(p, "expected an object with a \"type\"");
                            continue;
                        }
                        // Hook types must be registered before a controller that uses them is
                        // parsed; a type registered later does not help a controller that was
                        // already rejected.
                        const AnimatorStateHookType* ht = AnimatorStateHooks::Find(type);
                        if (!ht) {
                            e.Add(Join(p, "type"), "unknown state hook type '" + type + "'");
                            continue;
                        }
                        // The factory receives the plain error list and not e, so the full
                        // location has to be put together here. What it adds to that list counts
                        // as a failure in the final check.
                        std::string hookWhere = where.empty() ? p : where + "/" + p;
                        // A type without a factory, or a factory that returns null, adds no hook.
                        // If no message was recorded either, the state loads without it.
                        auto hook = ht->create ? ht->create(hj, hookWhere, errors) : nullptr;
                        if (hook) state.hooks.push_back(std::move(hook));
                    }
            }
            c->states.push_back(std::move(state));
        }
    }

    if (auto it = j.find("defaultState"); it != j.end()) {
        std::string name;
        if (animjson::ReadString(*it, "defaultState", e, name)) {
            // Without a "defaultState" the index stays 0, the first state listed.
            c->defaultState = c->FindState(name);
            if (c->defaultState < 0) e.Add("defaultState", "unknown state '" + name + "'");
        }
    }

    if (auto it = j.find("transitions"); it != j.end()) {
        if (!it->is_array())
            e.Add("transitions", "expected an array");
        else
            for (size_t i = 0; i < it->size(); ++i) {
                const json& t = (*it)[i];
                std::string path = Join("transitions", i);
                if (!t.is_object()) {
                    e.Add(path, "expected an object");
                    continue;
                }
                AnimatorTransition tr;
                std::string from, to;
                // Cleared when an end or a condition cannot be used. Parsing carries on
                // regardless, so a transition with an unknown source still has its target and
                // conditions checked.
                bool good = true;
                if (!animjson::ReadField(t, "from", path, e, from, animjson::ReadString)) {
                    if (!t.contains("from"))
                        e.Add(Join(path, "from"), "a transition needs \"from\" (a state or \"Any\")");
                    good = false;
                } else if (from != "Any") {
                    tr.from = c->FindState(from);
                    // A failed lookup also gives -1, the same value as "Any". Clearing good keeps
                    // a misspelled source from becoming a transition out of any state.
                    if (tr.from < 0) {
                        e.Add(Join(path, "from"), "unknown state '" + from + "'");
                        good = false;
                    }
                }
                if (!animjson::ReadField(t, "to", path, e, to, animjson::ReadString)) {
                    if (!t.contains("to")) e.Add(Join(path, "to"), "a transition needs \"to\"");
                    good = false;
                } else {
                    tr.to = c->FindState(to);
                    if (tr.to < 0) {
                        e.Add(Join(path, "to"), "unknown state '" + to + "'");
                        good = false;
                    }
                }
                animjson::ReadField(t, "hasExitTime", path, e, tr.hasExitTime, animjson::ReadBool);
                if (animjson::ReadField(t, "exitTime", path, e, tr.exitTime, animjson::ReadNumber) &&
                    tr.exitTime < 0.0f)
                    e.Add(Join(path, "exitTime"), "the exit time cannot be negative");
                animjson::ReadField(t, "canTransitionToSelf", path, e, tr.canTransitionToSelf,
                                    animjson::ReadBool);
                if (auto conds = t.find("conditions"); conds != t.end()) {
                    std::string cpath = Join(path, "conditions");
                    if (!conds->is_array())
                        e.Add(cpath, "expected an array");
                    else
                        for (size_t k = 0; k < conds->size(); ++k) {
                            const json& cj = (*conds)[k];
                            std::string p = Join(cpath, k);
                            if (!cj.is_object()) {
                                e.Add(p, "expected an object");
                                good = false;
                                continue;
                            }
                            AnimatorCondition cond;
                            std::string param, mode;
                            if (!animjson::ReadField(cj, "parameter", p, e, param, animjson::ReadString)) {
                                if (!cj.contains("parameter"))
                                    e.Add(Join(p, "parameter"), "a condition needs a parameter");
                                good = false;
                                continue;
                            }
                            cond.parameter = c->FindParameter(param);
                            if (cond.parameter < 0) {
                                e.Add(Join(p, "parameter"), "unknown parameter '" + param + "'");
                                good = false;
                                continue;
                            }
                            auto type = c->parameters[static_cast<size_t>(cond.parameter)].type;
                            bool flag =
                                type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
                            // The default mode depends on the parameter's type. A condition that
                            // names only the bool "IsWork" gets If, while one that names only the
                            // float "Speed" gets Greater with a threshold of 0.
                            mode = flag ? "If" : "Greater";
                            animjson::ReadField(cj, "mode", p, e, mode, animjson::ReadString);
                            if (!ParseMode(mode, cond.mode)) {
                                e.Add(Join(p, "mode"), "unknown mode '" + mode +
                                                           "' (If, IfNot, Greater, Less, Equals, NotEqual)");
                                good = false;
                                continue;
                            }
                            bool flagMode =
                                cond.mode == ConditionMode::If || cond.mode == ConditionMode::IfNot;
                            // If and IfNot go with bools and triggers, the other four modes with
                            // floats and ints. "Greater" on a trigger is rejected, and so is "If"
                            // on a float.
                            if (flag != flagMode) {
                                e.Add(Join(p, "mode"),
                                      "mode '" + mode + "' does not fit parameter '" + param + "'");
                                good = false;
                                continue;
                            }
                            animjson::ReadField(cj, "threshold", p, e, cond.threshold, animjson::ReadNumber);
                            tr.conditions.push_back(cond);
                        }
                }
                if (good) c->transitions.push_back(std::move(tr));
            }
    }

    // Finish runs only when parsing added no errors. Otherwise entries skipped above could cause
    // follow-up messages: a file whose states were all rejected would also be told that a
    // controller needs at least one state.
    if (errors.size() != before) return nullptr;
    for (auto& problem : c->Finish()) e.Add("", problem);
    // Checked again because Finish may have found problems that show only in the whole controller,
    // such as two curves of a clip driving the same property.
    if (errors.size() != before) return nullptr;
    return c;
}

// ---- library ----

namespace {
// A static inside a function is built on first use, so it does not depend on the order in which
// source files are initialised. std::less<> lets Find search with a string_view without building a
// string.
std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>>& Library() {
    static std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> lib;
    return lib;
}
// Being built on first use is essential here: the registration macro defines static variables,
// whose initialisers can call Register before main starts and before the globals of this file are
// ready.
std::map<std::string, AnimatorStateHookType, std::less<>>& HookTypes() {
    static std::map<std::string, AnimatorStateHookType, std::less<>> types;
    return types;
}
}  // namespace

// A null pointer is ignored. A controller with a name already in use replaces the old entry, while
// anyone still holding the old pointer keeps that controller alive.
void AnimatorControllers::Add(std::shared_ptr<const AnimatorController> controller) {
    if (!controller) return;
    // std::move is only a cast here. The pointer is emptied inside the assignment, after
    // controller->name has been read for the key.
    Library()[controller->name] = std::move(controller);
}

std::shared_ptr<const AnimatorController> AnimatorControllers::Find(std::string_view name) {
    auto& lib = Library();
    auto it = lib.find(name);
    return it == lib.end() ? nullptr : it->second;
}

std::vector<std::string> AnimatorControllers::LoadFile(const std::filesystem::path& file) {
    std::vector<std::string> errors;
    std::string where = file.generic_string() + ": ";
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        errors.push_back(file.generic_string() + ": cannot be read");
        return errors;
    }
    std::stringstream text;
    text << in.rdbuf();
    JsonText parsed = ParseJsonText(text.str(), file.generic_string());
    // Copied before the ok test, so problems noted in text that still parsed are returned as well.
    // They do not block the controller, since FromJson counts only the messages it adds itself.
    for (const std::string& p : parsed.problems) errors.push_back(p);
    if (!parsed.ok) {
        errors.push_back(file.generic_string() + ": is not valid JSON");
        return errors;
    }
    json j = std::move(parsed.value);
    auto c = AnimatorController::FromJson(j, where, errors);
    if (!c) return errors;
    // The name has to be settled before Add, which uses it as the key. An unnamed controller in
    // "Digger.json" becomes "Digger".
    if (c->name.empty()) c->name = file.stem().string();
    Add(std::move(c));
    return errors;
}

// Looks only at the folder itself, not at subfolders, and the extension must be exactly ".json". A
// file that fails adds its messages and the next one is still loaded.
std::vector<std::string> AnimatorControllers::LoadDirectory(const std::filesystem::path& folder) {
    std::vector<std::string> errors;
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    for (auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    // If the folder cannot be opened, the iterator starts at its end, the loop does nothing and ec
    // holds the reason.
    if (ec) {
        errors.push_back(folder.generic_string() + ": cannot be listed (" + ec.message() + ")");
        return errors;
    }
    // Directory iteration has no defined order. Sorting makes the outcome repeatable when two
    // files use the same controller name: the later one, say "b.json" after "a.json", replaces the
    // earlier.
    std::sort(files.begin(), files.end());
    for (auto& f : files) {
        auto more = LoadFile(f);
        errors.insert(errors.end(), more.begin(), more.end());
    }
    return errors;
}

// Drops only the library's own references; controllers held elsewhere live on. The registered hook
// types stay.
void AnimatorControllers::Clear() {
    Library().clear();
}

bool AnimatorStateHooks::Register(AnimatorStateHookType type) {
    // Copied first because type is moved from on the next line, and the name is still needed for
    // the log message.
    std::string name = type.name;
    auto [it, inserted] = HookTypes().emplace(name, std::move(type));
    // The first registration stays in place, and the caller gets false for the second.
    if (!inserted) Log::Error("state hook type registered twice: " + name);
    return inserted;
}

// The pointer leads into the map itself. Map entries do not move when others are added, so it
// stays valid across later registrations.
const AnimatorStateHookType* AnimatorStateHooks::Find(std::string_view name) {
    auto& types = HookTypes();
    auto it = types.find(name);
    return it == types.end() ? nullptr : &it->second;
}

}  // namespace host

// Animator: state machine, posing and event delivery.
#include "host/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include "host/anim/AnimationSystems.h"
#include "host/anim/Rotation.h"
#include "host/assets/ComponentRegistry.h"
#include "host/core/GameObject.h"
#include "host/core/Log.h"

#include <nlohmann/json.hpp>

namespace host {

namespace {
// Child names along a path "a/b/c"; empty pieces are skipped.
std::vector<std::string_view> Split(std::string_view path) {
    std::vector<std::string_view> out;
    size_t start = 0;
    // The bound is <= so that the last piece is handled like the others: with no further slash,
    // end becomes path.size() and the next start lies past it. "a//b" gives "a" and "b", and an
    // empty path gives an empty list. The views point into the caller's text.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        if (end > start) out.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

// Walks down one name at a time, taking the first child that matches. An empty path succeeds with
// an empty chain, which Resolve reads as the root itself. On failure the chain holds only the part
// found so far.
bool FindChain(GameObject* root, std::string_view path, std::vector<GameObject*>& chain) {
    chain.clear();
    GameObject* cur = root;
    for (auto name : Split(path)) {
        GameObject* next = nullptr;
        for (auto& c : cur->children())
            if (c->name() == name) {
                next = c.get();
                break;
            }
        if (!next) return false;
        chain.push_back(next);
        cur = next;
    }
    return true;
}

// Lowest loop count crossed per step, so a huge step cannot stall the frame.
constexpr int MaxLoopsPerStep = 64;
// Transitions taken in one step, at most (a ring of transitions that all hold
// would otherwise never end), and the stops at events: past them the rest of
// a huge step is played in one piece.
constexpr int kMaxTransitionsPerStep = 8;
constexpr int kMaxStopsPerStep = 256;

// std::floor, without the library call for the usual non-negative times.
double Floor(double x) {
    // The cast drops the fraction, which equals floor only from zero up: -0.25 would become 0
    // instead of -1, and ExitAt relies on the -1. NaN and huge values fail the test too and go to
    // std::floor.
    if (x >= 0.0 && x < 4.0e15) return static_cast<double>(static_cast<int64_t>(x));
    return std::floor(x);
}
}  // namespace

// Code further up the call stack may hold a copy of this shared flag. It can then learn that the
// animator is gone without reading a member.
Animator::~Animator() {
    *m_alive = false;
    if (m_system) m_system->Remove(this);
}

void Animator::OnEnable() {
    m_system = AnimationSystems::Current();
    if (m_system) m_system->Add(this);
}

void Animator::OnDisable() {
    if (m_system) m_system->Remove(this);
    // Cleared so that the destructor does not remove the animator a second time.
    m_system = nullptr;
}

// Starts over without running exit hooks or putting the children back. The next Bind therefore
// takes whatever pose they have then as their rest. m_values gets one entry per parameter, in the
// controller's order, so a parameter index is valid in both.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    m_controller = std::move(controller);
    m_values.clear();
    if (m_controller)
        for (auto& p : m_controller->parameters) m_values.push_back(p.defaultValue);
    m_bound.clear();
    m_isBound = false;
    // No state: the next Advance enters the default one, unless Play picks a state first.
    m_state = -1;
    m_stateTime = 0;
    m_firstStep = true;
}

// A failed lookup is tried again on the next call, so a controller registered later is still
// found; only the warning is limited to once. With an empty name it fails silently.
bool Animator::EnsureController() {
    if (m_controller) return true;
    if (controllerName.empty()) return false;
    if (auto c = AnimatorControllers::Find(controllerName)) {
        SetController(std::move(c));
        return true;
    }
    if (!m_controllerWarned) {
        m_controllerWarned = true;
        Log::Warning("Animator on '" + (gameObject() ? gameObject()->Path() : std::string("?")) +
                     "': unknown controller '" + controllerName + "'");
    }
    return false;
}

// Remembers each name it has logged, so a lookup that fails every frame gives one line in the log.
// The list is mutable because the const getters report through here.
void Animator::Warn(std::string_view name) const {
    if (std::find(m_warned.begin(), m_warned.end(), name) != m_warned.end()) return;
    m_warned.emplace_back(name);
    Log::Warning("Animator on '" + (gameObject() ? gameObject()->Path() : std::string("?")) +
                 "': no parameter '" + std::string(name) + "'");
}

int Animator::ParameterIndex(std::string_view name) const {
    return m_controller ? m_controller->FindParameter(name) : -1;
}

// An index out of range is ignored, so the -1 that ParameterIndex gives for an unknown name may be
// passed straight in.
void Animator::SetFloat(int index, float value) {
    if (index >= 0 && static_cast<size_t>(index) < m_values.size())
        m_values[static_cast<size_t>(index)] = value;
}
void Animator::SetBool(int index, bool value) {
    SetFloat(index, value ? 1.0f : 0.0f);
}

void Animator::SetFloat(std::string_view name, float value) {
    // The controller must be in place before the value is written: SetController resets all values
    // to their defaults, so a later lookup would wipe it.
    EnsureController();
    int i = ParameterIndex(name);
    if (i < 0) return Warn(name);
    SetFloat(i, value);
}
// Unlike the setter, this does not look up the controller by name. Until one is set it logs the
// name and returns 0.
float Animator::GetFloat(std::string_view name) const {
    int i = ParameterIndex(name);
    if (i < 0) {
        Warn(name);
        return 0.0f;
    }
    return m_values[static_cast<size_t>(i)];
}
void Animator::SetInteger(std::string_view name, int32_t value) {
    // All parameters share one float array, so whole numbers are exact only up to 16777216;
    // 16777217 reads back as 16777216.
    SetFloat(name, static_cast<float>(value));
}
int32_t Animator::GetInteger(std::string_view name) const {
    return static_cast<int32_t>(GetFloat(name));
}
void Animator::SetBool(std::string_view name, bool value) {
    SetFloat(name, value ? 1.0f : 0.0f);
}
bool Animator::GetBool(std::string_view name) const {
    return GetFloat(name) != 0.0f;
}
void Animator::SetTrigger(std::string_view name) {
    // The trigger stays at 1 until Take consumes it or something else writes it, so it may be set
    // well before a transition tests it.
    SetFloat(name, 1.0f);
}
void Animator::ResetTrigger(std::string_view name) {
    SetFloat(name, 0.0f);
}

// Null without a controller, without a state, or for a state that has no clip. ClipLength turns
// all three into a length of 0.
const AnimationClip* Animator::Clip(int state) const {
    if (!m_controller || state < 0) return nullptr;
    int c = m_controller->states[static_cast<size_t>(state)].clip;
    return c >= 0 ? &m_controller->clips[static_cast<size_t>(c)] : nullptr;
}

float Animator::ClipLength(int state) const {
    const AnimationClip* clip = Clip(state);
    return clip ? clip->length : 0.0f;
}

std::string_view Animator::currentStateName() const {
    if (!m_controller || m_state < 0) return {};
    return m_controller->states[static_cast<size_t>(m_state)].name;
}

// The result is not wrapped: 2.5 s into a 1 s clip gives 2.5, looping or not. Without a clip
// length it is 0 at the start and 1 once any time has been played.
float Animator::normalizedTime() const {
    float len = ClipLength(m_state);
    if (len > 0.0f) return static_cast<float>(m_stateTime / len);
    return m_stateTime > 0.0f ? 1.0f : 0.0f;
}

void Animator::Play(std::string_view state, float normalized) {
    if (!EnsureController()) return;
    int s = m_controller->FindState(state);
    if (s < 0) {
        Log::Warning("Animator on '" + (gameObject() ? gameObject()->Path() : std::string("?")) +
                     "': no state '" + std::string(state) + "'");
        return;
    }
    // The rest poses must be read before the hooks and ApplyPose below can move the children.
    if (!m_isBound) Bind();
    // A negative start counts as 0; 0.5 on a 2 s clip starts at 1 s.
    EnterState(s, std::max(0.0f, normalized) * ClipLength(s));
    ApplyPose();
}

// Exit hooks run while m_state is still the old state, enter hooks once the new state and time are
// set. After each hook the alive flag is tested before any member is touched. Callers must make
// the same check when this returns.
void Animator::EnterState(int state, double time) {
    auto keep = m_controller;  // a hook may replace the controller
    auto alive = m_alive;
    if (m_state >= 0) {
        const AnimatorState& old = keep->states[static_cast<size_t>(m_state)];
        for (auto& h : old.hooks) {
            h->OnStateExit(*this, old);
            if (!*alive) return;
        }
    }
    // An exit hook set another controller, so `state` would be an index into the wrong list.
    if (m_controller != keep) return;
    m_state = state;
    m_stateTime = time;
    // Lets an event lying exactly at the entry time fire, and makes Advance ignore the
    // m_nextEventAt left from the state before.
    m_firstStep = true;
    const AnimatorState& now = keep->states[static_cast<size_t>(state)];
    for (auto& h : now.hooks) {
        h->OnStateEnter(*this, now);
        if (!*alive) return;
    }
}

void Animator::Rebind() {
    m_isBound = false;
    if (EnsureController()) Bind();
}

void Animator::Bind() {
    m_isBound = true;
    const auto& bindings = m_controller->bindings();
    // Tells Advance whether its last ApplyPose can run callbacks and so needs the guard copies.
    m_hasActiveBinding = std::any_of(bindings.begin(), bindings.end(), [](const AnimatorBinding& b) {
        return b.property == ClipProperty::Active;
    });
    // Fresh entries have no object, so each Resolve below searches by path and records a new rest
    // pose. Their warned flags are reset as well.
    m_bound.assign(bindings.size(), Bound{});
    for (size_t b = 0; b < bindings.size(); ++b) {
        Bound& bd = m_bound[b];
        bd.object = nullptr;
        Resolve(b);
    }
}

// The object a binding drives, checked against the live hierarchy by pointer
// (so a destroyed or moved child is never touched), or nullptr.
GameObject* Animator::Resolve(size_t b) {
    Bound& bd = m_bound[b];
    GameObject* root = gameObject();
    // No parent link has changed anywhere since the chain was last intact.
    if (bd.object && m_checkedEpoch == GameObject::HierarchyEpoch()) return bd.object;
    // The hierarchy changed somewhere, so walk the chain again. Each stored pointer is only
    // compared with the children that exist now and is followed only after a match, so one to a
    // destroyed child does no harm. Names are not compared: a renamed child stays bound.
    if (bd.object) {
        GameObject* cur = root;
        bool intact = true;
        for (GameObject* expected : bd.chain) {
            bool found = false;
            for (auto& c : cur->children())
                if (c.get() == expected) {
                    found = true;
                    break;
                }
            if (!found) {
                intact = false;
                break;
            }
            cur = expected;
        }
        if (intact) return bd.object;
        bd.object = nullptr;
    }
    const AnimatorBinding& binding = m_controller->bindings()[b];
    if (!FindChain(root, binding.path, bd.chain)) {
        bd.missing = true;
        // The object stays null, so every later ApplyPose searches again and a child added
        // afterwards is picked up. Only the message is limited to once.
        if (!bd.warned) {
            bd.warned = true;
            Log::Warning("Animator on '" + root->Path() + "': no child '" + binding.path + "' to animate");
        }
        return nullptr;
    }
    bd.missing = false;
    bd.object = bd.chain.empty() ? root : bd.chain.back();
    Transform& t = bd.object->transform();
    // The rest value is what the object has at the moment it is found. Clips are applied relative
    // to it, and it returns in states whose clip has no curve for this binding.
    switch (binding.property) {
        case ClipProperty::Position:
            bd.restVec = t.localPosition();
            break;
        case ClipProperty::Rotation:
            bd.restRot = t.localRotation();
            break;
        case ClipProperty::Scale:
            bd.restVec = t.localScale();
            break;
        case ClipProperty::Active:
            bd.restActive = bd.object->activeSelf();
            break;
    }
    return bd.object;
}

// All conditions must hold, so a transition with none holds at once. Bools and triggers are stored
// as 0 or 1, which If and IfNot test; Equals and NotEqual compare floats exactly.
bool Animator::Conditions(const AnimatorTransition& t) const {
    for (const auto& c : t.conditions) {
        float v = m_values[static_cast<size_t>(c.parameter)];
        bool ok = false;
        switch (c.mode) {
            case ConditionMode::If:
                ok = v != 0.0f;
                break;
            case ConditionMode::IfNot:
                ok = v == 0.0f;
                break;
            case ConditionMode::Greater:
                ok = v > c.threshold;
                break;
            case ConditionMode::Less:
                ok = v < c.threshold;
                break;
            case ConditionMode::Equals:
                ok = v == c.threshold;
                break;
            case ConditionMode::NotEqual:
                ok = v != c.threshold;
                break;
        }
        if (!ok) return false;
    }
    return true;
}

double Animator::ExitAt(const AnimatorTransition& t, double after) const {
    const double len = ClipLength(m_state);
    // With no clip length to measure by, the exit time counts as reached at once.
    if (!(len > 0.0)) return after;
    const double exit = t.exitTime;
    const AnimationClip* clip = Clip(m_state);
    // On a looping clip an exit time below one length recurs every loop.
    if (clip && clip->loop && t.exitTime < 1.0f) {
        // Gives the next recurrence strictly after `after`. With a length of 2 and an exit time of
        // 0.75, `after` 1.0 gives Floor(-0.25) = -1 and so 1.5, while `after` 1.5 gives Floor(0) =
        // 0 and so 3.5.
        double at = (Floor(after / len - exit) + 1.0 + exit) * len;
        // Rounding can land the result on or before `after`; the extra length keeps it strictly
        // later.
        if (at <= after) at += len;
        return at;
    }
    // This exit time is reached once and then stays reached: 0.9 of a 2 s clip is 1.8, and from
    // 1.9 the answer is 1.9, meaning now.
    return std::max(after, exit * len);
}

const AnimatorTransition* Animator::Choose(double previous) const {
    const AnimatorController& c = *m_controller;
    auto fits = [&](const AnimatorTransition& t) {
        if (!Conditions(t)) return false;
        if (!t.hasExitTime) return true;
        const double at = ExitAt(t, previous);
        // Played past it now; or, with nothing played, reached already (a
        // recurring exit time counts only as it is passed).
        return previous < m_stateTime ? at <= m_stateTime : at <= previous;
    };
    if (c.HasTransitionTable()) {
        for (uint16_t i : c.TransitionsFrom(m_state))
            if (fits(c.transitions[i])) return &c.transitions[i];
        return nullptr;
    }
    // The first pass weighs the transitions from any state (-1), the second those of the current
    // state, so the former win whatever their place in the list.
    for (int pass = 0; pass < 2; ++pass)
        for (const auto& t : c.transitions) {
            if (pass == 0 ? t.from != -1 : t.from != m_state) continue;
            // Without this, a condition that keeps holding would restart the state again and
            // again.
            if (t.from == -1 && t.to == m_state && !t.canTransitionToSelf) continue;
            if (fits(t)) return &t;
        }
    return nullptr;
}

bool Animator::Take(const AnimatorTransition& t) {
    auto keep = m_controller;
    auto alive = m_alive;
    // Only the triggers this transition tests are consumed; others stay set. It happens before
    // EnterState, so a hook may set the same trigger again and have it count for the new state.
    for (const auto& c : t.conditions)
        if (keep->parameters[static_cast<size_t>(c.parameter)].type == AnimatorParameterType::Trigger)
            m_values[static_cast<size_t>(c.parameter)] = 0.0f;
    EnterState(t.to, 0.0);
    // The flag is read first, since m_controller is gone if a hook destroyed the animator.
    return *alive && m_controller == keep;
}

double Animator::FirstExitBefore(double from, double to) const {
    const AnimatorController& c = *m_controller;
    double first = to;
    auto weigh = [&](const AnimatorTransition& t) {
        if (!t.hasExitTime || !Conditions(t)) return;
        const double at = ExitAt(t, from);
        // Both ends are left out. For an exit time already behind, ExitAt returns `from` itself;
        // Choose handles that case, and stopping there would play no time.
        if (at > from && at < first) first = at;
    };
    if (c.HasTransitionTable()) {
        for (uint16_t i : c.TransitionsFrom(m_state)) weigh(c.transitions[i]);
        return first;
    }
    for (const auto& t : c.transitions)
        if (t.from == -1 || t.from == m_state) weigh(t);
    return first;
}

void Animator::CollectEvents(double from, double to, bool first,
                             std::vector<const AnimationEventSpec*>& out) const {
    const AnimationClip* clip = Clip(m_state);
    if (!clip || clip->events.empty() || to < from) return;
    double len = clip->length;
    // The start is excluded except on a state's first step, so an event on the border between two
    // steps fires in the earlier one only.
    auto passed = [&](double t) { return (first ? t >= from : t > from) && t <= to; };
    if (!clip->loop) {
        for (const auto& e : clip->events)
            if (passed(e.time)) out.push_back(&e);
        return;
    }
    // An event recurs at k * len + its time. With a length of 1 and an event at 0.2, a step from
    // 0.9 to 2.3 tries loops 0 to 2 and collects 1.2 and 2.2. The length must be above 0, which
    // Advance ensures by calling only after NextEventTime found an event.
    double k0 = Floor(from / len);
    double k1 = Floor(to / len);
    // Drops the earliest loops: a step from loop 0 to loop 100 starts collecting at loop 36.
    if (k1 - k0 > MaxLoopsPerStep) k0 = k1 - MaxLoopsPerStep;
    for (double k = k0; k <= k1; k += 1.0)
        for (const auto& e : clip->events)
            if (passed(k * len + e.time)) out.push_back(&e);
}

double Animator::NextEventTime(double time, bool inclusive) const {
    const AnimationClip* clip = Clip(m_state);
    constexpr double kNever = std::numeric_limits<double>::infinity();
    if (!clip || clip->events.empty()) return kNever;
    auto after = [&](double t) { return inclusive ? t >= time : t > time; };
    // Events are sorted by time: the first one after `time` is the earliest.
    if (!clip->loop) {
        for (const auto& e : clip->events)
            if (after(e.time)) return e.time;
        return kNever;
    }
    const double len = clip->length;
    if (!(len > 0.0)) return kNever;
    // The same sums as CollectEvents, so that a step ending here collects it.
    const double k = Floor(time / len);
    // Starts one loop early because an event at the very end of a loop falls on the start of the
    // next, and rounding may put k one too high. With a length of 1, an event at 0.2 and time 2.5,
    // it passes over 1.2 and 2.2 and returns 3.2.
    for (double loop = k - 1.0; loop <= k + 2.0; loop += 1.0)
        for (const auto& e : clip->events) {
            const double at = loop * len + e.time;
            if (after(at)) return at;
        }
    return kNever;
}

// Needs a controller and a finished Bind, since m_bound and the controller's bindings are read by
// the same index.
void Animator::ApplyPose() {
    const AnimationClip* clip = Clip(m_state);
    float t = 0.0f;
    if (clip) {
        const auto len = static_cast<double>(clip->length);
        if (!clip->loop) {
            // A clip that does not loop holds its last pose however long the state goes on.
            t = static_cast<float>(std::min(m_stateTime, len));
        } else {
            // std::fmod, without the library call: the time is never negative.
            double phase = m_stateTime - Floor(m_stateTime / len) * len;
            // Rounding can put the phase just outside the clip; fmod then settles it.
            if (!(phase >= 0.0 && phase < len)) phase = std::fmod(m_stateTime, len);
            t = static_cast<float>(phase);
        }
    }
    const auto& bindings = m_controller->bindings();
    const uint64_t epoch = GameObject::HierarchyEpoch();
    // The pose of one object is written once when several bindings move it
    // one after another (a child turned and moved): one change mark, one
    // update of what lies below.
    Transform* pending = nullptr;
    glm::vec3 position{0.0f}, scale{1.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    uint8_t changed = 0;  // 1 position, 2 rotation, 4 scale
    // Writes only what differs. One changed property uses its own setter; a rotation changed along
    // with others goes out as one pose, the unchanged part being read back from the transform. For
    // example, changed == 3 sends the new position and rotation with the present scale.
    auto flush = [&] {
        if (!pending || !changed) return;
        Transform& tr = *pending;
        if (changed == 1)
            tr.SetLocalPosition(position);
        else if (changed == 2)
            tr.SetLocalRotation(rotation);
        else if (changed == 4)
            tr.SetLocalScale(scale);
        else if (changed & 2)
            tr.SetLocalPose(changed & 1 ? position : tr.localPosition(), rotation,
                            changed & 4 ? scale : tr.localScale());
        else {
            tr.SetLocalPosition(position);
            tr.SetLocalScale(scale);
        }
        changed = 0;
    };
    for (size_t b = 0; b < m_bound.size(); ++b) {
        Bound& bd = m_bound[b];
        // Skips the call in the usual frame, when no parent link has changed since the last full
        // check.
        GameObject* o = bd.object && m_checkedEpoch == epoch ? bd.object : Resolve(b);
        if (!o) continue;
        // -1 means that this state's clip does not move the binding. It then goes back to its rest
        // value, which undoes what an earlier state's clip did to it.
        int curve = clip ? clip->curveOfBinding[b] : -1;
        glm::vec3 v =
            curve >= 0 ? clip->curves[static_cast<size_t>(curve)].Evaluate(t, bd.keyHint) : glm::vec3(0.0f);
        Transform& tr = o->transform();
        // Only neighbouring bindings of one object are merged; coming back to an object later
        // causes another write.
        if (&tr != pending) {
            flush();
            pending = &tr;
        }
        switch (bindings[b].property) {
            case ClipProperty::Position: {
                // Position curves are offsets from rest: a rest of (1, 0, 0) and a curve value of
                // (0, 2, 0) give (1, 2, 0).
                glm::vec3 p = bd.restVec + v;
                if (tr.localPosition() != p) {
                    position = p;
                    changed |= 1;
                }
                break;
            }
            case ClipProperty::Rotation: {
                glm::quat q = curve >= 0 ? bd.restRot * EulerDegreesToQuat(v) : bd.restRot;
                if (tr.localRotation() != q) {
                    rotation = q;
                    changed |= 2;
                }
                break;
            }
            case ClipProperty::Scale: {
                // Scale curves multiply the rest scale. Without a curve v is zero, so using it
                // here would shrink the object to nothing.
                glm::vec3 s = curve >= 0 ? bd.restVec * v : bd.restVec;
                if (tr.localScale() != s) {
                    scale = s;
                    changed |= 4;
                }
                break;
            }
            case ClipProperty::Active: {
                flush();  // switching on or off runs callbacks: the poses before it are written first
                // The callbacks may destroy the object, so its transform must not be held across
                // SetActive.
                pending = nullptr;
                bool active = curve >= 0 ? v.x > 0.5f : bd.restActive;
                if (o->activeSelf() != active) o->SetActive(active);
                break;
            }
        }
    }
    flush();
    // Every found binding was checked against this epoch (unless a callback above changed the hierarchy).
    if (GameObject::HierarchyEpoch() == epoch) m_checkedEpoch = epoch;
}

void Animator::Advance(float dt) {
    if (!gameObject() || !EnsureController()) return;
    // Copies that outlive a callback (a state hook, an event receiver, an
    // object switched on or off) that replaces the controller or destroys this
    // animator; taken only when such a callback can run, as copying costs
    // atomic operations every frame.
    std::shared_ptr<const AnimatorController> keep;
    std::shared_ptr<bool> alive;
    auto guard = [&] {
        if (keep) return;
        keep = m_controller;
        alive = m_alive;
    };
    // Valid only after guard(), which fills `alive`. The flag comes first because m_controller may
    // not be read once the animator is destroyed.
    auto lost = [&] { return !*alive || m_controller != keep; };
    if (!m_isBound) Bind();
    const AnimatorController* controller = m_controller.get();
    if (m_state < 0) {
        guard();
        EnterState(controller->defaultState, 0.0f);
        if (lost()) return;
    }
    // Seconds of the step left to play, before the states' own speeds.
    double budget = std::max(0.0, static_cast<double>(dt) * static_cast<double>(speed));
    int transitions = 0;
    int stops = 0;
    bool posed = false;
    bool weighNow = true;  // transitions that hold before time passes (none just weighed)
    // Taken out of the member so that a receiver that calls Advance on this animator works on a
    // list of its own and not on the one being delivered. The end of the step hands the storage
    // back.
    std::vector<const AnimationEventSpec*> events = std::move(m_events);
    for (;;) {
        // No time has been played at this point, so an exit time counts only if it was reached
        // already.
        if (weighNow && transitions < kMaxTransitionsPerStep)
            if (const AnimatorTransition* t = Choose(m_stateTime)) {
                guard();
                if (!Take(*t)) return;
                ++transitions;
                posed = false;
                continue;
            }
        // Even with no time left, a newly entered state gets one pass, so that its events at the
        // entry time fire in this step. This is also how a step of 0 seconds delivers them.
        if (!(budget > 0.0) && !m_firstStep) break;
        const AnimatorState& state = controller->states[static_cast<size_t>(m_state)];
        // A state speed of 0 or less holds the state still: `end` equals `start` and the remaining
        // budget is dropped.
        const double rate = state.speed > 0.0f ? static_cast<double>(state.speed) : 0.0;
        const double start = m_stateTime;
        double end = rate > 0.0 ? start + budget * rate : start;
        bool last = true;
        // The step stops where an exit time is reached (the transition then
        // takes the rest) or at the next event (its receiver may change what
        // comes next).
        // Without an exit time to wait for, and with no event delivered, nothing
        // can have changed in the span that the weighing before it did not see.
        const bool exits = !controller->HasTransitionTable() || controller->WaitsForExitTime(m_state);
        if (exits && transitions < kMaxTransitionsPerStep && end > start) {
            const double exit = FirstExitBefore(start, end);
            if (exit < end) {
                end = exit;
                last = false;
            }
        }
        bool collect = false;
        bool delivered = false;
        // While the step ends before the known next event, the search is skipped. On a first step
        // the stored time may belong to another state, so it is not used.
        if (m_firstStep || end >= m_nextEventAt) {
            const double at = NextEventTime(start, m_firstStep);
            if (at <= end) {
                collect = true;
                // An event exactly at `end` needs no earlier stop. Once the stops are used up,
                // `end` stays where it is and CollectEvents gathers all events up to it at once.
                if (at < end && stops < kMaxStopsPerStep) {
                    end = at;
                    last = false;
                }
            } else {
                m_nextEventAt = at;
            }
        }
        const bool first = m_firstStep;
        // Cleared before any delivery, so finding it set afterwards shows that a receiver entered
        // a state, even the same one again.
        m_firstStep = false;
        m_stateTime = end;
        // The budget is in time before the state's speed, hence the division. With 0.1 left and a
        // rate of 2, a stop after 0.15 of state time uses 0.075 and leaves 0.025.
        budget = last || rate <= 0.0 ? 0.0 : budget - (end - start) / rate;
        if (end != start) posed = false;
        if (collect) {
            events.clear();
            CollectEvents(start, end, first, events);
            m_nextEventAt = NextEventTime(end, false);
            ++stops;
            if (!events.empty()) {
                delivered = true;
                guard();
                // Receivers must find the children where they are at the event's time. Posing can
                // itself run callbacks through Active bindings, hence the check after it.
                ApplyPose();
                if (lost()) return;
                posed = true;
                const int eventState = m_state;
                // The budget already includes the animator's speed, so it is divided out: 0.05
                // left at speed 2 is 0.025 s of frame time.
                m_eventStepLeft =
                    speed > 0.0f ? static_cast<float>(budget / static_cast<double>(speed)) : 0.0f;
                Deliver(eventState, events);
                if (*alive) m_eventStepLeft = 0.0f;
                if (lost()) return;
                if (m_state != eventState || m_firstStep) {
                    // A receiver played a state: it plays the rest of the step.
                    posed = false;
                    weighNow = true;
                    continue;
                }
            }
        }
        weighNow = true;
        // Weighed over the span just played, from `start` to m_stateTime, so an exit time passed
        // within it counts.
        if ((exits || delivered) && transitions < kMaxTransitionsPerStep)
            if (const AnimatorTransition* t = Choose(start)) {
                guard();
                if (!Take(*t)) return;
                ++transitions;
                posed = false;
                continue;
            }
        if (last) break;
        weighNow = false;  // just weighed at this time
    }
    if (!posed) {
        if (m_hasActiveBinding) guard();
        ApplyPose();
        // `keep` is null when no callback could run in this step; lost() would then follow an
        // empty pointer.
        if (keep && lost()) return;
    }
    m_events = std::move(events);
}

// The state is passed in because a receiver may call Play and change m_state while later events
// are still due. `keep` holds the specs and the names the views point to, even if a receiver
// replaces the controller; the remaining events are then still delivered.
void Animator::Deliver(int state, const std::vector<const AnimationEventSpec*>& events) {
    if (events.empty()) return;
    auto keep = m_controller;
    auto alive = m_alive;
    GameObject* go = gameObject();
    const AnimatorState& st = keep->states[static_cast<size_t>(state)];
    std::string_view clipName =
        st.clip >= 0 ? std::string_view(keep->clips[static_cast<size_t>(st.clip)].name) : "";
    for (const AnimationEventSpec* e : events) {
        AnimationEventInfo info;
        info.animator = this;
        info.functionName = e->function;
        info.stringParameter = e->stringParameter;
        info.floatParameter = e->floatParameter;
        info.intParameter = e->intParameter;
        info.clipName = clipName;
        info.stateName = st.name;
        info.time = e->time;
        // By index: a receiver may add components.
        for (size_t i = 0; i < go->components().size(); ++i) {
            Component* c = go->components()[i].get();
            if (c->IsDestroyed()) continue;
            auto* r = dynamic_cast<AnimationEventReceiver*>(c);
            if (!r) continue;
            // Tested anew for every event, so a receiver that disables another silences it from
            // that moment.
            if (auto* b = dynamic_cast<Behaviour*>(c); b && !b->isActiveAndEnabled()) continue;
            // A receiver that throws a std::exception is logged, and the others still get the
            // event.
            try {
                r->OnAnimationEvent(info);
            } catch (const std::exception& ex) {
                Log::Error("animation event '" + e->function + "' (" + e->stringParameter + ") on '" +
                           go->Path() + "' failed: " + ex.what());
            }
            // Must come before the loop conditions run again, as the object may have gone along
            // with the animator.
            if (!*alive) return;
        }
    }
}

// JSON: "Animator" {"controller": "Digger" (a library name) or {...} (inline),
// "speed": 1, "unscaledTime": false}.
// "controller": a controller of the library by name, or one written in place.
const FieldTable& Animator::Fields() {
    static const FieldTable table{
        Field("speed", &Animator::speed),
        Field("unscaledTime", &Animator::unscaledTime),
        Field("controller", &Animator::controllerName)
            .Read([](Animator& a, FieldReader& r, std::string_view key, std::string& name) {
                const nlohmann::json& c = r.json().at(std::string(key));
                // A name is only stored here; EnsureController looks it up when it is first
                // needed. A controller written in place is built and set at once, and the stored
                // name is left alone.
                if (c.is_string()) return r.Read(key, name);
                std::vector<std::string> errors;
                auto controller = AnimatorController::FromJson(c, "", errors);
                for (auto& e : errors) r.Fail(key, e);
                if (controller) a.SetController(std::move(controller));
                return false;
            }),
        AfterCopy<Animator>([](const Animator& from, Animator& to) {
            // The copy shares the controller but starts over with default parameter values and no
            // state. Copying the name alone would lose a controller set in code or written in
            // place.
            if (from.m_controller) to.SetController(from.m_controller);
        }),
    };
    return table;
}
MERGEDIG_REGISTER_COMPONENT(Animator, "Animator");

}  // namespace host

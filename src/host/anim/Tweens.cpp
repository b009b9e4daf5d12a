// Tweens: the tween service, its slots and the handles.
#include "host/anim/Tweens.h"

#include <cmath>
#include <exception>
#include <stdexcept>
#include <string>

#include "host/anim/Rotation.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/core/Log.h"
#include "host/core/Time.h"
#include "host/core/Transform.h"

namespace host {

// Keeps each tween in a pooled slot that callers reach by index and generation, through a shared
// token that holds a pointer to the service. Creating a tween only fills a slot; Tick then takes
// it through its delay, Start, which reads the start value, and Apply, which writes the eased
// value. Finish ends a tween and calls back only after Release has given the slot up, so a
// callback may make or kill tweens. Slots released during a tick become reusable only when it is
// over.
struct Tween::Slot {
    // Starts at 1 while a default handle holds 0. Release raises it, which cuts off the handles of
    // the ended tween.
    uint32_t generation = 1;
    bool alive = false;
    bool started = false;
    bool paused = false;
    bool unscaled = false;
    Tweens::Kind kind = Tweens::Kind::Call;
    Ease ease = Ease::Linear;
    LoopType loopType = LoopType::Restart;
    int loops = 1;
    int loopsDone = 0;
    uint64_t born = 0;  // tick serial at creation
    float delay = 0;
    float duration = 0;
    float elapsed = 0;
    Transform* transform = nullptr;
    GameObject* owner = nullptr;
    const void* key = nullptr;
    glm::vec3 from{0.0f}, to{0.0f};
    glm::quat qFrom{1, 0, 0, 0}, qTo{1, 0, 0, 0};
    float power = 0;
    int jumps = 1;
    float fFrom = 0, fTo = 0;
    std::vector<glm::vec3> points;
    PathType pathType = PathType::CatmullRom;
    int resolution = 10;
    std::unique_ptr<Path> path;
    FloatTarget floatTarget;
    std::function<void()> onComplete;
    std::function<void()> onUpdate;
};

namespace {
// Runs a user callback and turns whatever it throws into a log line, so that Tick still reaches
// its other slots and its closing --m_ticking.
template <class F>
void Guarded(const char* what, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Error(std::string("tween ") + what + " failed: " + e.what());
    } catch (...) {
        Log::Error(std::string("tween ") + what + " failed");
    }
}
}  // namespace

// ---- handle ----

Tween::Slot* Tween::Get() const {
    // The token is gone for a default handle and holds null once the service is destroyed. Past
    // that, the generation tells this tween from a later one in the same slot.
    auto token = m_owner.lock();
    if (!token || !*token) return nullptr;
    Tweens& t = **token;
    if (m_index >= t.m_slots.size()) return nullptr;
    Slot* s = t.m_slots[m_index].get();
    return s->alive && s->generation == m_generation ? s : nullptr;
}

bool Tween::IsActive() const {
    return Get() != nullptr;
}
bool Tween::IsPlaying() const {
    Slot* s = Get();
    return s && !s->paused;
}
Tween& Tween::SetEase(Ease ease) {
    if (Slot* s = Get()) s->ease = ease;
    return *this;
}
Tween& Tween::SetDelay(float seconds) {
    // Accepted until Start has run, where a new value replaces the rest of the wait; a tween
    // already moving cannot be held up this way.
    if (Slot* s = Get(); s && !s->started) s->delay = std::max(0.0f, seconds);
    return *this;
}
Tween& Tween::SetUpdate(bool unscaledTime) {
    if (Slot* s = Get()) s->unscaled = unscaledTime;
    return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
    if (Slot* s = Get()) {
        s->loops = loops < 0 ? -1 : std::max(1, loops);
        s->loopType = type;
    }
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> callback) {
    if (Slot* s = Get()) s->onComplete = std::move(callback);
    return *this;
}
Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (Slot* s = Get()) s->onUpdate = std::move(callback);
    return *this;
}
Tween& Tween::Pause() {
    if (Slot* s = Get()) s->paused = true;
    return *this;
}
Tween& Tween::Play() {
    if (Slot* s = Get()) s->paused = false;
    return *this;
}
// The one flag decides both the end value and the callback. Get is checked first, so the token is
// known to lead to a live service when it is dereferenced.
void Tween::Kill(bool complete) {
    if (!Get()) return;
    (**m_owner.lock()).Finish(m_index, complete, complete);
}
float Tween::Duration() const {
    Slot* s = Get();
    return s ? s->duration : 0.0f;
}
float Tween::Elapsed() const {
    Slot* s = Get();
    return s ? s->elapsed : 0.0f;
}

// ---- link ----

TweenLink::~TweenLink() {
    // An object can outlive the service, so both the token and the pointer in it are tested. A
    // count of 0 saves the scan over the slots.
    auto token = m_tweens.lock();
    if (token && *token && m_count > 0) (*token)->OwnerDestroyed(gameObject());
}

// ---- service ----

Tweens::Tweens() : m_token(std::make_shared<Tweens*>(this)) {}

// Members are destroyed in reverse order, so m_token outlives m_slots. With the pointer nulled
// first, a handle used while the slots' callbacks are being destroyed finds no service.
Tweens::~Tweens() {
    *m_token = nullptr;
}

Tweens& Tweens::Install(Engine& engine) {
    // Repeated calls must stop here: a second hook would advance the tweens twice a frame.
    if (Tweens* t = engine.GetService<Tweens>()) return *t;
    Tweens* t = engine.AddService(std::make_unique<Tweens>());
    engine.AddPhaseHook(FramePhase::Tweens, [t] { t->Tick(Time::DeltaTime(), Time::UnscaledDeltaTime()); });
    return *t;
}

Tweens& Tweens::Get() {
    Engine* e = Engine::Current();
    if (!e) throw std::logic_error("Tweens::Get: no engine is running");
    return Install(*e);
}

Tween::Slot& Tweens::NewSlot(Kind kind, Transform* transform, GameObject* owner, float duration,
                             Tween& handle) {
    uint32_t index;
    if (!m_free.empty()) {
        index = m_free.back();
        m_free.pop_back();
    } else {
        index = static_cast<uint32_t>(m_slots.size());
        // Each slot has its own allocation, so a Slot& held by Tick or Finish stays valid when a
        // tween made in a callback makes the vector grow.
        m_slots.push_back(std::make_unique<Tween::Slot>());
    }
    Tween::Slot& s = *m_slots[index];
    // The reset below clears the previous tween's settings but must not bring back an old
    // generation, which would revive stale handles.
    uint32_t generation = s.generation;
    s = Tween::Slot{};
    s.generation = generation;
    s.alive = true;
    s.kind = kind;
    s.ease = defaultEase;
    // Tick skips slots whose born is not below its own serial. If a tick raises m_serial from 4 to
    // 5, a tween made before it has born 4 and steps, while one made during it has born 5 and
    // waits for the next tick.
    s.born = m_serial;
    s.duration = std::max(0.0f, duration);
    s.transform = transform;
    s.owner = owner;
    ++m_active;
    if (owner) {
        TweenLink* link = nullptr;
        // The link on a cloned object has an empty m_tweens and does not match, so the clone gets
        // a link of its own with its own count.
        for (auto& c : owner->components())
            if (auto* l = dynamic_cast<TweenLink*>(c.get()); l && l->m_tweens.lock() == m_token) {
                link = l;
                break;
            }
        if (!link) {
            link = owner->AddComponent<TweenLink>();
            link->m_tweens = m_token;
        }
        ++link->m_count;
    }
    handle.m_owner = m_token;
    handle.m_index = index;
    handle.m_generation = generation;
    return s;
}

Tween Tweens::MakeTransformTween(Kind kind, Transform& target, float duration) {
    Tween h;
    Tween::Slot& s = NewSlot(kind, &target, target.gameObject(), duration, h);
    s.key = &target;
    return h;
}

Tween Tweens::DoMove(Transform& target, const glm::vec3& end, float duration) {
    Tween h = MakeTransformTween(Kind::Move, target, duration);
    h.Get()->to = end;
    return h;
}

Tween Tweens::DoLocalMove(Transform& target, const glm::vec3& end, float duration) {
    Tween h = MakeTransformTween(Kind::LocalMove, target, duration);
    h.Get()->to = end;
    return h;
}

Tween Tweens::DoJump(Transform& target, const glm::vec3& end, float power, int jumps, float duration) {
    Tween h = MakeTransformTween(Kind::Jump, target, duration);
    Tween::Slot* s = h.Get();
    s->to = end;
    s->power = power;
    s->jumps = std::max(1, jumps);
    return h;
}

Tween Tweens::DoLocalJump(Transform& target, const glm::vec3& end, float power, int jumps, float duration) {
    Tween h = DoJump(target, end, power, jumps, duration);
    h.Get()->kind = Kind::LocalJump;
    return h;
}

Tween Tweens::DoScale(Transform& target, const glm::vec3& end, float duration) {
    Tween h = MakeTransformTween(Kind::Scale, target, duration);
    h.Get()->to = end;
    return h;
}

Tween Tweens::DoRotate(Transform& target, const glm::vec3& endEulerDegrees, float duration) {
    return DoRotateQuaternion(target, EulerDegreesToQuat(endEulerDegrees), duration);
}

Tween Tweens::DoLocalRotate(Transform& target, const glm::vec3& endEulerDegrees, float duration) {
    return DoLocalRotateQuaternion(target, EulerDegreesToQuat(endEulerDegrees), duration);
}

Tween Tweens::DoRotateQuaternion(Transform& target, const glm::quat& end, float duration) {
    Tween h = MakeTransformTween(Kind::Rotate, target, duration);
    h.Get()->qTo = glm::normalize(end);
    return h;
}

Tween Tweens::DoLocalRotateQuaternion(Transform& target, const glm::quat& end, float duration) {
    Tween h = MakeTransformTween(Kind::LocalRotate, target, duration);
    h.Get()->qTo = glm::normalize(end);
    return h;
}

Tween Tweens::DoPath(Transform& target, std::vector<glm::vec3> points, float duration, PathType type,
                     int resolution) {
    Tween h = MakeTransformTween(Kind::Path, target, duration);
    Tween::Slot* s = h.Get();
    s->points = std::move(points);
    s->pathType = type;
    s->resolution = std::max(1, resolution);
    return h;
}

Tween Tweens::DoLocalPath(Transform& target, std::vector<glm::vec3> points, float duration, PathType type,
                          int resolution) {
    Tween h = DoPath(target, std::move(points), duration, type, resolution);
    h.Get()->kind = Kind::LocalPath;
    return h;
}

Tween Tweens::DoFade(FloatTarget target, float end, float duration) {
    return DoFloat(std::move(target), end, duration);
}

Tween Tweens::DoFloat(FloatTarget target, float end, float duration) {
    Tween h;
    GameObject* owner = target.owner;
    Tween::Slot& s = NewSlot(Kind::Float, nullptr, owner, duration, h);
    s.key = target.key;
    s.fTo = end;
    s.floatTarget = std::move(target);
    return h;
}

Tween Tweens::DelayedCall(float delay, std::function<void()> callback, bool unscaledTime) {
    Tween h;
    // A play of length 0 completes on the first step after the delay, so onComplete serves as the
    // call. With no owner, transform or key, it ends early only through its handle or KillAll.
    Tween::Slot& s = NewSlot(Kind::Call, nullptr, nullptr, 0.0f, h);
    s.delay = std::max(0.0f, delay);
    s.unscaled = unscaledTime;
    s.onComplete = std::move(callback);
    return h;
}

void Tweens::Start(Tween::Slot& s) {
    s.started = true;
    Transform* t = s.transform;
    switch (s.kind) {
        case Kind::Move:
        case Kind::Jump:
            s.from = t->position();
            break;
        case Kind::LocalMove:
        case Kind::LocalJump:
            s.from = t->localPosition();
            break;
        case Kind::Scale:
            s.from = t->localScale();
            break;
        case Kind::Rotate:
            s.qFrom = t->rotation();
            break;
        case Kind::LocalRotate:
            s.qFrom = t->localRotation();
            break;
        case Kind::Path:
        case Kind::LocalPath: {
            std::vector<glm::vec3> pts;
            pts.reserve(s.points.size() + 1);
            // The target's current position becomes the first point. With no points given the path
            // is that single point and the target stays put.
            pts.push_back(s.kind == Kind::Path ? t->position() : t->localPosition());
            pts.insert(pts.end(), s.points.begin(), s.points.end());
            s.path = std::make_unique<Path>(std::move(pts), s.pathType, s.resolution);
            s.points.clear();
            break;
        }
        case Kind::Float:
            if (s.floatTarget.get) s.fFrom = s.floatTarget.get();
            break;
        case Kind::Call:
            break;
    }
}

void Tweens::Apply(Tween::Slot& s, float raw) {
    float e = Evaluate(s.ease, raw);
    Transform* t = s.transform;
    switch (s.kind) {
        case Kind::Move:
            t->SetPosition(glm::mix(s.from, s.to, e));
            break;
        case Kind::LocalMove:
            t->SetLocalPosition(glm::mix(s.from, s.to, e));
            break;
        case Kind::Jump:
        case Kind::LocalJump: {
            glm::vec3 p = glm::mix(s.from, s.to, e);
            float u = e * static_cast<float>(s.jumps);
            // f is the place within the current arc, and 4f(1 - f) runs 0, 1, 0 across it. With 2
            // jumps, e = 0.25 gives u = 0.5, f = 0.5 and full height; e = 0.5 gives u = 1, f = 0
            // and touches the base line.
            float f = u - std::floor(u);
            if (e >= 1.0f) f = 0.0f;
            p.y += s.power * 4.0f * f * (1.0f - f);
            if (s.kind == Kind::Jump)
                t->SetPosition(p);
            else
                t->SetLocalPosition(p);
            break;
        }
        case Kind::Scale:
            t->SetLocalScale(glm::mix(s.from, s.to, e));
            break;
        case Kind::Rotate:
            // glm::slerp negates one end when the dot product is negative, so a turn of 270
            // degrees goes 90 degrees the other way.
            t->SetRotation(glm::slerp(s.qFrom, s.qTo, e));
            break;
        case Kind::LocalRotate:
            t->SetLocalRotation(glm::slerp(s.qFrom, s.qTo, e));
            break;
        case Kind::Path:
            t->SetPosition(s.path->Evaluate(e));
            break;
        case Kind::LocalPath:
            t->SetLocalPosition(s.path->Evaluate(e));
            break;
        case Kind::Float:
            if (s.floatTarget.set) s.floatTarget.set(s.fFrom + (s.fTo - s.fFrom) * e);
            break;
        case Kind::Call:
            break;
    }
}

// The raw (uneased) progress of the last play: a yoyo with an even number
// of plays ends where it began.
float Tweens::FinalRaw(const Tween::Slot& s) {
    // Four yoyo plays give 0 and three give 1. An endless yoyo has no last play, so completing it
    // by Kill(true) goes to 1.
    return s.loopType == LoopType::Yoyo && s.loops > 0 && s.loops % 2 == 0 ? 0.0f : 1.0f;
}

bool Tweens::Step(Tween::Slot& s, float dt) {
    if (s.delay > 0.0f) {
        s.delay -= dt;
        if (s.delay > 0.0f) return false;
        // Time left over after the delay counts towards the play: a delay of 0.1 and a step of
        // 0.25 leave 0.15.
        dt = -s.delay;
        s.delay = 0.0f;
    }
    if (!s.started) Start(s);
    s.elapsed += dt;
    for (;;) {
        // One long step can cover several plays. With duration 0.5, 3 loops and elapsed 1.2, two
        // passes leave elapsed 0.2 and loopsDone 2, so raw is 0.4. From elapsed 0.7, one pass
        // leaves loopsDone 1, and a yoyo turns 0.4 into 0.6.
        if (s.elapsed < s.duration) {
            float raw = s.elapsed / s.duration;
            if (s.loopType == LoopType::Yoyo && s.loopsDone % 2 == 1) raw = 1.0f - raw;
            Apply(s, raw);
            return false;
        }
        bool more = s.loops < 0 || s.loopsDone + 1 < s.loops;
        if (!more) {
            Apply(s, FinalRaw(s));
            return true;
        }
        ++s.loopsDone;
        // Subtracting a duration of 0 would never bring elapsed below it, and an endless tween
        // would keep this loop spinning.
        if (s.duration <= 0.0f) {
            // A zero-length loop plays once a step.
            Apply(s, s.loopType == LoopType::Yoyo && s.loopsDone % 2 == 1 ? 0.0f : 1.0f);
            return false;
        }
        s.elapsed -= s.duration;
    }
}

void Tweens::Tick(float scaledDeltaTime, float unscaledDeltaTime) {
    uint64_t serial = ++m_serial;
    ++m_ticking;
    // Slots appended by callbacks lie beyond count and wait for the next tick; free slots filled
    // during this one are caught by the born test.
    size_t count = m_slots.size();
    for (size_t i = 0; i < count; ++i) {
        Tween::Slot& s = *m_slots[i];
        if (!s.alive || s.paused || s.born >= serial) continue;
        if (ComponentGone(s)) {
            Release(static_cast<uint32_t>(i));
            continue;
        }
        bool done = Step(s, s.unscaled ? unscaledDeltaTime : scaledDeltaTime);
        if (!s.alive) continue;  // a setter killed it
        if (s.onUpdate && !done) {
            // Copied because a callback that kills its own tween makes Release clear onUpdate,
            // which would destroy the function while it runs.
            auto cb = s.onUpdate;
            Guarded("update callback", cb);
        }
        if (done && s.alive) Finish(static_cast<uint32_t>(i), false, true);
    }
    --m_ticking;
    // Only the outermost Tick hands slots back, so a Tick called from a callback cannot free them
    // under the outer loop.
    if (m_ticking == 0) {
        for (uint32_t i : m_pendingFree) m_free.push_back(i);
        m_pendingFree.clear();
    }
}

// Ends the tween at `index`, optionally at its end value; the callback runs
// after the tween has left the service.
void Tweens::Finish(uint32_t index, bool applyEnd, bool callBack) {
    Tween::Slot& s = *m_slots[index];
    if (!s.alive) return;
    if (ComponentGone(s)) {  // nothing left to write to, nobody to tell
        Release(index);
        return;
    }
    if (applyEnd) {
        // A tween completed during its delay has no start value or path yet, and Apply needs them.
        if (!s.started) {
            s.delay = 0.0f;
            Start(s);
        }
        Apply(s, FinalRaw(s));
    }
    std::function<void()> callback;
    // Taken out first, since Release clears onComplete. From then on the callback may reuse the
    // slot for a new tween, so s is not touched again.
    if (callBack) callback = std::move(s.onComplete);
    Release(index);
    if (callback) Guarded("completion callback", callback);
}

void Tweens::Release(uint32_t index) {
    Tween::Slot& s = *m_slots[index];
    s.alive = false;
    ++s.generation;
    --m_active;
    if (s.owner) {
        for (auto& c : s.owner->components())
            if (auto* l = dynamic_cast<TweenLink*>(c.get()); l && l->m_tweens.lock() == m_token) {
                --l->m_count;
                break;
            }
    }
    s.onComplete = nullptr;
    s.onUpdate = nullptr;
    s.floatTarget = FloatTarget{};
    s.path.reset();
    s.points.clear();
    s.transform = nullptr;
    s.owner = nullptr;
    // During a tick the index is held back, so a slot that dies in a setter or callback is not
    // filled with another tween while Tick still holds a reference to it.
    if (m_ticking > 0)
        m_pendingFree.push_back(index);
    else
        m_free.push_back(index);
}

// Compares addresses with the owner's current components and never reads through c, which may be
// dangling by then. A component that is not in the list, or has no owner to look in, counts as
// gone.
bool Tweens::ComponentGone(const Tween::Slot& s) const {
    const Component* c = s.floatTarget.component;
    if (!c) return false;
    if (!s.owner) return true;
    for (auto& own : s.owner->components())
        if (own.get() == c) return own->IsDestroyed();
    return true;
}

void Tweens::OwnerDestroyed(GameObject* owner) {
    // The object is being freed: no callback may touch it, and its link is
    // going away, so the slots are released without looking for it.
    for (uint32_t i = 0; i < m_slots.size(); ++i) {
        Tween::Slot& s = *m_slots[i];
        if (!s.alive || s.owner != owner) continue;
        // With no owner, Release skips its search through the components of the dying object.
        s.owner = nullptr;
        Release(i);
    }
}

template <class Pred>
int Tweens::KillWhere(Pred pred, bool complete) {
    std::vector<uint32_t> hits;
    for (uint32_t i = 0; i < m_slots.size(); ++i)
        if (m_slots[i]->alive && pred(*m_slots[i])) hits.push_back(i);
    int n = 0;
    // Re-check each: an earlier completion callback may have ended a later one.
    for (uint32_t i : hits)
        if (m_slots[i]->alive && pred(*m_slots[i])) {
            Finish(i, complete, complete);
            ++n;
        }
    return n;
}

int Tweens::Kill(const Transform& target, bool complete) {
    return KillWhere([&](const Tween::Slot& s) { return s.transform == &target; }, complete);
}

int Tweens::Kill(const GameObject& target, bool complete) {
    return KillWhere([&](const Tween::Slot& s) { return s.owner == &target; }, complete);
}

int Tweens::KillKey(const void* key, bool complete) {
    // Delayed calls and float targets without a key store null, so a null search would end them
    // all.
    if (!key) return 0;
    return KillWhere([&](const Tween::Slot& s) { return s.key == key; }, complete);
}

int Tweens::KillAll(bool complete) {
    return KillWhere([](const Tween::Slot&) { return true; }, complete);
}

int Tweens::ActiveCount() const {
    return m_active;
}

// Paused and waiting tweens count too. A float tween owned by the same object does not, as it
// stores no transform.
bool Tweens::IsTweening(const Transform& target) const {
    for (auto& s : m_slots)
        if (s->alive && s->transform == &target) return true;
    return false;
}

}  // namespace host

// Navigation components and the engine hook-up.
#include "host/nav/NavComponents.h"

#include <algorithm>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "host/assets/ComponentRegistry.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/core/Scene.h"
#include "host/core/Time.h"

namespace host {

namespace {
// Binds scene components to the engine's NavigationSystem. Surfaces are turned into world-space
// triangles when a scan asks for ground, while obstacles and agents register on enable and keep
// the returned id, with 0 meaning not registered. Enabled agents also join one static list, which
// the frame hook walks after the navigation has ticked to copy positions and headings back to
// transforms. Setters store their value in the component as well as forwarding it, so it outlives
// the registration.
std::vector<NavAgent*>& LiveAgents() {
    static std::vector<NavAgent*> agents;
    return agents;
}
}  // namespace

// Looked up afresh on each call, so callers must handle null both before an engine exists and when
// the service isn't installed.
NavigationSystem* NavigationSystem::Current() {
    Engine* e = Engine::Current();
    return e ? e->GetService<NavigationSystem>() : nullptr;
}

NavigationSystem* InstallNavigation(Engine& engine, std::unique_ptr<NavigationSystem> system) {
    NavigationSystem* nav = engine.AddService<NavigationSystem>(std::move(system));
    engine.AddPhaseHook(FramePhase::Tweens, [nav] {
        // Tick has to run before SyncAll; the other way round, transforms would show the agents'
        // places from the previous frame.
        const float dt = Time::DeltaTime();
        nav->Tick(dt);
        NavAgent::SyncAll(dt);
    });
    return nav;
}

// ---- NavSurface ----

void NavSurface::AppendTo(NavGround& ground) const {
    const glm::mat4& m = transform()->localToWorldMatrix();
    if (shape == Shape::Quad)
        ground.AddQuad(m, center, glm::vec2(size.x, size.z), walkable);
    else
        ground.AddBox(m, center, size, walkable);
}

NavGround NavGround::FromScene(const Scene& scene) {
    NavGround g;
    for (NavSurface* s : scene.FindObjectsOfType<NavSurface>()) s->AppendTo(g);
    return g;
}

// ---- NavObstacle ----

NavCylinder NavObstacle::WorldShape() const {
    NavCylinder c;
    c.foot = transform()->TransformPoint(center);
    // The larger horizontal scale wins because a cylinder can't be elliptical: radius 0.5 under
    // scale (2, 1, -3) becomes 1.5. The absolute values keep a mirrored object from giving a
    // negative size.
    const glm::vec3 s = transform()->lossyScale();
    c.radius = radius * std::max(std::abs(s.x), std::abs(s.z));
    c.height = height * std::abs(s.y);
    return c;
}

void NavObstacle::OnEnable() {
    NavigationSystem* nav = NavigationSystem::Current();
    if (!nav) return;
    // The first enable registers the obstacle; later ones reuse its id and move it before
    // switching it on, so it comes back at the object's present place.
    if (m_id == 0) {
        m_id = nav->AddObstacle(WorldShape(), true);
        return;
    }
    nav->MoveObstacle(m_id, WorldShape());
    nav->SetObstacleEnabled(m_id, true);
}

// Keeps the id, since the obstacle is only switched off here; OnDestroy gives it up.
void NavObstacle::OnDisable() {
    if (NavigationSystem* nav = NavigationSystem::Current(); nav && m_id)
        nav->SetObstacleEnabled(m_id, false);
}

void NavObstacle::OnDestroy() {
    if (NavigationSystem* nav = NavigationSystem::Current(); nav && m_id) nav->RemoveObstacle(m_id);
    m_id = 0;
}

// ---- NavAgent ----

void NavAgent::OnEnable() {
    NavigationSystem* nav = NavigationSystem::Current();
    if (!nav) return;
    m_id = nav->AddAgent(transform()->position(), params);
    // AddAgent isn't told about this flag, which may have been set by content or while the agent
    // was disabled.
    nav->SetCanMove(m_id, m_canMove);
    LiveAgents().push_back(this);
}

// Leaves the list first and unconditionally, so SyncAll can't reach this object even if the
// navigation is already gone. The agent itself is removed, so its destination is lost and enabling
// again registers a new one.
void NavAgent::OnDisable() {
    std::erase(LiveAgents(), this);
    if (NavigationSystem* nav = NavigationSystem::Current(); nav && m_id) nav->RemoveAgent(m_id);
    m_id = 0;
}

void NavAgent::SetMaxSpeed(float speed) {
    params.maxSpeed = speed;
    if (NavigationSystem* nav = NavigationSystem::Current(); nav && m_id) nav->SetMaxSpeed(m_id, speed);
}

void NavAgent::SetCanMove(bool canMove) {
    m_canMove = canMove;
    if (NavigationSystem* nav = NavigationSystem::Current(); nav && m_id) nav->SetCanMove(m_id, canMove);
}

void NavAgent::SetDestination(const glm::vec3& destination) {
    // Nothing is stored in the component, so a destination given while unregistered is dropped.
    if (NavigationSystem* nav = NavigationSystem::Current(); nav && m_id)
        nav->SetDestination(m_id, destination);
}

namespace {
// An unregistered agent reads as the default state: no destination, not reached, and an infinite
// remaining distance.
NavAgentState StateOf(NavAgentId id) {
    NavigationSystem* nav = NavigationSystem::Current();
    return nav && id ? nav->Agent(id) : NavAgentState{};
}
}  // namespace

glm::vec3 NavAgent::destination() const {
    return StateOf(m_id).destination;
}
glm::vec3 NavAgent::velocity() const {
    return StateOf(m_id).velocity;
}
float NavAgent::remainingDistance() const {
    return StateOf(m_id).remainingDistance;
}
bool NavAgent::reachedDestination() const {
    return StateOf(m_id).reachedDestination;
}
bool NavAgent::hasPath() const {
    return StateOf(m_id).hasDestination;
}

void NavAgent::Teleport(const glm::vec3& position) {
    // Set before the navigation is consulted, so the object moves even when it has no registered
    // agent.
    transform()->SetPosition(position);
    NavigationSystem* nav = NavigationSystem::Current();
    if (!nav || !m_id) return;
    nav->Teleport(m_id, position);
    // Reads the place back because the navigation snaps to the graph and may have chosen a
    // different point.
    transform()->SetPosition(nav->Agent(m_id).position);
}

void NavAgent::ClearPath() {
    if (NavigationSystem* nav = NavigationSystem::Current(); nav && m_id) nav->ClearPath(m_id);
}

void NavAgent::Sync(NavigationSystem& nav, float deltaTime) {
    const NavAgentState s = nav.Agent(m_id);
    // Until there is graph under the agent, the transform keeps the place it was given.
    if (!s.onGraph) return;
    transform()->SetPosition(s.position);
    const glm::vec3 flat(s.velocity.x, 0.0f, s.velocity.z);
    // The speed threshold keeps a nearly still agent from turning on noise and keeps normalize
    // away from a zero vector.
    if (updateRotation && glm::length(flat) > 0.1f && deltaTime > 0.0f) {
        // quatLookAt points -z along its argument, so the negation makes +z face the movement:
        // velocity (0, 0, 2) gives the identity rotation.
        const glm::quat want = glm::quatLookAt(-glm::normalize(flat), glm::vec3(0, 1, 0));
        // A 0.02 s frame turns a fifth of the remaining way; from 0.1 s up the clamp makes it a
        // full turn instead of an overshoot.
        const float t = std::min(1.0f, deltaTime * 10.0f);
        transform()->SetRotation(glm::slerp(transform()->rotation(), want, t));
    }
}

void NavAgent::SyncAll(float deltaTime) {
    NavigationSystem* nav = NavigationSystem::Current();
    if (!nav) return;
    for (NavAgent* a : LiveAgents())
        if (a->m_id) a->Sync(*nav, deltaTime);
}

// ---- content ----

const FieldTable& NavSurface::Fields() {
    static const FieldTable table{
        Enum("shape", &NavSurface::shape, {{"box", Shape::Box}, {"quad", Shape::Quad}}),
        Field("center", &NavSurface::center),
        Field("size", &NavSurface::size),
        Field("walkable", &NavSurface::walkable),
    };
    return table;
}
MERGEDIG_REGISTER_COMPONENT(NavSurface, "NavSurface");

const FieldTable& NavObstacle::Fields() {
    static const FieldTable table{
        Field("center", &NavObstacle::center),
        Field("radius", &NavObstacle::radius).Above(0.0f),
        Field("height", &NavObstacle::height).Above(0.0f),
    };
    return table;
}
MERGEDIG_REGISTER_COMPONENT(NavObstacle, "NavObstacle");

const FieldTable& NavAgent::Fields() {
    // canMove is written straight to the member, bypassing SetCanMove; OnEnable hands it to the
    // navigation.
    static const FieldTable table{
        Field("speed", &NavAgent::params, &NavAgentParams::maxSpeed),
        Field("radius", &NavAgent::params, &NavAgentParams::radius),
        Field("height", &NavAgent::params, &NavAgentParams::height),
        Field("acceleration", &NavAgent::params, &NavAgentParams::maxAcceleration),
        Field("endReachedDistance", &NavAgent::params, &NavAgentParams::endReachedDistance),
        Field("updateRotation", &NavAgent::updateRotation),
        Field("canMove", &NavAgent::m_canMove),
    };
    return table;
}
MERGEDIG_REGISTER_COMPONENT(NavAgent, "NavAgent");

}  // namespace host

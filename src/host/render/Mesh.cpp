// Mesh: generation of the primitive shapes.
#include "host/render/Mesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <utility>

#include <glm/gtc/constants.hpp>

namespace host {

namespace {
constexpr const char* kNames[PrimitiveTypeCount] = {"Box",   "Sphere", "Cylinder",   "Capsule",
                                                    "Cone",  "Quad",   "RoundedBox", "RoundedCylinder",
                                                    "Prism", "Pyramid"};
// Round shapes are small on a phone-sized view; a software rasteriser pays per vertex.
constexpr int kSegments = 12;
constexpr int kRings = 8;

void AddQuadFace(MeshData& m, glm::vec3 n, glm::vec3 u, glm::vec3 v) {
    // Corner order (-u-v, +u-v, +u+v, -u+v) is counter-clockwise seen from n
    // when u x v = n.
    auto base = static_cast<uint32_t>(m.vertices.size());
    glm::vec3 c = n * 0.5f;
    m.vertices.push_back({c - u * 0.5f - v * 0.5f, n, {0, 0}});
    m.vertices.push_back({c + u * 0.5f - v * 0.5f, n, {1, 0}});
    m.vertices.push_back({c + u * 0.5f + v * 0.5f, n, {1, 1}});
    m.vertices.push_back({c - u * 0.5f + v * 0.5f, n, {0, 1}});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// A surface of revolution around y from a profile of (radius, y, normal) points,
// bottom to top; rings of kSegments + 1 vertices (the seam is duplicated for UVs).
struct ProfilePoint {
    float radius;
    float y;
    glm::vec2 normal;  // (radial, y)
    float v;
};

void AddRevolution(MeshData& m, const std::vector<ProfilePoint>& profile) {
    auto base = static_cast<uint32_t>(m.vertices.size());
    for (const auto& p : profile) {
        for (int s = 0; s <= kSegments; ++s) {
            float a = glm::two_pi<float>() * static_cast<float>(s) / kSegments;
            float cx = std::cos(a), cz = std::sin(a);
            glm::vec3 pos(p.radius * cx, p.y, p.radius * cz);
            glm::vec3 n = glm::normalize(glm::vec3(p.normal.x * cx, p.normal.y, p.normal.x * cz));
            m.vertices.push_back({pos, n, {static_cast<float>(s) / kSegments, p.v}});
        }
    }
    const uint32_t row = kSegments + 1;
    for (uint32_t r = 0; r + 1 < profile.size(); ++r) {
        for (uint32_t s = 0; s < static_cast<uint32_t>(kSegments); ++s) {
            uint32_t a = base + r * row + s, b = a + 1, c = a + row, d = c + 1;
            // Angle grows from +x towards +z, so seen from outside the ring
            // runs clockwise: (a, c, b) is counter-clockwise.
            m.indices.insert(m.indices.end(), {a, c, b, b, c, d});
        }
    }
}

void AddDisc(MeshData& m, float y, float radius, bool up) {
    auto centre = static_cast<uint32_t>(m.vertices.size());
    glm::vec3 n(0, up ? 1.0f : -1.0f, 0);
    m.vertices.push_back({{0, y, 0}, n, {0.5f, 0.5f}});
    for (int s = 0; s <= kSegments; ++s) {
        float a = glm::two_pi<float>() * static_cast<float>(s) / kSegments;
        m.vertices.push_back({{radius * std::cos(a), y, radius * std::sin(a)},
                              n,
                              {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)}});
    }
    for (uint32_t s = 0; s < static_cast<uint32_t>(kSegments); ++s) {
        uint32_t a = centre + 1 + s, b = a + 1;
        if (up)
            m.indices.insert(m.indices.end(), {centre, b, a});
        else
            m.indices.insert(m.indices.end(), {centre, a, b});
    }
}

std::vector<ProfilePoint> Arc(float cy, float r, float fromAngle, float toAngle, int steps, float v0,
                              float v1) {
    std::vector<ProfilePoint> out;
    for (int i = 0; i <= steps; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(steps);
        float a = fromAngle + (toAngle - fromAngle) * t;  // angle from the +y axis
        out.push_back(
            {r * std::sin(a), cy - r * std::cos(a), {std::sin(a), -std::cos(a)}, v0 + (v1 - v0) * t});
    }
    return out;
}

// Rounded shapes. A point of the sharp shape's surface lies `k` bevel radii
// from an edge along each axis of its face (0 on the edge). Pulled in to the
// rounded surface it sits at the inner point (at least one radius in from
// every face) plus one radius along the normal. One row of points on the
// edge (its normal halfway between the faces, darkened) and one `kBand`
// radii in (flat, open) make a soft chamfer whose shading turns and darkens
// smoothly towards the edge, at few vertices.
constexpr float kBand = 2.5f;    // the chamfer and its darkening end this many radii in
constexpr float kAoEdge = 0.7f;  // occlusion on the edge itself

float EdgeAo(float k) {
    return k >= kBand ? 1.0f : kAoEdge;
}

void AddRoundedBox(MeshData& m) {
    struct Face {
        glm::vec3 n, u, v;
    };
    // u x v = n: counter-clockwise seen from outside.
    const Face faces[6] = {{{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
                           {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
                           {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}}};
    // Along each face axis: side and radii from that side's edge.
    const std::array<std::pair<float, float>, 4> steps = {
        {{-1.0f, 0.0f}, {-1.0f, kBand}, {1.0f, kBand}, {1.0f, 0.0f}}};
    const auto n = static_cast<uint32_t>(steps.size());
    for (const Face& f : faces) {
        const auto base = static_cast<uint32_t>(m.vertices.size());
        for (uint32_t j = 0; j < n; ++j) {
            for (uint32_t i = 0; i < n; ++i) {
                const auto [su, ku] = steps[i];
                const auto [sv, kv] = steps[j];
                const float iu = std::max(ku, 1.0f), iv = std::max(kv, 1.0f);
                // Direction from the inner point, in radii: along n one radius, along u and v what
                // the point lies outside the inner box.
                const glm::vec3 dir = f.n + f.u * (su * (iu - ku)) + f.v * (sv * (iv - kv));
                const glm::vec3 normal = glm::normalize(dir);
                const glm::vec3 corner = (f.n + f.u * su + f.v * sv) * 0.5f;
                const glm::vec3 inner = -(f.n + f.u * (su * iu) + f.v * (sv * iv));
                Vertex vx{corner, normal, {0.5f + su * 0.5f, 0.5f + sv * 0.5f}};
                vx.bevel = inner + normal;
                vx.ao = EdgeAo(std::min(ku, kv));
                m.vertices.push_back(vx);
            }
        }
        for (uint32_t j = 0; j + 1 < n; ++j)
            for (uint32_t i = 0; i + 1 < n; ++i) {
                const uint32_t a = base + j * n + i, b = a + 1, c = a + n + 1, d = a + n;
                m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
            }
    }
}

// Cylinder of radius 0.5 from y = -1 to 1 with rounded rims: rings from the
// top centre over the rim, down the side and over the bottom rim.
void AddRoundedCylinder(MeshData& m) {
    struct Ring {
        glm::vec2 at;     // (radius, y) of the sharp shape
        glm::vec2 bevel;  // (radial, y) in radii
        glm::vec2 normal;
        float ao;
    };
    std::vector<Ring> rings;
    auto rim = [&](float sy, float kr, float ky) {
        const float ir = std::max(kr, 1.0f), iy = std::max(ky, 1.0f);
        const glm::vec2 normal = glm::normalize(glm::vec2(ir - kr, sy * (iy - ky)));
        rings.push_back({{0.5f, sy}, glm::vec2(-ir, -sy * iy) + normal, normal, EdgeAo(std::min(kr, ky))});
    };
    rings.push_back({{0.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 1.0f}, 1.0f});
    for (float kr : {kBand, 0.0f}) rim(1.0f, kr, 0.0f);
    rim(1.0f, 0.0f, kBand);
    rim(-1.0f, 0.0f, kBand);
    for (float kr : {0.0f, kBand}) rim(-1.0f, kr, 0.0f);
    rings.push_back({{0.0f, -1.0f}, {0.0f, 0.0f}, {0.0f, -1.0f}, 1.0f});

    const auto base = static_cast<uint32_t>(m.vertices.size());
    for (size_t r = 0; r < rings.size(); ++r) {
        const Ring& g = rings[r];
        for (int s = 0; s <= kSegments; ++s) {
            const float a = glm::two_pi<float>() * static_cast<float>(s) / kSegments;
            const float cx = std::cos(a), cz = std::sin(a);
            Vertex vx{{g.at.x * cx, g.at.y, g.at.x * cz},
                      glm::normalize(glm::vec3(g.normal.x * cx, g.normal.y, g.normal.x * cz)),
                      {static_cast<float>(s) / kSegments, static_cast<float>(r) / (rings.size() - 1)}};
            vx.bevel = {g.bevel.x * cx, g.bevel.y, g.bevel.x * cz};
            vx.ao = g.ao;
            m.vertices.push_back(vx);
        }
    }
    const uint32_t row = kSegments + 1;
    for (uint32_t r = 0; r + 1 < rings.size(); ++r)
        for (uint32_t s = 0; s < static_cast<uint32_t>(kSegments); ++s) {
            // Rings run top to bottom here, so the winding is the revolution's turned over.
            const uint32_t a = base + r * row + s, b = a + 1, c = a + row, d = c + 1;
            m.indices.insert(m.indices.end(), {a, b, c, b, d, c});
        }
}

// A flat face of a convex shape that encloses the origin, wound to face out.
void AddFlat(MeshData& m, std::initializer_list<glm::vec3> corners) {
    std::vector<glm::vec3> p(corners);
    glm::vec3 n = glm::normalize(glm::cross(p[1] - p[0], p[2] - p[0]));
    if (glm::dot(n, p[0]) < 0.0f) {
        std::reverse(p.begin(), p.end());
        n = -n;
    }
    const auto base = static_cast<uint32_t>(m.vertices.size());
    for (const glm::vec3& c : p) m.vertices.push_back({c, n, {c.x + 0.5f, c.y + 0.5f}});
    for (uint32_t i = 1; i + 1 < p.size(); ++i)
        m.indices.insert(m.indices.end(), {base, base + i, base + i + 1});
}
}  // namespace

const char* PrimitiveTypeName(PrimitiveType type) {
    return kNames[static_cast<int>(type)];
}

std::optional<PrimitiveType> ParsePrimitiveType(std::string_view name) {
    for (int i = 0; i < PrimitiveTypeCount; ++i)
        if (name == kNames[i]) return static_cast<PrimitiveType>(i);
    return std::nullopt;
}

MeshData BuildPrimitive(PrimitiveType type) {
    MeshData m;
    const float pi = glm::pi<float>();
    switch (type) {
        case PrimitiveType::Box:
            AddQuadFace(m, {1, 0, 0}, {0, 0, -1}, {0, 1, 0});
            AddQuadFace(m, {-1, 0, 0}, {0, 0, 1}, {0, 1, 0});
            AddQuadFace(m, {0, 1, 0}, {1, 0, 0}, {0, 0, -1});
            AddQuadFace(m, {0, -1, 0}, {1, 0, 0}, {0, 0, 1});
            AddQuadFace(m, {0, 0, 1}, {1, 0, 0}, {0, 1, 0});
            AddQuadFace(m, {0, 0, -1}, {-1, 0, 0}, {0, 1, 0});
            break;
        case PrimitiveType::Sphere:
            AddRevolution(m, Arc(0.0f, 0.5f, 0.0f, pi, kRings, 0.0f, 1.0f));
            break;
        case PrimitiveType::Cylinder:
            AddRevolution(m, {{0.5f, -1.0f, {1, 0}, 0.0f}, {0.5f, 1.0f, {1, 0}, 1.0f}});
            AddDisc(m, -1.0f, 0.5f, false);
            AddDisc(m, 1.0f, 0.5f, true);
            break;
        case PrimitiveType::Capsule: {
            auto profile = Arc(-0.5f, 0.5f, 0.0f, pi / 2, kRings / 2, 0.0f, 0.25f);
            auto top = Arc(0.5f, 0.5f, pi / 2, pi, kRings / 2, 0.75f, 1.0f);
            profile.insert(profile.end(), top.begin(), top.end());
            AddRevolution(m, profile);
            break;
        }
        case PrimitiveType::Cone: {
            // Side normals lean up by the slope (radius 0.5 over height 1).
            glm::vec2 n = glm::normalize(glm::vec2(1.0f, 0.5f));
            AddRevolution(m, {{0.5f, -0.5f, n, 0.0f}, {0.0f, 0.5f, n, 1.0f}});
            AddDisc(m, -0.5f, 0.5f, false);
            break;
        }
        case PrimitiveType::RoundedBox:
            AddRoundedBox(m);
            break;
        case PrimitiveType::RoundedCylinder:
            AddRoundedCylinder(m);
            break;
        case PrimitiveType::Prism: {
            const float h = 0.5f;
            const glm::vec3 l0(-h, -h, -h), l1(-h, -h, h), r0(h, -h, -h), r1(h, -h, h), t0(0, h, -h),
                t1(0, h, h);
            AddFlat(m, {l0, l1, t1, t0});
            AddFlat(m, {r0, t0, t1, r1});
            AddFlat(m, {l0, r0, r1, l1});
            AddFlat(m, {l0, t0, r0});
            AddFlat(m, {l1, r1, t1});
            break;
        }
        case PrimitiveType::Pyramid: {
            const float h = 0.5f;
            const glm::vec3 a(-h, -h, -h), b(h, -h, -h), c(h, -h, h), d(-h, -h, h), top(0, h, 0);
            AddFlat(m, {a, b, c, d});
            AddFlat(m, {a, b, top});
            AddFlat(m, {b, c, top});
            AddFlat(m, {c, d, top});
            AddFlat(m, {d, a, top});
            break;
        }
        case PrimitiveType::Quad:
            m.vertices = {{{-0.5f, -0.5f, 0}, {0, 0, -1}, {0, 0}},
                          {{0.5f, -0.5f, 0}, {0, 0, -1}, {1, 0}},
                          {{0.5f, 0.5f, 0}, {0, 0, -1}, {1, 1}},
                          {{-0.5f, 0.5f, 0}, {0, 0, -1}, {0, 1}}};
            // Facing -z: counter-clockwise seen from -z.
            m.indices = {0, 2, 1, 0, 3, 2};
            break;
    }
    m.boundsMin = glm::vec3(1e30f);
    m.boundsMax = glm::vec3(-1e30f);
    for (const auto& v : m.vertices) {
        m.boundsMin = glm::min(m.boundsMin, v.position);
        m.boundsMax = glm::max(m.boundsMax, v.position);
    }
    return m;
}

}  // namespace host

// Mesh: generation of the primitive shapes.
#include "host/render/Mesh.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

namespace host {

namespace {
constexpr const char* kNames[PrimitiveTypeCount] = {"Box", "Sphere", "Cylinder", "Capsule", "Cone", "Quad"};
constexpr int kSegments = 24;
constexpr int kRings = 16;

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

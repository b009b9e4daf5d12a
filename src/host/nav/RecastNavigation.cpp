// RecastNavigation: tiles, obstacles, scans and the crowd.
#include "host/nav/RecastNavigation.h"

#include <DetourAlloc.h>
#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include <fmt/format.h>
#include <glm/glm.hpp>

#include "host/core/Engine.h"
#include "host/core/Log.h"
#include "host/core/Time.h"

namespace host {

namespace {

// Polygons get this flag in FlagProcess, and the query filters and the crowd's filter include it.
// The three places have to agree, or searches find no polygon at all.
constexpr unsigned short kWalkableFlag = 0x01;  // graph 0
// Sizes the tile cache and the mesh in CreateGraph and caps the layer loop in BuildTile. Raising
// it takes more tile bits and so leaves fewer bits for polygons per tile.
constexpr int kLayersPerTile = 4;
// Longest polygon corridor FindPath can hold. A longer route comes back cut off, its last polygon
// is not the end polygon, and the path is reported as incomplete.
constexpr int kMaxPathPolys = 256;
// Most corner points one straight path can hold, start and end included. RemainingDistance checks
// for a path that fills it.
constexpr int kMaxStraight = 64;

// The layers are small and built once; storing them uncompressed keeps the
// obstacle rebuilds fast and needs no compression library.
struct CopyCompressor final : dtTileCacheCompressor {
    // Copying never grows the data, so the worst case is the input size itself.
    int maxCompressedSize(const int bufferSize) override { return bufferSize; }
    dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                      const int maxCompressed, int* compressedSize) override {
        // The sizes are checked before the copy, so a buffer that is too small is reported as a
        // failure and left untouched.
        if (bufferSize > maxCompressed) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
        std::memcpy(compressed, buffer, static_cast<size_t>(bufferSize));
        *compressedSize = bufferSize;
        return DT_SUCCESS;
    }
    dtStatus decompress(const unsigned char* compressed, const int compressedSize, unsigned char* buffer,
                        const int maxBufferSize, int* bufferSize) override {
        if (compressedSize > maxBufferSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
        std::memcpy(buffer, compressed, static_cast<size_t>(compressedSize));
        *bufferSize = compressedSize;
        return DT_SUCCESS;
    }
};

// Walkable polygons carry the flag of graph 0; everything else is dropped.
struct FlagProcess final : dtTileCacheMeshProcess {
    void process(dtNavMeshCreateParams* params, unsigned char* polyAreas,
                 unsigned short* polyFlags) override {
        for (int i = 0; i < params->polyCount; ++i) {
            // The area is an index into the filter's cost table, so walkable ground is moved from
            // the tile cache's own area number to area 0. Other area numbers stay as they are.
            if (polyAreas[i] == DT_TILECACHE_WALKABLE_AREA) polyAreas[i] = 0;
            polyFlags[i] = kWalkableFlag;
        }
    }
};

// The tile caches keep pointers to these three objects, so they live at file scope and outlast any
// one graph. BuildTile packs its layers with the same compressor that the cache later unpacks them
// with; the two must stay the same.
CopyCompressor g_compressor;
FlagProcess g_meshProcess;
dtTileCacheAlloc g_alloc;

// Smallest power of two not below v: 400 gives 512, 512 stays 512, and anything up to 1 gives 1.
int NextPow2(int v) {
    int p = 1;
    while (p < v) p <<= 1;
    return p;
}
// Rounds down: 512 gives 9, and so would 1000. Values below 2 give 0.
int Log2(int v) {
    int r = 0;
    while ((1 << (r + 1)) <= v) ++r;
    return r;
}

// There is only graph 0 here. A mask without it yields include flags of 0, and since a polygon
// passes only when it shares a flag with the include set, such a filter rejects everything.
dtQueryFilter MakeFilter(NavGraphMask mask) {
    dtQueryFilter f;
    f.setIncludeFlags(mask.Includes(0) ? kWalkableFlag : 0);
    f.setExcludeFlags(0);
    return f;
}

// Relies on x, y and z lying next to each other in memory. The pointer refers into the argument,
// so it must not be kept longer than that vector lives.
const float* F(const glm::vec3& v) {
    return &v.x;
}
glm::vec3 V(const float* p) {
    return {p[0], p[1], p[2]};
}

}  // namespace

// Adds up the legs between neighbouring points, starting at the second one, so an empty path or a
// single point has length 0.
float NavPath::Length() const {
    float sum = 0;
    for (size_t i = 1; i < points.size(); ++i) sum += glm::distance(points[i - 1], points[i]);
    return sum;
}

// The ground of one scan, ready for rasterising tile by tile.
struct RecastNavigation::Prepared {
    std::vector<float> verts;
    std::vector<int> tris;
    // One entry per triangle, in step with triBounds and with the index triples in tris.
    std::vector<unsigned char> areas;
    std::vector<glm::vec4> triBounds;  // min x, min z, max x, max z
    std::vector<NavVolume> blockers;
    glm::vec3 bmin{0}, bmax{0};
    uint64_t hash = 0;
    bool hasWalkable = false;

    // Flattens the ground into the plain arrays Recast takes and decides per triangle whether it
    // can be walked on. The vertices are read through the indices, so each index must be below the
    // vertex count, and walkable needs one entry per triangle.
    void From(const NavGround& g, float maxSlopeDeg) {
        hash = g.Hash();
        g.Bounds(bmin, bmax);
        verts.resize(g.vertices.size() * 3);
        for (size_t i = 0; i < g.vertices.size(); ++i) {
            verts[i * 3] = g.vertices[i].x;
            verts[i * 3 + 1] = g.vertices[i].y;
            verts[i * 3 + 2] = g.vertices[i].z;
        }
        tris.assign(g.indices.begin(), g.indices.end());
        const size_t nt = g.TriangleCount();
        // Triangles start out as not walkable but are kept. They are still rasterised, so a wall
        // or a ceiling takes up space and limits headroom.
        areas.assign(nt, RC_NULL_AREA);
        triBounds.resize(nt);
        // The y part of a unit normal is the cosine of the slope, so the angle is compared without
        // an arccosine. At 45 degrees the threshold is about 0.707, and a 30 degree slope with
        // 0.866 passes.
        const float walkableThr = std::cos(glm::radians(maxSlopeDeg));
        for (size_t t = 0; t < nt; ++t) {
            const glm::vec3& a = g.vertices[static_cast<size_t>(tris[t * 3])];
            const glm::vec3& b = g.vertices[static_cast<size_t>(tris[t * 3 + 1])];
            const glm::vec3& c = g.vertices[static_cast<size_t>(tris[t * 3 + 2])];
            const glm::vec3 n = glm::cross(b - a, c - a);
            const float len = glm::length(n);
            // The length test keeps degenerate triangles out and avoids a division by zero. The
            // sign of n.y matters too: for slope limits below 90 degrees, a triangle wound to face
            // down has a negative value and is never walkable.
            if (g.walkable[t] && len > 0 && n.y / len > walkableThr) {
                areas[t] = RC_WALKABLE_AREA;
                hasWalkable = true;
            }
            triBounds[t] = {std::min({a.x, b.x, c.x}), std::min({a.z, b.z, c.z}), std::max({a.x, b.x, c.x}),
                            std::max({a.z, b.z, c.z})};
        }
        blockers = g.blockers;
    }
};

// Owns the Detour objects of one build together with the record of which obstacles its cache has
// been given. A scan fills a second one beside the installed one, so this bookkeeping belongs to
// the graph and not to the navigation.
struct RecastNavigation::Graph {
    dtNavMesh* mesh = nullptr;
    dtTileCache* cache = nullptr;
    dtNavMeshQuery* query = nullptr;
    glm::vec3 bmin{0}, bmax{0};
    int tilesX = 0, tilesY = 0;
    // Hash of the ground this graph was built from. A later scan that finds the same hash keeps
    // the graph and only settles its obstacles.
    uint64_t groundHash = 0;
    struct Applied {
        dtObstacleRef ref;
        // The record's version when the obstacle was handed to the cache. A different number in
        // the record means the shape has moved since.
        uint32_t version;
    };
    std::unordered_map<NavObstacleId, Applied> applied;
    // The obstacle generation whose changes have been passed on to the cache. Passed on does not
    // mean built: cacheUpToDate tells whether the affected mesh tiles are finished.
    uint64_t syncedGeneration = 0;
    bool cacheUpToDate = true;

    // The query works on the mesh, so it goes first. The free functions accept null, which lets
    // CreateGraph give up halfway and leave the cleaning up to this destructor.
    ~Graph() {
        dtFreeNavMeshQuery(query);
        dtFreeTileCache(cache);
        dtFreeNavMesh(mesh);
    }
    // Both halves are needed: the cache may be idle while newer obstacle changes wait, or know of
    // the changes while tiles are still to be rebuilt.
    bool UpToDate(uint64_t generation) const { return cacheUpToDate && syncedGeneration == generation; }
};

void RecastNavigation::CrowdDeleter::operator()(dtCrowd* crowd) const {
    dtFreeCrowd(crowd);
}

struct RecastNavigation::AgentRec {
    NavAgentId id = 0;
    NavAgentParams params;
    glm::vec3 position{0};
    bool canMove = true;
    bool hasDestination = false;
    glm::vec3 requested{0};  // what the caller asked for
    glm::vec3 target{0};     // the walkable point it resolved to
    bool targetValid = false;
    bool finalApproach = false;  // avoidance off for the last stretch
    // Slot in the current crowd, or -1 while the agent is in none. It means nothing to another
    // crowd, so InstallGraph resets it before the crowd is replaced.
    int crowdIndex = -1;
    // The remaining distance as last worked out, and the epoch it holds for.
    mutable float remaining = 0.0f;
    // The stored distance counts only while this equals m_agentEpoch. Code that changes agents,
    // crowd or graph raises that counter instead of visiting the agents. Both fields are mutable
    // because the const query fills them.
    mutable uint64_t remainingEpoch = 0;
};

namespace {

// Sets up an empty graph sized for the ground; the tiles are added later by BuildTile. On failure
// it returns null, and whatever was allocated goes with the graph object.
std::unique_ptr<RecastNavigation::Graph> CreateGraph(const NavBuildSettings& s,
                                                     const RecastNavigation::Prepared& p) {
    auto g = std::make_unique<RecastNavigation::Graph>();
    g->groundHash = p.hash;
    // A margin so agents at the edge and obstacles on it stay inside the tiles.
    g->bmin = p.bmin - glm::vec3(s.agentRadius * 2, 0.5f, s.agentRadius * 2);
    g->bmax = p.bmax + glm::vec3(s.agentRadius * 2, s.agentHeight, s.agentRadius * 2);
    const float tileWorld = static_cast<float>(s.tileSize) * s.cellSize;
    // Rounded up so the last, partly filled tile is included: an extent of 100 with tiles of 14.4
    // gives 6.94 and so 7 tiles. Flat or tiny ground still gets one.
    g->tilesX = std::max(1, static_cast<int>(std::ceil((g->bmax.x - g->bmin.x) / tileWorld)));
    g->tilesY = std::max(1, static_cast<int>(std::ceil((g->bmax.z - g->bmin.z) / tileWorld)));

    dtTileCacheParams tcp{};
    // Cache and mesh get the same origin and, further down, the same tile size. That makes tile
    // (tx, ty) the same square of ground in both.
    std::memcpy(tcp.orig, F(g->bmin), sizeof tcp.orig);
    tcp.cs = s.cellSize;
    tcp.ch = s.cellHeight;
    tcp.width = s.tileSize;
    tcp.height = s.tileSize;
    tcp.walkableHeight = s.agentHeight;
    tcp.walkableRadius = s.agentRadius;
    tcp.walkableClimb = s.agentMaxClimb;
    tcp.maxSimplificationError = s.maxSimplificationError;
    tcp.maxTiles = g->tilesX * g->tilesY * kLayersPerTile;
    tcp.maxObstacles = s.maxObstacles;
    g->cache = dtAllocTileCache();
    // When init fails, returning null destroys g, and its destructor frees the cache.
    if (!g->cache || dtStatusFailed(g->cache->init(&tcp, &g_alloc, &g_compressor, &g_meshProcess))) {
        Log::Error("navigation: the tile cache could not be set up");
        return nullptr;
    }

    // Detour packs tile and polygon numbers into one 32 bit reference and needs at least 10 bits
    // for its salt, which leaves 22 to share. A grid of 10 x 10 tiles has 400 layers, rounded up
    // to 512, so 9 tile bits and 13 polygon bits, or 8192 polygons per tile. The cap of 14 keeps
    // at least 8 polygon bits.
    const int tileBits = std::min(Log2(NextPow2(g->tilesX * g->tilesY * kLayersPerTile)), 14);
    const int polyBits = 22 - tileBits;
    dtNavMeshParams nmp{};
    std::memcpy(nmp.orig, F(g->bmin), sizeof nmp.orig);
    nmp.tileWidth = tileWorld;
    nmp.tileHeight = tileWorld;
    nmp.maxTiles = 1 << tileBits;
    nmp.maxPolys = 1 << polyBits;
    g->mesh = dtAllocNavMesh();
    if (!g->mesh || dtStatusFailed(g->mesh->init(&nmp))) {
        Log::Error("navigation: the navigation mesh could not be set up");
        return nullptr;
    }
    g->query = dtAllocNavMeshQuery();
    // The second argument limits the nodes of one search. A search that runs out of them returns
    // the best partial path, which FindPath reports as incomplete.
    if (!g->query || dtStatusFailed(g->query->init(g->mesh, 4096))) {
        Log::Error("navigation: the path query could not be set up");
        return nullptr;
    }
    return g;
}

// Rasterises one tile column into cache layers and builds its mesh tiles.
void BuildTile(const NavBuildSettings& s, const RecastNavigation::Prepared& p, RecastNavigation::Graph& g,
               int tx, int ty) {
    // The argument turns Recast's logging and timers off.
    rcContext ctx(false);
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // The limits in cells are rounded to the cautious side: height and radius up, climb down. A
    // height of 1.9 with cells of 0.2 becomes 10 cells, a climb of 0.5 becomes 2, and a radius of
    // 0.5 with cells of 0.3 becomes 2.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    cfg.maxEdgeLen = static_cast<int>(s.maxEdgeLength / s.cellSize);
    cfg.maxSimplificationError = s.maxSimplificationError;
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.tileSize = s.tileSize;
    // Erosion and the filters look at neighbouring cells, so a tile is built with a rim of the
    // ground around it. Without the rim, the tile's own edge would be eroded like a wall and gaps
    // would open between tiles. With a radius of 2 cells the rim is 5, and a 48 cell tile is
    // rasterised 58 cells wide.
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.tileSize + cfg.borderSize * 2;
    const float tileWorld = static_cast<float>(s.tileSize) * s.cellSize;
    const float border = static_cast<float>(cfg.borderSize) * s.cellSize;
    // The tile's square grown by the rim on both sides, so neighbouring tiles rasterise an
    // overlapping strip. The y range is the graph's own, the same for each tile.
    cfg.bmin[0] = g.bmin.x + static_cast<float>(tx) * tileWorld - border;
    cfg.bmin[1] = g.bmin.y;
    cfg.bmin[2] = g.bmin.z + static_cast<float>(ty) * tileWorld - border;
    cfg.bmax[0] = g.bmin.x + static_cast<float>(tx + 1) * tileWorld + border;
    cfg.bmax[1] = g.bmax.y;
    cfg.bmax[2] = g.bmin.z + static_cast<float>(ty + 1) * tileWorld + border;

    std::vector<int> tris;
    std::vector<unsigned char> areas;
    for (size_t t = 0; t < p.triBounds.size(); ++t) {
        const glm::vec4& b = p.triBounds[t];
        // Skips triangles whose box misses the tile. In triBounds y holds the smallest z, z the
        // largest x and w the largest z. The comparisons are strict, so a triangle that just
        // touches the border is kept.
        if (b.z < cfg.bmin[0] || b.x > cfg.bmax[0] || b.w < cfg.bmin[2] || b.y > cfg.bmax[2]) continue;
        // The copied indices still count from the start of the full vertex array, so the whole
        // array is passed to the rasteriser below and nothing is renumbered.
        tris.insert(tris.end(), p.tris.begin() + static_cast<long>(t * 3),
                    p.tris.begin() + static_cast<long>(t * 3 + 3));
        areas.push_back(p.areas[t]);
    }
    // Nothing has been allocated yet, so leaving here needs no cleanup. The tile simply stays
    // absent from the mesh.
    if (tris.empty()) return;

    rcHeightfield* hf = rcAllocHeightfield();
    rcCompactHeightfield* chf = nullptr;
    rcHeightfieldLayerSet* lset = nullptr;
    // Captures the pointers by reference, so it frees whatever they hold when it is called,
    // including chf and lset assigned later. The ways out below this point must call it once.
    auto cleanup = [&] {
        rcFreeHeightField(hf);
        rcFreeCompactHeightfield(chf);
        rcFreeHeightfieldLayerSet(lset);
    };
    if (!hf || !rcCreateHeightfield(&ctx, *hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        cleanup();
        return;
    }
    rcRasterizeTriangles(&ctx, p.verts.data(), static_cast<int>(p.verts.size() / 3), tris.data(),
                         areas.data(), static_cast<int>(areas.size()), *hf, cfg.walkableClimb);
    // The order matters. The first filter makes low steps and kerbs walkable again, which would
    // undo the ledge filter if it ran later. The other two then take away ledges and places
    // without headroom.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *hf);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *hf);
    // The compact form copies the walkable marks of the spans, so it has to be built after the
    // filters have run.
    chf = rcAllocCompactHeightfield();
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf, *chf)) {
        cleanup();
        return;
    }
    // Blocked volumes before erosion, so agents keep their radius from them too.
    for (const auto& b : p.blockers) {
        // Recast wants the footprint as a flat list of x, y, z triples. Cells inside it between
        // minY and maxY become unwalkable.
        std::vector<float> fp;
        for (const auto& v : b.footprint) fp.insert(fp.end(), {v.x, v.y, v.z});
        rcMarkConvexPolyArea(&ctx, fp.data(), static_cast<int>(b.footprint.size()), b.minY, b.maxY,
                             RC_NULL_AREA, *chf);
    }
    // Shrinks the walkable area by the agent's radius. From here on the mesh describes where an
    // agent's centre may be, so a path can run along its very edge.
    rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf);
    lset = rcAllocHeightfieldLayerSet();
    // A mesh tile is a flat sheet, so floors above one another are split into separate layers. The
    // border is cut off here and the layers cover the bare tile again.
    if (!lset || !rcBuildHeightfieldLayers(&ctx, *chf, cfg.borderSize, cfg.walkableHeight, *lset)) {
        cleanup();
        return;
    }
    for (int i = 0; i < std::min(lset->nlayers, kLayersPerTile); ++i) {
        const rcHeightfieldLayer& layer = lset->layers[i];
        dtTileCacheLayerHeader header{};
        header.magic = DT_TILECACHE_MAGIC;
        header.version = DT_TILECACHE_VERSION;
        header.tx = tx;
        header.ty = ty;
        // Layers of one column share tx and ty and differ only in this number, so it must be
        // unique within the column.
        header.tlayer = i;
        std::memcpy(header.bmin, layer.bmin, sizeof header.bmin);
        std::memcpy(header.bmax, layer.bmax, sizeof header.bmax);
        // The header keeps cell counts in single bytes, so the tile size has to stay within 255
        // cells.
        header.width = static_cast<unsigned char>(layer.width);
        header.height = static_cast<unsigned char>(layer.height);
        header.minx = static_cast<unsigned char>(layer.minx);
        header.maxx = static_cast<unsigned char>(layer.maxx);
        header.miny = static_cast<unsigned char>(layer.miny);
        header.maxy = static_cast<unsigned char>(layer.maxy);
        header.hmin = static_cast<unsigned short>(layer.hmin);
        header.hmax = static_cast<unsigned short>(layer.hmax);
        unsigned char* data = nullptr;
        int dataSize = 0;
        if (dtStatusFailed(dtBuildTileCacheLayer(&g_compressor, &header, layer.heights, layer.areas,
                                                 layer.cons, &data, &dataSize)))
            continue;
        // With this flag the cache owns the data once addTile succeeds and frees it itself. After
        // a failure the data is still ours and is freed here.
        if (dtStatusFailed(g.cache->addTile(data, dataSize, DT_COMPRESSEDTILE_FREE_DATA, nullptr)))
            dtFree(data);
    }
    cleanup();
    // Turns the stored layers of this column into mesh tiles, so it must come after the addTile
    // calls. Obstacles are not in yet; the scan's settling phase adds them and rebuilds the tiles
    // they touch.
    g.cache->buildNavMeshTilesAt(tx, ty, g.mesh);
}

// Finds the closest point that passes the filter, however far away it is. Returns false when there
// is no such polygon, and out must not be used then.
bool NearestOnGraph(const dtNavMeshQuery* q, const RecastNavigation::Graph& g, const glm::vec3& pos,
                    const dtQueryFilter& filter, dtPolyRef& ref, glm::vec3& out) {
    // Grow the search box until something is found; then make sure nothing
    // outside the box could be nearer.
    const glm::vec3 span = g.bmax - g.bmin;
    // A box with this half size, centred on pos, covers the whole graph wherever pos lies. Once a
    // box larger than this finds nothing, growing it further is pointless.
    const float reach = std::max({span.x, span.y, span.z}) + glm::length(pos - (g.bmin + g.bmax) * 0.5f);
    glm::vec3 ext(1.0f, 2.0f, 1.0f);
    for (int i = 0; i < 16; ++i) {
        float nearest[3];
        ref = 0;
        q->findNearestPoly(F(pos), F(ext), &filter, &ref, nearest);
        if (ref) {
            out = V(nearest);
            const float d = glm::distance(pos, out);
            // The box reaches only ext.x sideways. If the first box, 1 wide and 2 high, finds a
            // floor 1.8 below, another polygon 1.2 to the side would be nearer but outside it. The
            // second search uses a cube of 1.81, which takes in anything closer than the first
            // hit.
            if (d > std::min(ext.x, ext.y)) {
                const glm::vec3 wide(d + 0.01f);
                q->findNearestPoly(F(pos), F(wide), &filter, &ref, nearest);
                if (ref) out = V(nearest);
            }
            return ref != 0;
        }
        if (ext.x > reach) break;
        // Growing fourfold gives half widths of 1, 4, 16 and 64, so even a distant position takes
        // few searches.
        ext *= 4.0f;
    }
    return false;
}

}  // namespace

// One scan: read the ground, build a new graph tile by tile (or keep the
// old one when the ground is unchanged), settle its obstacles, swap it in.
class RecastNavigation::ScanImpl final : public NavScan {
public:
    // Keeps a plain pointer plus a weak handle to the navigation's life token. The caller owns the
    // scan and may hold it longer than the navigation exists, so Step looks at the handle before
    // it follows the pointer.
    ScanImpl(RecastNavigation* nav) : m_nav(nav), m_alive(nav->m_alive) {}

    // Done means that no work is left, not that it succeeded: a failed build and missing ground
    // end here as well.
    bool Done() const override { return m_phase == Phase::Done; }

    NavScanProgress Step() override {
        if (m_phase == Phase::Done) return Progress("done");
        if (m_alive.expired()) {
            m_phase = Phase::Done;
            return Progress("navigation gone");
        }
        RecastNavigation& nav = *m_nav;
        // The work of a step is set for a 60th of a second: a longer frame does
        // as much as the frames it stands for, so a scan (and what waits for
        // it) takes as long in game time whatever the frame rate.
        const int perStep = std::max(1, nav.m_settings.tilesPerScanStep);
        // Clamped to between one frame and one second's worth, so fast frames still advance and a
        // long hang does not cause an endless step.
        const float frames = std::clamp(Time::UnscaledDeltaTime() * 60.0f, 1.0f, 60.0f);
        // With 4 tiles per step and a frame of 1/30 s, frames is 2 and work is 8. The small
        // subtraction keeps a rounding error such as 8.0001 from being raised to 9.
        const int work = static_cast<int>(std::ceil(static_cast<float>(perStep) * frames - 1e-3f));
        switch (m_phase) {
            case Phase::Start: {
                // An empty source counts as empty ground, which has nothing walkable and ends the
                // scan just below.
                NavGround ground = nav.m_groundSource ? nav.m_groundSource() : NavGround{};
                m_ground.From(ground, nav.m_settings.agentMaxSlope);
                if (!m_ground.hasWalkable) {
                    if (nav.m_graph)
                        Log::Warning("navigation: the ground has nothing walkable; the graph is dropped");
                    else
                        Log::Warning("navigation: the ground has nothing walkable");
                    // Agents keep their records and positions but leave the crowd, until a later
                    // scan installs a graph and places them again.
                    nav.InstallGraph(nullptr);
                    m_phase = Phase::Done;
                    return Progress("no walkable ground");
                }
                // From here on m_graph stays null, and the settling phase reads that as working on
                // the installed graph in place.
                if (nav.m_graph && nav.m_graph->groundHash == m_ground.hash) {
                    m_phase = Phase::Settle;
                    m_total = 1;
                    return Progress("ground unchanged");
                }
                // The installed graph stays in use while the new one is built, so paths and agents
                // carry on during the scan. If this fails, the old graph simply remains.
                m_graph = CreateGraph(nav.m_settings, m_ground);
                if (!m_graph) {
                    m_phase = Phase::Done;
                    return Progress("failed");
                }
                // One unit per tile and one for settling: 12 tiles give a total of 13, and
                // progress stands at 12/13, about 0.92, when the tiles are done.
                m_total = m_graph->tilesX * m_graph->tilesY + 1;
                m_phase = Phase::Tiles;
                return Progress("ground read");
            }
            case Phase::Tiles: {
                const int count = m_graph->tilesX * m_graph->tilesY;
                // Tiles are numbered row by row. With 3 tiles across, number 7 is column 7 % 3 = 1
                // in row 7 / 3 = 2. m_nextTile carries over, so the next step continues where this
                // one stopped.
                for (int i = 0; i < work && m_nextTile < count; ++i, ++m_nextTile, ++m_done)
                    BuildTile(nav.m_settings, m_ground, *m_graph, m_nextTile % m_graph->tilesX,
                              m_nextTile / m_graph->tilesX);
                if (m_nextTile >= count) m_phase = Phase::Settle;
                return Progress("tiles");
            }
            case Phase::Settle: {
                Graph& g = m_graph ? *m_graph : *nav.m_graph;
                if (!m_graph && !nav.m_graph) {  // the graph went away under an incremental scan
                    m_phase = Phase::Done;
                    return Progress("no graph");
                }
                nav.UpdateGraph(g, work);
                // Obstacles changed during the scan raise the generation, so the phase repeats
                // until the graph has caught up. A new graph is therefore installed with its
                // obstacles already cut out.
                if (!g.UpToDate(nav.m_obstacleGeneration)) return Progress("obstacles");
                if (m_graph) {
                    Log::Info(fmt::format("navigation: graph built, {} x {} tiles", m_graph->tilesX,
                                          m_graph->tilesY));
                    // Hands over ownership and leaves m_graph empty. The log line above still
                    // reads the graph, so it has to come first.
                    nav.InstallGraph(std::move(m_graph));
                }
                m_done = m_total;
                m_phase = Phase::Done;
                return Progress("done");
            }
            case Phase::Done:
                break;
        }
        return Progress("done");
    }

private:
    enum class Phase { Start, Tiles, Settle, Done };
    // Reads m_phase, so the phase must be set before this is called. Progress stays at or below
    // 0.99 until the scan is done, and a total of 0 counts as no progress.
    NavScanProgress Progress(const char* stage) const {
        NavScanProgress p;
        p.done = m_phase == Phase::Done;
        p.progress =
            p.done ? 1.0f
                   : std::min(0.99f,
                              m_total > 0 ? static_cast<float>(m_done) / static_cast<float>(m_total) : 0.0f);
        p.stage = stage;
        return p;
    }

    RecastNavigation* m_nav;
    std::weak_ptr<int> m_alive;
    Phase m_phase = Phase::Start;
    Prepared m_ground;
    // The graph under construction, owned by the scan until it is installed. Dropping the scan
    // early frees it and leaves the installed graph in use.
    std::unique_ptr<Graph> m_graph;
    int m_nextTile = 0;
    int m_done = 0;
    int m_total = 0;
};

RecastNavigation::RecastNavigation(NavBuildSettings settings) : m_settings(settings) {
    // The engine is looked up when a scan runs, not now, so the navigation can be created before
    // an engine is current.
    m_groundSource = [] {
        Engine* e = Engine::Current();
        return e ? NavGround::FromScene(e->scene()) : NavGround{};
    };
}

RecastNavigation::~RecastNavigation() {
    // The crowd works on the graph's mesh, so it must go before the graph.
    m_crowd.reset();
    m_graph.reset();
}

int RecastNavigation::TileCount() const {
    if (!m_graph) return 0;
    int n = 0;
    const dtNavMesh* mesh = m_graph->mesh;
    for (int i = 0; i < mesh->getMaxTiles(); ++i) {
        const dtMeshTile* t = mesh->getTile(i);
        // The mesh has a fixed number of slots, and an empty one has no header. Layers count
        // separately, so a column with two floors adds 2.
        if (t && t->header) ++n;
    }
    return n;
}

int RecastNavigation::PolygonCount() const {
    if (!m_graph) return 0;
    int n = 0;
    const dtNavMesh* mesh = m_graph->mesh;
    for (int i = 0; i < mesh->getMaxTiles(); ++i) {
        const dtMeshTile* t = mesh->getTile(i);
        if (t && t->header) n += t->header->polyCount;
    }
    return n;
}

void RecastNavigation::SetGroundSource(std::function<NavGround()> source) {
    m_groundSource = std::move(source);
}

std::unique_ptr<NavScan> RecastNavigation::Scan() {
    // Creating the scan does no work yet; the ground is read in its first Step.
    return std::make_unique<ScanImpl>(this);
}

bool RecastNavigation::HasGraph() const {
    return m_graph != nullptr;
}

bool RecastNavigation::IsUpToDate() const {
    // False both without a graph and while obstacle changes still wait to be built into it.
    return m_graph && m_graph->UpToDate(m_obstacleGeneration);
}

std::optional<glm::vec3> RecastNavigation::NearestWalkable(const glm::vec3& position,
                                                           NavGraphMask mask) const {
    // An empty result means no graph, a mask without graph 0, or no polygon at all. Distance is
    // never a reason, as the search grows to cover the whole graph.
    if (!m_graph || !mask.Includes(0)) return std::nullopt;
    const dtQueryFilter filter = MakeFilter(mask);
    dtPolyRef ref = 0;
    glm::vec3 out;
    if (!NearestOnGraph(m_graph->query, *m_graph, position, filter, ref, out)) return std::nullopt;
    return out;
}

// Snaps both ends to the mesh, searches a corridor of polygons between them and pulls a straight
// line through it. The path has no points when either end cannot be placed or no corridor is
// found.
NavPath RecastNavigation::FindPath(const glm::vec3& from, const glm::vec3& to, NavGraphMask mask) const {
    NavPath path;
    if (!m_graph || !mask.Includes(0)) return path;
    const dtQueryFilter filter = MakeFilter(mask);
    dtNavMeshQuery* q = m_graph->query;
    dtPolyRef startRef = 0, endRef = 0;
    glm::vec3 start, end;
    if (!NearestOnGraph(q, *m_graph, from, filter, startRef, start)) return path;
    if (!NearestOnGraph(q, *m_graph, to, filter, endRef, end)) return path;
    dtPolyRef polys[kMaxPathPolys];
    int npolys = 0;
    q->findPath(startRef, endRef, F(start), F(end), &filter, polys, &npolys, kMaxPathPolys);
    if (npolys == 0) return path;
    // The search returns the best corridor it found even when the goal cannot be reached, so only
    // the last polygon tells whether it arrived.
    path.complete = polys[npolys - 1] == endRef;
    if (!path.complete) {
        float closest[3];
        // A partial path ends at the point of its last polygon closest to the goal. The old end
        // lies outside the corridor and must not be used for the straight path.
        q->closestPointOnPoly(polys[npolys - 1], F(end), closest, nullptr);
        end = V(closest);
    }
    float pts[kMaxStraight * 3];
    int npts = 0;
    q->findStraightPath(F(start), F(end), polys, npolys, pts, nullptr, nullptr, &npts, kMaxStraight);
    for (int i = 0; i < npts; ++i) path.points.push_back(V(pts + i * 3));
    return path;
}

// ---- obstacles ----

NavObstacleId RecastNavigation::AddObstacle(const NavCylinder& shape, bool enabled) {
    // Only writes a record and raises the generation. The mesh changes later, when Tick or a scan
    // passes the record to the tile cache.
    const NavObstacleId id = m_nextObstacle++;
    ObstacleRec rec;
    rec.shape = shape;
    rec.enabled = enabled;
    m_obstacles.emplace(id, rec);
    ++m_obstacleGeneration;
    return id;
}

void RecastNavigation::SetObstacleEnabled(NavObstacleId id, bool enabled) {
    auto it = m_obstacles.find(id);
    // Setting the same state again leaves the generation alone, so callers may repeat it without
    // causing tiles to be rebuilt.
    if (it == m_obstacles.end() || it->second.removed || it->second.enabled == enabled) return;
    it->second.enabled = enabled;
    ++m_obstacleGeneration;
}

void RecastNavigation::MoveObstacle(NavObstacleId id, const NavCylinder& shape) {
    auto it = m_obstacles.find(id);
    if (it == m_obstacles.end() || it->second.removed) return;
    it->second.shape = shape;
    // The new version no longer matches the one the graph applied, which makes SyncObstacles take
    // the old cylinder out and put the new one in.
    ++it->second.version;
    ++m_obstacleGeneration;
}

void RecastNavigation::RemoveObstacle(NavObstacleId id) {
    auto it = m_obstacles.find(id);
    if (it == m_obstacles.end() || it->second.removed) return;
    // The record is only marked, because the graph may still have the obstacle built in.
    // DropCollectedObstacles erases it once the graph has let go.
    it->second.removed = true;
    ++m_obstacleGeneration;
}

size_t RecastNavigation::ObstacleCount() const {
    size_t n = 0;
    for (auto& [id, rec] : m_obstacles)
        if (!rec.removed) ++n;
    return n;
}

// Brings the cache's obstacles in line with the records by queueing requests; the tiles themselves
// are rebuilt by later cache updates. It can stop halfway when the queue is full and is then
// simply called again.
void RecastNavigation::SyncObstacles(Graph& g) {
    ++m_agentEpoch;
    if (g.syncedGeneration == m_obstacleGeneration) return;
    bool complete = true;
    // Removals first, so a full request queue still lets obstacles leave.
    for (auto it = g.applied.begin(); it != g.applied.end();) {
        auto rec = m_obstacles.find(it->first);
        // An obstacle that was moved from version 3 to 4 fails this test, is removed here and
        // added again below with its new shape.
        const bool keep = rec != m_obstacles.end() && !rec->second.removed && rec->second.enabled &&
                          rec->second.version == it->second.version;
        if (keep) {
            ++it;
            continue;
        }
        // A refused removal means the request queue is full. The generation stays unsynced, and
        // the next call goes on with what is still listed in applied.
        if (dtStatusFailed(g.cache->removeObstacle(it->second.ref))) {
            complete = false;
            break;
        }
        g.cacheUpToDate = false;
        it = g.applied.erase(it);
    }
    if (complete) {
        for (auto& [id, rec] : m_obstacles) {
            if (rec.removed || !rec.enabled || g.applied.count(id)) continue;
            dtObstacleRef ref = 0;
            // The layers are already eroded by the agent radius; an obstacle is not, so it is widened here.
            const dtStatus st = g.cache->addObstacle(
                F(rec.shape.foot), rec.shape.radius + m_settings.agentRadius, rec.shape.height, &ref);
            if (dtStatusFailed(st)) {
                // A full obstacle pool will not clear up by waiting, so the obstacle is skipped
                // without holding back the generation; otherwise the graph would never count as up
                // to date. It is tried again at the next obstacle change.
                if (dtStatusDetail(st, DT_OUT_OF_MEMORY))
                    Log::Warning(fmt::format("navigation: more than {} obstacles; obstacle {} is ignored",
                                             m_settings.maxObstacles, id));
                else {
                    // Other failures come from a full request queue, which the next cache update
                    // empties, so the rest is left for another call.
                    complete = false;
                    break;
                }
                continue;
            }
            g.cacheUpToDate = false;
            // Remembers the handle needed to remove the obstacle later and the version it was
            // added with.
            g.applied.emplace(id, Graph::Applied{ref, rec.version});
        }
    }
    // Marked as synced only when nothing was left over. Setting it earlier would lose the
    // remaining changes, because the check at the top would skip them.
    if (complete) g.syncedGeneration = m_obstacleGeneration;
}

void RecastNavigation::UpdateGraph(Graph& g, int steps) {
    ++m_agentEpoch;
    SyncObstacles(g);
    for (int i = 0; i < steps; ++i) {
        bool upToDate = false;
        // One call takes in the queued requests and rebuilds at most one tile, so steps limits the
        // tiles rebuilt here. An obstacle that touches four tiles needs four steps.
        g.cache->update(0.0f, g.mesh, &upToDate);
        g.cacheUpToDate = upToDate;
        if (upToDate) break;
        // The update has just emptied the request queue, so changes that did not fit before can
        // follow now.
        if (g.syncedGeneration != m_obstacleGeneration) SyncObstacles(g);
    }
    // Removed records are checked against the installed graph, so updating a graph still under
    // construction has no bearing on them.
    if (&g == m_graph.get()) DropCollectedObstacles();
}

void RecastNavigation::DropCollectedObstacles() {
    for (auto it = m_obstacles.begin(); it != m_obstacles.end();) {
        if (it->second.removed && (!m_graph || !m_graph->applied.count(it->first)))
            it = m_obstacles.erase(it);
        else
            ++it;
    }
}

// Swaps the graph and carries the agents over. Crowd slots are cleared first, then the crowd goes
// before the mesh it uses, and only then is the graph replaced. Agents are placed again from their
// last position, and those with a destination ask for a new path. Null is allowed and leaves no
// crowd.
void RecastNavigation::InstallGraph(std::unique_ptr<Graph> graph) {
    ++m_agentEpoch;
    for (auto& a : m_agents) a->crowdIndex = -1;
    m_crowd.reset();
    m_graph = std::move(graph);
    RebuildCrowd();
    DropCollectedObstacles();
}

void RecastNavigation::RebuildCrowd() {
    if (!m_graph) return;
    m_crowd.reset(dtAllocCrowd());
    if (!m_crowd || !m_crowd->init(m_settings.maxAgents, m_settings.maxAgentRadius, m_graph->mesh)) {
        Log::Error("navigation: the crowd could not be set up");
        m_crowd.reset();
        return;
    }
    dtObstacleAvoidanceParams avoid;
    // The getter gives read access only, so the set is copied, changed and written back. It is set
    // 0, the one CrowdParams assigns to agents. The adaptive values decide how many velocities are
    // sampled per agent, and so what avoidance costs.
    std::memcpy(&avoid, m_crowd->getObstacleAvoidanceParams(0), sizeof avoid);
    avoid.velBias = 0.5f;
    avoid.adaptiveDivs = 5;
    avoid.adaptiveRings = 2;
    avoid.adaptiveDepth = 2;
    m_crowd->setObstacleAvoidanceParams(0, &avoid);
    // Filter 0 is the one CrowdParams selects, and it must accept the same flag as MakeFilter.
    // Otherwise a target found by our own search could be unreachable for the crowd.
    dtQueryFilter* filter = m_crowd->getEditableFilter(0);
    filter->setIncludeFlags(kWalkableFlag);
    filter->setExcludeFlags(0);
    for (auto& a : m_agents) PlaceInCrowd(*a);
}

// ---- agents ----

RecastNavigation::AgentRec* RecastNavigation::FindAgent(NavAgentId id) {
    // Callers of this overload may change the agent, so cached remaining distances are dropped up
    // front. The const overload leaves them valid.
    ++m_agentEpoch;  // found to be changed
    for (auto& a : m_agents)
        if (a->id == id) return a.get();
    return nullptr;
}
const RecastNavigation::AgentRec* RecastNavigation::FindAgent(NavAgentId id) const {
    for (auto& a : m_agents)
        if (a->id == id) return a.get();
    return nullptr;
}

namespace {
dtCrowdAgentParams CrowdParams(const NavAgentParams& p, bool canMove, float maxRadius, bool avoid) {
    dtCrowdAgentParams c{};
    // The crowd is set up for agents up to this radius, so a larger one is cut down to it.
    c.radius = std::min(p.radius, maxRadius);
    c.height = p.height;
    c.maxAcceleration = p.maxAcceleration;
    // An agent that may not move stays in the crowd with speed 0, so the others still walk around
    // it.
    c.maxSpeed = canMove ? p.maxSpeed : 0.0f;
    // The ranges scale with the agent's size: a radius of 0.5 looks for neighbours within 6 and
    // optimises its path over 15.
    c.collisionQueryRange = c.radius * 12.0f;
    c.pathOptimizationRange = c.radius * 30.0f;
    c.separationWeight = 2.0f;
    c.updateFlags =
        DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_SEPARATION | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    if (avoid) c.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    c.obstacleAvoidanceType = 0;
    c.queryFilterType = 0;
    return c;
}
}  // namespace

// Snaps the agent to the mesh and gives it a crowd slot. Without a crowd it does nothing; the
// agent keeps its position, and RebuildCrowd calls this again once there is a graph.
void RecastNavigation::PlaceInCrowd(AgentRec& a) {
    ++m_agentEpoch;
    if (!m_crowd || !m_graph) return;
    const dtQueryFilter filter = MakeFilter(NavGraphMask::All());
    dtPolyRef ref = 0;
    glm::vec3 snapped;
    if (NearestOnGraph(m_graph->query, *m_graph, a.position, filter, ref, snapped)) a.position = snapped;
    // Matches the avoidance passed as on in the next line. If the flag stayed set, Tick would see
    // no change and never switch avoidance on or off as needed.
    a.finalApproach = false;
    const dtCrowdAgentParams params = CrowdParams(a.params, a.canMove, m_settings.maxAgentRadius, true);
    a.crowdIndex = m_crowd->addAgent(F(a.position), &params);
    // No free slot. The index stays negative and the methods working on the crowd skip this agent;
    // the warning appears once, not for each agent.
    if (a.crowdIndex < 0) {
        if (!m_warnedCrowdFull)
            Log::Warning(fmt::format("navigation: more than {} agents; extra agents stand still",
                                     m_settings.maxAgents));
        m_warnedCrowdFull = true;
        return;
    }
    if (a.hasDestination) RequestTarget(a);
}

void RecastNavigation::ApplyParams(AgentRec& a) {
    if (!m_crowd || a.crowdIndex < 0) return;
    const dtCrowdAgentParams params =
        CrowdParams(a.params, a.canMove, m_settings.maxAgentRadius, !a.finalApproach);
    m_crowd->updateAgentParameters(a.crowdIndex, &params);
}

void RecastNavigation::RequestTarget(AgentRec& a) {
    // Stays false unless the crowd accepts the request. SetDestination takes that as a reason to
    // try the same point again.
    a.targetValid = false;
    if (!m_crowd || !m_graph || a.crowdIndex < 0) return;
    const dtQueryFilter filter = MakeFilter(NavGraphMask::All());
    dtPolyRef ref = 0;
    glm::vec3 target;
    // The request needs a polygon and a point on it, so a destination off the mesh is replaced by
    // the nearest walkable point. The caller's own point stays in requested.
    if (!NearestOnGraph(m_graph->query, *m_graph, a.requested, filter, ref, target)) return;
    a.target = target;
    a.targetValid = m_crowd->requestMoveTarget(a.crowdIndex, ref, F(target));
}

NavAgentId RecastNavigation::AddAgent(const glm::vec3& position, const NavAgentParams& params) {
    auto a = std::make_unique<AgentRec>();
    a->id = m_nextAgent++;
    a->params = params;
    a->position = position;
    // Works without a graph too; the agent is then recorded at its raw position and placed when a
    // graph is installed.
    PlaceInCrowd(*a);
    m_agents.push_back(std::move(a));
    return m_agents.back()->id;
}

void RecastNavigation::RemoveAgent(NavAgentId id) {
    ++m_agentEpoch;
    for (auto it = m_agents.begin(); it != m_agents.end(); ++it)
        if ((*it)->id == id) {
            // The crowd slot must be released while the index is still known, before the record is
            // erased.
            if (m_crowd && (*it)->crowdIndex >= 0) m_crowd->removeAgent((*it)->crowdIndex);
            m_agents.erase(it);
            return;
        }
}

void RecastNavigation::SetDestination(NavAgentId id, const glm::vec3& destination) {
    AgentRec* a = FindAgent(id);
    if (!a) return;
    // Asked every frame by walkers: only a new point costs a new path.
    if (a->hasDestination && a->targetValid && glm::distance(a->requested, destination) < 1e-3f) return;
    a->hasDestination = true;
    // Repeated calls are compared with this point and not with the snapped target. A destination
    // off the mesh would otherwise look new each time and restart the path.
    a->requested = destination;
    RequestTarget(*a);
}

void RecastNavigation::SetMaxSpeed(NavAgentId id, float speed) {
    AgentRec* a = FindAgent(id);
    if (!a || a->params.maxSpeed == speed) return;
    a->params.maxSpeed = std::max(0.0f, speed);
    ApplyParams(*a);
}

void RecastNavigation::SetCanMove(NavAgentId id, bool canMove) {
    AgentRec* a = FindAgent(id);
    if (!a || a->canMove == canMove) return;
    a->canMove = canMove;
    ApplyParams(*a);
    if (!canMove && m_crowd && a->crowdIndex >= 0) {
        dtCrowdAgent* ag = m_crowd->getEditableAgent(a->crowdIndex);
        // Speed 0 alone would let the agent brake at its maximum acceleration. Clearing the
        // velocities stops it at once.
        dtVset(ag->vel, 0, 0, 0);
        dtVset(ag->nvel, 0, 0, 0);
        dtVset(ag->dvel, 0, 0, 0);
    }
}

void RecastNavigation::Teleport(NavAgentId id, const glm::vec3& position) {
    AgentRec* a = FindAgent(id);
    if (!a) return;
    // The agent's corridor belongs to the old place, so it leaves the crowd and is added anew. The
    // destination is cleared first, so PlaceInCrowd does not ask for a path to it again.
    if (m_crowd && a->crowdIndex >= 0) m_crowd->removeAgent(a->crowdIndex);
    a->crowdIndex = -1;
    a->hasDestination = false;
    a->targetValid = false;
    a->position = position;
    PlaceInCrowd(*a);
}

void RecastNavigation::ClearPath(NavAgentId id) {
    AgentRec* a = FindAgent(id);
    if (!a) return;
    a->hasDestination = false;
    a->targetValid = false;
    if (m_crowd && a->crowdIndex >= 0) {
        m_crowd->resetMoveTarget(a->crowdIndex);
        dtCrowdAgent* ag = m_crowd->getEditableAgent(a->crowdIndex);
        // Only the desired velocity is cleared. The actual one remains, so the agent slows down
        // within its acceleration, unlike in SetCanMove.
        dtVset(ag->dvel, 0, 0, 0);
    }
}

// Distance along the current corridor, or infinity when there is no usable target. Infinity keeps
// the reached test in Agent false as long as the tolerance is finite.
float RecastNavigation::RemainingDistance(const AgentRec& a) const {
    constexpr float inf = std::numeric_limits<float>::infinity();
    if (!a.hasDestination || !a.targetValid || !m_crowd || a.crowdIndex < 0) return inf;
    const dtCrowdAgent* ag = m_crowd->getAgent(a.crowdIndex);
    if (!ag || !ag->active) return inf;
    if (ag->targetState == DT_CROWDAGENT_TARGET_FAILED || ag->targetState == DT_CROWDAGENT_TARGET_NONE)
        return inf;
    // While the path is still being worked out, the corridor does not lead to the target yet, so
    // the direct distance stands in. It is not cached, as the state may change with the next
    // update.
    if (ag->targetState != DT_CROWDAGENT_TARGET_VALID) return glm::distance(V(ag->npos), a.target);
    // Walkers ask for it (and for their speed, which comes with it) several
    // times a frame; the straight path is worked out once per change.
    if (a.remainingEpoch == m_agentEpoch) return a.remaining;
    const dtPathCorridor& c = ag->corridor;
    float pts[kMaxStraight * 3];
    int npts = 0;
    m_graph->query->findStraightPath(ag->npos, c.getTarget(), c.getPath(), c.getPathCount(), pts, nullptr,
                                     nullptr, &npts, kMaxStraight);
    float sum = 0.0f;
    if (npts == 0) {
        sum = glm::distance(V(ag->npos), V(c.getTarget()));
    } else {
        // The first term covers a gap between agent and first corner and is usually 0. From
        // (0,0,0) over (3,0,0) to (3,0,4) the sum is 0 + 3 + 4 = 7.
        sum = glm::distance(V(ag->npos), V(pts));
        for (int i = 1; i < npts; ++i) sum += glm::distance(V(pts + (i - 1) * 3), V(pts + i * 3));
        // A full buffer may mean that the path was cut off, so the rest is added as a straight
        // line. If the last point is already the target, this adds 0.
        if (npts == kMaxStraight) sum += glm::distance(V(pts + (npts - 1) * 3), V(c.getTarget()));
    }
    a.remaining = sum;
    a.remainingEpoch = m_agentEpoch;
    return sum;
}

NavAgentState RecastNavigation::Agent(NavAgentId id) const {
    NavAgentState s;
    const AgentRec* a = FindAgent(id);
    // An unknown id returns the default state.
    if (!a) return s;
    s.position = a->position;
    s.maxSpeed = a->params.maxSpeed;
    s.canMove = a->canMove;
    s.hasDestination = a->hasDestination;
    // Reports the walkable point the agent really heads for, and the caller's own point as long as
    // that has not been resolved.
    s.destination = a->targetValid ? a->target : a->requested;
    if (m_crowd && a->crowdIndex >= 0) {
        const dtCrowdAgent* ag = m_crowd->getAgent(a->crowdIndex);
        s.onGraph = ag->state != DT_CROWDAGENT_STATE_INVALID;
        s.velocity = V(ag->vel);
        s.remainingDistance = RemainingDistance(*a);
        s.reachedDestination = a->hasDestination && s.remainingDistance <= a->params.endReachedDistance;
    }
    return s;
}

void RecastNavigation::Tick(float deltaTime) {
    ++m_agentEpoch;
    // At most one tile is rebuilt per tick, which spreads large obstacle changes over several
    // frames. It comes before the time check, so obstacles settle even while deltaTime is 0.
    if (m_graph && !m_graph->UpToDate(m_obstacleGeneration)) UpdateGraph(*m_graph, 1);
    if (!m_crowd || deltaTime <= 0.0f) return;
    // The crowd's avoidance treats the graph's edge as a wall it must not
    // touch, so an agent whose target lies on the edge would stall a little
    // short of it. Within two radii of a target in plain sight it walks
    // straight in without avoidance.
    for (auto& a : m_agents) {
        if (a->crowdIndex < 0) continue;
        const dtCrowdAgent* ag = m_crowd->getAgent(a->crowdIndex);
        bool final = false;
        // A single corner carrying the end flag means nothing lies between the agent and its
        // target. With a radius of 0.5 the final stretch then starts within a distance of 1.
        if (a->hasDestination && a->targetValid && ag->targetState == DT_CROWDAGENT_TARGET_VALID &&
            ag->ncorners == 1 && (ag->cornerFlags[0] & DT_STRAIGHTPATH_END))
            final = dtVdist(ag->npos, ag->corridor.getTarget()) < a->params.radius * 2.0f;
        // Parameters are sent to the crowd only when the state flips, not on each tick.
        if (final != a->finalApproach) {
            a->finalApproach = final;
            ApplyParams(*a);
        }
    }
    m_crowd->update(deltaTime, nullptr);
    // The update has moved the agents, so distances worked out before it no longer hold.
    ++m_agentEpoch;
    for (auto& a : m_agents) {
        if (a->crowdIndex < 0) continue;
        const dtCrowdAgent* ag = m_crowd->getAgent(a->crowdIndex);
        // Kept outside the crowd so the position survives when the crowd is replaced; PlaceInCrowd
        // starts from it.
        a->position = V(ag->npos);
    }
}

// ---- shared ----

bool NavigationSystem::ScanNow() {
    auto scan = Scan();
    // A scan ends by itself; the bound only guards against a broken one.
    for (int i = 0; i < 1'000'000; ++i)
        if (scan->Step().done) break;
    // Tells whether a graph exists now, not whether this scan built one: an older graph kept
    // because the ground is unchanged, or because a build failed, also gives true.
    return HasGraph();
}

}  // namespace host

// viewer: the prefab viewer, how content is checked by eye.
//
//   viewer [--assets DIR] [--windowed WxH] [--screenshot FILE [--at-frame N]] Prefabs/Box.json
//
// Opens any scene, prefab or UI layout under the assets folder. Content
// without a camera gets an orbit camera aimed at its bounds (left drag
// orbits, wheel zooms, right drag pans, R resets) and, without a light, a
// light. Every JSON file under the assets folder is watched: a change reloads
// the content (errors are printed and the last good content stays). With
// --screenshot the viewer writes the game view after --at-frame frames
// (default 3) and exits: that also works with SDL_VIDEODRIVER=offscreen.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include <nlohmann/json.hpp>

#include "host/assets/Paths.h"
#include "host/assets/Prefab.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/core/Log.h"
#include "host/core/Screen.h"
#include "host/core/Time.h"
#include "host/input/Input.h"
#include "host/input/Keys.h"
#include "host/render/Camera.h"
#include "host/render/MeshRenderer.h"
#include "host/render/RenderHost.h"

namespace fs = std::filesystem;

namespace {

// Newest modification time of the JSON files under a folder.
fs::file_time_type NewestJson(const fs::path& root) {
    // The file clock's epoch may lie in the future: start from its minimum.
    fs::file_time_type newest = fs::file_time_type::min();
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (it->path().extension() == ".json") newest = std::max(newest, it->last_write_time(ec));
    }
    return newest;
}

struct Bounds {
    glm::vec3 min{1e30f}, max{-1e30f};
    bool empty() const { return min.x > max.x; }
};

void Collect(const host::GameObject& o, Bounds& b) {
    if (!o.activeInHierarchy()) return;
    if (o.GetComponent<host::MeshRenderer>()) {
        const glm::mat4& m = o.transform().localToWorldMatrix();
        for (int i = 0; i < 8; ++i) {
            glm::vec3 corner((i & 1) ? 0.5f : -0.5f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 0.5f : -0.5f);
            glm::vec3 w(m * glm::vec4(corner, 1.0f));
            b.min = glm::min(b.min, w);
            b.max = glm::max(b.max, w);
        }
    }
    for (const auto& c : o.children()) Collect(*c, b);
}

class Viewer {
public:
    Viewer(host::Engine& engine, fs::path assets, std::string file)
        : m_engine(engine), m_assets(std::move(assets)), m_file(std::move(file)) {}

    bool Load() {
        host::AssetLoader loader(m_assets);
        std::ifstream in(m_assets / m_file);
        if (!in) {
            std::cerr << m_file << ": cannot open under " << m_assets << "\n";
            return false;
        }
        nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
        if (j.is_discarded()) {
            std::cerr << m_file << ": not valid JSON\n";
            return false;
        }
        host::Scene& scene = m_engine.scene();
        // Check everything before dropping what is shown, so a broken edit
        // leaves the last good content on screen.
        if (j.is_object() && j.contains("objects")) {
            host::Scene trial("trial");
            auto r = loader.LoadScene(m_file, trial);
            if (!r.ok()) {
                std::cerr << r.AllErrors() << "\n";
                return false;
            }
            trial.Clear();
            scene.Clear();
            m_orbit = nullptr;
            loader.LoadScene(m_file, scene);
        } else {
            auto p = loader.LoadPrefab(m_file);
            if (!p.ok()) {
                std::cerr << p.AllErrors() << "\n";
                return false;
            }
            host::ObjectBuild b = host::BuildPrefab(*p.prefab);
            if (!b.ok()) {
                std::cerr << b.AllErrors() << "\n";
                return false;
            }
            scene.Clear();
            m_orbit = nullptr;
            scene.Add(std::move(b.object));
        }
        if (!scene.FindObjectOfType<host::Light>()) {
            host::GameObject* l = scene.CreateGameObject("Viewer Light");
            l->transform().SetLocalEulerAngles({50, -30, 0});
            l->AddComponent<host::Light>();
        }
        if (!scene.FindObjectOfType<host::Camera>()) {
            Bounds b;
            for (const auto& r : scene.roots()) Collect(*r, b);
            m_target = b.empty() ? glm::vec3(0) : (b.min + b.max) * 0.5f;
            m_distance = b.empty() ? 10.0f : std::max(2.0f, glm::length(b.max - b.min) * 1.5f);
            host::GameObject* c = scene.CreateGameObject("Viewer Camera");
            m_orbit = c->AddComponent<host::Camera>();
            m_orbit->backgroundColor = {0.25f, 0.27f, 0.3f, 1};
            m_orbit->farClipPlane = 10000.0f;
            Place();
        }
        std::cerr << "viewer: loaded " << m_file << "\n";
        return true;
    }

    // Orbit, pan and zoom from this frame's input (in the Update phase).
    void Control() {
        if (!m_orbit) return;
        glm::vec2 p = host::Input::mousePosition();
        glm::vec2 d = p - m_last;
        m_last = p;
        if (host::Input::GetMouseButton(0) && !host::Input::GetMouseButtonDown(0)) {
            m_yaw += d.x * 0.3f;
            m_pitch = std::clamp(m_pitch - d.y * 0.3f, -89.0f, 89.0f);
        }
        if (host::Input::GetMouseButton(1) && !host::Input::GetMouseButtonDown(1)) {
            float k = m_distance / static_cast<float>(std::max(host::Screen::height(), 1));
            const host::Transform& t = m_orbit->gameObject()->transform();
            m_target -= t.right() * d.x * k + t.up() * d.y * k;
        }
        float wheel = host::Input::mouseScrollDelta().y;
        if (wheel != 0.0f) m_distance = std::clamp(m_distance * std::pow(0.9f, wheel), 0.5f, 5000.0f);
        if (host::Input::GetKeyDown(host::Key::R)) {
            m_yaw = 0;
            m_pitch = 30;
        }
        Place();
    }

    void CheckReload() {
        if (host::Time::UnscaledTime() < m_nextCheck) return;
        m_nextCheck = host::Time::UnscaledTime() + 0.5;
        auto newest = NewestJson(m_assets);
        if (newest != m_seen) {
            bool first = !m_checked;
            m_checked = true;
            m_seen = newest;
            if (!first) {
                glm::vec3 target = m_target;
                float dist = m_distance;
                if (Load() && m_orbit) {
                    // Keep the view across reloads.
                    m_target = target;
                    m_distance = dist;
                    Place();
                }
            }
        }
    }

private:
    void Place() {
        host::Transform& t = m_orbit->gameObject()->transform();
        t.SetLocalEulerAngles({m_pitch, m_yaw, 0});
        t.SetLocalPosition(m_target - t.forward() * m_distance);
    }

    host::Engine& m_engine;
    fs::path m_assets;
    std::string m_file;
    host::Camera* m_orbit = nullptr;
    glm::vec3 m_target{0};
    float m_distance = 10.0f;
    float m_yaw = 30.0f, m_pitch = 30.0f;
    glm::vec2 m_last{0};
    double m_nextCheck = 0;
    fs::file_time_type m_seen = fs::file_time_type::min();
    bool m_checked = false;
};

}  // namespace

int main(int argc, char** argv) {
    CLI::App app("MergeDig prefab viewer: shows a scene, prefab or UI layout from the assets folder");
    std::string assets = MERGEDIG_ASSETS_DIR, file, windowed = "450x800", screenshot;
    int atFrame = 3;
    app.add_option("file", file, "Scene, prefab or UI layout, relative to the assets folder")->required();
    app.add_option("--assets", assets, "The assets folder")->type_name("DIR");
    app.add_option("--windowed", windowed, "Window size")->type_name("WxH");
    app.add_option("--screenshot", screenshot, "Write the view to FILE (PNG) and exit")->type_name("FILE");
    app.add_option("--at-frame", atFrame, "The frame --screenshot is taken at (default 3)");
    CLI11_PARSE(app, argc, argv);

    int w = 0, h = 0;
    if (std::sscanf(windowed.c_str(), "%dx%d", &w, &h) != 2 || w <= 0 || h <= 0) {
        std::cerr << "--windowed " << windowed << ": expected WIDTHxHEIGHT, such as 450x800\n";
        return 2;
    }
    // Sprites (world textures and UI images) are read from the asset root.
    host::Paths::SetAssetRoot(assets);
    host::Engine engine;
    host::RenderOptions options;
    options.window.title = "MergeDig viewer - " + file;
    options.window.width = w;
    options.window.height = h;
    std::string error;
    auto video = host::RenderHost::Create(engine, options, error);
    if (!video) {
        std::cerr << error << "\n";
        return 3;
    }
    Viewer viewer(engine, assets, file);
    if (!viewer.Load() && !screenshot.empty()) return 1;
    engine.AddPhaseHook(host::FramePhase::Input, [&] {
        host::Input::BeginFrame();
        viewer.CheckReload();
        viewer.Control();
    });
    int result = 0;
    if (!screenshot.empty()) {
        video->RequestScreenshot(screenshot, atFrame);
        video->onScreenshot = [&](bool ok, const std::string& what) {
            std::cerr << (ok ? "viewer: wrote " : "viewer: ") << what << "\n";
            result = ok ? 0 : 1;
            engine.RequestQuit();
        };
        engine.targetFrameRate = 0;
    }
    while (!engine.quitRequested()) engine.Step(screenshot.empty() ? video->WaitForNextFrame() : 1.0 / 60.0);
    return result;
}

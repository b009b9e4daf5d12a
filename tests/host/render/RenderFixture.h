// RenderFixture: an engine with an offscreen window for render tests.
#pragma once

#include <gtest/gtest.h>

#include "common/LogGuard.h"

#include <memory>
#include <string>

#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/core/Screen.h"
#include "host/input/Input.h"
#include "host/render/Camera.h"
#include "host/render/Image.h"
#include "host/render/MeshRenderer.h"
#include "host/render/RenderHost.h"
#include "host/render/Renderer.h"

namespace host::test {

class RenderFixture : public ::testing::Test {
protected:
    void Open(int width = 450, int height = 800) {
        Input::Reset();
        engine = std::make_unique<Engine>();
        RenderOptions o;
        o.window.width = width;
        o.window.height = height;
        o.window.vsync = false;
        std::string error;
        video = RenderHost::Create(*engine, o, error);
        ASSERT_TRUE(video) << error;
        // The app's frame runs the input phase; tests do the same.
        engine->AddPhaseHook(FramePhase::Input, [] { Input::BeginFrame(); });
    }
    void TearDown() override {
        video.reset();
        engine.reset();
    }
    // Steps one frame and returns the game view as drawn.
    Image Frame() {
        Image shot;
        video->onDrawn = [&] { shot = video->CaptureGameView(); };
        engine->Step(1.0 / 60.0);
        video->onDrawn = nullptr;
        return shot;
    }
    GameObject* Box(const std::string& name, glm::vec3 pos, glm::vec3 scale, glm::vec4 color,
                    PrimitiveType mesh = PrimitiveType::Box) {
        GameObject* o = engine->scene().CreateGameObject(name);
        o->transform().SetLocalPosition(pos);
        o->transform().SetLocalScale(scale);
        o->AddComponent<MeshFilter>()->mesh = mesh;
        o->AddComponent<MeshRenderer>()->material().color = color;
        return o;
    }
    Camera* OrthoCamera(float size, glm::vec3 pos, glm::vec3 euler, glm::vec4 background) {
        GameObject* o = engine->scene().CreateGameObject("Camera");
        o->transform().SetLocalPosition(pos);
        o->transform().SetLocalEulerAngles(euler);
        auto* c = o->AddComponent<Camera>();
        c->orthographic = true;
        c->orthographicSize = size;
        c->backgroundColor = background;
        return c;
    }
    // Writes a PNG into the build folder (kept as a CI artefact) and returns its path.
    static std::string SaveArtefact(const Image& img, const std::string& name) {
        std::string path = std::string(MERGEDIG_BINARY_DIR) + "/" + name;
        std::string error;
        EXPECT_TRUE(WritePng(path, img, error)) << error;
        return path;
    }

    std::unique_ptr<Engine> engine;
    std::unique_ptr<RenderHost> video;
};

// Whether pixel (x, y) (y from the top) is within `tol` of `rgb` (0..255).
inline ::testing::AssertionResult PixelNear(const Image& img, int x, int y, glm::ivec3 rgb, int tol = 12) {
    glm::u8vec4 p = img.At(x, y);
    glm::ivec3 got(p.r, p.g, p.b);
    glm::ivec3 d = glm::abs(got - rgb);
    if (d.x <= tol && d.y <= tol && d.z <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "pixel (" << x << ", " << y << ") is (" << got.x << ", " << got.y << ", " << got.z
           << "), expected (" << rgb.x << ", " << rgb.y << ", " << rgb.z << ") +- " << tol;
}

}  // namespace host::test

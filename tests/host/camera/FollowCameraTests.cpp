// FollowCamera: damped follow, snapping, lost targets and the orthographic size.
#include <gtest/gtest.h>

#include "host/assets/Prefab.h"
#include "host/camera/CameraNudge.h"
#include "host/camera/FollowCamera.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/render/Camera.h"

namespace host {
namespace {

// Steps a follow camera through an engine in fixed frames and compares its position with the
// target's position plus the offset. The fixture builds the camera and a target at the origin, so
// the resting place is (0, 10, -10) and a height of 10 means undisturbed. A test calls Follow,
// moves or destroys the target, runs frames and reads the transform, since the camera moves as
// frames pass unless it is told to snap. The later tests cover how the orthographic size is shared
// with a Camera on the same object.
class FollowCameraTest : public ::testing::Test {
protected:
    FollowCameraTest() {
        cameraObject = engine.scene().CreateGameObject("Main Camera");
        camera = cameraObject->AddComponent<FollowCamera>();
        camera->offset = {0, 10, -10};
        camera->smoothTime = 0.3f;
        target = engine.scene().CreateGameObject("FollowNode");
    }
    // A fixed step of 1/60 s makes 60 frames one second of game time, whatever the speed of the
    // machine.
    void Run(int frames, double dt = 1.0 / 60) {
        for (int i = 0; i < frames; ++i) engine.Step(dt);
    }
    glm::vec3 CameraPos() const { return cameraObject->transform().position(); }

    Engine engine;
    // These point into the engine's scene, which holds the objects. A pointer must not be used
    // once its object has been destroyed.
    GameObject* cameraObject = nullptr;
    FollowCamera* camera = nullptr;
    GameObject* target = nullptr;
};

TEST_F(FollowCameraTest, GlidesTowardTheTargetWithoutOvershoot) {
    // Passing true puts the camera in place at once: the next line finds it at the offset before
    // any frame has run.
    camera->Follow(&target->transform(), true);
    EXPECT_EQ(CameraPos(), glm::vec3(0, 10, -10));
    target->transform().SetPosition({20, 0, 0});
    float last = 0;
    // 180 frames are 3 seconds, ten times the smooth time of 0.3, which is ample for settling
    // within 0.01.
    for (int i = 0; i < 180; ++i) {
        Run(1);
        float x = CameraPos().x;
        EXPECT_GE(x, last - 1e-4f);  // moves one way only
        EXPECT_LE(x, 20.0f + 1e-4f);
        last = x;
        // Six frames have run here, 0.1 seconds, so a damped camera must still be less than
        // halfway to 20.
        if (i == 5) {
            EXPECT_LT(x, 10.0f);  // damped: not there after a few frames
        }
    }
    EXPECT_NEAR(CameraPos().x, 20.0f, 0.01f);
    EXPECT_NEAR(CameraPos().y, 10.0f, 1e-4f);
}

TEST_F(FollowCameraTest, ZeroSmoothTimeFollowsExactly) {
    camera->smoothTime = 0.0f;
    camera->Follow(&target->transform());
    target->transform().SetPosition({3, 1, 4});
    Run(1);
    // Target plus offset gives (3 + 0, 1 + 10, 4 - 10), reached in one frame and without rounding,
    // although the follow was not told to snap.
    EXPECT_EQ(CameraPos(), glm::vec3(3, 11, -6));
}

// A haptic nudge dips the view and gives it back exactly: the spring never
// sees it, so the camera ends at its follow height, the glide undisturbed.
TEST_F(FollowCameraTest, AHapticNudgeDipsTheViewAndLeavesTheFollowAsItWas) {
    // The nudge is static state shared by the whole process, so it is cleared here and again at
    // the end to keep tests apart.
    CameraNudge::Reset();
    camera->Follow(&target->transform(), true);
    target->transform().SetPosition({5, 0, 0});
    // Two frames put the glide toward x = 5 under way, so the nudge arrives in the middle of a
    // movement.
    Run(2);
    CameraNudge::Request(0.03f);
    float deepest = 0.0f;
    for (int i = 0; i < 12; ++i) {
        Run(1);
        // Measured down from the follow height of 10. The deepest frame is kept, because the dip
        // comes and goes within these 12 frames.
        deepest = std::max(deepest, 10.0f - CameraPos().y);
    }
    EXPECT_GT(deepest, 0.005f);
    EXPECT_LE(deepest, 0.03f + 1e-4f);
    Run(60);
    EXPECT_EQ(CameraNudge::Offset(), glm::vec3(0.0f));
    EXPECT_NEAR(CameraPos().y, 10.0f, 1e-5f);
    EXPECT_NEAR(CameraPos().x, 5.0f, 0.05f);
    CameraNudge::Reset();
}

TEST_F(FollowCameraTest, SwitchingTargetsGlidesToTheNewOne) {
    GameObject* next = engine.scene().CreateGameObject("NextWorld");
    next->transform().SetPosition({100, 0, 0});
    camera->Follow(&target->transform(), true);
    // Without the snap the camera starts from where it stands, so after one frame it must be
    // strictly between the old target at 0 and the new one at 100.
    camera->Follow(&next->transform());
    Run(1);
    EXPECT_GT(CameraPos().x, 0.0f);
    EXPECT_LT(CameraPos().x, 100.0f);
    Run(300);
    EXPECT_NEAR(CameraPos().x, 100.0f, 0.01f);
}

TEST_F(FollowCameraTest, ADestroyedTargetStopsTheFollow) {
    camera->Follow(&target->transform(), true);
    Run(1);
    Destroy(target);
    // Frames run before the check so that the destruction can take effect. The camera must then
    // report null and not a stale pointer.
    Run(2);
    EXPECT_EQ(camera->target(), nullptr);
    glm::vec3 p = CameraPos();
    Run(10);
    EXPECT_EQ(CameraPos(), p);
}

TEST_F(FollowCameraTest, OrthographicSizeIsKept) {
    camera->SetOrthographicSize(40.0f);
    Run(1);
    EXPECT_EQ(camera->orthographicSize(), 40.0f);
}

TEST_F(FollowCameraTest, OrthographicSizeReachesTheCameraOnTheSameObject) {
    auto* view = cameraObject->AddComponent<Camera>();
    view->orthographicSize = 7.0f;
    Run(2);
    // Never set: the Camera keeps its own size and the follow camera reports it.
    EXPECT_EQ(view->orthographicSize, 7.0f);
    // Until a size is set on the follow camera, it has none of its own to impose and answers with
    // the Camera's 7.
    EXPECT_EQ(camera->orthographicSize(), 7.0f);

    camera->SetOrthographicSize(12.0f);
    EXPECT_EQ(view->orthographicSize, 12.0f) << "handed over at once";
    // A value written straight to the Camera lasts only until the next frame, when 3 goes back to
    // 12.
    view->orthographicSize = 3.0f;
    Run(1);
    EXPECT_EQ(view->orthographicSize, 12.0f) << "the follow camera's size wins";

    // A Camera added later takes the size on the next frame.
    GameObject* other = engine.scene().CreateGameObject("Second Camera");
    auto* follow = other->AddComponent<FollowCamera>();
    follow->SetOrthographicSize(20.0f);
    auto* late = other->AddComponent<Camera>();
    Run(1);
    EXPECT_EQ(late->orthographicSize, 20.0f);
}

TEST_F(FollowCameraTest, OrthographicSizeFromContentReachesTheCamera) {
    // Either order of the two components in the file.
    for (
        const char* components :
        {R"({"type": "FollowCamera", "orthographicSize": 9}, {"type": "Camera", "orthographic": true, "orthographicSize": 4})",
         R"({"type": "Camera", "orthographic": true, "orthographicSize": 4}, {"type": "FollowCamera", "orthographicSize": 9})"}) {
        SCOPED_TRACE(components);
        AssetLoader loader(MERGEDIG_ASSETS_DIR);
        auto p = loader.LoadPrefabText(
            std::string(R"({"name": "Main Camera", "components": [)") + components + "]}",
            "Prefabs/Cam.json");
        ASSERT_TRUE(p.ok()) << p.AllErrors();
        // Each pass adds another camera object to the same scene, so the check reads the object
        // returned here and not one found by name.
        GameObject* o = Instantiate(*p.prefab, engine.scene());
        ASSERT_TRUE(o);
        Run(1);
        // The follow camera's 9 must win over the Camera's own 4, whichever of the two the file
        // lists first.
        EXPECT_EQ(o->GetComponent<Camera>()->orthographicSize, 9.0f);
    }
}

}  // namespace
}  // namespace host

// Animation components from content: prefab fields, their errors, copies and controller files.
#include <gtest/gtest.h>

#include "common/ScratchDir.h"
#include "host/anim/AnimationSystems.h"
#include "host/anim/Animator.h"
#include "host/anim/ParticleSystem.h"
#include "host/anim/Tweens.h"
#include "host/assets/Prefab.h"
#include "host/camera/FollowCamera.h"
#include "host/core/Engine.h"

namespace host {
namespace {

using testing_support::ScratchDir;

// A rig with known numbers. Body rises from 0 to 1 in the first half second of the clip and falls
// back in the second. The emitter has a rate of 0 and one burst of 12, so the burst is its only
// source of particles. Paths are relative to the component's own object: "Body" is a child of
// Digger, "../Digger" a sibling of Camera.
const char* RigJson = R"({
  "name": "Rig",
  "children": [
    {"name": "Digger", "components": [
      {"type": "Animator", "speed": 2, "controller": {
        "states": [{"name": "Bob", "clip": "Bob"}],
        "clips": [{"name": "Bob", "length": 1, "curves": [{"path": "Body", "property": "position", "keys": [[0, [0, 0, 0]], [0.5, [0, 1, 0]], [1, [0, 0, 0]]]}]}]}},
      {"type": "ParticleSystem", "looping": false, "duration": 1, "rateOverTime": 0, "bursts": [{"time": 0, "count": 12}],
       "startLifetime": [0.5, 1], "startSize": 0.2, "shape": "Sphere", "simulationSpace": "World",
       "colorOverLifetime": [[0, "#ffffff"], [1, [1, 1, 1, 0]]], "sizeOverLifetime": [[0, 1], [1, 0.5]]}],
     "children": [{"name": "Body"}]},
    {"name": "Camera", "transform": {"position": [0, 0, 0]},
     "components": [{"type": "FollowCamera", "target": "../Digger", "offset": [0, 5, -5], "smoothTime": 0.2,
                     "orthographicSize": 11.3}]}
  ]})";

// Installs the animation systems in the constructor, before a test loads or instantiates anything.
class AnimContentTest : public ::testing::Test {
protected:
    AnimContentTest() { InstallAnimation(engine); }
    // The prefab comes from the text, not from disk. The file name only labels it, for instance in
    // error messages.
    PrefabLoad Load(const char* text, const char* file = "Prefabs/Rig.json") {
        return loader.LoadPrefabText(text, file);
    }
    void Run(int frames, double dt = 0.1) {
        for (int i = 0; i < frames; ++i) engine.Step(dt);
    }

    ScratchDir assets;
    // Built from the path of the scratch folder, so it must stay declared after assets.
    AssetLoader loader{assets.path()};
    Engine engine;
};

TEST_F(AnimContentTest, APrefabBuildsWorkingAnimatorEmitterAndCamera) {
    PrefabLoad l = Load(RigJson);
    ASSERT_TRUE(l.ok()) << l.AllErrors();
    GameObject* rig = Instantiate(*l.prefab, engine.scene());
    ASSERT_NE(rig, nullptr);
    GameObject* digger = rig->Find("Digger");
    // Moved before the first frame, so the camera check below can tell a snap from smoothing: (3,
    // 0, 0) plus the offset (0, 5, -5) gives (3, 5, -5) at once, despite the smooth time of 0.2 s.
    digger->transform().SetPosition({3, 0, 0});
    auto* camera = rig->Find("Camera")->GetComponent<FollowCamera>();
    EXPECT_EQ(camera->orthographicSize(), 11.3f);
    Run(1);
    EXPECT_EQ(camera->target(), &digger->transform());
    EXPECT_EQ(rig->Find("Camera")->transform().position(),
              glm::vec3(3, 5, -5));  // snapped on its first frame
    auto* ps = digger->GetComponent<ParticleSystem>();
    // One frame of 0.1 s has passed and the shortest lifetime is 0.5 s, so the whole burst is
    // still alive.
    EXPECT_EQ(ps->particleCount(), 12);
    Run(2);  // animator at speed 2: 0.6 s into the 1 s clip
    // Between the keys at 0.5 s (height 1) and 1 s (height 0), 0.6 s is a fifth of the way down,
    // hence 0.8.
    EXPECT_NEAR(digger->Find("Body")->transform().localPosition().y, 0.8f, 1e-3f);
    // Brings the total to 1.3 s, past both the duration of 1 s and the longest particle lifetime
    // of 1 s.
    Run(10);
    EXPECT_TRUE(ps->isStopped());
}

TEST_F(AnimContentTest, BadFieldsAreNamedWithFileAndPath) {
    struct Case {
        const char* components;
        const char* message;
    };
    // Each case has one bad field. The message gives the file, then the path to the field in the
    // prefab, then, for nested content, the place inside that field: "0/1" is the second item of
    // the first colour key.
    const Case cases[] = {
        {R"({"type": "Animator", "controller": {"states": [{"name": "A", "clip": "Nope"}]}})",
         "Prefabs/Bad.json: /components/0/controller: states/0/clip: unknown clip 'Nope'"},
        {R"({"type": "ParticleSystem", "shape": "Cube"})",
         "Prefabs/Bad.json: /components/0/shape: unknown value \"Cube\" (one of: Point, Sphere, Cone)"},
        {R"({"type": "ParticleSystem", "startSpeed": [3, 1]})",
         "Prefabs/Bad.json: /components/0/startSpeed: the maximum is below the minimum"},
        {R"({"type": "ParticleSystem", "colorOverLifetime": [[0, "white"]]})",
         "Prefabs/Bad.json: /components/0/colorOverLifetime: 0/1: expected a colour: [r, g, b], [r, g, b, "
         "a], "
         "\"#rrggbb\" or \"#rrggbbaa\""},
        {R"({"type": "FollowCamera", "smoothTime": -1})",
         "Prefabs/Bad.json: /components/0/smoothTime: cannot be negative"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.components);
        // Wraps the single component in a minimal object, which is why the expected paths start
        // with /components/0.
        std::string text = std::string(R"({"name": "Bad", "components": [)") + c.components + "]}";
        PrefabLoad l = loader.LoadPrefabText(text, "Prefabs/Bad.json");
        ASSERT_FALSE(l.ok());
        // Compares the full text, so a change of wording in a message has to be made here too.
        EXPECT_EQ(l.error(), c.message);
    }
}

TEST_F(AnimContentTest, ObjectsWithTweensAndAnimatorsCanBeCopied) {
    PrefabLoad l = Load(RigJson);
    ASSERT_TRUE(l.ok()) << l.AllErrors();
    GameObject* rig = Instantiate(*l.prefab, engine.scene());
    GameObject* digger = rig->Find("Digger");
    // The tween lasts 5 s and the test plays only 0.4 s, so it is still running at both counts
    // below.
    Tweens::Get().DoLocalMove(digger->transform(), {1, 0, 0}, 5.0f);
    Run(1);
    LoadResult r;
    // Copies the live object, not the prefab, while its tween is running.
    GameObject* copy = Instantiate(*rig, nullptr, &r);
    ASSERT_NE(copy, nullptr) << r.AllErrors();
    EXPECT_EQ(Tweens::Get().ActiveCount(), 1);  // the copy has no tweens of its own
    auto* copiedCamera = copy->Find("Camera")->GetComponent<FollowCamera>();
    Run(1);
    // The copied camera must follow the Digger inside the copy. A target still pointing at the
    // original rig would fail here.
    EXPECT_EQ(copiedCamera->target(), &copy->Find("Digger")->transform());
    EXPECT_TRUE(copy->Find("Digger")->GetComponent<Animator>()->IsInState("Bob"));
    Destroy(copy);
    Run(2);
    // Removing the copy leaves the original's tween running.
    EXPECT_EQ(Tweens::Get().ActiveCount(), 1);
}

// Two good and two bad files share a folder, to show that a bad one is reported without stopping
// the others. A controller without a name is found by its file name less the extension; one with a
// name is found by that name.
TEST(AnimatorControllerFiles, LoadByNameAndReportBadFiles) {
    ScratchDir dir;
    dir.Write("Animators/A_Walker.json", R"({"states": [{"name": "Walk"}]})");
    dir.Write("Animators/B_Named.json", R"({"name": "Digger", "states": [{"name": "Idle"}]})");
    dir.Write("Animators/C_Broken.json", R"({"states": [{"name": "X"}], "defaultState": "Y"})");
    dir.Write("Animators/D_NotJson.json", R"({"states": )");
    auto errors = AnimatorControllers::LoadDirectory(dir / "Animators");
    ASSERT_EQ(errors.size(), 2u);
    // The errors are expected in file name order, which the letter prefixes fix: C before D.
    EXPECT_EQ(errors[0],
              (dir / "Animators/C_Broken.json").generic_string() + ": /defaultState: unknown state 'Y'");
    EXPECT_EQ(errors[1], (dir / "Animators/D_NotJson.json").generic_string() + ": is not valid JSON");
    ASSERT_NE(AnimatorControllers::Find("A_Walker"), nullptr);
    EXPECT_EQ(AnimatorControllers::Find("Digger")->states[0].name, "Idle");
    EXPECT_EQ(AnimatorControllers::Find("C_Broken"), nullptr);
    // The controller library is shared by the whole process, so it is emptied for the tests that
    // follow.
    AnimatorControllers::Clear();
}

}  // namespace
}  // namespace host

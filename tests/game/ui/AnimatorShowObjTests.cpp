// AnimatorShowObjComponent: objects shown and hidden as the animator enters and leaves a keyed state.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/ui/AnimatorShowObjComponent.h"
#include "host/anim/AnimationSystems.h"
#include "host/anim/Animator.h"
#include "host/anim/AnimatorController.h"
#include "host/assets/Prefab.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"

namespace {

// The controller drives the component here: the "Dig" state carries a hook with key "dig", and the
// entry of AnimatorShowInfoList with the same key says which children change. The test steps once
// in Idle, once into Dig and once back, and reads activeSelf() after both transitions.
TEST(AnimatorShowObj, EnteringShowsAndHidesBothListsAndLeavingTurnsBackOnlyTheOnlyLists) {
    host::Engine engine;
    host::InstallAnimation(engine);
    host::GameObject* model = engine.scene().CreateGameObject("Digger");
    host::GameObject* pick = model->CreateChild("Pick");      // only while digging
    host::GameObject* hat = model->CreateChild("Hat");        // hidden only while digging
    host::GameObject* dust = model->CreateChild("Dust");      // shown from the first dig on
    host::GameObject* ribbon = model->CreateChild("Ribbon");  // gone from the first dig on
    // Pick and Dust start inactive, while Hat and Ribbon keep their active start, so every check
    // after entering Dig needs a real change of state to pass.
    pick->SetActive(false);
    dust->SetActive(false);
    std::vector<std::string> errors;
    auto controller = host::AnimatorController::FromJson(nlohmann::json::parse(R"({
        "parameters": [{"name": "IsWork", "type": "bool"}],
        "states": [{"name": "Idle"},
                   {"name": "Dig", "hooks": [{"type": "ShowObjAnimationState", "key": "dig"}]}],
        "defaultState": "Idle",
        "transitions": [{"from": "Idle", "to": "Dig", "conditions": [{"parameter": "IsWork", "mode": "If"}]},
                        {"from": "Dig", "to": "Idle", "conditions": [{"parameter": "IsWork", "mode": "IfNot"}]}]
    })"),
                                                         "", errors);
    // The streamed errors.front() is evaluated only when the assertion fails, which is when the
    // vector has an element to read.
    ASSERT_TRUE(errors.empty()) << errors.front();
    auto* animator = model->AddComponent<host::Animator>();
    animator->SetController(controller);
    auto* show = model->AddComponent<AnimatorShowObjComponent>();
    AnimatorShowInfo info;
    info.key = "dig";
    info.OnlyStateShowObjList = {"Pick"};
    info.OnlyStateHideObjList = {"Hat"};
    info.StateShowObjList = {"Dust"};
    info.StateHideObjList = {"Ribbon"};
    // The copy is taken after the lists are filled, so it differs from info in its key and in its
    // only-show list. If it were applied as well, it would ask for Hat to be shown while info asks
    // for it to be hidden.
    AnimatorShowInfo other = info;
    other.key = "build";  // another key: untouched by this state
    other.OnlyStateShowObjList = {"Hat"};
    show->AnimatorShowInfoList = {info, other};

    // This step runs with IsWork still false, so the animator is in Idle before the flag is raised
    // and the next step is a true entry into Dig.
    engine.Step(0.1);
    animator->SetBool("IsWork", true);
    engine.Step(0.1);
    EXPECT_TRUE(pick->activeSelf());
    EXPECT_FALSE(hat->activeSelf());
    EXPECT_TRUE(dust->activeSelf());
    EXPECT_FALSE(ribbon->activeSelf());

    // Leaving reverses the two Only lists: Pick goes off and Hat comes on, as they began. Dust and
    // Ribbon now differ from their starting values, so a component that restored everything would
    // fail the last two checks.
    animator->SetBool("IsWork", false);
    engine.Step(0.1);
    EXPECT_FALSE(pick->activeSelf());
    EXPECT_TRUE(hat->activeSelf());
    EXPECT_TRUE(dust->activeSelf());     // kept
    EXPECT_FALSE(ribbon->activeSelf());  // kept
}

// The prefab has no children named Pick, Body/Hat or Ribbon, yet building it must succeed: this
// test reads the lists back as plain strings and does not resolve them to objects.
TEST(AnimatorShowObj, ContentNamesObjectsByPathAndAStrayKeyFailsTheFile) {
    host::AssetLoader loader(".");
    host::PrefabLoad good = loader.LoadPrefabText(R"({"name": "M", "components": [
        {"type": "AnimatorShowObjComponent", "AnimatorShowInfoList": [
            {"key": "dig", "OnlyStateShowObjList": ["Pick"], "StateHideObjList": ["Body/Hat", "Ribbon"]}]}]})",
                                                  "Prefabs/M.json");
    ASSERT_TRUE(good.ok()) << good.AllErrors();
    // The load result is dereferenced here, so the assertion on good has to come first. Loading
    // and building report their errors separately.
    host::ObjectBuild built = host::BuildPrefab(*good.prefab);
    ASSERT_TRUE(built.ok()) << built.AllErrors();
    auto* c = built.object->GetComponent<AnimatorShowObjComponent>();
    ASSERT_EQ(c->AnimatorShowInfoList.size(), 1u);
    EXPECT_EQ(c->AnimatorShowInfoList[0].key, "dig");
    EXPECT_EQ(c->AnimatorShowInfoList[0].StateHideObjList, (std::vector<std::string>{"Body/Hat", "Ribbon"}));

    // "ShowList" is not one of the list names, and the failure has to come from the load itself,
    // before any object is built. The message must quote the key so that a content author can find
    // it.
    host::PrefabLoad bad = loader.LoadPrefabText(R"({"name": "M", "components": [
        {"type": "AnimatorShowObjComponent", "AnimatorShowInfoList": [{"key": "dig", "ShowList": ["Pick"]}]}]})",
                                                 "Prefabs/M.json");
    ASSERT_FALSE(bad.ok());
    EXPECT_NE(bad.error().find("unknown key \"ShowList\""), std::string::npos) << bad.error();
}

}  // namespace

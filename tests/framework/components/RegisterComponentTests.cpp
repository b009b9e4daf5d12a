// GAMEFRAME_REGISTER_COMPONENT: one line makes a framework type and a content component.
#include <gtest/gtest.h>

#include <string>

#include "common/ScratchDir.h"
#include "framework/components/GameFrameComponent.h"
#include "framework/components/RegisterComponent.h"
#include "framework/components/ui/AutoAddListenerButton.h"
#include "host/assets/Prefab.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"

namespace fwtest {

// A plain Behaviour with one number and one enum, so that loading and copying are checked for both
// kinds of field.
class RegisteredProbe : public host::Behaviour {
public:
    // The table is a function-local static, built on the first call and shared afterwards. Its
    // strings are the keys used in the prefab JSON below, so renaming one breaks prefabs that use
    // the old key.
    static const host::FieldTable& Fields() {
        static const host::FieldTable table{
            host::Field("level", &RegisteredProbe::level),
            GameFrame::EnumField("listener", &RegisteredProbe::listener),
        };
        return table;
    }
    int32_t level = 0;
    GameFrame::ListenerType listener = GameFrame::ListenerType::None;
};
GAMEFRAME_REGISTER_COMPONENT(RegisteredProbe, "fwtest.RegisteredProbe");

// A module: one per scene, so Instantiate refuses to copy it.
class RegisteredModule : public GameFrame::GameFrameComponent {};
GAMEFRAME_REGISTER_COMPONENT(RegisteredModule, "fwtest.RegisteredModule", GameFrame::GameFrameComponent);

namespace {

TEST(RegisterComponent, OneLineNamesTheTypeForBothRegistriesAndLoadsAndCopiesItsFields) {
    const GameFrame::Type* type = GameFrame::Type::Find("fwtest.RegisteredProbe");
    ASSERT_TRUE(type);
    EXPECT_TRUE(type->CanCreate());
    EXPECT_EQ(type->CppType(), std::type_index(typeid(RegisteredProbe)));
    ASSERT_TRUE(host::ComponentRegistry::Find("fwtest.RegisteredProbe"));
    EXPECT_TRUE(GameFrame::Type::Find("fwtest.RegisteredModule")
                    ->Is(GameFrame::Type::Of<GameFrame::GameFrameComponent>()));

    host::Engine engine;
    testing_support::ScratchDir assets;
    host::AssetLoader loader(assets.path());
    // "Open" is none of the enum's names, so the load fails. The error gives the file label, the
    // path to the field (component 0, listener) and the accepted names.
    host::PrefabLoad bad = loader.LoadPrefabText(
        R"({"components": [{"type": "fwtest.RegisteredProbe", "listener": "Open"}]})", "Prefabs/P.json");
    EXPECT_EQ(bad.error(),
              "Prefabs/P.json: /components/0/listener: unknown value \"Open\" (one of: None, Custom, Close)");

    host::PrefabLoad good = loader.LoadPrefabText(
        R"({"components": [{"type": "fwtest.RegisteredProbe", "level": 4, "listener": "Close"}]})",
        "Prefabs/P.json");
    ASSERT_TRUE(good.ok()) << good.AllErrors();
    // Two copies are made in a row, prefab to scene object and then scene object to second object.
    // The field checks read the second, so a value lost in either step shows up as 0 or None
    // instead of 4 and Close.
    host::GameObject* o = host::Instantiate(*good.prefab, engine.scene());
    ASSERT_TRUE(o);
    host::GameObject* copy = host::Instantiate(*o);
    ASSERT_TRUE(copy);
    auto* p = copy->GetComponent<RegisteredProbe>();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->level, 4);
    EXPECT_EQ(p->listener, GameFrame::ListenerType::Close);

    host::GameObject* holder = engine.scene().CreateGameObject("Holder");
    holder->SetActive(false);  // no Awake: the module stays out of GameEntry
    holder->AddComponent<RegisteredModule>();
    host::LoadResult r;
    // A refused copy gives null, and the reason comes back through the LoadResult argument, naming
    // the object and the registered component name.
    EXPECT_EQ(host::Instantiate(*holder, nullptr, &r), nullptr);
    EXPECT_EQ(r.error(), "Holder: component fwtest.RegisteredModule cannot be copied");
}

}  // namespace
}  // namespace fwtest

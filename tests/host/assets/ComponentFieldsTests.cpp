// Field tables: one declaration drives loading, copying, remapping and the unknown-field check.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/ScratchDir.h"
#include "host/assets/ComponentRegistry.h"
#include "host/assets/Prefab.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"

namespace {

using host::GameObject;
using testing_support::ScratchDir;

// Prefabs hold these as text. The field table maps names to values, and two names may share one:
// "gallop" loads as Run.
enum class Gait { Walk, Trot, Run };

// A component as first written ...
class FieldsProbe : public host::Behaviour {
public:
    // The table is a function-local static, so it is built once on first use and shared by all
    // instances. An entry ties a JSON key to a member; limits, alias names and references are
    // stated here and nowhere else.
    static const host::FieldTable& Fields() {
        static const host::FieldTable table{
            host::Field("speed", &FieldsProbe::speed).AtLeast(0.0f),
            host::Enum(
                "gait", &FieldsProbe::gait,
                {{"walk", Gait::Walk}, {"trot", Gait::Trot}, {"run", Gait::Run}, {"gallop", Gait::Run}}),
            host::Ref("target", &FieldsProbe::target),
        };
        return table;
    }
    float speed = 1.0f;
    Gait gait = Gait::Walk;
    // Not owned. In a prefab it is written as a path from the object that holds the component,
    // such as "Arm" or "Arm/Hand".
    GameObject* target = nullptr;
};
// The string is what a prefab writes under "type" to get this component.
MERGEDIG_REGISTER_COMPONENT(FieldsProbe, "FieldsProbe");

// ... and the same component after one field and one reference were added to its declaration.
class FieldsProbeGrown : public FieldsProbe {
public:
    // Takes in the whole base table as its first entry, so later changes to the base declaration
    // reach this type too. The function hides the base version, and without that entry speed, gait
    // and target would be unknown fields here.
    static const host::FieldTable& Fields() {
        static const host::FieldTable table{
            FieldsProbe::Fields(),
            host::Field("reach", &FieldsProbeGrown::reach).Above(0.0f),
            host::Ref("buddy", &FieldsProbeGrown::buddy),
        };
        return table;
    }
    // Above excludes its limit while AtLeast includes it: a reach of 0 is refused, a speed of 0 is
    // accepted.
    float reach = 2.0f;
    GameObject* buddy = nullptr;
};
MERGEDIG_REGISTER_COMPONENT(FieldsProbeGrown, "FieldsProbeGrown");

// The entries that do more than read a member.
struct Tints {
    // Reached from the table through two member pointers, first to the struct and then to the
    // field inside it.
    glm::vec4 normal{1.0f};
    float multiplier = 1.0f;
};
class FieldsHooks : public host::Component {
public:
    // Entries that name a member are copied by the table itself. A Setter entry has no member to
    // read back, and what a Custom entry loads is unknown to the table, so AfterCopy has to carry
    // such data over. Keys announces the second key that the custom reader takes; otherwise the
    // unknown-field check would refuse it.
    static const host::FieldTable& Fields() {
        static const host::FieldTable table{
            host::Field("tint", &FieldsHooks::m_tints, &Tints::normal),
            host::Field("multiplier", &FieldsHooks::m_tints, &Tints::multiplier).Within(1.0f, 5.0f),
            host::Field("level", &FieldsHooks::m_level).Set(&FieldsHooks::SetLevel),
            host::Setter("double", &FieldsHooks::SetDouble),
            host::Custom<FieldsHooks>("pair",
                                      [](FieldsHooks& c, host::FieldReader& r) {
                                          r.Read("pair", c.first);
                                          r.Read("pairSecond", c.second);
                                      })
                .Keys({"pairSecond"}),
            host::AfterLoad<FieldsHooks>([](FieldsHooks& c, host::FieldReader& r) {
                // Runs once both values are read, so the order of the keys does not matter. Equal
                // values pass; 3 and 2 fail, and the error is placed on the second key.
                if (c.first > c.second) r.Fail("pairSecond", "must not be below pair");
            }),
            host::AfterCopy<FieldsHooks>([](const FieldsHooks& from, FieldsHooks& to) {
                to.first = from.first;
                to.second = from.second;
                // Keeps the address of the source, so a test can tell that the hook ran and on
                // which object.
                to.copiedFrom = &from;
            }),
        };
        return table;
    }
    const Tints& tints() const { return m_tints; }
    int32_t level() const { return m_level; }
    void SetLevel(int32_t level) {
        m_level = level;
        // The count tells a load or copy through the setter from a direct write to the member.
        ++setLevelCalls;
    }
    // Writes the member directly, so the call counter stays untouched.
    void SetDouble(int32_t v) { m_level = 2 * v; }

    int32_t first = 0, second = 0;
    int setLevelCalls = 0;
    const FieldsHooks* copiedFrom = nullptr;

private:
    Tints m_tints;
    int32_t m_level = 0;
};
MERGEDIG_REGISTER_COMPONENT(FieldsHooks, "FieldsHooks");

class ComponentFieldsTest : public ::testing::Test {
protected:
    // Declared ahead of the loader because the loader is built from its path; members are
    // initialised in order of declaration.
    ScratchDir assets;
    host::Engine engine;
    host::AssetLoader loader{assets.path()};

    host::PrefabLoad LoadText(const std::string& json) {
        // Every call writes to the same file name, so without this a later load could get the
        // previous prefab from the cache.
        loader.ClearCache();
        assets.Write("Prefabs/P.json", json);
        return loader.LoadPrefab("Prefabs/P.json");
    }
};

// The marker for the type is filled in by Rig, not by a printf call. The text sets all five
// fields, so the same rig is partly unknown to the smaller type and fully known to the grown one.
constexpr const char* kRig = R"({"name": "Rig", "components": [{"type": "%s", "speed": 3, "gait": "gallop",
  "target": "Arm", "reach": 4.5, "buddy": "Arm/Hand"}],
  "children": [{"name": "Arm", "children": [{"name": "Hand"}]}]})";

std::string Rig(const char* type) {
    std::string s = kRig;
    // The marker must be present: if find returned npos, replace would throw std::out_of_range.
    s.replace(s.find("%s"), 2, type);
    return s;
}

TEST_F(ComponentFieldsTest, AFieldAddedToTheDeclarationLoadsCopiesAndRemaps) {
    // Before the field was declared, its key is refused by name (keys in JSON order).
    host::PrefabLoad before = LoadText(Rig("FieldsProbe"));
    // The full list is compared, so the three declared fields must raise no error and both unknown
    // ones must be reported, not just the first. "buddy" comes ahead of "reach" although the text
    // has them the other way round.
    EXPECT_EQ(before.errors,
              (std::vector<std::string>{
                  "Prefabs/P.json: /components/0/buddy: unknown field \"buddy\" of FieldsProbe",
                  "Prefabs/P.json: /components/0/reach: unknown field \"reach\" of FieldsProbe",
              }));

    host::PrefabLoad after = LoadText(Rig("FieldsProbeGrown"));
    ASSERT_TRUE(after.ok()) << after.AllErrors();
    GameObject* rig = host::Instantiate(*after.prefab, engine.scene());
    ASSERT_TRUE(rig);
    auto* p = rig->GetComponent<FieldsProbeGrown>();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->speed, 3.0f) << "the base declaration still loads";
    EXPECT_EQ(p->gait, Gait::Run) << "an alias name";
    EXPECT_EQ(p->target, rig->Find("Arm"));
    EXPECT_EQ(p->reach, 4.5f);
    EXPECT_EQ(p->buddy, rig->Find("Arm/Hand"));

    GameObject* outside = engine.scene().CreateGameObject("Outside");
    // Makes one reference point out of the rig while buddy still points into it, so a single copy
    // shows both rules.
    p->target = outside;
    host::LoadResult r;
    GameObject* copy = host::Instantiate(*rig, nullptr, &r);
    ASSERT_TRUE(copy) << r.AllErrors();
    auto* c = copy->GetComponent<FieldsProbeGrown>();
    ASSERT_TRUE(c);
    EXPECT_EQ(c->speed, 3.0f);
    EXPECT_EQ(c->gait, Gait::Run);
    EXPECT_EQ(c->reach, 4.5f) << "copied without a line of copy code";
    EXPECT_EQ(c->buddy, copy->Find("Arm/Hand")) << "inside the copy: remapped";
    EXPECT_EQ(c->target, outside) << "outside the copy: kept";
}

TEST_F(ComponentFieldsTest, BadValuesAreNamedWithTheirKey) {
    struct Case {
        const char* json;
        const char* error;
    };
    const Case cases[] = {
        {R"({"type": "FieldsProbeGrown", "reach": 0})", "/components/0/reach: must be above 0"},
        {R"({"type": "FieldsProbe", "speed": -1})", "/components/0/speed: must be at least 0"},
        {R"({"type": "FieldsProbe", "speed": "fast"})", "/components/0/speed: expected a number"},
        {R"({"type": "FieldsProbe", "gait": "hop"})",
         "/components/0/gait: unknown value \"hop\" (one of: walk, trot, run, gallop)"},
        {R"({"type": "FieldsProbe", "target": "Nowhere"})", "/components/0/target: no object at \"Nowhere\""},
        {R"({"type": "FieldsHooks", "multiplier": 6})", "/components/0/multiplier: must be within 1..5"},
        {R"({"type": "FieldsHooks", "pair": 3, "pairSecond": 2})",
         "/components/0/pairSecond: must not be below pair"},
        {R"({"type": "FieldsHooks", "pairThird": 2})",
         "/components/0/pairThird: unknown field \"pairThird\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // The component is the only one in its list, which is why each expected path starts with
        // /components/0.
        host::PrefabLoad l = LoadText(std::string(R"({"components": [)") + c.json + "]}");
        // Exactly one error: a bad value must not set off further messages. The text is searched
        // for and not compared whole, because the message starts with the file name.
        ASSERT_EQ(l.errors.size(), 1u) << l.AllErrors();
        EXPECT_NE(l.error().find(c.error), std::string::npos) << l.error();
    }
}

TEST_F(ComponentFieldsTest, SettersCustomKeysAndHooksLoadAndCopy) {
    host::PrefabLoad l = LoadText(R"({"components": [{"type": "FieldsHooks", "tint": "#ff000080",
        "multiplier": 2, "level": 7, "pair": 1, "pairSecond": 5}]})");
    ASSERT_TRUE(l.ok()) << l.AllErrors();
    GameObject* o = host::Instantiate(*l.prefab, engine.scene());
    ASSERT_TRUE(o);
    auto* h = o->GetComponent<FieldsHooks>();
    // The colour text is read as pairs of hex digits for red, green, blue and alpha; 80 is 128,
    // giving an alpha of 128/255, about 0.502.
    EXPECT_EQ(h->tints().normal, glm::vec4(1, 0, 0, 128 / 255.0f)) << "a member of a struct member";
    EXPECT_EQ(h->tints().multiplier, 2.0f);
    EXPECT_EQ(h->level(), 7);
    EXPECT_EQ(h->setLevelCalls, 1) << "loaded through its setter";
    EXPECT_EQ(h->first, 1);
    EXPECT_EQ(h->second, 5);

    GameObject* copy = host::Instantiate(*o);
    ASSERT_TRUE(copy);
    auto* c = copy->GetComponent<FieldsHooks>();
    EXPECT_EQ(c->tints().normal, h->tints().normal);
    EXPECT_EQ(c->level(), 7);
    // The copy has its own counter, starting at 0. A result of 1 means one setter call on the
    // copy, and also that the source's count was not carried over.
    EXPECT_EQ(c->setLevelCalls, 1) << "copied through its setter";
    EXPECT_EQ(c->second, 5) << "what a custom key loads is copied by the hook";
    // The source handed to the hook is the live object that was copied, not the prefab it came
    // from.
    EXPECT_EQ(c->copiedFrom, h);

    host::PrefabLoad d = LoadText(R"({"components": [{"type": "FieldsHooks", "double": 4}]})");
    ASSERT_TRUE(d.ok()) << d.AllErrors();
    GameObject* doubled = host::Instantiate(*d.prefab, engine.scene());
    // The value 4 reaches SetDouble, which stores 2 x 4 = 8 as the level.
    EXPECT_EQ(doubled->GetComponent<FieldsHooks>()->level(), 8) << "a key that only feeds a setter";
}

}  // namespace

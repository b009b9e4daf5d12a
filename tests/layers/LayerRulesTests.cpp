/*
 * Runs layers::Check over two trees and judges the list it returns. The first is the repository
 * itself, named by the MERGEDIG_SOURCE_DIR macro, which has to come back without a violation. The
 * second is a scratch tree of tiny files, some breaking a rule and some staying just on the
 * allowed side of it. Each expected entry has to match exactly one violation and the totals have
 * to agree, so a missed violation, a doubled one and a false alarm each fail the test. A failed
 * expectation prints the complete list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/ScratchDir.h"
#include "layers/LayerRules.h"

namespace {

std::string All(const std::vector<layers::Violation>& found) {
    std::string text;
    for (const layers::Violation& v : found) text += layers::Describe(v) + "\n";
    return text;
}

}  // namespace

TEST(LayerRules, TheSourceTreeKeepsEveryRule) {
    const std::vector<layers::Violation> found = layers::Check(MERGEDIG_SOURCE_DIR);
    EXPECT_TRUE(found.empty()) << All(found);
}

TEST(LayerRules, EachBrokenRuleIsReportedOnceWithFileAndLine) {
    testing_support::ScratchDir tree;
    ASSERT_FALSE(tree.path().empty());
    tree.Write("src/host/core/Thing.h", "#pragma once\n#include <SDL2/SDL.h>\n#include <vector>\n");
    tree.Write("src/framework/core/Base.h", "#pragma once\n#include \"host/core/Thing.h\"\n");
    tree.Write("src/framework/core/Up.cpp",
               "#include \"framework/core/Base.h\"\n#include \"game/Entry.h\"\n");
    // The quoted path leads from src/framework/core to src/game/Entry.h, so the include is judged
    // by the file it reaches and not by its spelling.
    tree.Write("src/framework/core/Relative.cpp", "// a comment\n#include \"../../game/Entry.h\"\n");
    tree.Write("src/game/Entry.h", "#pragma once\n#include \"framework/core/Base.h\"\n");
    tree.Write("src/sdk/Platform.cpp", "#include <SDL2/SDL_platform.h>\n");
    tree.Write("src/sdk/Overlay.cpp", "#include <imgui.h>\n#include <sqlite3.h>\n");
    tree.Write("src/game/data/Module.h", "#pragma once\n#include \"game/data/compound/World.h\"\n");
    tree.Write("src/game/data/compound/World.h", "#pragma once\n\n#include \"game/data/Module.h\"\n");
    tree.Write("src/app/Main.cpp", "#include \"game/Entry.h\"\n#include \"host/core/Thing.h\"\n");
    tree.Write("src/game/UsesAFake.cpp", "#include \"common/Fake.h\"\n");
    // The definition is spread over two lines and carries final and a base clause, and it still
    // has to count as the World that Slots.h declares ahead.
    tree.Write("src/game/World.h",
               "#pragma once\nnamespace Game {\nclass World final\n    : public Base {};\n}\n");
    tree.Write("src/framework/core/Slots.h",
               "#pragma once\n// class World; in a comment\nconst char* s = \"class World;\";\n"
               "namespace Game {\nclass World;\n}\nclass Local;\nstruct Local {};\n"
               "template <class T> struct Slot {};\n"
               "class Holder {\n    struct Cell;\n    struct Inner;\n};\nstruct Holder::Cell {};\n");
    tree.Write("src/game/Cells.h",
               "#pragma once\nclass Board {\n    struct Inner {};\n};\nstruct Cell {};\n");
    tree.Write("tests/common/Fake.h", "#pragma once\n#include \"app/Main.cpp\"\n");
    tree.Write("tests/framework/UpTests.cpp", "#include \"common/Fake.h\"\n#include \"sdk/Platform.cpp\"\n");
    tree.Write("tests/framework/Keys.cpp", "#include <SDL2/SDL_keycode.h>\n#include <sqlite3.h>\n");
    tree.Write("tests/host/Window.cpp", "#include <SDL2/SDL.h>\n#include <imgui.h>\n");
    tree.Write("tools/viewer/main.cpp", "#include \"app/Main.cpp\"\n#include <SDL2/SDL.h>\n");

    const std::vector<layers::Violation> found = layers::Check(tree.path());
    const struct {
        const char* where;
        const char* what;
    } expected[] = {
        {"src/framework/core/Relative.cpp:2",
         "the framework layer includes src/game/Entry.h of the game layer"},
        {"src/framework/core/Up.cpp:2", "the framework layer includes src/game/Entry.h of the game layer"},
        {"src/game/data/Module.h:2",
         "folder cycle: game/data -> game/data/compound -> game/data (src/game/data/Module.h:2 includes "
         "src/game/data/compound/World.h; src/game/data/compound/World.h:3 includes src/game/data/Module.h)"},
        {"src/framework/core/Slots.h:5",
         "the framework layer declares World, a type of the game layer above it"},
        {"src/game/UsesAFake.cpp:1", "includes tests/common/Fake.h, which is not part of src/"},
        {"src/sdk/Overlay.cpp:1", "includes the platform header imgui.h"},
        {"src/sdk/Overlay.cpp:2", "includes the platform header sqlite3.h"},
        {"src/sdk/Platform.cpp:1", "includes the platform header SDL2/SDL_platform.h"},
        {"tests/framework/Keys.cpp:1", "includes the platform header SDL2/SDL_keycode.h"},
        {"tests/framework/UpTests.cpp:2",
         "the framework layer includes src/sdk/Platform.cpp of the sdk layer"},
        {"tools/viewer/main.cpp:2", "includes the platform header SDL2/SDL.h"},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.where);
        size_t hits = 0;
        for (const layers::Violation& v : found) {
            const std::string d = layers::Describe(v);
            // Describe begins with file and line, so a match at position 0 ties the entry to its
            // place, while the message may follow anywhere after it.
            if (d.find(e.where) == 0 && d.find(e.what) != std::string::npos) ++hits;
        }
        EXPECT_EQ(hits, 1u) << All(found);
    }
    // Nothing else: the host's own SDL, includes downward, tests/common, the
    // tests' SQLite and the tools' use of the app are all allowed, and the
    // upward include closes no folder cycle of its own.
    EXPECT_EQ(found.size(), std::size(expected)) << All(found);
}

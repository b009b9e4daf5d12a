// LayerRules: the include rules of the source tree, checked by reading it.
//
// Every layer sees src/ as its include root, so the compiler alone would let
// the framework include a game header. Check() reads every #include of src/,
// tests/, bench/ and tools/ and reports:
//  - an include of a layer above the including one (the order is
//    host <- framework <- sdk <- game <- app; tests/<layer> counts as its layer,
//    tests/common may include anything);
//  - a platform header (SDL, OpenGL, EGL, Dear ImGui; in src/ also SQLite,
//    curl, Recast/Detour and stb) outside src/host and tests/host;
//  - a cycle between folders of one layer of src/ (a folder that includes,
//    directly or through others, a folder that includes it);
//  - an include from src/ of a file outside src/;
//  - a class or struct of a higher layer declared ahead in a lower one of
//    src/ ("class DataWorld;" in the framework names the game without an
//    include).
// Quoted includes are resolved as the compiler does: next to the including
// file first, then under src/ and tests/. Includes that name no file of the
// tree (system headers) only meet the platform rule.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace layers {

struct Violation {
    std::string file;  // relative to the root
    int line = 0;
    std::string message;
};

// The violations under root (the repository), in file order.
std::vector<Violation> Check(const std::filesystem::path& root);

// "file:line: message".
std::string Describe(const Violation& v);

}  // namespace layers

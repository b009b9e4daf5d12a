// Helpers shared by the fuzz targets: a quiet log, the assets folder, and the
// check that stops a run with a message when a reader breaks its own promise.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace fuzzsupport {

// Drops the log's sinks (a reader's messages for every input would drown the
// fuzzer's output), unless MERGEDIG_FUZZ_LOG is set. Call from LLVMFuzzerInitialize.
void Init();

// The shipped assets (MERGEDIG_FUZZ_ASSETS overrides the source tree's).
const std::filesystem::path& AssetsDir();

// A folder of this process's own for readers that take a file; removed at exit.
const std::filesystem::path& ScratchFolder();

// The input as text.
inline std::string_view Text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A broken promise of a reader (a load reported as good that gives nothing,
// a value that does not read back): prints what and aborts, so the fuzzer
// keeps the input as a crash.
[[noreturn]] void Fail(std::string_view what);
inline void Expect(bool ok, std::string_view what) {
    if (!ok) Fail(what);
}

}  // namespace fuzzsupport

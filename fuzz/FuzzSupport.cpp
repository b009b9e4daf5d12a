/*
 * Sets up the process for a fuzz run and ends it when a check fails. Both folder getters work out
 * their path on the first call and return that same path afterwards.
 */
#include "FuzzSupport.h"

#include <cstdio>
#include <cstdlib>

#include <unistd.h>

#include "host/core/Log.h"

namespace fuzzsupport {

void Init() {
    if (!std::getenv("MERGEDIG_FUZZ_LOG")) host::Log::ClearSinks();
}

const std::filesystem::path& AssetsDir() {
    static const std::filesystem::path dir = [] {
        const char* env = std::getenv("MERGEDIG_FUZZ_ASSETS");
        // An empty variable counts as unset; both fall back to the path compiled in.
        return std::filesystem::path(env && *env ? env : MERGEDIG_ASSETS_DIR);
    }();
    return dir;
}

const std::filesystem::path& ScratchFolder() {
    struct Folder {
        std::filesystem::path path;
        Folder() {
            // Memory-backed when there is such a folder: a file rewritten per input on a disk
            // is flushed at every close and slows the run a hundredfold.
            std::error_code ec;
            // With the error code, a failed query gives false instead of throwing, and the
            // temporary folder is used.
            const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                                   ? std::filesystem::path("/dev/shm")
                                                   : std::filesystem::temp_directory_path();
            std::string dir = (base / "mergedig-fuzz-XXXXXX").string();
            if (!mkdtemp(dir.data())) Fail("cannot make a scratch folder");
            path = dir;
        }
        ~Folder() {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    };
    static const Folder folder;
    return folder.path;
}

void Fail(std::string_view what) {
    // A string_view need not end in a null, so its length is passed as the precision.
    std::fprintf(stderr, "fuzz check failed: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

}  // namespace fuzzsupport

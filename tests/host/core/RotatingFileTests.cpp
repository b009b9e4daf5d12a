// RotatingFile: the size cap, the generations and the file mode.
#include "host/core/RotatingFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "host/core/Log.h"

namespace {

namespace fs = std::filesystem;

// Reads the whole file byte for byte. A file that cannot be opened gives an empty string.
std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(RotatingFile, StaysUnderItsCapKeepsThreeGenerationsAndIsPrivate) {
    // The process id keeps test processes running side by side apart. A folder left by an earlier
    // run is removed first, so old generations cannot affect the checks.
    const fs::path dir = fs::temp_directory_path() / ("mergedig-rotate-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string path = (dir / "x.log").string();
    {
        host::RotatingFile f(path, 100, 3);
        ASSERT_TRUE(f.IsOpen());
        // Each line is 17 bytes, so at most five (85 bytes) fit under the cap of 100. Fifty lines
        // need at least ten files, more than the four that are kept.
        for (int i = 0; i < 50; ++i) EXPECT_TRUE(f.Write("line " + std::to_string(i % 10) + " of twenty\n"));
    }
    for (const char* suffix : {"", ".1", ".2", ".3"}) {
        SCOPED_TRACE(suffix);
        ASSERT_TRUE(fs::exists(path + suffix));
        EXPECT_LE(fs::file_size(path + suffix), 100u);
        struct stat st {};
        ASSERT_EQ(::stat((path + suffix).c_str(), &st), 0);
        // The mask leaves only the permission bits: read and write for the owner, nothing for
        // others.
        EXPECT_EQ(st.st_mode & 0777, 0600u);
    }
    EXPECT_FALSE(fs::exists(path + ".4"));
    // A file already past its cap is rotated at open.
    {
        std::ofstream big(path, std::ios::binary | std::ios::trunc);
        big << std::string(500, 'x');
    }
    const std::string before = Read(path);
    // Opening is enough to rotate: the 500 bytes move whole to .1 and the current file starts
    // empty.
    host::RotatingFile again(path, 100, 3);
    EXPECT_EQ(Read(path + ".1"), before);
    EXPECT_EQ(fs::file_size(path), 0u);

    // The log file sink uses it.
    {
        host::FileLogSink sink((dir / "game.log").string(), host::LogLevel::Debug, 200);
        for (int i = 0; i < 40; ++i) sink.Write({host::LogLevel::Warning, "a warning line"});
    }
    EXPECT_LE(fs::file_size(dir / "game.log"), 200u);
    EXPECT_TRUE(fs::exists(dir / "game.log.3"));
    fs::remove_all(dir);
}

}  // namespace

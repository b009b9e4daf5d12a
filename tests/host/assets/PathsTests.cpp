// Data folders from the XDG variables and the asset folder search.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "common/ScratchDir.h"
#include "host/assets/Paths.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ScratchDir;

// One row of the table. A variable absent from env is unset, while one mapped to "" is set but
// empty; the resolver has to treat both as missing.
struct DirCase {
    const char* name;
    std::map<std::string, std::string> env;
    std::string dataDirFlag;
    host::DataDirs expected;
};

TEST(DataDirs, FollowTheXdgVariablesOrTheFlag) {
    // A relative XDG path counts as unset, so "rel/data" falls back to the folder under HOME. The
    // flag beats XDG_DATA_HOME, gets no "mergedig" appended, and has its ".." folded:
    // /tmp/run/../one becomes /tmp/one.
    const DirCase table[] = {
        {"defaults under home",
         {{"HOME", "/home/p"}},
         "",
         {"/home/p/.local/share/mergedig", "/home/p/.local/state/mergedig", "/home/p/.config/mergedig"}},
        {"every variable set",
         {{"HOME", "/home/p"}, {"XDG_DATA_HOME", "/d"}, {"XDG_STATE_HOME", "/s"}, {"XDG_CONFIG_HOME", "/c"}},
         "",
         {"/d/mergedig", "/s/mergedig", "/c/mergedig"}},
        {"relative and empty variables are ignored",
         {{"HOME", "/home/p"}, {"XDG_DATA_HOME", "rel/data"}, {"XDG_STATE_HOME", ""}},
         "",
         {"/home/p/.local/share/mergedig", "/home/p/.local/state/mergedig", "/home/p/.config/mergedig"}},
        {"the flag puts all three in one folder",
         {{"HOME", "/home/p"}, {"XDG_DATA_HOME", "/d"}},
         "/tmp/run/../one",
         {"/tmp/one", "/tmp/one", "/tmp/one"}},
    };
    for (const DirCase& c : table) {
        SCOPED_TRACE(c.name);
        // Stands in for getenv, so the real environment of the test run has no influence. The
        // returned pointer refers to a string in c.env, which outlives the call.
        auto env = [&](const char* name) -> const char* {
            auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        };
        host::DataDirs dirs;
        std::string error;
        ASSERT_TRUE(host::ResolveDataDirs(c.dataDirFlag, dirs, error, env)) << error;
        EXPECT_EQ(dirs.data, c.expected.data);
        EXPECT_EQ(dirs.state, c.expected.state);
        EXPECT_EQ(dirs.config, c.expected.config);
    }
}

TEST(DataDirs, AreCreatedOrTheProblemIsNamed) {
    ScratchDir tmp;
    // The parents a, b and c are not made here, so creating the folders has to include their
    // parents.
    host::DataDirs dirs{tmp / "a/data", tmp / "b/state", tmp / "c/config"};
    std::string error;
    ASSERT_TRUE(host::CreateDataDirs(dirs, error)) << error;
    EXPECT_TRUE(fs::is_directory(dirs.config));

    // A regular file cannot contain a folder, so file/state fails whatever permissions the test
    // runs with.
    tmp.Write("file", "x");
    dirs.state = tmp / "file/state";
    EXPECT_FALSE(host::CreateDataDirs(dirs, error));
    EXPECT_NE(error.find((tmp / "file/state").string()), std::string::npos) << error;
}

TEST(AssetRoot, FlagThenNextToTheExecutableThenTheInstallFolder) {
    ScratchDir tmp;
    const fs::path exeDir = tmp / "prefix/bin";
    const fs::path install = tmp / "installed/assets";
    fs::create_directories(exeDir);
    fs::create_directories(install);

    // Folders are added from the lowest priority to the highest and earlier ones stay in place, so
    // each new result proves that the newer place wins over those before it.
    host::AssetRootSearch s = host::FindAssetRoot("", exeDir, install);
    EXPECT_EQ(s.root, install) << s.error;

    // Seen from prefix/bin this is ../share/mergedig/assets, the layout of an installed prefix.
    fs::create_directories(tmp / "prefix/share/mergedig/assets");
    EXPECT_EQ(host::FindAssetRoot("", exeDir, install).root, tmp / "prefix/share/mergedig/assets");

    fs::create_directories(exeDir / "assets");
    EXPECT_EQ(host::FindAssetRoot("", exeDir, install).root, exeDir / "assets");

    fs::create_directories(tmp / "mine");
    EXPECT_EQ(host::FindAssetRoot((tmp / "mine").string(), exeDir, install).root, tmp / "mine")
        << "the flag wins";

    // The other three folders still exist here, so an empty root shows that a wrong flag is an
    // error and does not fall back to them.
    s = host::FindAssetRoot((tmp / "missing").string(), exeDir, install);
    EXPECT_TRUE(s.root.empty());
    EXPECT_EQ(s.error, "--assets " + (tmp / "missing").string() + ": no such folder");

    // With no flag and no existing folder, all three places must be listed as tried: next to the
    // executable, the share folder and the install folder.
    s = host::FindAssetRoot("", tmp / "nowhere", tmp / "nothing");
    EXPECT_TRUE(s.root.empty());
    EXPECT_EQ(s.tried.size(), 3u);
    EXPECT_NE(s.error.find("pass --assets"), std::string::npos) << s.error;
}

}  // namespace

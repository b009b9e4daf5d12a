// Paths: where the game finds its assets and keeps its own files.
//
// Assets are read-only content (tables, scenes, prefabs). Their folder is the
// one given with --assets, else "assets" next to the executable, else
// "../share/mergedig/assets" beside it (a relocated install), else the folder
// the build was configured to install to.
//
// The game's own files follow the XDG base directories: saves in
// $XDG_DATA_HOME/mergedig, logs in $XDG_STATE_HOME/mergedig, user settings in
// $XDG_CONFIG_HOME/mergedig (defaults ~/.local/share, ~/.local/state,
// ~/.config). --data-dir D puts all three in D. Unset or relative XDG
// variables are ignored, as the XDG rules say.
//
// The application resolves both once at start and publishes them through
// Paths; every other layer only reads them. Main thread only.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace host {

struct DataDirs {
    std::filesystem::path data;    // saves: prefs.sqlite and its backup
    std::filesystem::path state;   // logs: mergedig.log
    std::filesystem::path config;  // user settings: settings.json
};

// Reads one environment variable; nullptr when unset. Replaceable in tests.
using EnvLookup = std::function<const char*(const char*)>;

// The three folders for this user (dataDirOverride empty) or all in dataDirOverride.
// Fails (empty result, message in error) only when there is no home folder to
// default to and the XDG variables are not set.
bool ResolveDataDirs(const std::string& dataDirOverride, DataDirs& out, std::string& error,
                     const EnvLookup& env = nullptr);
// Creates the folders that are missing; false with a message naming the folder.
bool CreateDataDirs(const DataDirs& dirs, std::string& error);

// The folder holding the running executable (empty when it cannot be told).
std::filesystem::path ExecutableDir();

struct AssetRootSearch {
    std::filesystem::path root;                // empty when not found
    std::vector<std::filesystem::path> tried;  // every candidate, in order
    std::string error;                         // set when root is empty
};
// flag: the --assets value (empty: search). installDir: the configured install folder (may be empty).
AssetRootSearch FindAssetRoot(const std::string& flag, const std::filesystem::path& exeDir,
                              const std::filesystem::path& installDir);

// The folders chosen at start.
class Paths {
public:
    static const std::filesystem::path& AssetRoot();
    static void SetAssetRoot(std::filesystem::path root);
    // AssetRoot() / relative.
    static std::filesystem::path Asset(std::string_view relative);

    static const DataDirs& Data();
    static void SetData(DataDirs dirs);
    static std::filesystem::path DataFile(std::string_view name) { return Data().data / name; }
    static std::filesystem::path StateFile(std::string_view name) { return Data().state / name; }
    static std::filesystem::path ConfigFile(std::string_view name) { return Data().config / name; }
};

}  // namespace host

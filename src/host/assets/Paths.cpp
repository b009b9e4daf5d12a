// Paths: XDG folders, the executable's folder and the asset root search.
#include "host/assets/Paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

namespace host {

namespace fs = std::filesystem;

namespace {
// Works out which folders the game uses and keeps the chosen ones in one process-wide PathState.
// ResolveDataDirs picks the data, state and config folders from the override or the environment,
// CreateDataDirs makes them on disk, and FindAssetRoot tries its candidates in order. These
// functions store nothing themselves: the caller hands their results to SetAssetRoot and SetData.
// Until that has happened the getters return empty paths, so the setters have to run first.
struct PathState {
    fs::path assetRoot;
    DataDirs data;
};
PathState& PathsState() {
    static PathState s;
    return s;
}

const char* SystemEnv(const char* name) {
    return std::getenv(name);
}

fs::path HomeDir(const EnvLookup& env) {
    // An empty HOME counts as unset. The path returned is a copy, so it does not depend on the
    // storage behind the environment or the password entry.
    if (const char* home = env("HOME"); home && *home) return home;
    // No HOME (a service, a bare container): the password database knows.
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && *pw->pw_dir) return pw->pw_dir;
    return {};
}

// $VAR/mergedig when VAR is an absolute path, else home/fallback/mergedig.
bool XdgDir(const EnvLookup& env, const char* var, const char* fallback, fs::path& out, std::string& error) {
    // With the value /srv/x the folder becomes /srv/x/mergedig; with the relative value x the home
    // default is used, as if the variable were unset.
    if (const char* v = env(var); v && *v && fs::path(v).is_absolute()) {
        out = fs::path(v) / "mergedig";
        return true;
    }
    fs::path home = HomeDir(env);
    if (home.empty()) {
        error = std::string("no home folder and ") + var + " is not set; pass --data-dir";
        return false;
    }
    out = home / fallback / "mergedig";
    return true;
}
}  // namespace

bool ResolveDataDirs(const std::string& dataDirOverride, DataDirs& out, std::string& error,
                     const EnvLookup& env) {
    // An empty env, the default, means the real environment. The const reference keeps the
    // temporary made here alive to the end of the function.
    const EnvLookup& lookup = env ? env : EnvLookup(SystemEnv);
    if (!dataDirOverride.empty()) {
        std::error_code ec;
        fs::path d = fs::absolute(fs::path(dataDirOverride), ec).lexically_normal();
        if (ec) {
            error = "--data-dir " + dataDirOverride + ": " + ec.message();
            return false;
        }
        out = {d, d, d};
        return true;
    }
    // Filled in a local, so out stays untouched when a later folder cannot be resolved.
    DataDirs d;
    if (!XdgDir(lookup, "XDG_DATA_HOME", ".local/share", d.data, error)) return false;
    if (!XdgDir(lookup, "XDG_STATE_HOME", ".local/state", d.state, error)) return false;
    if (!XdgDir(lookup, "XDG_CONFIG_HOME", ".config", d.config, error)) return false;
    out = d;
    return true;
}

bool CreateDataDirs(const DataDirs& dirs, std::string& error) {
    for (const fs::path* p : {&dirs.data, &dirs.state, &dirs.config}) {
        std::error_code ec;
        fs::create_directories(*p, ec);
        // The return value of create_directories is no sign of failure, since it is also false
        // when the folder already exists; ec and the check on disk decide instead.
        if (ec || !fs::is_directory(*p)) {
            error = "cannot create the folder " + p->string() + ": " +
                    (ec ? ec.message() : std::string("a file of that name is in the way"));
            return false;
        }
    }
    return true;
}

fs::path ExecutableDir() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    return exe.parent_path();
}

AssetRootSearch FindAssetRoot(const std::string& flag, const fs::path& exeDir, const fs::path& installDir) {
    AssetRootSearch r;
    std::error_code ec;
    // A given flag is the sole candidate: when it is not a folder the search fails instead of
    // falling back to another place.
    if (!flag.empty()) {
        fs::path p = fs::absolute(fs::path(flag), ec).lexically_normal();
        r.tried.push_back(p);
        if (fs::is_directory(p, ec))
            r.root = p;
        else
            r.error = "--assets " + flag + ": no such folder";
        return r;
    }
    std::vector<fs::path> candidates;
    if (!exeDir.empty()) {
        candidates.push_back(exeDir / "assets");
        // With exeDir /opt/g/bin this gives /opt/g/share/mergedig/assets.
        candidates.push_back((exeDir / ".." / "share" / "mergedig" / "assets").lexically_normal());
    }
    if (!installDir.empty()) candidates.push_back(installDir);
    for (const fs::path& c : candidates) {
        r.tried.push_back(c);
        if (fs::is_directory(c, ec)) {
            r.root = c;
            return r;
        }
    }
    r.error = "no assets folder found (looked in";
    for (size_t i = 0; i < r.tried.size(); ++i) r.error += (i ? ", " : " ") + r.tried[i].string();
    r.error += "); pass --assets";
    return r;
}

const fs::path& Paths::AssetRoot() {
    return PathsState().assetRoot;
}
void Paths::SetAssetRoot(fs::path root) {
    PathsState().assetRoot = std::move(root);
}
fs::path Paths::Asset(std::string_view relative) {
    return PathsState().assetRoot / fs::path(relative);
}
const DataDirs& Paths::Data() {
    return PathsState().data;
}
void Paths::SetData(DataDirs dirs) {
    PathsState().data = std::move(dirs);
}

}  // namespace host

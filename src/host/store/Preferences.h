// Preferences: the persistent key-value store that holds every save.
//
// Typed entries (int32, float, string). A read of a missing key, or of a key
// stored with another type, yields the caller's default. Reads and writes hit
// memory; dirty entries reach SQLite (WAL) in one transaction at Save(), and
// the engine hooks call Save() on pause, focus loss and quit and Tick() each
// frame, which saves at least once a real second while anything is dirty.
// A process killed at any instant leaves a file that opens and holds every
// entry as of its last completed Save().
//
// At Open the file is checked in full (integrity_check). A damaged file is
// moved aside as "<name>.damaged-<timestamp>" and the last good backup is
// restored; a missing file beside a backup is restored the same way (a
// deletion, or a crash inside an earlier recovery). Only a missing or
// zero-length file with no backup is a new store. OpenResult::notice tells
// the player what happened and how old the restored copy is.
//
// Backups: "<name>.bak", written through a temporary file from a store that
// passed the check, at open, every few minutes of play and at a clean close;
// plus a generation a day, "<name>.bak-<yyyymmdd>" (the day's last backup),
// the last five. A backup holding more play than the store (more saves, or entries
// where the store has none) is kept as a generation, never written over.
// Save failures warn once, and once more when saving works again.
// Ownership: the application owns the store (an engine service); the
// framework's setting helper reads it through Preferences::Current().
// Threading: main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace host {

enum class PrefType { Int = 0, Float = 1, String = 2 };

class Preferences {
public:
    struct OpenResult {
        std::unique_ptr<Preferences> store;  // null only when the folder cannot be written at all
        bool recovered = false;              // a damaged file was moved aside
        std::string notice;                  // what to tell the player, empty when all is well
        std::string error;                   // why the store could not be opened
    };

    // Opens (creating when missing) the store file at path.
    static OpenResult Open(const std::string& path);
    // A store that never touches the disk (tests).
    static std::unique_ptr<Preferences> InMemory();

    virtual ~Preferences();

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    void SetInt(std::string_view key, int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    // The stored type of a key, or false when missing.
    bool TypeOf(std::string_view key, PrefType& type) const;
    std::vector<std::string> Keys() const;

    // Writes every dirty entry in one transaction. False (and an error logged) on failure;
    // the entries stay dirty and are tried again.
    bool Save();
    // Called every frame with the seconds of a monotonic wall clock; saves
    // when dirty and a second has passed since the last save.
    void Tick(double realtimeSeconds);
    bool IsDirty() const;
    // The last Save failed (a warning said so once); why, "disk full" named as such.
    bool SaveFailing() const;
    const std::string& SaveFailure() const;
    const std::string& path() const;
    // Saves the file has committed in its life (kept in the file itself).
    int64_t SaveCount() const;
    // Called after every Save that committed to the file (not for an
    // in-memory store, nor for a Save with nothing to write). One handler;
    // an empty one removes it. It may read the store but not change it.
    void SetSavedHandler(std::function<void()> handler);

    // Saves, then copies the checked file to a backup generation of its own,
    // "<name>.bak-<yyyymmdd-hhmmss>-<label>", which the open restores from
    // like any other (a save about to be replaced). written is its path. An
    // in-memory store has nothing to copy: true with written empty.
    bool KeepGeneration(const std::string& label, std::string& written, std::string& error);

    // The store the game uses; null when none is installed.
    static Preferences* Current();
    static void SetCurrent(Preferences* store);

private:
    Preferences();
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace host

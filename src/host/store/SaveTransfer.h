// SaveTransfer: a save as one file a player can move to another machine.
//
// An export file is JSON text:
//   {"format": "MergeDig save", "version": 1, "exported": "<UTC time>",
//    "entries": [[key, "i", 12], [key, "f", "3f800000"], [key, "s", "text"], ...],
//    "checksum": "crc32:<8 hex digits>"}
// Integers are numbers, floats their 32-bit pattern in hex (exact, NaN
// included), texts JSON strings (bytes that are not UTF-8 go as
// {"hex": "..."}). The checksum is the CRC-32 of the compact "entries" text,
// so a changed, cut or foreign file is told apart from a save before
// anything is touched.
//
// ImportSave reads and checks the whole file first; only a sound file
// replaces the store, and the store's current contents are kept first as a
// backup generation of the store ("<name>.bak-<stamp>-import"). The
// replacement is one wipe and write, saved in one transaction.
//
// Threading: main thread only (the store is).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "host/store/Preferences.h"

namespace host {

struct SavedEntry {
    std::string key;
    PrefType type = PrefType::Int;
    int32_t i = 0;
    float f = 0.0f;
    std::string s;
};

constexpr int kSaveFileVersion = 1;

// Every entry of the store, sorted by key.
std::vector<SavedEntry> SnapshotStore(const Preferences& store);

// The text of an export file of these entries.
std::string SaveFileText(const std::vector<SavedEntry>& entries);
// Reads an export file's text; false with a reason a player can act on.
bool ParseSaveFile(const std::string& text, std::vector<SavedEntry>& entries, std::string& error);

// Writes the store to file (through a temporary file, so a failed export leaves no half file).
bool ExportSave(Preferences& store, const std::string& file, std::string& error);
// Checks file and, when it is a sound save, keeps the current one as a
// backup generation (backup: its path, empty for an in-memory store) and
// replaces the store's contents with it. On false nothing has changed.
bool ImportSave(Preferences& store, const std::string& file, std::string& backup, std::string& error);
// The check alone: whether file is a save ImportSave would take.
bool CheckSaveFile(const std::string& file, std::string& error);

// A running game takes an import only between two scenes (the objects of
// the old one write their values as they go). The app sets this handler;
// the settings screen calls RequestImport, which answers at once whether the
// file is sound and, when it is, has the app restart into the imported save.
class SaveTransferHooks {
public:
    using ImportHandler = std::function<bool(const std::string& file, std::string& error)>;
    static void SetImportHandler(ImportHandler handler);
    static bool RequestImport(const std::string& file, std::string& error);
    static bool HasImportHandler();
};

}  // namespace host

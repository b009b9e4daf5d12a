// SaveTransfer: export files of the store, checked before an import.
#include "host/store/SaveTransfer.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "host/assets/JsonText.h"
#include "host/core/Clock.h"
#include "host/core/Log.h"

namespace host {

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Turns a store's entries into a checksummed JSON text file and back, refusing a file that fails a
// check before the store is changed. Export runs from a sorted snapshot through the text writer to
// a temporary file that is renamed into place. Import reads and parses the whole file first, then
// has the store keep a backup generation, and only then wipes and refills it, so that order must
// stay. The check-only call shares the import's reader and parser. An import can also be requested
// through a single handler shared by the whole process, which must be set beforehand.
constexpr const char* kFormat = "MergeDig save";
// A save is a few hundred entries; anything far bigger is not one of ours.
constexpr uintmax_t kMaxFileBytes = 64u * 1024u * 1024u;

// The common reflected CRC-32, as zip and PNG use it: the nine bytes "123456789" give cbf43926.
// The table is built on the first call and kept. Changing any constant here makes every file
// exported earlier fail its checksum.
uint32_t Crc32(const std::string& bytes) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            // Eight one-bit steps are folded into each table entry, so the loop over the input
            // needs one look-up a byte.
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    uint32_t c = 0xFFFFFFFFu;
    // The byte is unsigned on purpose: a signed char above 0x7f would be sign-extended and spoil
    // more than the low eight bits.
    for (unsigned char b : bytes) c = table[(c ^ b) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// Whether the JSON writer takes s as it is (valid UTF-8, as it checks it).
bool IsUtf8(const std::string& s) {
    // The strict dump throws on invalid UTF-8, so the writer itself decides, and a text accepted
    // here cannot make the later dump of the list throw.
    try {
        (void)json(s).dump();
        return true;
    } catch (const json::exception&) {
        return false;
    }
}

// Two lowercase digits a byte, high half first, so the bytes c3 28 become "c328". FromHex takes
// exactly this form back.
std::string Hex(const std::string& bytes) {
    std::string out;
    out.reserve(bytes.size() * 2);
    for (unsigned char b : bytes) out += fmt::format("{:02x}", b);
    return out;
}

// Refuses an odd length, capitals and anything else Hex does not write; an empty text gives empty
// bytes. After a refusal out may hold the bytes decoded so far, so callers must not use it.
bool FromHex(const std::string& text, std::string& out) {
    if (text.size() % 2) return false;
    out.clear();
    for (size_t i = 0; i < text.size(); i += 2) {
        unsigned v = 0;
        for (size_t k = 0; k < 2; ++k) {
            const char c = text[i + k];
            // The first digit ends up in the high half: "3f" gives 3, then 3 * 16 + 15 = 63.
            v <<= 4;
            if (c >= '0' && c <= '9')
                v |= static_cast<unsigned>(c - '0');
            else if (c >= 'a' && c <= 'f')
                v |= static_cast<unsigned>(c - 'a' + 10);
            else
                return false;
        }
        out += static_cast<char>(v);
    }
    return true;
}

// Builds one [key, kind, value] row for each entry, in the order given. Both the file's rows and
// its checksum come from this list, so a change of shape here needs a matching change in
// ParseSaveFile and a thought for files already written.
json EntriesJson(const std::vector<SavedEntry>& entries) {
    json list = json::array();
    for (const SavedEntry& e : entries) {
        // Bytes that are not UTF-8 go out as an object with the one member "hex". A plain string
        // can never be mistaken for it, even one that looks like hex digits.
        json key = IsUtf8(e.key) ? json(e.key) : json{{"hex", Hex(e.key)}};
        switch (e.type) {
            case PrefType::Int:
                list.push_back(json::array({key, "i", e.i}));
                break;
            case PrefType::Float: {
                uint32_t bits = 0;
                // A float travels as its bit pattern, so it returns exactly, including NaN and
                // infinity, which JSON numbers cannot hold. 1.5 is written as "3fc00000".
                std::memcpy(&bits, &e.f, sizeof bits);
                list.push_back(json::array({key, "f", fmt::format("{:08x}", bits)}));
                break;
            }
            case PrefType::String:
                list.push_back(json::array({key, "s", IsUtf8(e.s) ? json(e.s) : json{{"hex", Hex(e.s)}}}));
                break;
        }
    }
    return list;
}

// The reverse of the two text forms EntriesJson writes, for keys and string values alike. An
// object with further members beside "hex" is refused.
bool ReadText(const json& v, std::string& out) {
    if (v.is_string()) {
        out = v.get<std::string>();
        return true;
    }
    if (v.is_object() && v.size() == 1 && v.contains("hex") && v["hex"].is_string())
        return FromHex(v["hex"].get<std::string>(), out);
    return false;
}

// For people who open the file: the parser does not read this time and the checksum does not cover
// it.
std::string UtcStamp() {
    const DateTime t = DateTimeFromTicks(Clock::UtcNowTicks());
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}Z", t.year, t.month, t.day, t.hour, t.minute,
                       t.second);
}

// Reads the whole file into text, or returns false with an error that already names the file, so
// callers pass it on unchanged.
bool ReadFile(const std::string& file, std::string& text, std::string& error) {
    std::error_code ec;
    const fs::file_status st = fs::status(file, ec);
    if (ec || !fs::exists(st)) {
        error = "there is no file " + file;
        return false;
    }
    // A folder exists too, so it has to be turned away separately.
    if (!fs::is_regular_file(st)) {
        error = file + " is not a file";
        return false;
    }
    const uintmax_t size = fs::file_size(file, ec);
    if (ec) {
        error = "cannot read " + file + ": " + ec.message();
        return false;
    }
    // Tested before the read, so an oversized file is never loaded into memory.
    if (size > kMaxFileBytes) {
        error = fmt::format("{} is not a MergeDig save (it is {} MB; saves are far smaller)", file,
                            size / (1024 * 1024));
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read " + file;
        return false;
    }
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        error = "cannot read " + file;
        return false;
    }
    return true;
}

// The handler lives inside a function so that it is constructed on first use, whichever source
// file's static initialisers run first.
SaveTransferHooks::ImportHandler& Handler() {
    static SaveTransferHooks::ImportHandler handler;
    return handler;
}

}  // namespace

// Sorting the keys makes the row order, and with it the checksum, depend only on the entries and
// not on the order Keys() returns.
std::vector<SavedEntry> SnapshotStore(const Preferences& store) {
    std::vector<SavedEntry> out;
    std::vector<std::string> keys = store.Keys();
    std::sort(keys.begin(), keys.end());
    for (const std::string& key : keys) {
        SavedEntry e;
        e.key = key;
        // The type is asked first because a getter of the wrong type would yield its default
        // instead of the stored value.
        if (!store.TypeOf(key, e.type)) continue;
        if (e.type == PrefType::Int) e.i = store.GetInt(key);
        if (e.type == PrefType::Float) e.f = store.GetFloat(key);
        if (e.type == PrefType::String) e.s = store.GetString(key);
        out.push_back(std::move(e));
    }
    return out;
}

std::string SaveFileText(const std::vector<SavedEntry>& entries) {
    const json list = EntriesJson(entries);
    // The checksum is taken over this compact form and not over the laid-out lines below. The
    // parser dumps its parsed list the same way, so line breaks and indents do not count, while a
    // changed key, kind or value does.
    const std::string compact = list.dump();
    // Written by hand so each entry sits on a line of its own and the checksum's text is easy to find.
    std::string out = "{\n";
    out += "  \"format\": " + json(kFormat).dump() + ",\n";
    out += fmt::format("  \"version\": {},\n", kSaveFileVersion);
    out += "  \"exported\": " + json(UtcStamp()).dump() + ",\n";
    out += "  \"entries\": [";
    // The separator goes before each row, so no comma trails the last one; an empty list closes on
    // the same line as "[]".
    for (size_t n = 0; n < list.size(); ++n) out += (n ? ",\n    " : "\n    ") + list[n].dump();
    out += list.empty() ? "],\n" : "\n  ],\n";
    out += fmt::format("  \"checksum\": \"crc32:{:08x}\"\n}}\n", Crc32(compact));
    return out;
}

// Fills entries only when the whole text passes; on failure it is left empty and error says why,
// without the file's name, which the callers add.
bool ParseSaveFile(const std::string& text, std::vector<SavedEntry>& entries, std::string& error) {
    entries.clear();
    const JsonText parsed = ParseJsonText(text, "save");
    if (!parsed.ok) {
        error = "it is damaged or cut short (" + parsed.error + ")";
        return false;
    }
    const json& root = parsed.value;
    if (!root.is_object() || !root.contains("format") || root["format"] != kFormat) {
        error = "it is not a MergeDig save";
        return false;
    }
    if (!root.contains("version") || !root["version"].is_number_integer()) {
        error = "it has no format version";
        return false;
    }
    const int64_t version = root["version"].get<int64_t>();
    // The version is judged before the entries, so a newer file with another layout is reported as
    // newer and not as damaged.
    if (version > kSaveFileVersion) {
        error =
            fmt::format("it was written by a newer version of the game (save format {}, this game reads {})",
                        version, kSaveFileVersion);
        return false;
    }
    if (version < 1) {
        error = fmt::format("its format version {} is not one this game wrote", version);
        return false;
    }
    if (!root.contains("entries") || !root["entries"].is_array() || !root.contains("checksum") ||
        !root["checksum"].is_string()) {
        error = "it is damaged (the entries or the checksum are missing)";
        return false;
    }
    const json& list = root["entries"];
    const std::string want = root["checksum"].get<std::string>();
    // Rows hold only strings, whole numbers and one-member objects, so parsing and dumping them
    // again gives the same text that was summed at export.
    if (want != fmt::format("crc32:{:08x}", Crc32(list.dump()))) {
        error = "it is damaged (the checksum does not match its contents)";
        return false;
    }
    std::vector<SavedEntry> out;
    out.reserve(list.size());
    for (size_t n = 0; n < list.size(); ++n) {
        const json& row = list[n];
        SavedEntry e;
        // Returns false so that a failed check can report and leave in one statement. Rows are
        // counted from 1 in the message.
        const auto bad = [&](const char* what) {
            error = fmt::format("it is damaged (entry {}: {})", n + 1, what);
            return false;
        };
        // The size is tested before row[1] is touched, since indexing a const array past its end
        // is undefined.
        if (!row.is_array() || row.size() != 3 || !row[1].is_string())
            return bad("not a key, a kind and a value");
        if (!ReadText(row[0], e.key) || e.key.empty()) return bad("no key");
        const std::string kind = row[1].get<std::string>();
        if (kind == "i") {
            if (!row[2].is_number_integer()) return bad("not a whole number");
            // Read as 64 bits so that 2147483648 is seen to be out of range instead of wrapping to
            // a negative int32.
            const int64_t v = row[2].get<int64_t>();
            if (v < INT32_MIN || v > INT32_MAX) return bad("a number out of range");
            e.type = PrefType::Int;
            e.i = static_cast<int32_t>(v);
        } else if (kind == "f") {
            std::string bytes;
            if (!row[2].is_string() || row[2].get<std::string>().size() != 8 ||
                !FromHex(row[2].get<std::string>(), bytes))
                return bad("not a number");
            uint32_t bits = 0;
            // Puts the bytes together high byte first, whatever the machine's byte order: 3f,
            // 3fc0, 3fc000, 3fc00000, which is 1.5 again.
            for (unsigned char b : bytes) bits = (bits << 8) | b;
            e.type = PrefType::Float;
            std::memcpy(&e.f, &bits, sizeof bits);
        } else if (kind == "s") {
            if (!ReadText(row[2], e.s)) return bad("not a text");
            e.type = PrefType::String;
        } else {
            return bad("an unknown kind of value");
        }
        out.push_back(std::move(e));
    }
    std::vector<std::string> keys;
    for (const SavedEntry& e : out) keys.push_back(e.key);
    std::sort(keys.begin(), keys.end());
    // Sorting brings equal keys side by side. They are compared after decoding, so a key written
    // once as text and once as hex still counts as twice; on import the later row would silently
    // replace the earlier.
    if (std::adjacent_find(keys.begin(), keys.end()) != keys.end()) {
        error = "it is damaged (a key appears twice)";
        return false;
    }
    entries = std::move(out);
    return true;
}

// Writes beside the target and renames over it, so a failed write leaves an earlier export of that
// name as it was.
bool ExportSave(Preferences& store, const std::string& file, std::string& error) {
    const std::string text = SaveFileText(SnapshotStore(store));
    std::error_code ec;
    const fs::path target(file);
    // A bare file name has no parent to create. A folder that could not be made shows up below,
    // when the temporary file does not open.
    if (!target.parent_path().empty()) fs::create_directories(target.parent_path(), ec);
    const std::string tmp = file + ".tmp";
    {
        // The inner block closes the stream before the rename, because Windows may refuse to
        // rename a file that is still open.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        // Pushes the buffered bytes out now, so that a full disk is noticed by the test below and
        // not lost in the destructor.
        out.flush();
        if (!out) {
            out.close();
            fs::remove(tmp, ec);
            error = "cannot write " + file;
            return false;
        }
    }
    fs::rename(tmp, file, ec);
    if (ec) {
        fs::remove(tmp, ec);
        error = "cannot write " + file + ": " + ec.message();
        return false;
    }
    return true;
}

// Applies the same tests as ImportSave with no store involved, so a file can be judged before
// anyone commits to importing it.
bool CheckSaveFile(const std::string& file, std::string& error) {
    std::string text;
    std::vector<SavedEntry> entries;
    if (!ReadFile(file, text, error)) return false;
    if (!ParseSaveFile(text, entries, error)) {
        error = file + ": " + error;
        return false;
    }
    return true;
}

// On success backup names the generation that holds the replaced save; it stays empty for an
// in-memory store, which has nothing to copy.
bool ImportSave(Preferences& store, const std::string& file, std::string& backup, std::string& error) {
    backup.clear();
    std::string text;
    std::vector<SavedEntry> entries;
    if (!ReadFile(file, text, error)) return false;
    if (!ParseSaveFile(text, entries, error)) {
        error = file + " was not imported: " + error;
        return false;
    }
    // Must come before DeleteAll: this copy is the way back to the current save, and without it
    // nothing is changed.
    if (!store.KeepGeneration("import", backup, error)) {
        error = "the current save could not be backed up, so nothing was imported: " + error;
        return false;
    }
    // Clears first so that keys the file lacks do not survive and mix two saves.
    store.DeleteAll();
    for (const SavedEntry& e : entries) {
        if (e.type == PrefType::Int) store.SetInt(e.key, e.i);
        if (e.type == PrefType::Float) store.SetFloat(e.key, e.f);
        if (e.type == PrefType::String) store.SetString(e.key, e.s);
    }
    // Unlike the earlier failures, false here does not mean the store is unchanged: in memory it
    // already holds the imported entries.
    if (!store.Save()) {
        // The wipe and the entries stay dirty and go out with the next save that works.
        error = "the imported save could not be written yet: " + store.SaveFailure();
        return false;
    }
    Log::Info(fmt::format("imported {} entries from {}{}", entries.size(), file,
                          backup.empty() ? "" : "; the save before it is kept as " + backup));
    return true;
}

// Replaces the handler set before; an empty one removes it, after which RequestImport refuses.
void SaveTransferHooks::SetImportHandler(ImportHandler handler) {
    Handler() = std::move(handler);
}

bool SaveTransferHooks::HasImportHandler() {
    return static_cast<bool>(Handler());
}

bool SaveTransferHooks::RequestImport(const std::string& file, std::string& error) {
    // Calling an empty std::function would throw, so a missing handler becomes an ordinary error.
    // Otherwise the handler alone decides the result and the error text.
    if (!Handler()) {
        error = "importing a save needs the game to be running";
        return false;
    }
    return Handler()(file, error);
}

}  // namespace host

// Save files: the import's check (ParseSaveFile) on the input as it is, then
// on the input with its checksum made right, so that the fuzzer gets past
// the checksum to the entries. A file the check takes is imported into a
// store; the store must then hold exactly its entries, and an export of the
// store must read back the same.
#include <array>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "host/store/Preferences.h"
#include "host/store/SaveTransfer.h"

namespace {

using fuzzsupport::Expect;

uint32_t Crc32(const std::string& bytes) {
    uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : bytes) {
        c ^= b;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    }
    return c ^ 0xFFFFFFFFu;
}

// The input with "checksum" set to the CRC of its "entries"; "" when it has no entries to sum.
std::string WithChecksum(std::string_view text) {
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (!doc.is_object() || !doc.contains("entries")) return {};
    try {
        doc["checksum"] = fmt::format("crc32:{:08x}", Crc32(doc["entries"].dump()));
        return doc.dump();
    } catch (const nlohmann::json::exception&) {
        return {};
    }
}

const std::string& ScratchFile() {
    static const std::string file = (fuzzsupport::ScratchFolder() / "save.json").string();
    return file;
}

bool Same(const host::SavedEntry& a, const host::SavedEntry& b) {
    if (a.key != b.key || a.type != b.type) return false;
    switch (a.type) {
        case host::PrefType::Int:
            return a.i == b.i;
        case host::PrefType::Float:
            return std::memcmp(&a.f, &b.f, sizeof a.f) == 0;
        case host::PrefType::String:
            return a.s == b.s;
    }
    return false;
}

void ExpectSame(const std::vector<host::SavedEntry>& a, const std::vector<host::SavedEntry>& b,
                const char* what) {
    Expect(a.size() == b.size(), what);
    for (size_t i = 0; i < a.size(); ++i) Expect(Same(a[i], b[i]), what);
}

void Import(const std::string& text) {
    std::vector<host::SavedEntry> entries;
    std::string error;
    if (!host::ParseSaveFile(text, entries, error)) {
        Expect(!error.empty(), "a refused save says why");
        return;
    }
    {
        std::ofstream out(ScratchFile(), std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    auto store = host::Preferences::InMemory();
    store->SetString("left over", "from the save before");
    std::string backup;
    if (!host::ImportSave(*store, ScratchFile(), backup, error))
        fuzzsupport::Fail("a checked save was not imported: " + error);

    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
    const std::vector<host::SavedEntry> held = host::SnapshotStore(*store);
    ExpectSame(held, entries, "the store holds exactly the imported entries");

    std::vector<host::SavedEntry> again;
    if (!host::ParseSaveFile(host::SaveFileText(held), again, error))
        fuzzsupport::Fail("an export of an imported save does not read: " + error);
    ExpectSame(again, held, "an export reads back the same");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(fuzzsupport::Text(data, size));
    Import(text);
    if (std::string fixed = WithChecksum(text); !fixed.empty()) Import(fixed);
    return 0;
}

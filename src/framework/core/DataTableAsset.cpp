// DataTableAsset: the table asset types and the JSON loader.
#include "framework/core/DataTableAsset.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <unordered_map>

#include "framework/core/GameFrameLog.h"
#include "host/assets/JsonText.h"

namespace GameFrame {

namespace {
// Turns JSON files into TableAsset objects, using a registry that maps an asset type's full name
// to its row reader and known fields. LoadDirectory picks and sorts the files, LoadFile reads each
// one, and Parse checks the document and builds the rows. A fault in the document as a whole
// yields null, while a bad row is logged and left out and the rest still load. Asset types must be
// added before a file naming them is parsed.
struct AssetTypes {
    std::mutex mutex;
    // The transparent comparator lets Find search by string_view without building a string.
    std::map<std::string, TableAssetType, std::less<>> byName;
};
AssetTypes& Types() {
    static AssetTypes* t = new AssetTypes();
    return *t;
}
}  // namespace

void TableAssets::Add(TableAssetType type) {
    AssetTypes& t = Types();
    std::lock_guard lock(t.mutex);
    std::string name = type.assetType->FullName();
    // Adding a name again replaces the entry in place, so pointers from Find then see the new
    // contents.
    t.byName[name] = std::move(type);
}

const TableAssetType* TableAssets::Find(std::string_view assetTypeName) {
    AssetTypes& t = Types();
    std::lock_guard lock(t.mutex);
    auto it = t.byName.find(assetTypeName);
    // The pointer outlives the lock. That holds because map elements keep their address when
    // others are added, and nothing here erases them.
    return it == t.byName.end() ? nullptr : &it->second;
}

std::unique_ptr<TableAsset> TableAssets::Parse(std::string_view name, std::string_view source,
                                               std::string_view text) {
    host::JsonText parsed = host::ParseJsonText(text, source);
    // An out-of-range number is null now: its row fails its own check below.
    for (const std::string& p : parsed.problems) Log::Error("{0}", p);
    if (!parsed.ok) {
        Log::Error("{0}: malformed JSON: {1}", source, parsed.error);
        return nullptr;
    }
    nlohmann::json doc = std::move(parsed.value);
    if (!doc.is_object()) {
        Log::Error("{0}: expected an object with \"type\" and \"tableList\"", source);
        return nullptr;
    }
    auto typeIt = doc.find("type");
    if (typeIt == doc.end() || !typeIt->is_string()) {
        Log::Error("{0}: \"type\" must name the table asset type", source);
        return nullptr;
    }
    const TableAssetType* type = Find(typeIt->get<std::string>());
    if (!type) {
        Log::Error("{0}: unknown table asset type '{1}'", source, typeIt->get<std::string>());
        return nullptr;
    }
    auto listIt = doc.find("tableList");
    if (listIt == doc.end() || !listIt->is_array()) {
        Log::Error("{0}: \"tableList\" must be an array of rows", source);
        return nullptr;
    }
    // An unknown field only warns, so extra keys in a file do not cost the table.
    for (auto& [key, value] : doc.items())
        if (key != "type" && key != "tableList") Log::Warning("{0}: unknown field '{1}'", source, key);

    auto asset = std::make_unique<TableAsset>();
    asset->name = std::string(name);
    asset->source = std::string(source);
    asset->assetType = type->assetType;
    asset->rowType = type->rowType;
    // Maps each accepted id to the number of its row, for the duplicate message below.
    std::unordered_map<int32_t, size_t> rowOfId;
    const nlohmann::json& list = *listIt;
    for (size_t i = 0; i < list.size(); ++i) {
        // Rows are counted from 1 in messages, so list[0] is reported as row 1.
        const size_t rowNumber = i + 1;
        const nlohmann::json& j = list[i];
        if (!j.is_object()) {
            Log::Error("{0}: row {1}: expected an object", source, rowNumber);
            continue;
        }
        for (auto& [key, value] : j.items())
            if (std::find(type->fields.begin(), type->fields.end(), key) == type->fields.end())
                Log::Warning("{0}: row {1}: unknown field '{2}'", source, rowNumber, key);
        std::vector<std::string> problems;
        std::shared_ptr<const IDataRow> row = type->readRow(j, problems);
        // A null row is the reader's sign of failure; its problems are logged one per line.
        if (!row) {
            for (const std::string& p : problems)
                Log::Error("{0}: row {1}: {2}; row left out", source, rowNumber, p);
            continue;
        }
        // emplace leaves an existing entry alone, so the first row with an id wins. With ids 5, 7,
        // 5, the third row is reported as already used by row 1 and tableList ends with two rows.
        // A row dropped earlier never claims its id.
        auto [it, fresh] = rowOfId.emplace(row->Id(), rowNumber);
        if (!fresh) {
            Log::Error("{0}: row {1}: field 'ID': id {2} is already used by row {3}; row left out", source,
                       rowNumber, row->Id(), it->second);
            continue;
        }
        asset->tableList.push_back(std::move(row));
    }
    // The asset is returned even when every row was left out, so tableList may be empty.
    return asset;
}

std::unique_ptr<TableAsset> TableAssets::LoadFile(const std::filesystem::path& file) {
    // Binary mode passes the bytes on without newline translation.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error("{0}: table asset file not found", file.string());
        return nullptr;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // The stem becomes the asset's name, so "Items.json" gives "Items", while the whole path
    // serves as source in messages.
    return Parse(file.stem().string(), file.string(), text.str());
}

std::vector<std::unique_ptr<TableAsset>> TableAssets::LoadDirectory(const std::filesystem::path& folder) {
    std::vector<std::unique_ptr<TableAsset>> out;
    std::error_code ec;
    // The error_code form returns false instead of throwing, so a path that cannot be examined is
    // reported like a missing folder.
    if (!std::filesystem::is_directory(folder, ec)) {
        Log::Error("{0}: configuration folder not found", folder.string());
        return out;
    }
    std::vector<std::filesystem::path> files;
    // Subfolders are not entered, and the extension match is case-sensitive, so "A.JSON" is
    // skipped.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    // Directory order is unspecified, so sorting gives a repeatable load order. Names compare as
    // text, which puts "T10.json" before "T2.json".
    std::sort(files.begin(), files.end(),
              [](const auto& a, const auto& b) { return a.filename().string() < b.filename().string(); });
    // A file that fails gives null and is skipped, so the result can be shorter than files.
    for (const auto& f : files)
        if (auto asset = LoadFile(f)) out.push_back(std::move(asset));
    return out;
}

}  // namespace GameFrame

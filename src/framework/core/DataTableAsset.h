// DataTableAsset: table assets in JSON and the loader that reads them.
//
// One file per table asset under the assets' "Config" folder:
//
//     { "type": "GameFrame.UIFormConfig",
//       "tableList": [ { "ID": 1, "FormName": "GameFrame.SampleForm", "PrefabPath": "UI/SampleForm.json" } ]
//       }
//
// "type" names a registered table asset type, which fixes the row type and
// its fields; the asset's name is the file name without ".json". Rows keep
// file order. A table asset type is declared once, in a .cpp:
//
//     GAMEFRAME_REGISTER_TABLE(UIFormConfig, "GameFrame.UIFormConfig", "GameFrame.UIFormConfigInfo",
//         GameFrame::TableField("ID", &UIFormConfigInfo::ID), ...);
//
// Bad content is reported with the file, the row and the field, and what can
// be kept is kept: a file that is missing or not JSON, or names no known
// type, yields no asset; a row with a missing field, a field of the wrong
// type or an id already used is left out; an unknown field is a warning.
// Field kinds: int32, int64, float, double, bool, text, named enums (member
// name or value) and arrays of those.
// Threading: loading reads files on the calling thread; registration happens
// during static initialisation.
#pragma once

#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/core/DataTable.h"
#include "framework/core/Enum.h"
#include "framework/core/Type.h"

namespace GameFrame {

// Base of the table asset types: T is the row type, tableList the rows in file order.
template <class T>
class BaseConfigurationTable {
public:
    using RowType = T;
    std::vector<T> tableList;
};

// One loaded table asset.
class TableAsset {
public:
    std::string name;    // the asset's display name (file name without extension)
    std::string source;  // where it came from, for messages
    const Type* assetType = nullptr;
    const Type* rowType = nullptr;
    std::vector<std::shared_ptr<const IDataRow>> tableList;
};

namespace detail {

template <class V>
bool ReadTableValue(const nlohmann::json& j, V& out, std::string& problem) {
    if constexpr (std::is_same_v<V, bool>) {
        if (!j.is_boolean()) return problem = "expected true or false", false;
        out = j.get<bool>();
        return true;
    } else if constexpr (std::is_same_v<V, std::string>) {
        if (!j.is_string()) return problem = "expected text", false;
        out = j.get<std::string>();
        return true;
    } else if constexpr (std::is_enum_v<V>) {
        if (j.is_string()) {
            if constexpr (NamedEnum<V>) {
                if (TryParseEnum(j.get<std::string>(), out)) return true;
            }
            return problem = "'" + j.get<std::string>() + "' is not a member of " + Type::Of<V>()->FullName(),
                   false;
        }
        using U = std::underlying_type_t<V>;
        U raw{};
        if (!ReadTableValue(j, raw, problem))
            return problem = "expected a member name of " + Type::Of<V>()->FullName(), false;
        out = static_cast<V>(raw);
        return true;
    } else if constexpr (std::is_integral_v<V>) {
        if (!j.is_number_integer()) return problem = "expected a whole number", false;
        if (j.is_number_unsigned()) {
            auto v = j.get<uint64_t>();
            if (v > static_cast<uint64_t>(std::numeric_limits<V>::max()))
                return problem = "number out of range", false;
            out = static_cast<V>(v);
        } else {
            auto v = j.get<int64_t>();
            if (v < static_cast<int64_t>(std::numeric_limits<V>::min()) ||
                (v > 0 && static_cast<uint64_t>(v) > static_cast<uint64_t>(std::numeric_limits<V>::max())))
                return problem = "number out of range", false;
            out = static_cast<V>(v);
        }
        return true;
    } else if constexpr (std::is_floating_point_v<V>) {
        if (!j.is_number()) return problem = "expected a number", false;
        out = j.get<V>();
        return true;
    } else {
        // std::vector<E>
        if (!j.is_array()) return problem = "expected an array", false;
        out.clear();
        for (size_t i = 0; i < j.size(); ++i) {
            typename V::value_type e{};
            if (!ReadTableValue(j[i], e, problem))
                return problem = "element " + std::to_string(i) + ": " + problem, false;
            out.push_back(std::move(e));
        }
        return true;
    }
}

}  // namespace detail

template <class Row>
struct TableFieldOf {
    std::string name;
    std::function<bool(Row&, const nlohmann::json&, std::string&)> read;
};

template <class Row, class V>
TableFieldOf<Row> TableField(std::string name, V Row::*member) {
    return {std::move(name), [member](Row& row, const nlohmann::json& j, std::string& problem) {
                return detail::ReadTableValue(j, row.*member, problem);
            }};
}

struct TableAssetType {
    const Type* assetType = nullptr;
    const Type* rowType = nullptr;
    std::vector<std::string> fields;
    // Reads one row; problems are "field 'X': ..." texts.
    std::function<std::shared_ptr<const IDataRow>(const nlohmann::json& row,
                                                  std::vector<std::string>& problems)>
        readRow;
};

class TableAssets {
public:
    template <class Asset>
    static bool Register(std::string assetFullName, std::string rowFullName,
                         std::vector<TableFieldOf<typename Asset::RowType>> fields) {
        using Row = typename Asset::RowType;
        static_assert(std::is_base_of_v<IDataRow, Row>, "rows implement IDataRow");
        TableAssetType t;
        t.assetType = Type::Register<Asset>(std::move(assetFullName), TypeKind::Class);
        t.rowType = Type::Register<Row, IDataRow>(std::move(rowFullName), TypeKind::Class);
        IDataTableManager::RegisterRowType<Row>();
        for (auto& f : fields) t.fields.push_back(f.name);
        t.readRow = [fields = std::move(fields)](
                        const nlohmann::json& j,
                        std::vector<std::string>& problems) -> std::shared_ptr<const IDataRow> {
            auto row = std::make_shared<Row>();
            for (const auto& f : fields) {
                auto it = j.find(f.name);
                if (it == j.end()) {
                    problems.push_back("field '" + f.name + "': missing");
                    continue;
                }
                std::string problem;
                if (!f.read(*row, *it, problem)) problems.push_back("field '" + f.name + "': " + problem);
            }
            if (!problems.empty()) return nullptr;
            return row;
        };
        Add(std::move(t));
        return true;
    }

    static const TableAssetType* Find(std::string_view assetTypeName);

    // Reads one asset from JSON text; problems are logged with source. Null when nothing can be used.
    static std::unique_ptr<TableAsset> Parse(std::string_view name, std::string_view source,
                                             std::string_view text);
    static std::unique_ptr<TableAsset> LoadFile(const std::filesystem::path& file);
    // Every "*.json" directly in folder, in file-name order.
    static std::vector<std::unique_ptr<TableAsset>> LoadDirectory(const std::filesystem::path& folder);

private:
    static void Add(TableAssetType type);
};

}  // namespace GameFrame

#define GAMEFRAME_REGISTER_TABLE(Asset, AssetFullName, RowFullName, ...) \
    static const bool GAMEFRAME_CONCAT(s_gameFrameTable_, __COUNTER__) = \
        ::GameFrame::TableAssets::Register<Asset>(AssetFullName, RowFullName, {__VA_ARGS__})

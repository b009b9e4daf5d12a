// Configuration tables: the table asset loader for every registered table
// type ("type" picks it), with every row it keeps read back through the table.
#include <string>

#include "FuzzSupport.h"
#include "framework/core/DataTableAsset.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto asset = GameFrame::TableAssets::Parse("Fuzz", "Config/Fuzz.json", fuzzsupport::Text(data, size));
    if (!asset) return 0;
    fuzzsupport::Expect(asset->assetType && asset->rowType, "a loaded table names its types");
    for (const auto& row : asset->tableList) fuzzsupport::Expect(row != nullptr, "a kept row is there");
    return 0;
}

// FrameworkTables: the row types of the framework's own tables.
//
// Asset references (templates, sprites, sounds) are asset paths relative to
// the assets folder; the components that use a row resolve them.
#pragma once

#include <cstdint>
#include <string>

#include "framework/core/DataTableAsset.h"

namespace GameFrame {

// Opening forms by their logic type.
struct UIFormConfigInfo : IDataRow {
    int32_t ID = 0;
    std::string FormName;    // the form logic's full type name
    std::string PrefabPath;  // the form's object template
    int32_t Id() const override { return ID; }
};
struct UIFormConfig : BaseConfigurationTable<UIFormConfigInfo> {};

// Setting an image by name.
struct SpriteConfigInfo : IDataRow {
    int32_t ID = 0;
    std::string ImageName;
    std::string ImageSprite;  // the image asset
    std::string Explain;      // a note
    int32_t Id() const override { return ID; }
};
struct SpriteConfig : BaseConfigurationTable<SpriteConfigInfo> {};

// The built-in localization table.
struct LanguageConfigInfo : IDataRow {
    int32_t ID = 0;
    std::string Key;
    std::string ChineseSimplified;
    std::string English;
    int32_t Id() const override { return ID; }
};
struct LanguageConfig : BaseConfigurationTable<LanguageConfigInfo> {};

// Sound lookups by name.
struct SoundConfigInfo : IDataRow {
    int32_t ID = 0;
    std::string SoundName;
    std::string SoundAsset;  // the audio clip
    std::string Remark;
    int32_t Id() const override { return ID; }
};
struct SoundConfig : BaseConfigurationTable<SoundConfigInfo> {};

// Entity templates by name.
struct EntitiesConfigInfo : IDataRow {
    int32_t ID = 0;
    std::string Name;
    std::string Prefab;  // the entity's object template
    std::string Remark;
    int32_t Id() const override { return ID; }
};
struct EntitiesConfig : BaseConfigurationTable<EntitiesConfigInfo> {};

}  // namespace GameFrame

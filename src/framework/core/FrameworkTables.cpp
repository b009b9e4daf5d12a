// FrameworkTables: registration of the framework's five table asset types.
#include "framework/core/FrameworkTables.h"

namespace GameFrame {

// Ties field names to the data members of each table's row struct through member pointers, so that
// rows can be handled by name. An entry gives the table type, its name, the name of its row type
// and then the fields. In all five the field string equals the member's name, and ID, the value
// Id() returns, comes first. The entries do not depend on one another.
GAMEFRAME_REGISTER_TABLE(UIFormConfig, "GameFrame.UIFormConfig", "GameFrame.UIFormConfigInfo",
                         TableField("ID", &UIFormConfigInfo::ID),
                         TableField("FormName", &UIFormConfigInfo::FormName),
                         TableField("PrefabPath", &UIFormConfigInfo::PrefabPath));
// The note field is called Explain here, not Remark as in the sound and entity tables.
GAMEFRAME_REGISTER_TABLE(SpriteConfig, "GameFrame.SpriteConfig", "GameFrame.SpriteConfigInfo",
                         TableField("ID", &SpriteConfigInfo::ID),
                         TableField("ImageName", &SpriteConfigInfo::ImageName),
                         TableField("ImageSprite", &SpriteConfigInfo::ImageSprite),
                         TableField("Explain", &SpriteConfigInfo::Explain));
// Each language is a field of its own, so a further one needs a member in LanguageConfigInfo and
// an entry here.
GAMEFRAME_REGISTER_TABLE(LanguageConfig, "GameFrame.LanguageConfig", "GameFrame.LanguageConfigInfo",
                         TableField("ID", &LanguageConfigInfo::ID),
                         TableField("Key", &LanguageConfigInfo::Key),
                         TableField("ChineseSimplified", &LanguageConfigInfo::ChineseSimplified),
                         TableField("English", &LanguageConfigInfo::English));
GAMEFRAME_REGISTER_TABLE(SoundConfig, "GameFrame.SoundConfig", "GameFrame.SoundConfigInfo",
                         TableField("ID", &SoundConfigInfo::ID),
                         TableField("SoundName", &SoundConfigInfo::SoundName),
                         TableField("SoundAsset", &SoundConfigInfo::SoundAsset),
                         TableField("Remark", &SoundConfigInfo::Remark));
// This row uses the bare names Name and Prefab where UIFormConfigInfo has FormName and PrefabPath.
GAMEFRAME_REGISTER_TABLE(EntitiesConfig, "GameFrame.EntitiesConfig", "GameFrame.EntitiesConfigInfo",
                         TableField("ID", &EntitiesConfigInfo::ID),
                         TableField("Name", &EntitiesConfigInfo::Name),
                         TableField("Prefab", &EntitiesConfigInfo::Prefab),
                         TableField("Remark", &EntitiesConfigInfo::Remark));

}  // namespace GameFrame

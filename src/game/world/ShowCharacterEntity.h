// ShowCharacterEntity and ShowCharacterData: a character model as a still preview.
//
// The ball list shows one per unlocked level under its entry's container,
// from the level's character prefab. The preview stands at the container's
// origin, unscaled and unturned, and takes the container's layer (so the
// camera that draws the list draws it); its shaft box, carry slots and walk
// objects are hidden. ShowCharacterData is the pooled show parameter,
// released when the preview hides. Owned by the entity manager. Main thread only.
#pragma once

#include <cstdint>

#include "framework/components/entity/EntityBindBehaviour.h"
#include "framework/core/ReferencePool.h"
#include "game/world/CharacterBind.h"

class ShowCharacterData final : public GameFrame::IReference {
public:
    int32_t ItemID = 0;
    static ShowCharacterData* Create(int32_t itemID);
    void Clear() override { ItemID = 0; }
};

class ShowCharacterEntity final : public GameFrame::EntiyLogicBindBehaviour<CharacterBind> {
public:
    ShowCharacterData* Data = nullptr;

    void OnShow(void* userData) override;
    void OnHide(bool isShutdown, void* userData) override;
};

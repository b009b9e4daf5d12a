// LocalizeText / LocalizeTMPText: labels that show the text of a localization key.
//
// When the widget becomes active it puts GetString(dictionaryKey) on the
// Text on its own object. LocalizeText trims the key and does nothing for
// an empty key; LocalizeTMPText (the rich-text label) uses the key as it
// stands. Without a localization component both leave the label alone.
// Content: {"type": "GameFrame.LocalizeText", "dictionaryKey": "title"}.
// Owned by its GameObject. Main thread only.
#pragma once

#include <string>

#include "host/core/Component.h"

namespace host {
class FieldTable;
}

namespace GameFrame {

class LocalizeText : public host::Behaviour {
public:
    std::string dictionaryKey;
    static const host::FieldTable& Fields();

protected:
    void OnEnable() override;
};

class LocalizeTMPText : public host::Behaviour {
public:
    std::string dictionaryKey;
    static const host::FieldTable& Fields();

protected:
    void OnEnable() override;
};

}  // namespace GameFrame

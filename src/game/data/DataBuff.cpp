// DataBuff: finishing moments on the local clock.
#include "game/data/DataBuff.h"

#include <algorithm>
#include <cmath>

#include "framework/core/GameFrameLog.h"
#include "framework/core/StringFormat.h"
#include "framework/core/Type.h"
#include "game/data/DataLinks.h"
#include "game/data/NodeValues.h"
#include "host/core/Clock.h"

using GameFrame::Log;

// Keeps a saved end moment and a ratio callback for each registered buff name, and answers from
// those two maps. Init empties the maps and Load refills them through LoadBuff and AddBuffInfo, so
// a buff is unknown until Load has run. CheckActive and AddBuffTime work on the end moment,
// GetBuffRatio on the callback, and the two GetAll functions join both into one multiplier.
GAMEFRAME_REGISTER_TYPE(DataBuff, "DataBuff", GameFrame::Data);

void DataBuff::Init() {
    Log::Info("Init DataBuff");
    m_BuffList.clear();
    // AddBuffInfo skips names already in this map, so a leftover entry would keep its buff from
    // being registered again by the next Load.
    m_BuffRatioDict.clear();
    m_EndTimes.clear();
}

void DataBuff::Load() {
    Log::Info("Load DataBuff");
    SetIsLoaded(true);
    LoadBuff();
}

void DataBuff::LoadBuff() {
    for (BuffType type : GameFrame::EnumValues<BuffType>()) {
        const std::string name = GameFrame::EnumName(type);
        // The name is captured by value because the callback is kept in the map long after the
        // loop's string is gone.
        AddBuffInfo(name, [this, name] { return GetBuffRatioValue(name); });
    }
}

void DataBuff::AddBuffInfo(std::string_view buffName, RatioBuffValue ratioBuffValue) {
    const std::string name(buffName);
    if (m_BuffRatioDict.count(name)) return;
    GameFrame::IDataNodeManager& nodes = DataLinks::Nodes();
    GameFrame::DataNode* node = nodes.GetOrAddNode(GameFrame::Text::Format(BuffStr, name));
    TextNodeValue::Keep(name, node);
    GameFrame::DataNode* finish = node->GetOrAddChild(BuffEndTimeStr);
    // The child's full name is the save key, so renaming either node would lose track of moments
    // already saved.
    GameFrame::BindableLongSave* end = GameFrame::BindableLongSave::Create(finish->FullName(), 0);
    SavedNodeValue<GameFrame::BindableLongSave>::Keep(end, finish);
    m_EndTimes[name] = end;
    m_BuffList.push_back(name);
    m_BuffRatioDict[name] = std::move(ratioBuffValue);
}

GameFrame::BindableLongSave* DataBuff::EndTime(std::string_view buffName) const {
    auto it = m_EndTimes.find(std::string(buffName));
    return it == m_EndTimes.end() ? nullptr : it->second;
}

bool DataBuff::CheckActive(std::string_view buffName) const {
    const GameFrame::BindableLongSave* end = EndTime(buffName);
    // The comparison is strict: a buff is already over at its exact end moment, and a saved 0 is
    // always in the past.
    return end && host::Clock::LocalNowTicks() < end->Value();
}

int64_t DataBuff::GetEndTime(std::string_view buffName) const {
    const GameFrame::BindableLongSave* end = EndTime(buffName);
    return end ? end->Value() : 0;
}

void DataBuff::AddBuffTime(std::string_view buffName, float addTime) {
    GameFrame::BindableLongSave* end = EndTime(buffName);
    if (!end) {
        Log::Error("not find buffName:{0}", buffName);
        return;
    }
    const int64_t now = host::Clock::LocalNowTicks();
    // With 20 s left, adding 30 s ends the buff 50 s from now; if it ended an hour ago, it ends 30
    // s from now.
    const int64_t start = std::max(end->Value(), now);
    end->SetValue(start +
                  static_cast<int64_t>(std::llround(static_cast<double>(addTime) * host::TicksPerSecond)));
}

float DataBuff::GetBuffRatio(std::string_view buffName) const {
    auto it = m_BuffRatioDict.find(std::string(buffName));
    if (it == m_BuffRatioDict.end() || !it->second) {
        Log::Error("not find buffName:{0}", buffName);
        return 0.0f;
    }
    return it->second();
}

float DataBuff::GetAllBoostRatio() const {
    // The ratio is a bonus on top of 1, so a running Boost gives 1 + 1 = 2.
    return CheckActive("Boost") ? 1.0f + GetBuffRatio("Boost") : 1.0f;
}

float DataBuff::GetAllSpeedRatio() const {
    return CheckActive("Speed") ? 1.0f + GetBuffRatio("Speed") : 1.0f;
}

float DataBuff::GetBuffRatioValue(std::string_view buffName) const {
    if (buffName == "Boost" || buffName == "Speed" || buffName == "Capacity") return 1.0f;
    Log::Error("not find buffName:{0}", buffName);
    return 0.0f;
}

void DataBuff::Shutdown() {
    m_BuffList.clear();
}

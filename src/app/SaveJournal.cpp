// SaveJournal: a JSON line per save, flushed at once so a kill keeps it.
#include "app/SaveJournal.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "host/store/Preferences.h"

namespace {

// The saved id of the current world (no entry before the second world).
constexpr const char* kWorldKey = "CompoundWorld";

// The current world's gold wallet, as the goods module keys it.
std::string GoldKey(const host::Preferences& store) {
    host::PrefType type{};
    int32_t world = 1;
    if (store.TypeOf(kWorldKey, type)) {
        if (type == host::PrefType::Int) world = store.GetInt(kWorldKey);
        if (type == host::PrefType::String) {
            const std::string text = store.GetString(kWorldKey);
            world = std::atoi(text.c_str());
        }
    }
    return fmt::format("Good_Gold_{}_Gold", world);
}

}  // namespace

SaveJournal::~SaveJournal() {
    Stop();
}

bool SaveJournal::Start(const std::string& file, host::Preferences& store, std::string& error) {
    Stop();
    m_file = std::fopen(file.c_str(), "a");
    if (!m_file) {
        error = fmt::format("cannot write the save journal {}: {}", file, std::strerror(errno));
        return false;
    }
    m_store = &store;
    Write("open");
    store.SetSavedHandler([this] { Write("save"); });
    return true;
}

void SaveJournal::Stop() {
    if (m_store) m_store->SetSavedHandler(nullptr);
    m_store = nullptr;
    if (m_file) std::fclose(m_file);
    m_file = nullptr;
}

namespace {
double WallNow() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}
}  // namespace

void SaveJournal::AfterFrame() {
    if (m_file && WallNow() - m_lastLine >= 0.25) Write("frame");
}

void SaveJournal::Write(const char* event) {
    if (!m_file || !m_store) return;
    const double wall = WallNow();
    m_lastLine = wall;
    nlohmann::json line = {{"event", event},
                           {"wall", wall},
                           {"saves", m_store->SaveCount()},
                           {"playTime", m_store->GetFloat("gamePlayTime", 0.0f)},
                           {"gold", m_store->GetString(GoldKey(*m_store), "")}};
    // A gold text that is not UTF-8 (a damaged save) is written with replacements, not thrown on.
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    std::fputs(text.c_str(), m_file);
    std::fputc('\n', m_file);
    std::fflush(m_file);
}

// EventProperties: the ordered name/value table that analytics events carry.
//
// Entries keep the order they were given in, as the services receive them.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

struct EventProperties {
    std::vector<std::pair<std::string, std::string>> entries;

    EventProperties() = default;
    EventProperties(std::initializer_list<std::pair<std::string, std::string>> list) : entries(list) {}

    void Add(std::string key, std::string value) { entries.emplace_back(std::move(key), std::move(value)); }
    bool empty() const { return entries.empty(); }
    size_t size() const { return entries.size(); }
    auto begin() const { return entries.begin(); }
    auto end() const { return entries.end(); }
};

// The parts of a list-form design event ("name:part1:part2").
using EventParts = std::vector<std::string>;

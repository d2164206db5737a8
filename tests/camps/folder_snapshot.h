#pragma once
// Every file and folder under a folder, by its path relative to it, with the
// file's bytes: to show that a command changed, created or removed nothing,
// or that two folders ended up the same.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "camps/camp_fixture.h"

namespace tarvik::campstest {

// Folders appear with a trailing "/" and no bytes.
using FolderSnapshot = std::map<std::string, Bytes>;

inline FolderSnapshot snapshotFolder(const std::string& folder) {
    namespace fs = std::filesystem;
    FolderSnapshot snapshot;
    const fs::path root = fs::u8path(folder);
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string name = fs::relative(entry.path(), root).generic_u8string();
        if (entry.is_directory())
            snapshot[name + "/"] = {};
        else
            snapshot[name] = fileBytes(entry.path().u8string());
    }
    return snapshot;
}

// Names the first file that differs, is missing or is new.
inline ::testing::AssertionResult sameFolder(const FolderSnapshot& actual, const FolderSnapshot& expected) {
    for (const auto& [name, bytes] : expected) {
        const auto it = actual.find(name);
        if (it == actual.end()) return ::testing::AssertionFailure() << name << " is gone";
        if (it->second != bytes)
            return ::testing::AssertionFailure()
                   << name << " changed (" << it->second.size() << " bytes, was " << bytes.size() << ")";
    }
    for (const auto& entry : actual)
        if (expected.count(entry.first) == 0)
            return ::testing::AssertionFailure() << entry.first << " is new";
    return ::testing::AssertionSuccess();
}

// Every player's identity and ratings, one text per slot and free agent, so
// that a comparison names the player that differs.
inline std::vector<std::string> playerStates(const League& league) {
    auto text = [](const std::string& where, const PlayerRecord& p) {
        std::string out = where + " " + std::to_string(p.playerId) + " " + p.displayName + " actual";
        for (int v : p.actual) out += " " + std::to_string(v);
        out += " potential";
        for (int v : p.potential) out += " " + std::to_string(v);
        out += " camp";
        for (int v : p.campPct) out += " " + std::to_string(v);
        return out;
    };
    std::vector<std::string> states;
    for (int t = 1; t <= kMaxTeams; ++t)
        for (int s = 1; s <= kSlots; ++s)
            states.push_back(
                text("team " + std::to_string(t) + " slot " + std::to_string(s), league.player(t, s)));
    for (std::size_t i = 0; i < league.faPool.size(); ++i)
        states.push_back(text("free agent " + std::to_string(i + 1), league.faPool[i]));
    return states;
}

}  // namespace tarvik::campstest

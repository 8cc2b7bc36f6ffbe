// A player's data of the test's own: a fresh temporary folder that holds the stored settings,
// the process-wide player data store read from it, and the host bridge cleared. Leaving the
// scope clears both again and removes the folder, so no test touches the player's real data
// or sees another test's.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

#include "data/GameData.h"
#include "engine/core/Settings.h"
#include "host/HostBridge.h"

namespace test_support {

class PlayerDataScope {
public:
    explicit PlayerDataScope(const std::string& tag) {
        static int serial = 0;
        dir_ = std::filesystem::temp_directory_path() /
               ("match3-" + tag + "-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        sugar::Settings::getInstance().setFilePath((dir_ / "settings.dat").string());
        GameData::resetInstance();
        HostBridge::reset();
    }
    ~PlayerDataScope() {
        HostBridge::reset();
        GameData::resetInstance();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    PlayerDataScope(const PlayerDataScope&) = delete;
    PlayerDataScope& operator=(const PlayerDataScope&) = delete;

    const std::filesystem::path& dir() const { return dir_; }

private:
    std::filesystem::path dir_;
};

}  // namespace test_support

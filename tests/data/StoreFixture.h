// A player data store on a settings file of its own in a fresh temporary folder, with the clock
// fixed and local time set to UTC, so that weekdays and day boundaries are the same everywhere.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Settings.h"
#include "data/GameData.h"
#include "pro/Clock.h"

// 2026-12-25 00:00:00 UTC is a Friday.
inline constexpr int64_t kFridayMidnight = 1798156800;
inline constexpr int64_t kDay = 86400;

class StoreFixture : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("TZ", "UTC", 1);
        tzset();
        static int serial = 0;
        dir = std::filesystem::temp_directory_path() /
              ("match3-store-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        pro::Clock::setFixedTime(kFridayMidnight + 10 * 3600);
        open();
    }
    void TearDown() override {
        data.reset();
        settings.reset();
        pro::Clock::useSystemTime();
        std::filesystem::remove_all(dir);
    }
    std::string path() const { return (dir / "settings.dat").string(); }
    // Reads the store again from its file, as the next start of the game does.
    void open() {
        data.reset();
        settings = std::make_unique<sugar::Settings>(path());
        data = std::make_unique<GameData>(*settings);
    }

    std::filesystem::path dir;
    std::unique_ptr<sugar::Settings> settings;
    std::unique_ptr<GameData> data;
};

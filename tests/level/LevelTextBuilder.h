// Test helper: builds level-file text from a few fields, with every board square enabled and
// every piece drawn from the colour table unless a test says otherwise. Defaults first, then
// each test changes only what it is about.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pro/IntVec2.h"

struct BoardText {
    int64_t map[pro::kBoardRows][pro::kBoardCols];
    int64_t layout[pro::kBoardRows][pro::kBoardCols];
    std::string layout2;  // JSON array text, or empty for none
    std::string link;     // JSON value text, or empty for none
    // Shape changes for malformed files: rows written (beyond 10 repeat the last row), entries
    // written per row, and raw JSON text replacing a whole row.
    int rows = pro::kBoardRows;
    int columns[pro::kBoardRows];
    std::string mapRowText[pro::kBoardRows];
    std::string layoutRowText[pro::kBoardRows];
    bool hasLayout = true;

    BoardText() {
        for (auto& row : map)
            for (int64_t& w : row) w = 1;
        for (auto& row : layout)
            for (int64_t& w : row) w = 0;
        for (int& n : columns) n = pro::kBoardCols;
    }

    std::string grid(const int64_t (&g)[pro::kBoardRows][pro::kBoardCols],
                     const std::string (&rowText)[pro::kBoardRows], bool shaped) const {
        std::string s = "[";
        const int rowCount = shaped ? rows : pro::kBoardRows;
        for (int i = 0; i < rowCount; ++i) {
            const int r = i < pro::kBoardRows ? i : pro::kBoardRows - 1;
            s += i == 0 ? "" : ",";
            if (!rowText[r].empty() && i == r) {
                s += rowText[r];
                continue;
            }
            s += "[";
            const int n = shaped ? columns[r] : pro::kBoardCols;
            for (int c = 0; c < n; ++c) s += (c == 0 ? "" : ",") + std::to_string(g[r][c < pro::kBoardCols ? c : 0]);
            s += "]";
        }
        return s + "]";
    }

    std::string toJson() const {
        std::string s = "{\"map\":" + grid(map, mapRowText, true);
        if (hasLayout) s += ",\"layout\":" + grid(layout, layoutRowText, false);
        if (!layout2.empty()) s += ",\"layout2\":" + layout2;
        if (!link.empty()) s += ",\"link\":" + link;
        return s + "}";
    }
};

struct LevelText {
    std::string movecount = "20";  // empty: no "movecount" key
    std::string time;              // JSON value of "time", or empty for none
    std::string targets = R"([{"target":3,"count":10}])";
    std::string scores = "[100,200,300]";
    std::string colors = "[1,3,2,3,3,3,4,3]";
    std::vector<BoardText> boards = std::vector<BoardText>(1);
    std::string tutorials;  // JSON array text, or empty for none

    std::string toJson() const {
        std::string s = "{";
        if (!movecount.empty()) s += "\"movecount\":" + movecount + ",";
        if (!time.empty()) s += "\"time\":" + time + ",";
        s += "\"targets\":" + targets + ",\"scores\":" + scores + ",\"colors\":" + colors + ",\"boards\":[";
        for (size_t i = 0; i < boards.size(); ++i) s += (i == 0 ? "" : ",") + boards[i].toJson();
        s += "]";
        if (!tutorials.empty()) s += ",\"tutorials\":" + tutorials;
        return s + "}";
    }
};

// Map word of an enabled square with the given belt type.
inline int64_t conveyorWord(int type) { return (static_cast<int64_t>(type) << 28) | 1; }

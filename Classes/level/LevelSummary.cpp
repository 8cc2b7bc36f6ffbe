/*
 * Describes a loaded level in two forms, a line of text for people and a JSON object for tools,
 * without changing it. Both walk the same targets, colours and boards, take names from the same
 * lookups and share the count of guided steps. Colour weights are divided back to file units in
 * both.
 */
#include "level/LevelSummary.h"

namespace {

int countGuided(const LevelInfo& level) {
    int guided = 0;
    for (const TutorialInfo& step : level.tutorials) guided += step.kind == TutorialInfo::KIND_GUIDED ? 1 : 0;
    return guided;
}

std::string describeBoard(const BoardInfo& board) {
    std::string text = "#" + std::to_string(board.index);
    // A board without rows has no box to print; the end row below is minRow + rowCount - 1, which
    // would fall before the start.
    if (board.rowCount == 0) {
        text += " empty";
    } else {
        // Both ends are inclusive: minRow 2 with rowCount 5 prints as rows 2-6.
        text += " rows " + std::to_string(board.minRow) + "-" + std::to_string(board.minRow + board.rowCount - 1) +
                " cols " + std::to_string(board.minCol) + "-" + std::to_string(board.minCol + board.colCount - 1);
    }
    if (board.conveyerLists.count > 0) {
        // The closing bracket is part of the singular or plural ending, giving "1 conveyor loop)"
        // or "2 conveyor loops)".
        text += " (" + std::to_string(board.conveyerLists.count) + " conveyor loop" +
                (board.conveyerLists.count == 1 ? ")" : "s)");
    }
    if (board.link == 1) text += " linked";
    return text;
}

}  // namespace

std::string describeLevel(const LevelInfo& level) {
    // Only the limit in force is shown, so a move count stored in a timed level does not appear.
    std::string text = level.usesMoves ? "moves " + std::to_string(level.moveCount)
                                       : "time " + std::to_string(level.timeLimit) + " s";
    text += "; targets ";
    if (level.targetCount == 0) text += "none";
    for (int i = 0; i < level.targetCount; ++i) {
        if (i > 0) text += ", ";
        // The name is a plain C string, so it is wrapped in std::string before anything can be
        // added to it.
        text += std::string(TargetCodes::getName(level.targetInfos[i].code)) + " x" +
                std::to_string(level.targetInfos[i].count);
    }
    text += "; stars " + std::to_string(level.starScores[0]) + "/" + std::to_string(level.starScores[1]) + "/" +
            std::to_string(level.starScores[2]) + "; colours ";
    if (level.colorCount == 0) text += "none";
    for (int i = 0; i < level.colorCount; ++i) {
        if (i > 0) text += ", ";
        // Loading multiplied the weight by this same scale, so the integer division loses nothing:
        // a file weight of 3 comes back as 3.
        text += std::string(getCandyColorName(level.colors[i])) + " " +
                std::to_string(level.colorWeights[i] / LevelInfo::kColorWeightScale);
    }
    text += "; boards ";
    if (level.boards.count == 0) text += "none";
    for (int b = 0; b < level.boards.count; ++b) {
        if (b > 0) text += ", ";
        text += describeBoard(*level.boards[b]);
    }
    text += "; tutorial " + std::to_string(level.tutorials.count) + (level.tutorials.count == 1 ? " step" : " steps");
    if (level.tutorials.count > 0) text += " (" + std::to_string(countGuided(level)) + " guided)";
    return text;
}

// The writer must stand where a value is allowed. Each Start call needs its End call, also after
// edits, or the output is not valid JSON. Empty lists are written as empty arrays, not left out.
void writeLevelSummaryJson(const LevelInfo& level, rapidjson::Writer<rapidjson::StringBuffer>& w) {
    w.StartObject();
    w.Key("moves");
    // The key "moves" is written for timed levels too, with 0, while "time" appears only for them;
    // a consumer can tell the two sorts of level by that key.
    w.Int(level.usesMoves ? level.moveCount : 0);
    if (!level.usesMoves) {
        w.Key("time");
        w.Int(level.timeLimit);
    }
    w.Key("targets");
    w.StartArray();
    for (int i = 0; i < level.targetCount; ++i) {
        w.StartObject();
        w.Key("code");
        w.Int(level.targetInfos[i].code);
        w.Key("name");
        w.String(TargetCodes::getName(level.targetInfos[i].code));
        w.Key("count");
        w.Int(level.targetInfos[i].count);
        w.EndObject();
    }
    w.EndArray();
    w.Key("stars");
    w.StartArray();
    for (int score : level.starScores) w.Int(score);
    w.EndArray();
    w.Key("colors");
    w.StartArray();
    for (int i = 0; i < level.colorCount; ++i) {
        w.StartObject();
        w.Key("color");
        w.Int(toInt(level.colors[i]));
        w.Key("name");
        w.String(getCandyColorName(level.colors[i]));
        w.Key("weight");
        w.Int(level.colorWeights[i] / LevelInfo::kColorWeightScale);
        w.EndObject();
    }
    w.EndArray();
    w.Key("boards");
    w.StartArray();
    for (const BoardInfo* board : level.boards) {
        w.StartObject();
        w.Key("index");
        w.Int(board->index);
        w.Key("link");
        // The raw value is written here, whereas the text form only mentions a link of 1.
        w.Int(board->link);
        w.Key("min_row");
        w.Int(board->minRow);
        w.Key("min_col");
        w.Int(board->minCol);
        w.Key("row_count");
        w.Int(board->rowCount);
        w.Key("col_count");
        w.Int(board->colCount);
        w.Key("conveyor_loops");
        w.Int(board->conveyerLists.count);
        w.EndObject();
    }
    w.EndArray();
    w.Key("tutorial_steps");
    w.Int(level.tutorials.count);
    w.Key("guided_steps");
    w.Int(countGuided(level));
    w.EndObject();
}

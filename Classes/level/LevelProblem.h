// A problem found in a level file: where (a path such as `boards[1].map[4]`, and the line and
// column of the text when the reader knows them) and what. Errors
// make the file not loadable (the catalogue then treats the level as missing); warnings are
// what a designer wants to know about a file that still loads.
#pragma once

#include <string>
#include <vector>

enum class ProblemSeverity { ERROR, WARNING };

struct LevelProblem {
    ProblemSeverity severity = ProblemSeverity::ERROR;
    std::string path;     // place in the file, empty for the file as a whole
    std::string message;  // what is wrong
    int line = 0;         // place in the text, both from 1; 0 when not known
    int column = 0;

    bool isError() const { return severity == ProblemSeverity::ERROR; }

    // "path: message", or just the message when there is no path.
    std::string toString() const;
};

using LevelProblems = std::vector<LevelProblem>;

bool hasErrors(const LevelProblems& problems);
int countErrors(const LevelProblems& problems);

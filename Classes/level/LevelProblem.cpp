/*
 * Turns one problem into text and counts the errors in a list; warnings do not add to the count.
 */
#include "level/LevelProblem.h"

std::string LevelProblem::toString() const { return path.empty() ? message : path + ": " + message; }

bool hasErrors(const LevelProblems& problems) { return countErrors(problems) > 0; }

int countErrors(const LevelProblems& problems) {
    int n = 0;
    for (const LevelProblem& p : problems) n += p.isError() ? 1 : 0;
    return n;
}

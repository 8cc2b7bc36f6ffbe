/*
 * Boils the results of many attempts down to one report in a single pass that sorts them by
 * outcome. Only moves left on wins are kept as a list, since quartiles need the sorted values. The
 * other figures come from running sums and counts, and the divisions wait until the pass is over.
 */
#include "sim/SimStats.h"

#include <algorithm>

const char* simOutcomeName(SimOutcome outcome) {
    switch (outcome) {
    case SimOutcome::NOT_RUN: return "not run";
    case SimOutcome::WON: return "won";
    case SimOutcome::FAILED: return "failed";
    case SimOutcome::STUCK: return "stuck";
    case SimOutcome::BROKEN: return "broken";
    }
    return "not run";
}

SimQuartiles computeQuartiles(std::vector<int> values) {
    SimQuartiles q;
    if (values.empty()) return q;
    std::sort(values.begin(), values.end());
    // For {2, 4, 8, 10} and p = 0.25 the position is 0.75, so the result is 2 + 0.75 x (4 - 2) =
    // 3.5. With one value both indices are 0.
    const auto at = [&values](double p) {
        const double position = p * static_cast<double>(values.size() - 1);
        const auto below = static_cast<std::size_t>(position);
        const std::size_t above = std::min(below + 1, values.size() - 1);
        const double fraction = position - static_cast<double>(below);
        return values[below] + fraction * (values[above] - values[below]);
    };
    q.q1 = at(0.25);
    q.median = at(0.5);
    q.q3 = at(0.75);
    return q;
}

SimBotReport summarizeAttempts(const std::vector<SimAttemptResult>& results, double wallSeconds) {
    SimBotReport report;
    report.runs = static_cast<int>(results.size());
    report.wallSeconds = wallSeconds;
    std::vector<int> movesLeftOnWins;
    double scoreSum = 0.0;
    int ran = 0;
    uint64_t frames = 0;
    for (const SimAttemptResult& r : results) {
        if (r.outcome == SimOutcome::NOT_RUN) {
            ++report.notRun;
            continue;
        }
        ++ran;
        scoreSum += r.score;
        frames += r.frames;
        if (r.outcome == SimOutcome::WON) {
            ++report.won;
            movesLeftOnWins.push_back(r.movesLeft);
            // The clamp keeps the index inside the four counters.
            report.starsOnWins[static_cast<std::size_t>(std::clamp(r.stars, 0, 3))] += 1;
        } else if (r.outcome == SimOutcome::FAILED) {
            ++report.failed;
        } else if (r.outcome == SimOutcome::BROKEN) {
            ++report.broken;
        } else {
            ++report.stuck;
        }
    }
    // Attempts that did not run lower the win rate but not the mean score: 10 results with 2
    // NOT_RUN and 4 won give 0.4, while the score is averaged over 8.
    if (report.runs > 0) report.winRate = static_cast<double>(report.won) / report.runs;
    if (ran > 0) report.meanScore = scoreSum / ran;
    if (!movesLeftOnWins.empty()) {
        double sum = 0.0;
        for (int m : movesLeftOnWins) sum += m;
        report.movesLeftMean = sum / static_cast<double>(movesLeftOnWins.size());
    }
    // The list is moved away here, so the mean has to be taken before this.
    report.movesLeft = computeQuartiles(std::move(movesLeftOnWins));
    report.gameSeconds = static_cast<double>(frames) / 60.0;
    return report;
}

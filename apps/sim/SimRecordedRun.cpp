/*
 * Plays a level's attempts on threads or in worker processes and collects one record for each.
 * Both ways use the same callback, which turns its record into a JSON note; the notes are parsed
 * back here once all attempts are over, so the two ways give records of the same form. An attempt
 * without a usable note still gets a record, with its seed and the reason, from which the replay
 * text is made.
 */
#include "sim/SimRecordedRun.h"

#include <chrono>

#include "sim/SimBot.h"
#include "sim/SimProgress.h"
#include "sim/SimThreads.h"
#include "sim/SimWorkers.h"

SimRecordedRun runRecordedAttempts(const SimLevelFile& file, const SimRunSettings& settings, SimProgress* progress) {
    SimRecordedRun run;
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::string> notes;
    // The record leaves the callback only as text, because a worker process shares no memory with
    // this one.
    const SimAttemptNoteFunction play = [&](int k, std::string& note) {
        SimBreach breach;
        breach.checked = settings.check;
        SimAttemptRecord record;
        const SimAttemptResult r =
            playBotAttempt(file, settings.seed + static_cast<unsigned>(k), settings.policy, &breach, &record);
        record.attempt = k;
        note = simAttemptJson(record, file.path);
        return r;
    };
    const auto heard = [progress](int done) {
        if (progress) progress->update(done);
    };
    run.results = settings.processes
                      ? runAttemptsInWorkers(settings.runs, {settings.jobs, settings.silenceLimitSeconds}, play,
                                             run.problems, notes, heard)
                      : runAttemptsOnThreads(settings.runs, settings.jobs, play, run.problems, notes, heard);
    run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.records.resize(run.results.size());
    for (std::size_t k = 0; k < run.results.size(); ++k) {
        SimAttemptRecord& record = run.records[k];
        std::string error;
        // Either sign is enough: an outcome other than NOT_RUN, or a note that is not empty. A
        // reported attempt whose note does not parse is treated as damaged.
        const bool reported = run.results[k].outcome != SimOutcome::NOT_RUN || !notes[k].empty();
        if (!reported || !parseSimAttemptJson(notes[k], record, error)) {
            // The attempt stopped, or its worker died or hung, before it reported: only its seed
            // is known.
            record = SimAttemptRecord();
            record.why = reported               ? "its worker sent a damaged record (" + error + ")"
                         : settings.processes ? "its worker crashed or hung before it reported"
                                              : "it stopped with an error before it reported";
            // Keeps the result in step with the emptied record, so the statistics do not count an
            // outcome whose details are lost.
            run.results[k].outcome = SimOutcome::NOT_RUN;
        }
        // Set for parsed and emptied records alike: the replay command needs seed and policy even
        // when nothing came back.
        record.attempt = static_cast<int>(k);
        record.seed = settings.seed + static_cast<unsigned>(k);
        record.policy = simPolicyName(settings.policy);
    }
    return run;
}

std::string describeAttemptTrouble(const std::string& levelFile, const SimAttemptRecord& record, bool checked) {
    SimBreach breach;
    breach.checked = checked;
    breach.seed = record.seed;
    breach.what = record.why;
    breach.moves = record.moves;
    switch (record.outcome) {
    case SimOutcome::STUCK: return describeStuck(levelFile, breach);
    case SimOutcome::BROKEN: return describeBreach(levelFile, breach);
    case SimOutcome::NOT_RUN:
        return "not run with seed " + std::to_string(record.seed) + ": " + record.why +
               "\n  replay: " + simBotReplayCommand(levelFile, record.seed, record.policy);
    case SimOutcome::WON:
    case SimOutcome::FAILED: break;
    }
    return "";
}

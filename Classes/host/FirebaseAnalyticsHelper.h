// FirebaseAnalyticsHelper: the game's analytics events, sent to the host's analytics class
// "GAHelper" with the calling pattern of HostBridge (a method the host lacks is skipped). Level
// results travel as one JSON object printed without whitespace. Main thread only.
#pragma once

#include <string>

// A set of static functions without state, so no instance is needed and the calls don't depend on
// one another. Each sends its event straight away.
class FirebaseAnalyticsHelper {
public:
    static void logLevelStart(int level);
    // For the event that carries moves: remainMove and useMove are sent only here. The arguments
    // become the JSON of levelUpJson.
    static void logLevelUp(int levelId, long long timeMillis, int score, int addMove, int remainMove, int useMove,
                           const std::string& startBooster, const std::string& levelBooster,
                           const std::string& generateElems, const std::string& activeElems);
    // Calls logLevelEndAndQuit with isQuit 0 and reports the targets still open in remainTargets.
    static void logLevelEnd(int levelId, long long timeMillis, int score, int addMove, const std::string& remainTargets,
                            const std::string& startBooster, const std::string& levelBooster,
                            const std::string& generateElems, const std::string& activeElems);
    // The same data as logLevelEnd, sent with isQuit 1.
    static void logLevelQuit(int levelId, long long timeMillis, int score, int addMove, const std::string& remainTargets,
                             const std::string& startBooster, const std::string& levelBooster,
                             const std::string& generateElems, const std::string& activeElems);
    // The shared path of the two above. Any isQuit other than 0 counts as a quit.
    static void logLevelEndAndQuit(int isQuit, int levelId, long long timeMillis, int score, int addMove,
                                   const std::string& remainTargets, const std::string& startBooster,
                                   const std::string& levelBooster, const std::string& generateElems,
                                   const std::string& activeElems);
    // The name is sent as given; the current scene isn't remembered here.
    static void setCurrentScene(const std::string& name);
    static void setCurrentDialog(const std::string& name);
    static void clickButton(const std::string& name);
    // Only reports: the balance is not touched, so the caller changes the coins itself, as
    // HostBridge does with plusCoin before earnCoin. The amount is passed on with the sign it was
    // given.
    static void spendCoin(const std::string& item, int amount, const std::string& detail);
    static void earnCoin(const std::string& source, int amount, const std::string& detail);

    // The JSON texts of the level events (exposed for tests).
    static std::string levelUpJson(int levelId, long long timeMillis, int score, int addMove, int remainMove,
                                   int useMove, const std::string& startBooster, const std::string& levelBooster,
                                   const std::string& generateElems, const std::string& activeElems);
    // Used for both the end and the quit event, so a change to its keys alters both.
    static std::string levelEndJson(int levelId, long long timeMillis, int score, int addMove,
                                    const std::string& remainTargets, const std::string& startBooster,
                                    const std::string& levelBooster, const std::string& generateElems,
                                    const std::string& activeElems);
};

// DesktopHost: the host of the desktop game. There is no ad network and no store here, and it
// says so: a rewarded video is a clearly labelled stand-in overlay (a 3-second countdown, then
// Watch; Skip at any time), a purchase is a clearly labelled test purchase dialog (Confirm or
// Cancel, no money charged), rating opens nothing and shows a notice. Both answer the game
// through the same native callbacks a phone host uses. There is no banner and no localized
// price, so the list prices show. Analytics and level logs are appended as JSON lines
// {"t": seconds, "method": ..., "args": [...]} to a file the player can read.
#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "engine/core/HostRuntime.h"

class DesktopHost : public sugar::HostRuntime {
public:
    static constexpr float VIDEO_COUNTDOWN_SECONDS = 3.0f;

    // A host logging to `analyticsPath` (no log when empty).
    static std::shared_ptr<DesktopHost> create(const std::string& analyticsPath);

    const std::string& getAnalyticsPath() const { return _analyticsPath; }

private:
    explicit DesktopHost(std::string analyticsPath) : _analyticsPath(std::move(analyticsPath)) {}
    void log(const char* method, const sugar::HostArgs& args);

    std::string _analyticsPath;
    std::mutex _logMutex;
};

// The overlays, exposed for tests: shown on the running scene above everything.
void showVideoStandIn(int rewardKind);
void showTestPurchase(const std::string& productId);
void showHostNotice(const std::string& text);

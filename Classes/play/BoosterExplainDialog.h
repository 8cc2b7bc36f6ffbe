// BoosterExplainDialog: while the player picks the target of a booster, a panel shows the
// booster and what it does. It has no visible mask and lets every touch through to the board
// below; the scene closes it when the booster use ends.
#pragma once

#include "data/BoosterType.h"
#include "pro/Popup.h"

class BoosterExplainDialog : public pro::Popup {
public:
    // The open panel; null while none is open.
    static BoosterExplainDialog* _instance;

    static sugar::RefPtr<BoosterExplainDialog> createWithType(BoosterType type);
    ~BoosterExplainDialog() override;
    bool initWithType(BoosterType type);
    void onClose() override;
};

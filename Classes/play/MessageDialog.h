// MessageDialog: a plain notice with one text and an OK button ("btn_ok", also "btn_close" and
// the Back key). Used where the game cannot go on as asked, such as a level whose file was
// refused, so that the player always sees why and has a way back.
#pragma once

#include <string>

#include "pro/Popup.h"

class MessageDialog : public pro::Popup {
public:
    static sugar::RefPtr<MessageDialog> createWithText(const std::string& text);
    // True even without the layout file: the text then shows on a plain label.
    bool initWithText(const std::string& text);
    const std::string& getText() const { return text; }

private:
    std::string text;
};

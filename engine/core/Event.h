// An event being dispatched. A listener that has handled it calls stopPropagation(); the
// listeners after it in priority order then do not see it.
#pragma once

namespace sugar {

class Node;

class Event {
public:
    enum class Type { Touch, Keyboard };

    explicit Event(Type type) : type_(type) {}
    Type getType() const { return type_; }
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }
    // The node of the listener being called (null for fixed-priority listeners).
    Node* getCurrentTarget() const { return currentTarget_; }
    void setCurrentTarget(Node* node) { currentTarget_ = node; }

private:
    Type type_;
    bool stopped_ = false;
    Node* currentTarget_ = nullptr;
};

}  // namespace sugar

#pragma once
#include <string>

namespace engine {

// An object of the phone system's runtime reached through the mobile bridge (a class, an activity,
// a package manager, an intent). A bridge hands them out as shared handles and releases the runtime's
// reference when the last handle goes.
class MobileObject {
public:
    explicit MobileObject(std::string description) : _description(std::move(description)) {}
    virtual ~MobileObject() = default;
    MobileObject(const MobileObject&) = delete;
    MobileObject& operator=(const MobileObject&) = delete;

    // What it is, for messages ("activity", "intent for com.example.app").
    const std::string& Description() const { return _description; }

private:
    std::string _description;
};

} // namespace engine

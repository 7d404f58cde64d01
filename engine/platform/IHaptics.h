#pragma once

namespace engine {

// The device's haptic feedback: one short pulse of a kind per request.
class IHaptics {
public:
    enum class Kind { LightImpact, MediumImpact, HeavyImpact, Success, Failure, Warning };

    virtual ~IHaptics() = default;
    // A value outside Kind is ignored.
    virtual void Trigger(Kind kind) = 0;
    // When on, each request is also written as a log line.
    virtual void SetDebugLog(bool on) = 0;
    virtual bool DebugLog() const = 0;

    // "LightImpact", ..., "Warning"; nullptr for a value outside Kind.
    static const char* KindName(Kind kind) {
        switch (kind) {
        case Kind::LightImpact: return "LightImpact";
        case Kind::MediumImpact: return "MediumImpact";
        case Kind::HeavyImpact: return "HeavyImpact";
        case Kind::Success: return "Success";
        case Kind::Failure: return "Failure";
        case Kind::Warning: return "Warning";
        }
        return nullptr;
    }
};

} // namespace engine

#pragma once
#include "crew/OptionNumbers.h"
#include "crew/SpeedLadder.h"
#include "parts/PartContext.h"

#include <array>
#include <cstdint>

namespace crewcall {

// The captain's call for reverse after touchdown: the idle samples counted towards it, then asked.
enum class ReverseCall { Armed, OneIdleSample, TwoIdleSamples, Asked };

// The reversers as the crew has reported them: stowed, reported on, and the captain having asked
// for them off.
enum class Reversers { Stowed, Deployed, OffAsked };

// The takeoff command and reply, takeoff-roll speeds, V1, rotate, V2, the fixed-speed ladders of
// the takeoff and landing rolls, and the reverser dialogue.
class SpeedCallouts {
public:
    explicit SpeedCallouts(PartContext& context) : context_(context), numbers_(context) {}
    // A speed edit that does not hold a whole number ends the call where it is needed; it is
    // reported once while its text stays.
    void CallSpeeds();

private:
    void CallTakeoff();
    void ReplyTakeoffPower();
    void RearmTakeoff();
    void CallReversers();
    void CallTakeoffRoll();
    void CallV2();
    void CallLadder();
    void CallTakeoffLadder(bool kmh);
    void CallLandingLadder(bool kmh);
    void ClearLadderGroup(LadderGroup group);
    void SetTakeoffRollFlags();

    bool OnGround() const;
    // An edit's speed in raw IAS units, in the unit rgSpeed selects; offset is added to the
    // number first (V1 less 10 for the ladder's limit).
    std::int64_t SpeedReference(const TEdit& edit, std::int32_t offset = 0);

    PartContext& context_;
    OptionNumbers numbers_;

    bool takeoffCalled_ = false;
    bool takeoffPowerCalled_ = false;
    bool speedIncreasingCalled_ = false;
    bool v1Called_ = false;
    bool rotateCalled_ = false;
    bool v2Called_ = false;
    std::array<bool, kLadderEntries> ladderCalled_{};
    ReverseCall reverseCall_ = ReverseCall::Armed;
    Reversers reversers_ = Reversers::Stowed;
};

}  // namespace crewcall

/*
 * Turns each stream sample into writes on the module: the converted record first, then the
 * pushback's own ground speed over it, and last the hot-key counts. Pushback commands come back
 * through a callback, and control writes are collected during Apply for FlightGearInput to report.
 * Apply and Serving share serving_, so the end of a stream is handled once.
 */
#include "sim/flightgear/FlightGearBridge.h"

#include "link/FlightFields.h"
#include "link/Fsuipc_fs.h"
#include "link/RecordEncoding.h"
#include "sim/flightgear/FlightGearRecord.h"
#include "sim/FsuipcModule.h"

#include <cmath>

namespace crewcall {

// The callback captures this, so the bridge must stay at its address while the module can call it.
FlightGearBridge::FlightGearBridge(FsuipcModule& module) : module_(module) {
    module_.OnPushbackCommand([this](std::int32_t command) { pushback_.Command(command); });
    module_.SetPushbackState(pushback_.State());
}

void FlightGearBridge::Apply(const FlightGearSample& sample, std::int64_t ms) {
    using F = FgField;
    // Asked before Received notes the new sample, or the gap would no longer show.
    Serving(ms);  // a stream that comes back after a silence is a new one
    stream_.Received(ms);
    serving_ = true;
    FlightGearSample held = sample;
    held[F::OuterMarker] = outer_.Update(sample.Flag(F::OuterMarker), ms);
    held[F::MiddleMarker] = middle_.Update(sample.Flag(F::MiddleMarker), ms);
    WriteFlightGearRecord(held, module_);
    module_.WriteText(kAircraftTitleOffset, kAircraftTitleBytes, sample.aircraft);

    pushback_.Advance(ms, sample[F::ParkingBrake] >= 0.5);
    module_.SetPushbackState(pushback_.State());
    // Replaces the ground speed the record has just written, so this has to follow
    // WriteFlightGearRecord.
    if (const auto speed = pushback_.GroundSpeedMs()) {
        const FlightFieldInfo* groundSpeed = FindFlightField("GroundSpeed");
        module_.WriteValue(groundSpeed->offset, groundSpeed->bytes, std::llround(*speed * kGroundSpeedScale));
    }

    controls_.Follow(module_.TakeControlWrites());

    keys_.Update({sample[F::KeyShiftC], sample[F::KeyKeypad0], sample[F::KeyKeypad1], sample[F::KeyKeypad2],
                  sample[F::KeyKeypad3], sample[F::KeyKeypad4]},
                 module_);
}

std::string FlightGearBridge::FlightGearInput(std::int64_t ms) const {
    return std::string(pushback_.Steering(ms) ? "1," : "0,") + controls_.InputFields() + "\n";
}

bool FlightGearBridge::Serving(std::int64_t ms) {
    const bool live = stream_.Live(ms);
    // Acts only on the change from live to silent; before the first sample nothing is freed.
    if (serving_ && !live) {
        module_.FreeHotKeySlots();
        keys_ = HotKeyCounters{};
    }
    serving_ = live;
    return live;
}

}  // namespace crewcall

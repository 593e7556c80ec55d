/*
 * Flies a flight on a thread of its own, moving it under the server's lock to the time elapsed
 * since the thread began.
 */
#include "platform/posix/LiveFlight.h"

#include <chrono>

namespace crewcall {

namespace {

constexpr std::chrono::milliseconds kStep{10};  // how often the flight moves on

}  // namespace

LiveFlight::LiveFlight(const MakeFlight& makeFlight)
    : flight_(makeFlight(module_)), server_(module_), thread_([this] { Fly(); }) {}

LiveFlight::~LiveFlight() {
    {
        const std::lock_guard lock(stopMutex_);
        stopping_ = true;
    }
    stopSignal_.notify_all();
    thread_.join();
}

void LiveFlight::Fly() {
    const auto start = std::chrono::steady_clock::now();
    std::unique_lock lock(stopMutex_);
    // The wait is both the step timer and the stop check: it releases stopMutex_ while sleeping,
    // and its predicate catches a stop set before the wait began.
    while (!stopSignal_.wait_for(lock, kStep, [this] { return stopping_; })) {
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
        // Every exchange sees one instant of the flight.
        server_.WithModule([&](FsuipcModule&) { flight_->AdvanceTo(ms.count()); });
    }
}

}  // namespace crewcall

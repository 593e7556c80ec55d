/*
 * Stands in for a recogniser while its model loads. Start launches the load, Feed stores the sound
 * in waiting_, and Feed, Partial, Ready and Finish each begin with TakeLoaded, which adopts a
 * finished load and replays what was stored. A failed load leaves its reason in problem_ until the
 * next Start.
 */
#include "voice/LazyRecogniser.h"

#include <chrono>
#include <exception>
#include <stdexcept>
#include <utility>

namespace crewcall {

LazyRecogniser::LazyRecogniser(Load load, Launch launch) : load_(std::move(load)), launch_(std::move(launch)) {}

// A load still running is waited for: it uses nothing of this object but the load function.
LazyRecogniser::~LazyRecogniser() {
    if (loading_.valid()) loading_.wait();
}

LazyRecogniser::Loading LazyRecogniser::OnThread(Load load) { return std::async(std::launch::async, std::move(load)); }

void LazyRecogniser::Start() {
    waiting_.clear();
    problem_.clear();
    if (loaded_) {
        loaded_->Start();
        return;
    }
    // A load still running from an earlier press is kept, not launched twice; get() leaves the
    // future invalid, so after a failure a new load starts here.
    if (!loading_.valid()) loading_ = launch_(load_);
}

bool LazyRecogniser::TakeLoaded() {
    if (loaded_) return true;
    if (!loading_.valid() || loading_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
    try {
        loaded_ = loading_.get();
        if (!loaded_) throw std::runtime_error("no speech model was loaded");
    } catch (const std::exception& error) {
        problem_ = error.what();
        waiting_.clear();
        return false;
    }
    // The model was not there when Start was called, so it is started now, before the stored sound
    // is fed.
    loaded_->Start();
    loaded_->Feed(waiting_);
    waiting_ = {};
    return true;
}

void LazyRecogniser::Feed(std::span<const std::int16_t> samples) {
    if (TakeLoaded())
        loaded_->Feed(samples);
    else if (problem_.empty())
        waiting_.insert(waiting_.end(), samples.begin(), samples.end());
}

std::optional<std::string> LazyRecogniser::Partial() { return TakeLoaded() ? loaded_->Partial() : std::nullopt; }

// A failed load counts as ready too, so that a caller waiting on this goes on to Finish and gets
// the reason.
bool LazyRecogniser::Ready() { return TakeLoaded() || !problem_.empty() || !loading_.valid(); }

Recognition LazyRecogniser::Finish() {
    if (TakeLoaded()) return loaded_->Finish();
    Recognition nothing;
    nothing.problem = problem_.empty() ? "the speech model is still loading" : problem_;
    waiting_.clear();
    return nothing;
}

}  // namespace crewcall

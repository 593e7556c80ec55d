#pragma once
#include "ports/SpeechRecogniser.h"

#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace crewcall {

// A recogniser whose speech model is loaded only once the talk key is first pressed, so that a
// companion that is never spoken to never carries it. The model loads in the background while the
// microphone already records: what is heard meanwhile waits, and is fed once the model is there,
// so the first command is understood too. Loaded, it stays. A model that fails to load makes
// that press "nothing understood", with the reason; the next press tries again.
class LazyRecogniser final : public SpeechRecogniser {
public:
    using Load = std::function<std::unique_ptr<SpeechRecogniser>()>;
    using Loading = std::future<std::unique_ptr<SpeechRecogniser>>;
    // Runs the load elsewhere; by default on a thread of its own.
    using Launch = std::function<Loading(Load)>;

    explicit LazyRecogniser(Load load, Launch launch = OnThread);
    ~LazyRecogniser() override;
    LazyRecogniser(const LazyRecogniser&) = delete;
    LazyRecogniser& operator=(const LazyRecogniser&) = delete;

    void Start() override;
    void Feed(std::span<const std::int16_t> samples) override;
    std::optional<std::string> Partial() override;
    bool Ready() override;
    Recognition Finish() override;

    bool Loaded() const { return loaded_ != nullptr; }

    static Loading OnThread(Load load);

private:
    // Takes the model once its loading has ended; true when it is loaded.
    bool TakeLoaded();

    Load load_;
    Launch launch_;
    Loading loading_;
    std::unique_ptr<SpeechRecogniser> loaded_;
    std::vector<std::int16_t> waiting_;  // heard while the model loads
    std::string problem_;                // why the last load failed
};

}  // namespace crewcall

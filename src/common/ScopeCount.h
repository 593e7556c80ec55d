#pragma once

namespace crewcall {

// Counts a piece of code as running for as long as the scope lasts, however it ends: how deep
// handlers run inside one another, or whether the window's code is busy.
class ScopeCount {
public:
    explicit ScopeCount(int& count) : count_(count) { ++count_; }
    ~ScopeCount() { --count_; }
    ScopeCount(const ScopeCount&) = delete;
    ScopeCount& operator=(const ScopeCount&) = delete;

private:
    int& count_;
};

}  // namespace crewcall

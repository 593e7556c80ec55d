#pragma once
#include "ports/Reports.h"

#include <set>
#include <string>
#include <vector>

namespace crewcall {

// Stands in front of the boxes once the sound set has been checked at start: the user has been
// told in one box which recordings are missing, so a play that fails for one of them shows no box
// of its own during the flight. Every other text passes.
class MissingSoundReports final : public Reports {
public:
    explicit MissingSoundReports(Reports& next) : next_(next) {}

    void SetMissing(const std::vector<std::string>& names) { missing_ = {names.begin(), names.end()}; }
    void ShowError(const std::string& text) override;

private:
    bool NamesMissingSound(const std::string& text) const;

    Reports& next_;
    std::set<std::string> missing_;
};

}  // namespace crewcall

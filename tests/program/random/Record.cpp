// SPDX-License-Identifier: MIT
// Each event of the robustness run counted and checked, and the report of the first breach.
#include "program/random/Record.h"

namespace robustness {

namespace {

// Paint what moved every so many events, so the windows' repaint code runs too and
// their dirty regions stay small.
constexpr long kRepaintEvery = 16;

} // namespace

void Record::Done(std::string what)
{
    ++events_;
    if (recent_.size() == kRecentKept)
        recent_.pop_front();
    recent_.push_back(std::move(what));
    judge_.EventDone();
    if (events_ % kRepaintEvery == 0)
        QCoreApplication::sendPostedEvents();
    if (Halted())
        return;
    std::string broken = invariants_.Broken();
    if (!broken.empty())
        Fail(broken);
}

void Record::Fail(const std::string& why)
{
    if (!failure_.empty())
        return;
    std::ostringstream report;
    report << "after event " << events_ << " (" << recent_.back() << "): " << why << "; the events before it:";
    for (std::size_t i = 0; i + 1 < recent_.size(); ++i)
        report << " " << recent_[i] << ";";
    failure_ = report.str();
}

void Record::Abandon() const
{
    std::cout << "[ FAILED   ] " << failure_ << "; replay with BLOBRUSH_ROBUSTNESS_SEED=" << seed_ << std::endl;
    std::fflush(nullptr);
    std::_Exit(1);
}

} // namespace robustness

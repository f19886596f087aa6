// Something another user of a shared folder does at one fixed step of a
// writer (platform/walk_steps.h): a folder swapped for his link, a link put
// where a name was free, at that very point rather than by luck.
#pragma once

#include "platform/walk_steps.h"

#include <functional>
#include <utility>

namespace calvorin::test {

// Runs `act` once, the `occurrence`-th time a writer comes to `step`, for
// as long as it lives.
class ActAtStep {
public:
    ActAtStep(platform::WalkStep step, int occurrence, std::function<void()> act)
    {
        m_previous = platform::setWalkStepHook([this, step, occurrence, act = std::move(act)](platform::WalkStep met) {
            if (met == step && ++m_met == occurrence)
                act();
        });
    }
    ~ActAtStep() { platform::setWalkStepHook(std::move(m_previous)); }
    ActAtStep(const ActAtStep&) = delete;
    ActAtStep& operator=(const ActAtStep&) = delete;
    // How often the writer came to the step.
    int met() const { return m_met; }

private:
    platform::WalkStepHook m_previous;
    int m_met = 0;
};

} // namespace calvorin::test

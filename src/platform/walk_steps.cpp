/*
 * Keeps one hook for the whole program in a function-local static; setting it swaps the new one in
 * and hands back the one it replaced.
 */
#include "platform/walk_steps.h"

#include <utility>

namespace platform {

namespace {

WalkStepHook& walkStepHook()
{
    static WalkStepHook hook;
    return hook;
}

} // namespace

WalkStepHook setWalkStepHook(WalkStepHook hook)
{
    WalkStepHook previous = std::move(walkStepHook());
    walkStepHook() = std::move(hook);
    return previous;
}

void AtWalkStep(WalkStep step)
{
    if (const WalkStepHook& hook = walkStepHook())
        hook(step);
}

} // namespace platform

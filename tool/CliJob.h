#pragma once

#include "app/Juce.h"

namespace elvane
{
// Placeholder until the runner is built.
class CliJob
{
public:
    bool isThreadRunning() const { return false; }
};
} // namespace elvane

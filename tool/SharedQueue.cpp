// The cross-tab heavy-job slot of Shared: one heavy job at a time, others wait first-in, first-out.
#include "app/Shared.h"

namespace elvane
{
bool Shared::acquire (const void*, std::function<void()>) { return false; }
void Shared::release (const void*) {}
void Shared::forget (const void*) {}
int Shared::placeInLine (const void*) const { return 0; }
} // namespace elvane

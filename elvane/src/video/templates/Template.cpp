#include "video/templates/Template.h"

#include "video/templates/GlassTemplate.h"

namespace elvane::video
{
const Template& templateNamed (const std::string& name)
{
    static const GlassTemplate glass;
    // The other looks arrive one by one; until then they are drawn as glass.
    (void) name;
    return glass;
}
} // namespace elvane::video

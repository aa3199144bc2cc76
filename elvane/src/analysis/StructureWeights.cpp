/*
 * Changes a weight by its name at run time, through a table that pairs names with members.
 */
#include "analysis/StructureWeights.h"

#include <utility>

namespace elvane
{
bool StructureWeights::set (const std::string& name, double value)
{
    // The table holds addresses within this very object, so it is built anew on each call. A
    // member that has no row here can't be set by name.
    const std::pair<const char*, double*> table[] = {
        { "loudnessAfter", &loudnessAfter },
        { "repetition", &repetition },
        { "novelty", &novelty },
        { "rise", &rise },
        { "density", &density },
        { "riseCapDb", &riseCapDb },
        { "openingSeconds", &openingSeconds },
        { "openingShare", &openingShare },
        { "openingPenalty", &openingPenalty },
        { "repeatSimilarity", &repeatSimilarity },
        { "repeatScoreGap", &repeatScoreGap },
        { "fadeWindowSeconds", &fadeWindowSeconds },
        { "fadeDropDb", &fadeDropDb },
        { "fadeOnsetDb", &fadeOnsetDb },
        { "fadeLookBackSeconds", &fadeLookBackSeconds },
        { "fadePenalty", &fadePenalty },
        { "fadeRampSeconds", &fadeRampSeconds },
        { "fadeGraceSeconds", &fadeGraceSeconds },
    };
    for (const auto& [key, member] : table)
        if (name == key)
        {
            *member = value;
            return true;
        }
    // The match is exact, case included; an unknown name leaves the weights as they were.
    return false;
}
} // namespace elvane

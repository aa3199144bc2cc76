/*
 * Turns one answer about existing outputs into a policy and hands it to each tab's recipe list. An
 * empty policy means cancel, and the caller has to stop there, because start() passes on whatever
 * it gets.
 */
#include "app/MakeAll.h"

#include "base/i18n/Lang.h"
#include "protocol/Events.h"
#include "tab/MainComponent.h"

namespace elvane
{
juce::StringArray MakeAll::answers() { return { U ("덮어쓰기"), U ("기존 파일 보관"), U ("건너뛰기"), U ("취소") }; }

juce::String MakeAll::question (int count)
{
    return juce::String (count)
           + U ("개 탭을 차례로 만듦 (탭마다 체크한 영상·숏츠 포함). 결과물이 이미 있으면 어떻게 할까요?");
}

juce::String MakeAll::policyFor (int answer)
{
    namespace ie = protocol::ifexists;
    // These numbers follow the button order in answers(), so reordering one means reordering the
    // other.
    switch (answer)
    {
        case 1:
            return ie::overwrite;
        case 2:
            return ie::keep;
        case 3:
            return ie::skip;
        default:
            return {};
    }
}

bool MakeAll::eligible (const MainComponent& t)
{
    return t.document().isLoaded() && !t.jobList().isRunning() && !t.jobList().isQueued();
}

int MakeAll::countEligible (const juce::Array<MainComponent*>& tabs)
{
    int n = 0;
    for (auto* t : tabs)
        n += t != nullptr && eligible (*t) ? 1 : 0;
    return n;
}

int MakeAll::start (const juce::Array<MainComponent*>& tabs, const juce::String& policy)
{
    int started = 0;
    // Eligibility is not tested here: the total comes from what batchMake() returns, so it can
    // differ from an earlier countEligible().
    for (auto* t : tabs)
        if (t != nullptr)
            started += t->recipeList().batchMake (policy);
    return started;
}
} // namespace elvane

// The tab menu's problem report: recent logs, crash reports and a description of the machine.
#include "tab/MainComponent.h"

#include "app/Shared.h"
#include "app/applog/AppLog.h"

namespace elvane
{
void MainComponent::makeReport()
{
    juce::String extra;
    extra << "Language: " << langCode (currentLang()) << "\n"
          << "Graphics acceleration: "
          << (shared.props == nullptr || shared.props->getBoolValue ("hwEncode", true) ? "on" : "off") << "\n"
          << "Mode: " << (mode == Mode::single ? "single" : "elvane") << "\n";

    const auto archive = applog::makeReport ("1.4.0", extra);
    if (archive == juce::File())
    {
        setStatus (U ("문제 제보용 파일을 만들지 못함"), red);
        return;
    }
    if (juce::SystemStats::getEnvironmentVariable ("ELVANE_NO_NOTIFY", {}).isEmpty())
        archive.revealToUser();
    setStatus (U ("문제 제보용 파일을 만듦 — 이 파일을 보내 주세요: ") + archive.getFileName(), green);
}
} // namespace elvane

/*
 * Decides the interface language and fetches texts in it. The Korean text written in the code is
 * the key: U passes it with the current language to translate, which swaps desktop-specific
 * wording and then looks up the table row. Separately, inputsFromEnvironment gathers what may
 * decide the language and resolveLang ranks it. resolveLang only returns its choice; U follows it
 * once a caller has assigned it to currentLang().
 */
#include "base/i18n/Lang.h"

#include "base/Environment.h"
#include "base/i18n/Table.h"

#include <cstring>
#include <mutex>
#include <string>
#include <unordered_map>

namespace elvane
{
// Returns a reference, so callers switch the language by assigning to it. Texts already fetched do
// not change with it.
Lang& currentLang()
{
    static Lang lang = Lang::ko;
    return lang;
}

Lang langFromCode (const juce::String& code, Lang fallback)
{
    return protocol::parseLangCode (code.toStdString(), fallback);
}

namespace
{
using Map = std::unordered_map<std::string, const i18n::Row*>;

const Map& lookupMap()
{
    static std::once_flag once;
    static Map map;
    std::call_once (once,
                    []
                    {
                        // Set before reserve, which sizes the buckets by it, so that filling the
                        // map needs no rehash.
                        map.max_load_factor (1.0f);
                        map.reserve (i18n::kTableSize);
                        for (std::size_t i = 0; i < i18n::kTableSize; ++i)
                            map.emplace (i18n::kTable[i].ko, &i18n::kTable[i]); // the first row of a key wins
                    });
    return map;
}

/** Keys that name another desktop's file browser or command key are shown with Linux's instead. */
const char* platformKey (const char* ko)
{
    // Most texts name neither; they pass without a lookup.
    if (std::strstr (ko, "Finder") == nullptr && std::strstr (ko, "탐색기") == nullptr
        && std::strstr (ko, "⌘") == nullptr)
        return ko;
    // A text is swapped only if it equals a key as a whole. The replacement then serves as the
    // table key, so it needs a row of its own there, or it shows in Korean in every language.
    static const std::unordered_map<std::string, const char*> aliases {
        { "결과 폴더 Finder 에서 열기", "결과 폴더 파일 관리자에서 열기" },
        { "결과 폴더 탐색기에서 열기", "결과 폴더 파일 관리자에서 열기" },
        { "Finder 에서 보기", "파일 관리자에서 보기" },
        { "탐색기에서 보기", "파일 관리자에서 보기" },
        { "개 탭에 저장(⌘S) 안 한 변경이 있음. 끄기 전에 저장할까요?",
          "개 탭에 저장(Ctrl+S) 안 한 변경이 있음. 끄기 전에 저장할까요?" },
        { " 탭에 저장(⌘S) 안 한 변경이 있음. 닫기 전에 저장할까요?",
          " 탭에 저장(Ctrl+S) 안 한 변경이 있음. 닫기 전에 저장할까요?" },
        { "곡 삭제함 — ⌘Z 로 되돌리기 (원본 파일은 그대로)", "곡 삭제함 — Ctrl+Z 로 되돌리기 (원본 파일은 그대로)" },
        { "앨범 폴더 여러 개 고르기 (⌘ 또는 Shift 로 여러 개)",
          "앨범 폴더 여러 개 고르기 (Ctrl 또는 Shift 로 여러 개)" },
        { "이전 형식(1.2.1)의 프로젝트 파일이라 열 수 없음 — 앨범 폴더를 열고 ⌘S 로 다시 저장",
          "이전 형식(1.2.1)의 프로젝트 파일이라 열 수 없음 — 앨범 폴더를 열고 Ctrl+S 로 다시 저장" },
        { "Space 미리듣기 재생/정지 · ⌘Z 되돌리기 · ⇧⌘Z 다시 하기 · ⌘T 새 탭 · ⌘W 탭 닫기 · ⌃Tab 다음 탭 · ⌘1~9 N번째 "
          "탭",
          "Space 미리듣기 재생/정지 · Ctrl+Z 되돌리기 · Ctrl+Y 다시 하기 · Ctrl+T 새 탭 · Ctrl+W 탭 닫기 · Ctrl+Tab "
          "다음 탭 · Ctrl+1~9 N번째 탭" },
    };
    const auto it = aliases.find (ko);
    return it == aliases.end() ? ko : it->second;
}

juce::String systemLanguageOf (const Environment& env)
{
    // The first value that is not blank decides. A plain C locale names no language and ends the
    // search: with localeAll "C.UTF-8" and locale "ja_JP.UTF-8", the display language JUCE reports
    // is used and the second is not tried.
    for (const auto* v : { &env.localeAll, &env.localeMessages, &env.locale })
    {
        const auto code = v->trim();
        if (code.isEmpty())
            continue;
        if (code == "C" || code == "POSIX" || code.startsWith ("C."))
            break;
        return code;
    }
    return juce::SystemStats::getDisplayLanguage();
}
} // namespace

juce::String translate (const char* ko, Lang lang)
{
    if (ko == nullptr)
        return {};
    // Swapped before the language is looked at, because Korean readers need the replaced wording
    // too.
    ko = platformKey (ko);
    if (lang == Lang::ko)
        return juce::String::fromUTF8 (ko);

    const auto& map = lookupMap();
    const auto it = map.find (ko);
    // A text without a row is shown in Korean rather than left blank.
    if (it == map.end())
        return juce::String::fromUTF8 (ko);
    return juce::String::fromUTF8 (lang == Lang::ja ? it->second->ja : it->second->en);
}

juce::String U (const char* ko) { return translate (ko, currentLang()); }

namespace i18n
{
Lang resolveLang (const LangInputs& in)
{
    // A language code that the app itself put in the environment does not count, so the setting
    // can overrule it: with envLang "ja" and setting "ko", the result is Korean if envFromApp is
    // filled and Japanese if it is empty.
    const auto envCode = in.envFromApp.isNotEmpty() ? juce::String() : in.envLang;
    const auto system = langFromCode (in.systemLang, Lang::en);
    if (envCode.isNotEmpty())
        return langFromCode (envCode, system);
    if (in.setting.isNotEmpty())
        return langFromCode (in.setting, system);
    return system;
}

juce::String systemLanguage() { return systemLanguageOf (Environment::read()); }

LangInputs inputsFromEnvironment (const juce::String& setting)
{
    // One reading serves all fields, so they describe the same moment. The flag becomes "1" or
    // empty because resolveLang only tests whether it is filled.
    const auto env = Environment::read();
    return { env.lang, env.langFromApp ? "1" : "", setting, systemLanguageOf (env) };
}

void exportLang (Lang l) { Environment::exportLang (langCode (l)); }
} // namespace i18n
} // namespace elvane

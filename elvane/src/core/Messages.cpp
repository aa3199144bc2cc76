#include "core/Messages.h"

#include <cstdlib>
#include <cstring>
#include <unordered_map>

namespace elvane
{
namespace
{
struct Row
{
    const char* ko;
    const char* ja;
};

// The tool's user-facing messages. Keys are the English texts; add a row per new message.
const std::unordered_map<std::string, Row>& table()
{
    static const std::unordered_map<std::string, Row> t = {
        { "Unknown command: {0}", { "알 수 없는 명령: {0}", "不明なコマンド: {0}" } },
        { "Bad arguments: {0}", { "잘못된 인수: {0}", "引数が正しくありません: {0}" } },
        { "No source given", { "소스가 지정되지 않았습니다", "ソースが指定されていません" } },
        { "No output folder given (--out)",
          { "출력 폴더가 지정되지 않았습니다 (--out)", "出力フォルダーが指定されていません (--out)" } },
        { "Source not found: {0}", { "소스를 찾을 수 없습니다: {0}", "ソースが見つかりません: {0}" } },
        { "Not an audio file: {0}", { "오디오 파일이 아닙니다: {0}", "オーディオファイルではありません: {0}" } },
        { "Can't write the output folder: {0}",
          { "출력 폴더에 쓸 수 없습니다: {0}", "出力フォルダーに書き込めません: {0}" } },
        { "Internal error: {0}", { "내부 오류: {0}", "内部エラー: {0}" } },
        { "No audio files in the folder",
          { "폴더에 오디오 파일이 없습니다", "フォルダーにオーディオファイルがありません" } },
        { "Analysing {0}", { "분석 중: {0}", "解析中: {0}" } },
        { "Cached: {0}", { "캐시 사용: {0}", "キャッシュ使用: {0}" } },
        { "Analysis done", { "분석 완료", "解析完了" } },
        { "Skipped an unreadable file: {0}", { "읽을 수 없는 파일을 건너뜀: {0}", "読めないファイルをスキップ: {0}" } },
        { "No readable audio tracks",
          { "읽을 수 있는 오디오 트랙이 없습니다", "読めるオーディオトラックがありません" } },
        { "The saved configuration is damaged and was replaced: {0}",
          { "저장된 설정이 손상되어 새로 만들었습니다: {0}", "保存された設定が壊れていたため作り直しました: {0}" } },
        { "The edit file can't be read: {0}",
          { "편집 파일을 읽을 수 없습니다: {0}", "編集ファイルを読めません: {0}" } },
        { "The edit file is not valid: {0}",
          { "편집 파일이 올바르지 않습니다: {0}", "編集ファイルが正しくありません: {0}" } },
        { "No edit file given (--json)",
          { "편집 파일이 지정되지 않았습니다 (--json)", "編集ファイルが指定されていません (--json)" } },
        { "Saved", { "저장됨", "保存しました" } },
    };
    return t;
}

std::string substitute (std::string text, std::initializer_list<std::string> args)
{
    int index = 0;
    for (const auto& a : args)
    {
        const std::string key = "{" + std::to_string (index++) + "}";
        for (size_t pos = text.find (key); pos != std::string::npos; pos = text.find (key, pos + a.size()))
            text.replace (pos, key.size(), a);
    }
    return text;
}
} // namespace

Lang currentLang()
{
    const char* v = std::getenv ("ELVANE_LANG");
    if (v == nullptr)
        return Lang::en;
    if (std::strncmp (v, "ko", 2) == 0)
        return Lang::ko;
    if (std::strncmp (v, "ja", 2) == 0)
        return Lang::ja;
    return Lang::en;
}

std::string trIn (Lang lang, const std::string& english, std::initializer_list<std::string> args)
{
    std::string text = english;
    if (lang != Lang::en)
    {
        const auto& t = table();
        auto it = t.find (english);
        if (it != t.end())
            text = lang == Lang::ko ? it->second.ko : it->second.ja;
    }
    return substitute (text, args);
}

std::string tr (const std::string& english, std::initializer_list<std::string> args)
{
    return trIn (currentLang(), english, args);
}
} // namespace elvane

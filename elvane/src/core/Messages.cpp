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
        { "Can't read {0}, left out: {1}", { "{0}을(를) 읽을 수 없어 제외했습니다: {1}", "{0} を読めないため除外しました: {1}" } },
        { "Measuring sections ({0}/{1})", { "구간 음량 측정 중 ({0}/{1})", "区間の音量を測定中 ({0}/{1})" } },
        { "Mixing ({0}/{1})", { "믹싱 중 ({0}/{1})", "ミックス中 ({0}/{1})" } },
        { "Adjusting the level", { "음량 맞추는 중", "音量を調整中" } },
        { "Writing WAV and MP3", { "WAV·MP3 쓰는 중", "WAV・MP3 を書き出し中" } },
        { "Render done", { "렌더 완료", "レンダー完了" } },
        { "Mixing the joins", { "연결 부분 믹싱 중", "つなぎ目をミックス中" } },
        { "Joins ready", { "연결 부분 준비됨", "つなぎ目の準備完了" } },
        { "--at {0} is outside the active tracks (1 to {1})",
          { "--at {0}은(는) 포함된 곡 범위(1~{1}) 밖입니다", "--at {0} は対象の曲の範囲 (1〜{1}) の外です" } },
        { "No join preview position given (--at)",
          { "연결 미리듣기 위치가 지정되지 않았습니다 (--at)", "つなぎ目プレビューの位置が指定されていません (--at)" } },
        { "The section length (seg_sec) must be above 0",
          { "구간 길이(seg_sec)는 0보다 커야 합니다", "区間の長さ (seg_sec) は 0 より大きくしてください" } },
        { "Track file not found, left out: {0}",
          { "곡 파일이 없어 제외했습니다: {0}", "曲のファイルが見つからないため除外しました: {0}" } },
        { "Track has no known length, left out: {0}",
          { "곡 길이를 알 수 없어 제외했습니다: {0}", "曲の長さが分からないため除外しました: {0}" } },
        { "The album has no tracks", { "앨범에 곡이 없습니다", "アルバムに曲がありません" } },
        { "No track to render: every track is skipped or missing",
          { "렌더할 곡이 없습니다: 모든 곡이 제외되었거나 없습니다", "レンダーする曲がありません: すべての曲が除外されたか見つかりません" } },
        { "No start point for {0}, starting at its beginning",
          { "{0}의 시작점이 없어 곡의 처음부터 씁니다", "{0} の開始点がないため曲の頭から使います" } },
        { "The start of {0} ({1}) lies beyond its end ({2}), the last part of the track is used",
          { "{0}의 시작점({1})이 곡 길이({2})를 넘어 곡의 끝부분을 씁니다",
            "{0} の開始点 ({1}) が曲の長さ ({2}) を超えているため、曲の終わりの部分を使います" } },
        { "Chapter for track {0} left out: YouTube chapters need at least 10 seconds",
          { "{0}번 곡의 챕터를 뺐습니다: 유튜브 챕터는 10초 이상이어야 합니다",
            "{0} 曲目のチャプターを省きました: YouTube のチャプターは 10 秒以上必要です" } },
        { "Fewer than three chapters: YouTube shows chapters only from three on",
          { "챕터가 세 개 미만입니다: 유튜브는 챕터가 세 개 이상일 때만 표시합니다",
            "チャプターが 3 つ未満です: YouTube はチャプターが 3 つ以上のときだけ表示します" } },
        { "Composer", { "작곡", "作曲" } },
        { "Without the limiter the demo reaches only {0} LUFS under the -1 dBTP ceiling",
          { "리미터 없이 -1 dBTP 상한 아래에서는 {0} LUFS까지만 올라갑니다",
            "リミッターなしでは -1 dBTP の上限の下で {0} LUFS までしか上がりません" } },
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

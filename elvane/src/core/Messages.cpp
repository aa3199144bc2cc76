/*
 * Turns an English message and its arguments into text in the chosen language. `tr` reads the
 * process-wide language and hands it to `trIn`, which looks the English text up in a table built
 * on first use and then has `substitute` fill the numbered placeholders. The English text is both
 * the lookup key and the fallback, so a message without a row still comes out, in English. The
 * chosen language is the one piece of shared state that changes, and it is atomic; it has to be
 * set before the first message that should appear in it, since text already returned stays as it
 * was.
 */
#include "core/Messages.h"

#include <atomic>
#include <cstring>
#include <unordered_map>

namespace elvane
{
namespace
{
// The translations of one message, held as pointers to string literals. Literals live as long as
// the program, so a row owns nothing and frees nothing; a pointer to a temporary string's text
// would dangle here. There is no English member because the English text is the map key.
struct Row
{
    // The rows below are filled by position, Korean first and Japanese second, so swapping these
    // two members would still compile and would exchange the languages. A row given only one text
    // would compile as well and leave `ja` null, which must not reach the string assignment in
    // `trIn`; each row therefore needs both.
    const char* ko;
    const char* ja;
};

// The tool's user-facing messages. Keys are the English texts; add a row per new message.
const std::unordered_map<std::string, Row>& table()
{
    // Built on the first call; the language guarantees that threads arriving together wait for one
    // construction, and the map is const afterwards, so lookups need no lock. A key has to match
    // the caller's English text byte for byte, placeholders and punctuation included: rewording
    // one side alone silently brings back English. Placeholders are tied to arguments by number,
    // not by position, so a translation may reorder them. For the file that is damaged with "only
    // {1} s of {2} s" readable, the Korean row names {2} before {1}, and arguments 10 and 200
    // still land in the right places.
    static const std::unordered_map<std::string, Row> t = {
        // The video part.
        { "Track {0} has no title; its file name is shown",
          { "{0}번 곡에 제목이 없어 파일 이름을 표시합니다", "{0}曲目にタイトルがないため、ファイル名を表示します" } },
        { "There are no tracks", { "곡이 없습니다", "曲がありません" } },
        { "Every track is skipped", { "모든 곡이 제외되어 있습니다", "すべての曲が除外されています" } },
        { "Render the Elvane audio first",
          { "먼저 Elvane 음원을 렌더하세요", "先に Elvane の音源をレンダーしてください" } },
        { "The Short has room for the first {0} tracks only",
          { "숏츠에는 앞의 {0}곡만 들어갑니다", "ショートには最初の{0}曲だけが入ります" } },
        { "Track {0} has no start; the Short uses its beginning",
          { "{0}번 곡에 시작 지점이 없어 숏츠는 곡의 처음부터 씁니다",
            "{0}曲目に開始位置がないため、ショートは曲の頭から使います" } },
        { "Can't read the track file: {0}", { "곡 파일을 읽을 수 없습니다: {0}", "曲のファイルを読めません: {0}" } },
        { "None of the tracks can be read", { "읽을 수 있는 곡이 없습니다", "読める曲がありません" } },
        { "Choose a track (--track)", { "곡을 지정하세요 (--track)", "曲を指定してください (--track)" } },
        { "Unknown kind: {0}", { "알 수 없는 종류: {0}", "不明な種類: {0}" } },
        { "The chosen cover is missing: {0}",
          { "선택한 커버 파일이 없습니다: {0}", "選んだカバーのファイルがありません: {0}" } },
        { "The cover {0} can't be used ({1}); the video shows a blank tile",
          { "커버 {0}을(를) 쓸 수 없어 ({1}) 영상에는 빈 타일이 들어갑니다",
            "カバー {0} を使えないため ({1})、動画には空のタイルが入ります" } },
        { "The background logo {0} can't be used ({1}); the default mark is used",
          { "배경 로고 {0}을(를) 쓸 수 없어 ({1}) 기본 마크를 씁니다",
            "背景ロゴ {0} を使えないため ({1})、標準のマークを使います" } },
        { "The corner logo {0} can't be used ({1}); the default mark is used",
          { "코너 로고 {0}을(를) 쓸 수 없어 ({1}) 기본 마크를 씁니다",
            "コーナーロゴ {0} を使えないため ({1})、標準のマークを使います" } },
        { "{0} is not a PNG, so it has no transparency; it is used as it is",
          { "{0}은(는) PNG가 아니라 투명 영역이 없습니다. 그대로 씁니다",
            "{0} は PNG ではないため透明部分がありません。そのまま使います" } },
        { "The bundled fonts were not found; the system font is used",
          { "내장 글꼴을 찾지 못해 시스템 글꼴을 씁니다",
            "同梱フォントが見つからないため、システムフォントを使います" } },
        { "Out of memory while preparing the video",
          { "영상을 준비하다 메모리가 부족합니다", "動画の準備中にメモリが足りなくなりました" } },
        { "Mixing the Short's sound", { "숏츠 음원 믹싱 중", "ショートの音源をミックス中" } },
        { "Drawing and encoding frames", { "프레임 그리고 인코딩하는 중", "フレームを描画・エンコード中" } },
        { "The video failed: {0}", { "영상을 만들지 못했습니다: {0}", "動画を作れませんでした: {0}" } },
        { "The hardware encoder failed ({0}); encoding again on the CPU",
          { "하드웨어 인코더가 실패해 ({0}) CPU로 다시 인코딩합니다",
            "ハードウェアエンコーダーが失敗したため ({0})、CPU でエンコードし直します" } },
        { "Thumbnail", { "썸네일", "サムネイル" } },
        { "Couldn't write the thumbnail: {0}",
          { "썸네일을 쓰지 못했습니다: {0}", "サムネイルを書き出せませんでした: {0}" } },
        { "Couldn't write the still: {0}",
          { "미리보기 이미지를 쓰지 못했습니다: {0}", "プレビュー画像を書き出せませんでした: {0}" } },
        { "AE export", { "AE 내보내기", "AE 書き出し" } },
        { "The AE export failed: {0}", { "AE 내보내기에 실패했습니다: {0}", "AE 書き出しに失敗しました: {0}" } },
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
        { "No audio files in the folder: links that lead outside it are not followed ({0})",
          { "폴더에 오디오 파일이 없습니다: 폴더 밖을 가리키는 링크는 따라가지 않습니다 ({0}개)",
            "フォルダーにオーディオファイルがありません: フォルダーの外を指すリンクはたどりません ({0} 個)" } },
        { "Links that lead outside the folder are not followed ({0})",
          { "폴더 밖을 가리키는 링크는 따라가지 않습니다 ({0}개)",
            "フォルダーの外を指すリンクはたどりません ({0} 個)" } },
        { "Analysing {0}", { "분석 중: {0}", "解析中: {0}" } },
        { "Cached: {0}", { "캐시 사용: {0}", "キャッシュ使用: {0}" } },
        { "Analysis done", { "분석 완료", "解析完了" } },
        { "Skipped an unreadable file: {0}", { "읽을 수 없는 파일을 건너뜀: {0}", "読めないファイルをスキップ: {0}" } },
        { "{0} is damaged: only {1} s of {2} s could be read",
          { "{0} 파일이 손상되었습니다: {2}초 중 {1}초만 읽을 수 있습니다",
            "{0} は壊れています: {2} 秒のうち {1} 秒しか読めません" } },
        { "{0} is damaged: only its first {1} s could be read",
          { "{0} 파일이 손상되었습니다: 앞의 {1}초만 읽을 수 있습니다",
            "{0} は壊れています: 最初の {1} 秒しか読めません" } },
        { "{0} is damaged: {1} s could not be decoded",
          { "{0} 파일이 손상되었습니다: {1}초 분량을 디코딩할 수 없습니다",
            "{0} は壊れています: {1} 秒分をデコードできません" } },
        { "{0} is damaged: part of its audio could not be decoded",
          { "{0} 파일이 손상되었습니다: 오디오 일부를 디코딩할 수 없습니다",
            "{0} は壊れています: 音声の一部をデコードできません" } },
        { "No readable audio tracks",
          { "읽을 수 있는 오디오 트랙이 없습니다", "読めるオーディオトラックがありません" } },
        { "The saved configuration is damaged: {0}. A copy is kept as {1}; the album opens with a fresh one",
          { "저장된 설정이 손상되었습니다: {0}. 사본을 {1}에 두었고, 앨범은 새 설정으로 엽니다",
            "保存された設定が壊れています: {0}。コピーを {1} に残し、アルバムは新しい設定で開きます" } },
        { "The saved configuration is damaged: {0}. No copy of it could be kept ({1}); the album opens with a "
          "fresh one",
          { "저장된 설정이 손상되었습니다: {0}. 사본을 남기지 못했고 ({1}), 앨범은 새 설정으로 엽니다",
            "保存された設定が壊れています: {0}。コピーを残せませんでした ({1})。アルバムは新しい設定で開きます" } },
        { "The saved configuration was damaged: {0}. It is kept as {1}, and a new one is saved",
          { "저장된 설정이 손상되어 있었습니다: {0}. 그 파일은 {1}에 두고 새 설정을 저장합니다",
            "保存された設定が壊れていました: {0}。そのファイルは {1} に残し、新しい設定を保存します" } },
        { "The saved configuration is damaged: {0}. It can't be kept aside ({1}), so it is not replaced",
          { "저장된 설정이 손상되었습니다: {0}. 따로 남겨 둘 수 없어 ({1}) 덮어쓰지 않았습니다",
            "保存された設定が壊れています: {0}。別に残せないため ({1})、上書きしませんでした" } },
        { "Nothing was made, because the saved configuration is damaged: {0}. A copy is kept as {1}; the next "
          "edit or analysis saves a new one",
          { "저장된 설정이 손상되어 아무것도 만들지 않았습니다: {0}. 사본은 {1}에 있으며, 다음 편집이나 분석 때 새 "
            "설정이 저장됩니다",
            "保存された設定が壊れているため、何も作りませんでした: {0}。コピーは {1} にあり、次の編集か解析で新しい"
            "設定が保存されます" } },
        { "Nothing was made, because the saved configuration is damaged: {0}. No copy of it could be kept ({1})",
          { "저장된 설정이 손상되어 아무것도 만들지 않았습니다: {0}. 사본을 남기지 못했습니다 ({1})",
            "保存された設定が壊れているため、何も作りませんでした: {0}。コピーを残せませんでした ({1})" } },
        { "{0} is not a JSON object", { "{0}은(는) JSON 객체가 아닙니다", "{0} は JSON オブジェクトではありません" } },
        { "{0} is not valid JSON (line {1}, column {2})",
          { "{0}은(는) 올바른 JSON이 아닙니다 ({1}행 {2}열)", "{0} は正しい JSON ではありません ({1} 行 {2} 列)" } },
        { "{0} is nested deeper than {1} levels",
          { "{0}의 중첩이 {1}단계보다 깊습니다", "{0} の入れ子が {1} 段より深くなっています" } },
        { "{0} holds more than {1} values", { "{0}에 값이 {1}개보다 많습니다", "{0} の値が {1} 個を超えています" } },
        { "{0} is larger than {1} MB", { "{0}이(가) {1} MB보다 큽니다", "{0} が {1} MB を超えています" } },
        { "{0} is named by more than one track",
          { "{0}을(를) 가리키는 곡이 둘 이상입니다", "{0} を指す曲が 2 つ以上あります" } },
        { "{0} is named by more than one track; only the first is used",
          { "{0}을(를) 가리키는 곡이 둘 이상이라 첫 번째만 씁니다",
            "{0} を指す曲が 2 つ以上あるため、最初の 1 つだけを使います" } },
        { "--track {0} is outside the album's tracks (1 to {1})",
          { "--track {0}은(는) 앨범의 곡 범위(1~{1}) 밖입니다",
            "--track {0} はアルバムの曲の範囲 (1〜{1}) の外です" } },
        { "The edit file can't be read: {0}",
          { "편집 파일을 읽을 수 없습니다: {0}", "編集ファイルを読めません: {0}" } },
        { "The edit file is not valid: {0}",
          { "편집 파일이 올바르지 않습니다: {0}", "編集ファイルが正しくありません: {0}" } },
        { "No edit file given (--json)",
          { "편집 파일이 지정되지 않았습니다 (--json)", "編集ファイルが指定されていません (--json)" } },
        { "Saved", { "저장됨", "保存しました" } },
        { "Can't read {0}, left out: {1}",
          { "{0}을(를) 읽을 수 없어 제외했습니다: {1}", "{0} を読めないため除外しました: {1}" } },
        { "Measuring sections ({0}/{1})", { "구간 음량 측정 중 ({0}/{1})", "区間の音量を測定中 ({0}/{1})" } },
        { "Mixing ({0}/{1})", { "믹싱 중 ({0}/{1})", "ミックス中 ({0}/{1})" } },
        { "Adjusting the level", { "음량 맞추는 중", "音量を調整中" } },
        { "With the limiter the demo reaches only {0} LUFS: more gain would only make the limiter pump",
          { "리미터를 써도 {0} LUFS까지만 올라갑니다. 더 올리면 리미터가 펌핑할 뿐입니다",
            "リミッターを使っても {0} LUFS までしか上がりません。"
            "これ以上上げるとリミッターがポンピングするだけです" } },
        { "The demo reaches only {0} LUFS: a demo this quiet is raised by {1} dB at most",
          { "{0} LUFS까지만 올라갑니다. 이만큼 작은 음원은 최대 {1} dB까지만 올립니다",
            "{0} LUFS までしか上がりません。ここまで小さい音源は最大 {1} dB までしか上げません" } },
        { "Writing WAV and MP3", { "WAV·MP3 쓰는 중", "WAV・MP3 を書き出し中" } },
        { "Measuring the files", { "파일 측정 중", "ファイルを測定中" } },
        { "Encoding the MP3 again with more headroom",
          { "MP3에 여유를 더 두고 다시 인코딩하는 중", "MP3 を余裕を持たせて再エンコード中" } },
        { "Can't read back {0}: {1}", { "{0}을(를) 다시 읽을 수 없습니다: {1}", "{0} を読み返せません: {1}" } },
        { "Render done", { "렌더 완료", "レンダー完了" } },
        { "Measuring the source files", { "원본 파일 측정 중", "元のファイルを測定中" } },
        { "{0}: the source clips ({1} runs of full-scale samples)",
          { "{0}: 원본이 클리핑됨 (풀스케일 샘플 연속 {1}곳)",
            "{0}: 元の音源がクリップしています (フルスケールの連続サンプル {1} か所)" } },
        { "{0}: the limiter pressed the section by {1} dB",
          { "{0}: 리미터가 구간을 {1} dB 눌렀음", "{0}: リミッターが区間を {1} dB 抑えました" } },
        { "{0}: the section is {1} LU from the album's median before matching",
          { "{0}: 맞추기 전 구간 음량이 앨범 중앙값과 {1} LU 차이남",
            "{0}: 合わせる前の区間の音量がアルバムの中央値から {1} LU 離れています" } },
        { "Join {0}: the level falls {1} LU below the music around it",
          { "연결 {0}: 레벨이 앞뒤 음악보다 {1} LU 떨어짐",
            "つなぎ目 {0}: レベルが前後の音楽より {1} LU 下がります" } },
        { "Join {0}: the beats of the two tracks are {1} ms apart",
          { "연결 {0}: 두 곡의 비트가 {1} ms 어긋남", "つなぎ目 {0}: 2 曲のビートが {1} ms ずれています" } },
        { "No render report: {0}", { "렌더 보고서 없음: {0}", "レンダーレポートなし: {0}" } },
        { "Mixing the joins", { "연결 부분 믹싱 중", "つなぎ目をミックス中" } },
        { "Joins ready", { "연결 부분 준비됨", "つなぎ目の準備完了" } },
        { "--at {0} is outside the active tracks (1 to {1})",
          { "--at {0}은(는) 포함된 곡 범위(1~{1}) 밖입니다", "--at {0} は対象の曲の範囲 (1〜{1}) の外です" } },
        { "No join preview position given (--at)",
          { "연결 미리듣기 위치가 지정되지 않았습니다 (--at)",
            "つなぎ目プレビューの位置が指定されていません (--at)" } },
        { "The section length (seg_sec) must be above 0",
          { "구간 길이(seg_sec)는 0보다 커야 합니다", "区間の長さ (seg_sec) は 0 より大きくしてください" } },
        { "The setting {0} has a value that can't be used ({1}); its default is used",
          { "설정 {0}의 값을 쓸 수 없어 ({1}) 기본값을 씁니다",
            "設定 {0} の値を使えないため ({1})、既定値を使います" } },
        { "Track {0} of the configuration can't be read and is left out",
          { "설정의 {0}번 곡을 읽을 수 없어 제외했습니다", "設定の{0}曲目を読めないため除外しました" } },
        { "Track file is not in the album folder, left out: {0}",
          { "곡 파일이 앨범 폴더 안에 없어 제외했습니다: {0}",
            "曲のファイルがアルバムフォルダの中にないため除外しました: {0}" } },
        { "{0} is left out of the demo, so it has no joins to play",
          { "{0}은(는) 데모에서 제외되어 들어 볼 연결 부분이 없습니다",
            "{0} はデモから除外されているため、試聴できるつなぎ目がありません" } },
        { "{0} is not a file of the album folder",
          { "{0}은(는) 앨범 폴더의 파일이 아닙니다", "{0} はアルバムフォルダのファイルではありません" } },
        { "Removed {0} partly made files that a stopped job left behind: {1}",
          { "중단된 작업이 남긴 만들다 만 파일 {0}개를 지웠습니다: {1}",
            "中断したジョブが残した作りかけのファイル {0} 個を削除しました: {1}" } },
        // A second job refused while another makes the same output.
        { "Another job is making this album's Elvane audio — try again when it finishes",
          { "다른 작업이 이 앨범의 Elvane 음원을 만드는 중입니다 — 끝난 뒤 다시 시도하세요",
            "別のジョブがこのアルバムの Elvane 音源を作成中です — 終わってからもう一度お試しください" } },
        { "Another job is making a video from this album's Elvane audio — try again when it finishes",
          { "다른 작업이 이 앨범의 Elvane 음원으로 영상을 만드는 중입니다 — 끝난 뒤 다시 시도하세요",
            "別のジョブがこのアルバムの Elvane 音源から動画を作成中です — 終わってからもう一度お試しください" } },
        { "Another job is making this album's Elvane video — try again when it finishes",
          { "다른 작업이 이 앨범의 Elvane 영상을 만드는 중입니다 — 끝난 뒤 다시 시도하세요",
            "別のジョブがこのアルバムの Elvane 動画を作成中です — 終わってからもう一度お試しください" } },
        { "Another job is making this album's Short — try again when it finishes",
          { "다른 작업이 이 앨범의 숏츠를 만드는 중입니다 — 끝난 뒤 다시 시도하세요",
            "別のジョブがこのアルバムのショートを作成中です — 終わってからもう一度お試しください" } },
        { "Another job is making this album's thumbnail — try again when it finishes",
          { "다른 작업이 이 앨범의 썸네일을 만드는 중입니다 — 끝난 뒤 다시 시도하세요",
            "別のジョブがこのアルバムのサムネイルを作成中です — 終わってからもう一度お試しください" } },
        { "Another job is making the video of track {0} — try again when it finishes",
          { "다른 작업이 {0}번 곡의 영상을 만드는 중입니다 — 끝난 뒤 다시 시도하세요",
            "別のジョブが{0}曲目の動画を作成中です — 終わってからもう一度お試しください" } },
        { "Another job is making the vertical video of track {0} — try again when it finishes",
          { "다른 작업이 {0}번 곡의 세로 영상을 만드는 중입니다 — 끝난 뒤 다시 시도하세요",
            "別のジョブが{0}曲目の縦型動画を作成中です — 終わってからもう一度お試しください" } },
        { "Another job is making this file's video — try again when it finishes",
          { "다른 작업이 이 파일의 영상을 만드는 중입니다 — 끝난 뒤 다시 시도하세요",
            "別のジョブがこのファイルの動画を作成中です — 終わってからもう一度お試しください" } },
        { "Another job is making this file's Short — try again when it finishes",
          { "다른 작업이 이 파일의 숏츠를 만드는 중입니다 — 끝난 뒤 다시 시도하세요",
            "別のジョブがこのファイルのショートを作成中です — 終わってからもう一度お試しください" } },
        { "Another job is making this file's thumbnail — try again when it finishes",
          { "다른 작업이 이 파일의 썸네일을 만드는 중입니다 — 끝난 뒤 다시 시도하세요",
            "別のジョブがこのファイルのサムネイルを作成中です — 終わってからもう一度お試しください" } },
        { "Another job is making this file's vertical video — try again when it finishes",
          { "다른 작업이 이 파일의 세로 영상을 만드는 중입니다 — 끝난 뒤 다시 시도하세요",
            "別のジョブがこのファイルの縦型動画を作成中です — 終わってからもう一度お試しください" } },
        { "Can't write the mix's scratch file in {0}: {1}",
          { "믹스 임시 파일을 {0}에 쓸 수 없습니다: {1}", "ミックスの一時ファイルを {0} に書き込めません: {1}" } },
        { "Can't read back the mix's scratch file in {0}: {1}",
          { "{0}에 있는 믹스 임시 파일을 다시 읽을 수 없습니다: {1}",
            "{0} にあるミックスの一時ファイルを読み返せません: {1}" } },
        { "Unknown card: {0}", { "알 수 없는 카드: {0}", "不明なカード: {0}" } },
        { "out of memory", { "메모리가 부족합니다", "メモリが足りません" } },
        { "Track file not found, left out: {0}",
          { "곡 파일이 없어 제외했습니다: {0}", "曲のファイルが見つからないため除外しました: {0}" } },
        { "Track has no known length, left out: {0}",
          { "곡 길이를 알 수 없어 제외했습니다: {0}", "曲の長さが分からないため除外しました: {0}" } },
        { "The album has no tracks", { "앨범에 곡이 없습니다", "アルバムに曲がありません" } },
        { "No track to render: every track is skipped or missing",
          { "렌더할 곡이 없습니다: 모든 곡이 제외되었거나 없습니다",
            "レンダーする曲がありません: すべての曲が除外されたか見つかりません" } },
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
        // The intro and outro cards.
        { "The shop QR code is left out: {0}",
          { "샵 QR 코드를 뺐습니다: {0}", "ショップの QR コードを省きました: {0}" } },
        { "no address", { "주소가 없습니다", "アドレスがありません" } },
        { "the address is too long for a QR code",
          { "주소가 QR 코드에 넣기에 너무 깁니다", "アドレスが QR コードには長すぎます" } },
        { "the QR code could not be made", { "QR 코드를 만들 수 없습니다", "QR コードを作れません" } },
        { "this build has no QR library",
          { "이 빌드에는 QR 라이브러리가 없습니다", "このビルドには QR ライブラリがありません" } },
        { "The shop address is long, so its QR code is dense; a shorter address reads better",
          { "샵 주소가 길어 QR 코드가 촘촘합니다. 짧은 주소가 더 잘 읽힙니다",
            "ショップのアドレスが長いため QR コードが細かくなります。短いアドレスのほうが読み取りやすくなります" } },
        { "The label logo image {0} can't be used ({1}); the default mark is used",
          { "레이블 로고 이미지 {0}을(를) 쓸 수 없어 ({1}) 기본 마크를 씁니다",
            "レーベルロゴ画像 {0} を使えないため ({1})、標準のマークを使います" } },
        { "The collab logo {0} can't be used ({1}); it is left out",
          { "콜라보 로고 {0}을(를) 쓸 수 없어 ({1}) 뺐습니다", "コラボロゴ {0} を使えないため ({1})、省きました" } },
        { "The logo motion is longer than the label logo screen ({0} s); its end is not shown",
          { "로고 모션이 레이블 로고 화면({0}초)보다 길어 끝부분은 나오지 않습니다",
            "ロゴモーションがレーベルロゴ画面 ({0} 秒) より長いため、終わりの部分は表示されません" } },
        { "The logo motion video {0} can't be used ({1}); the default mark is used",
          { "로고 모션 영상 {0}을(를) 쓸 수 없어 ({1}) 기본 마크를 씁니다",
            "ロゴモーション動画 {0} を使えないため ({1})、標準のマークを使います" } },
        { "The logo motion video has no transparency; it is shown as it is",
          { "로고 모션 영상에 투명 배경이 없어 그대로 표시합니다",
            "ロゴモーション動画に透明な背景がないため、そのまま表示します" } },
        { "The card background {0} can't be used ({1}); the template background is used",
          { "인트로·엔딩 배경 {0}을(를) 쓸 수 없어 ({1}) 템플릿 배경을 씁니다",
            "イントロ・エンディングの背景 {0} を使えないため ({1})、テンプレートの背景を使います" } },
        { "Couldn't write the release info image: {0}",
          { "발매 정보 이미지를 저장할 수 없습니다: {0}", "リリース情報の画像を保存できません: {0}" } },
        { "The credits screen has no lines, so the video leaves it out: write \"Role: Name\" lines in the credits",
          { "크레딧 화면에 넣을 줄이 없어 영상에서는 빠집니다. 크레딧에 \"역할: 이름\" 줄을 적어 주세요",
            "クレジット画面に載せる行がないため、動画では省かれます。クレジットに「役割: "
            "名前」の行を書いてください" } },
        { "The cover is only {0} px: it is enlarged {1} times to fill its {2} px place in the picture and looks "
          "blurred",
          { "커버가 {0} px밖에 되지 않아 화면의 {2} px 자리를 채우려고 {1}배로 늘어나 흐릿하게 보입니다",
            "カバーが {0} px しかないため、画面の {2} px の枠を埋めるのに {1} 倍に拡大され、ぼやけて見えます" } },
        { "The cover is {0} px, far from the shape of its {1} px place in the picture: most of it is cut away",
          { "커버({0} px)가 화면의 {1} px 자리와 모양이 크게 달라 대부분이 잘려 나갑니다",
            "カバー ({0} px) の形が画面の {1} px の枠と大きく違うため、ほとんどが切り取られます" } },
        { "The cover is {0} px, far from the shape of its {1} px place in the picture: it fills only a strip of it",
          { "커버({0} px)가 화면의 {1} px 자리와 모양이 크게 달라 그 자리의 좁은 띠만 채웁니다",
            "カバー ({0} px) の形が画面の {1} px の枠と大きく違うため、枠の細い帯しか埋まりません" } },
        { "Without the limiter the demo reaches only {0} LUFS under the -1 dBTP ceiling",
          { "리미터 없이 -1 dBTP 상한 아래에서는 {0} LUFS까지만 올라갑니다",
            "リミッターなしでは -1 dBTP の上限の下で {0} LUFS までしか上がりません" } },
    };
    // Returned by reference, so no call copies the map. The static object outlives the calls made
    // while the program runs, which keeps references and iterators into it valid for the caller.
    return t;
}

// Works on its own copy of the text, one argument at a time. With "{0} is larger than {1} MB" and
// the arguments "a.json" and "16", the first pass gives "a.json is larger than {1} MB" and the
// second "a.json is larger than 16 MB". A placeholder that occurs several times is filled at every
// place, and an argument whose placeholder does not occur is simply not used. With no arguments
// the text comes back unchanged.
std::string substitute (std::string text, std::initializer_list<std::string> args)
{
    // An argument's place in the list is its placeholder number, counted from 0, so reordering the
    // arguments at a call changes the meaning of every translation of that message.
    int index = 0;
    for (const auto& a : args)
    {
        // The closing brace is part of the search key, so "{1}" does not match the start of
        // "{10}". The increment runs once per argument whether or not the key is found, which
        // keeps later arguments on their own numbers when a translation drops one. The key is
        // plain ASCII, and ASCII bytes never occur inside a multi-byte UTF-8 character, so the
        // byte search can't cut a Korean or Japanese character in two.
        const std::string key = "{" + std::to_string (index++) + "}";
        // The search resumes behind the inserted text. Otherwise an argument that contains its own
        // placeholder would be found again at the same place without end. For "Cached: {0}" and a
        // file named "{0}.wav", the placeholder is at 8, the inserted name is 7 bytes long, and
        // the next search starts at 15, the end of the text, and stops. An empty argument resumes
        // at `pos` itself, where the text behind the removed placeholder now begins.
        for (size_t pos = text.find (key); pos != std::string::npos; pos = text.find (key, pos + a.size()))
            text.replace (pos, key.size(), a);
    }
    // Placeholders with a number beyond the argument list are still in the text here: "{0} is
    // larger than {1} MB" with a single argument keeps its "{1}". Nothing reports this, so the
    // call and the message have to agree on the count.
    return text;
}
} // namespace

namespace
{
// Set once as a run starts, before any other thread does; read from any thread afterwards.
std::atomic<Lang> chosenLang { Lang::en };
} // namespace

// English until `setMessageLang` has been called. Relaxed order is enough because the value stands
// alone: no other data is published through it, and the atomic already rules out a torn read.
Lang messageLang() { return chosenLang.load (std::memory_order_relaxed); }

// Changes what later `tr` calls return; `trIn` is unaffected, as it is given its language. The
// relaxed store orders nothing by itself. Threads started after this call still see the new value,
// because starting a thread orders everything done before it ahead of the new thread's work. A
// thread already running could go on reading the old language for a while.
void setMessageLang (Lang lang) { chosenLang.store (lang, std::memory_order_relaxed); }

// Takes the language from the caller and leaves the process-wide choice alone, so one message can
// be made in another language without disturbing other threads. The lookup has to come before the
// substitution: the table's keys contain the bare placeholders, and a text with "a.wav" already
// filled in would match no row. With `Lang::ja`, "Cached: {0}" first becomes the Japanese text of
// that row, still holding "{0}", and only then receives the file name.
std::string trIn (Lang lang, const std::string& english, std::initializer_list<std::string> args)
{
    // Starting from the English text covers both cases that find no translation, English itself
    // and a message without a row, with no separate branch for either.
    std::string text = english;
    // English skips the lookup, so a run that stays in English never builds the table. It also
    // means that a key that no longer matches its call goes unnoticed in English and shows up only
    // under the other languages.
    if (lang != Lang::en)
    {
        // The reference matters: plain `auto` would copy the whole map on each call.
        const auto& t = table();
        // `find` makes a missing row an ordinary outcome, whereas `at` would throw over an
        // untranslated message.
        auto it = t.find (english);
        // Whatever is neither English nor Korean gets Japanese. A further language would therefore
        // show Japanese text until it has its own member in Row, a text in each row and a case in
        // this choice.
        if (it != t.end())
            text = lang == Lang::ko ? it->second.ko : it->second.ja;
    }
    // English passes through here too, since its placeholders need filling just the same. The
    // argument list is only a light view of strings owned by the calling expression; passing it on
    // copies no strings, but it must not be kept beyond the call.
    return substitute (text, args);
}

// The usual entry for messages in the language of the run. Arguments are strings, so callers
// convert numbers first, as `tooLarge` does with `std::to_string`. They are inserted as they are
// and never looked up in the table: a reason placed inside another message has to be translated by
// its own `tr` call beforehand, or it stays in the language it came in.
std::string tr (const std::string& english, std::initializer_list<std::string> args)
{
    // The language is read once per call, so the template of a single message can't mix two
    // languages even if the setting changes meanwhile.
    return trIn (messageLang(), english, args);
}
} // namespace elvane

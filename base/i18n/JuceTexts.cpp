/*
 * Gives JUCE's own interface texts in Korean and Japanese. translateJuce writes the table out in
 * JUCE's translation file format, one column for the chosen language, and installs the result for
 * the whole process. Texts without a row stay as JUCE has them.
 */
#include "base/i18n/JuceTexts.h"

namespace elvane::i18n
{
// Built on the first call and kept until the program ends, so the reference stays valid. The
// English column is the key and has to match JUCE's text exactly, capitals included. FLNM is where
// JUCE puts the file name, so each translation must keep it.
const std::vector<JuceText>& juceTexts()
{
    // clang-format off
    static const std::vector<JuceText> texts {
        // the file chooser
        { "file:", "파일:", "ファイル:" },
        { "Open", "열기", "開く" },
        { "Save", "저장", "保存" },
        { "Choose", "고르기", "選択" },
        { "Cancel", "취소", "キャンセル" },
        { "Go up to parent directory", "상위 폴더로", "上のフォルダへ" },
        { "Home folder", "홈 폴더", "ホームフォルダ" },
        { "Desktop", "바탕 화면", "デスクトップ" },
        { "Documents", "문서", "書類" },
        { "Music", "음악", "ミュージック" },
        { "Pictures", "사진", "ピクチャ" },
        { "Hard Drive", "하드 디스크", "ハードディスク" },
        { "CD/DVD drive", "CD/DVD 드라이브", "CD/DVDドライブ" },
        { "New Folder", "새 폴더", "新規フォルダ" },
        { "Please enter the name for the folder", "폴더 이름을 입력", "フォルダ名を入力してください" },
        { "Create Folder", "폴더 만들기", "フォルダを作成" },
        { "Couldn't create the folder!", "폴더를 만들 수 없음", "フォルダを作成できませんでした" },
        { "File already exists", "이미 있는 파일", "ファイルはすでにあります" },
        { "There's already a file called: FLNM", "같은 이름의 파일이 이미 있음: FLNM", "同じ名前のファイルがすでにあります: FLNM" },
        { "Are you sure you want to overwrite it?", "덮어쓸까요?", "上書きしますか？" },
        { "Overwrite", "덮어쓰기", "上書き" },
        // a text field's menu
        { "Cut", "잘라내기", "切り取り" },
        { "Copy", "복사", "コピー" },
        { "Paste", "붙여넣기", "貼り付け" },
        { "Delete", "삭제", "削除" },
        { "Select All", "모두 선택", "すべて選択" },
        { "Undo", "되돌리기", "元に戻す" },
        { "Redo", "다시 하기", "やり直す" },
        // alert buttons and empty lists
        { "OK", "확인", "OK" },
        { "Yes", "예", "はい" },
        { "No", "아니요", "いいえ" },
        { "(no choices)", "(고를 것 없음)", "（選択肢なし）" },
        { "(nothing selected)", "(고른 것 없음)", "（未選択）" },
    };
    // clang-format on
    return texts;
}

void translateJuce (Lang lang)
{
    if (lang == Lang::en)
    {
        // Without mappings JUCE shows its built-in English.
        juce::LocalisedStrings::setCurrentMappings (nullptr);
        return;
    }
    // JUCE reads its translations from a text of "original" = "translated" lines.
    juce::String text = juce::String ("language: ") + (lang == Lang::ko ? "Korean" : "Japanese") + "\n";
    // For Korean the second row becomes "Open" = "열기". quoted() escapes nothing, so a row must not
    // hold a double quote itself.
    for (const auto& t : juceTexts())
        text << juce::String (t.en).quoted() << " = "
             << juce::String::fromUTF8 (lang == Lang::ko ? t.ko : t.ja).quoted() << "\n";
    // JUCE takes ownership of the new object and deletes the one set before; false makes the keys
    // case-sensitive.
    juce::LocalisedStrings::setCurrentMappings (new juce::LocalisedStrings (text, false));
}
} // namespace elvane::i18n

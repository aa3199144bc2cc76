/*
 * Builds the popup for a track row from a plain state snapshot and runs no action itself, since
 * each item only carries its TrackMenuId.
 */
#include "tab/TrackMenu.h"

#include "base/i18n/Lang.h"

namespace elvane
{
juce::PopupMenu TrackMenu::build (const State& s)
{
    // A count of 0 also takes the single-row wording and enabling.
    const bool one = s.rows <= 1;
    juce::PopupMenu m;
    m.addItem ((int) TrackMenuId::rename, U ("이름 바꾸기…"), one && !s.busy);
    m.addItem ((int) TrackMenuId::resetName, U ("파일 이름으로 되돌리기"), one && !s.busy && s.renamed);
    m.addItem (
        (int) TrackMenuId::skip, s.skipped ? U ("건너뛰기 해제") : U ("이번 Elvane 에서 건너뛰기"), one && !s.busy);
    m.addItem ((int) TrackMenuId::remove,
               one ? U ("목록에서 삭제") : juce::String (s.rows) + U ("곡 목록에서 삭제"),
               !s.busy && s.album);
    m.addSeparator();
    m.addItem ((int) TrackMenuId::reveal, U ("Finder 에서 보기"), one);
    return m;
}
} // namespace elvane

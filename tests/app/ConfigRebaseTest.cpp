// Replaying the user's edits onto a configuration the tool changed meanwhile.
#include "tab/ConfigRebase.h"

#include <gtest/gtest.h>

using namespace elvane;

namespace
{
/** JSON written with ' for " so that the cases stay readable; "" is no configuration at all. */
juce::var json (const char* text) { return juce::JSON::parse (juce::String (text).replaceCharacter ('\'', '"')); }

// One-line JSON, used for failure messages and as a snapshot of a value.
juce::String text (const juce::var& v) { return juce::JSON::toString (v, true); }

// One three-way merge: two sides that both started from base, and the result that keeps the edits
// of each.
struct Case
{
    const char* name;
    // The common starting point. A value in mine that differs from it is an edit by the user; ""
    // stands for having none, so nothing can be recognised as deleted.
    const char* base;
    // The user's side. A key that is in base but not here was deleted by the user.
    const char* mine;
    // The tool's side, which supplies each value the user left alone.
    const char* theirs;
    // Compared by content, so the order of keys doesn't matter, but the order of tracks does.
    const char* expected;
};

// Each key is decided by comparing it with base. With seg_sec at 30 in base, 40 in mine and 45 in
// theirs, the user's 40 wins; with 30.0 in mine there was no edit, and the tool's 45 is taken.
// Objects are merged key by key at every depth, while an array such as exclude is taken whole from
// one side. A deletion by the user holds even against a change by the tool, but a deletion by the
// tool gives way to a key the user changed.
const Case settingsCases[] = {
    { "untouched by the user: the tool's",
      "{'a':1,'d':{'x':1}}",
      "{'a':1,'d':{'x':1}}",
      "{'a':2,'d':{'x':1,'y':2}}",
      "{'a':2,'d':{'x':1,'y':2}}" },
    { "untouched by the tool: the user's", "{'a':1}", "{'a':5,'b':2}", "{'a':1}", "{'a':5,'b':2}" },
    { "nested objects merge key by key",
      "{'defaults':{'seg_sec':30,'fade_sec':2.5},'video':{'style':'bars','intro':{'text':'Hi','sec':3}}}",
      "{'defaults':{'seg_sec':40,'fade_sec':2.5},'video':{'style':'bars','intro':{'text':'Hello','sec':3}}}",
      "{'defaults':{'seg_sec':30,'fade_sec':2.5,'curve':'log'},'video':{'style':'bars','intro':{'text':'Hi','sec':4}},"
      "'album':'Blue'}",
      "{'defaults':{'seg_sec':40,'fade_sec':2.5,'curve':'log'},'video':{'style':'bars','intro':{'text':'Hello','sec':4}"
      "},"
      "'album':'Blue'}" },
    { "a key changed by both is the user's",
      "{'defaults':{'seg_sec':30,'fade_sec':2.5}}",
      "{'defaults':{'seg_sec':40,'fade_sec':3}}",
      "{'defaults':{'seg_sec':45,'fade_sec':3}}",
      "{'defaults':{'seg_sec':40,'fade_sec':3}}" },
    { "a key the user deleted stays deleted, also when the tool changed it",
      "{'youtube':{'title':'A','desc':'B'},'intro_sec':4}",
      "{'youtube':{'desc':'B'}}",
      "{'youtube':{'title':'A2','desc':'B'},'intro_sec':4}",
      "{'youtube':{'desc':'B'}}" },
    { "a key the tool deleted is gone unless the user changed it",
      "{'a':1,'b':2,'c':3}",
      "{'a':1,'b':5,'c':3}",
      "{'a':1}",
      "{'a':1,'b':5}" },
    { "keys added by either side; the user's when both add one",
      "{}",
      "{'x':1,'both':'mine','obj':{'p':1}}",
      "{'y':2,'both':'tool','obj':{'q':2}}",
      "{'x':1,'y':2,'both':'mine','obj':{'p':1,'q':2}}" },
    { "a number written differently is no change",
      "{'defaults':{'seg_sec':30}}",
      "{'defaults':{'seg_sec':30.0}}",
      "{'defaults':{'seg_sec':45}}",
      "{'defaults':{'seg_sec':45}}" },
    { "a null is a value",
      "{'cover':null,'a':1}",
      "{'cover':null,'a':2}",
      "{'cover':null,'a':1,'b':3}",
      "{'cover':null,'a':2,'b':3}" },
    { "other arrays are whole values",
      "{'exclude':['*a*']}",
      "{'exclude':['*a*','x.wav']}",
      "{'exclude':['*b*']}",
      "{'exclude':['*a*','x.wav']}" },
    { "without a base both sides' keys, the user's on a clash",
      "",
      "{'mode':'album','defaults':{'seg_sec':40}}",
      "{'mode':'single','defaults':{'fade_sec':2}}",
      "{'mode':'album','defaults':{'seg_sec':40,'fade_sec':2}}" },
};

// Tracks are paired by their file, not by position. The start and pick of a track act as one
// choice: where the user set pick 2 and the tool wrote start 30, the result has the pick and no
// start, as a start left in would compete with it. Track 4, where the user chose nothing, gets the
// tool's 50. If any track has no file, the pairing is impossible and the whole list is treated as
// a single value, so the user's list wins and the tool's candidates are not merged in.
const Case trackCases[] = {
    { "an edit during the first analysis keeps the candidates",
      "{'tracks':[{'file':'1.wav','title':'One'},{'file':'2.wav','title':'Two'}]}",
      "{'tracks':[{'file':'1.wav','title':'One'},{'file':'2.wav','title':'Two','skip':true,'auto':false}]}",
      "{'tracks':[{'file':'1.wav','title':'One','candidates':[10,40],'auto':true},"
      "{'file':'2.wav','title':'Two','candidates':[12,44],'auto':true}]}",
      "{'tracks':[{'file':'1.wav','title':'One','candidates':[10,40],'auto':true},"
      "{'file':'2.wav','title':'Two','candidates':[12,44],'auto':false,'skip':true}]}" },
    { "the user's names and start choices win; the tool's start stays where the user chose none",
      "{'tracks':[{'file':'1.wav','title':'One','candidates':[10]},{'file':'2.wav','candidates':[10]},"
      "{'file':'3.wav','candidates':[10]},{'file':'4.wav','candidates':[10]}]}",
      "{'tracks':[{'file':'1.wav','title':'New','orig_title':'One','candidates':[10]},"
      "{'file':'2.wav','pick':2,'candidates':[10]},{'file':'3.wav','start':12.5,'candidates':[10]},"
      "{'file':'4.wav','candidates':[10]}]}",
      "{'tracks':[{'file':'1.wav','title':'Uno','candidates':[5,25]},{'file':'2.wav','start':30,'candidates':[5,25]},"
      "{'file':'3.wav','start':33,'candidates':[5,25]},{'file':'4.wav','start':50,'candidates':[5,25]}]}",
      "{'tracks':[{'file':'1.wav','title':'New','orig_title':'One','candidates':[5,25]},"
      "{'file':'2.wav','pick':2,'candidates':[5,25]},{'file':'3.wav','start':12.5,'candidates':[5,25]},"
      "{'file':'4.wav','start':50,'candidates':[5,25]}]}" },
    { "back to the candidate while the tool set a start",
      "{'tracks':[{'file':'1.wav','start':20,'pick':1}]}",
      "{'tracks':[{'file':'1.wav','pick':1}]}",
      "{'tracks':[{'file':'1.wav','start':21,'pick':1,'candidates':[5]}]}",
      "{'tracks':[{'file':'1.wav','pick':1,'candidates':[5]}]}" },
    { "a track the tool added goes after the one before it",
      "{'tracks':[{'file':'1.wav'},{'file':'2.wav'},{'file':'3.wav'}]}",
      "{'tracks':[{'file':'1.wav'},{'file':'2.wav','skip':true},{'file':'3.wav'}]}",
      "{'tracks':[{'file':'0.wav'},{'file':'1.wav'},{'file':'2.wav'},{'file':'2b.wav'},{'file':'3.wav'}]}",
      "{'tracks':[{'file':'0.wav'},{'file':'1.wav'},{'file':'2.wav','skip':true},{'file':'2b.wav'},{'file':'3.wav'}]"
      "}" },
    { "a track the tool removed is gone, edited or not",
      "{'tracks':[{'file':'1.wav'},{'file':'2.wav'},{'file':'3.wav'}]}",
      "{'tracks':[{'file':'1.wav'},{'file':'2.wav','title':'X'},{'file':'3.wav'}]}",
      "{'tracks':[{'file':'1.wav'},{'file':'3.wav','candidates':[1]}]}",
      "{'tracks':[{'file':'1.wav'},{'file':'3.wav','candidates':[1]}]}" },
    { "a track the user removed stays removed",
      "{'tracks':[{'file':'1.wav'},{'file':'2.wav'},{'file':'3.wav'}]}",
      "{'tracks':[{'file':'1.wav'},{'file':'3.wav'}],'exclude':['2.wav']}",
      "{'tracks':[{'file':'1.wav','candidates':[1]},{'file':'2.wav','candidates':[2]},{'file':'3.wav'}]}",
      "{'tracks':[{'file':'1.wav','candidates':[1]},{'file':'3.wav'}],'exclude':['2.wav']}" },
    { "the user's order holds, with the tool's candidates and its new track",
      "{'tracks':[{'file':'1.wav'},{'file':'2.wav'},{'file':'3.wav'}]}",
      "{'tracks':[{'file':'3.wav'},{'file':'1.wav'},{'file':'2.wav'}]}",
      "{'tracks':[{'file':'1.wav','candidates':[1]},{'file':'2.wav'},{'file':'2b.wav'},{'file':'3.wav','candidates':[3]"
      "}]}",
      "{'tracks':[{'file':'3.wav','candidates':[3]},{'file':'1.wav','candidates':[1]},{'file':'2.wav'},{'file':'2b.wav'"
      "}]}" },
    { "a removal is no reorder: the tool's order holds",
      "{'tracks':[{'file':'1.wav'},{'file':'2.wav'},{'file':'3.wav'}]}",
      "{'tracks':[{'file':'1.wav'},{'file':'3.wav','skip':true}]}",
      "{'tracks':[{'file':'3.wav'},{'file':'2.wav'},{'file':'1.wav'}]}",
      "{'tracks':[{'file':'3.wav','skip':true},{'file':'1.wav'}]}" },
    { "a track the user brought back stays",
      "{'tracks':[{'file':'1.wav'},{'file':'3.wav'}],'exclude':['2.wav']}",
      "{'tracks':[{'file':'1.wav'},{'file':'2.wav','title':'Two'},{'file':'3.wav'}],'exclude':[]}",
      "{'tracks':[{'file':'1.wav','candidates':[1]},{'file':'3.wav'}],'exclude':['2.wav']}",
      "{'tracks':[{'file':'1.wav','candidates':[1]},{'file':'2.wav','title':'Two'},{'file':'3.wav'}],'exclude':[]}" },
    { "a track both added merges",
      "{'tracks':[{'file':'1.wav'}]}",
      "{'tracks':[{'file':'1.wav'},{'file':'2.wav','title':'Mine'}]}",
      "{'tracks':[{'file':'1.wav'},{'file':'2.wav','title':'Tool','candidates':[2]}]}",
      "{'tracks':[{'file':'1.wav'},{'file':'2.wav','title':'Mine','candidates':[2]}]}" },
    { "tracks that can't be told apart are one value",
      "{'tracks':[{'title':'a'},{'file':'x.wav'}]}",
      "{'tracks':[{'title':'b'},{'file':'x.wav'}]}",
      "{'tracks':[{'title':'c'},{'file':'x.wav','candidates':[1]}]}",
      "{'tracks':[{'title':'b'},{'file':'x.wav'}]}" },
};

// Takes a range so that both tables, which differ in length, share one loop; end is one past the
// last case.
void expectCases (const Case* begin, const Case* end)
{
    for (auto* c = begin; c != end; ++c)
    {
        // Names the case in any failure below, which would otherwise only show the line in this
        // loop.
        SCOPED_TRACE (c->name);
        const auto merged = configrebase::rebase (json (c->base), json (c->mine), json (c->theirs));
        // Compared with same and not as text, since the merge may put keys in another order than
        // the expected JSON.
        EXPECT_TRUE (configrebase::same (merged, json (c->expected)))
            << "got      " << text (merged) << "\nexpected " << c->expected;
    }
}
} // namespace

TEST (ConfigRebase, SettingsMergeKeyByKey) { expectCases (std::begin (settingsCases), std::end (settingsCases)); }

// Order follows the tool unless the user really rearranged the tracks. From 1, 2, 3 the user's 3,
// 1, 2 holds, and the tool's new 2b goes after 2, giving 3, 1, 2, 2b. Merely removing 2 leaves 1
// and 3 in their old relative order, so when the tool sends 3, 2, 1 the result is 3, 1.
TEST (ConfigRebase, TracksMergeByFile) { expectCases (std::begin (trackCases), std::end (trackCases)); }

// Copies of a juce::var that holds an object refer to the same object, so a merge that passed on
// parts of its inputs would let a later edit of the result change them.
TEST (ConfigRebase, TheResultSharesNothingWithTheInputs)
{
    // Both sides differ from base here, so the merged track takes skip from one and candidates
    // from the other, and a shared part of either would show.
    const auto base = json ("{'tracks':[{'file':'1.wav'}],'defaults':{'seg_sec':30}}");
    const auto mine = json ("{'tracks':[{'file':'1.wav','skip':true}],'defaults':{'seg_sec':30}}");
    const auto theirs = json ("{'tracks':[{'file':'1.wav','candidates':[1]}],'defaults':{'seg_sec':30,'x':1}}");
    // Kept as text because a copied var would refer to the same objects and change along with
    // them.
    const auto before = text (mine) + text (theirs);
    auto merged = configrebase::rebase (base, mine, theirs);
    // Writes straight into the object inside the result. The three edits reach a track, an array
    // within it and a nested settings object, so sharing at each of these depths would be noticed.
    merged["tracks"][0].getDynamicObject()->setProperty ("title", "edited");
    merged["tracks"][0]["candidates"].getArray()->add (2);
    merged["defaults"].getDynamicObject()->setProperty ("seg_sec", 99);
    EXPECT_EQ (text (mine) + text (theirs), before);

    // Untouched sides are copied too: an edit of the tab's model never reaches a step of its history.
    auto copy = configrebase::rebase (base, base, theirs);
    // Passing base as mine means that the user changed nothing, so the result equals the tool's
    // side. Returning that side itself would be the tempting shortcut, and this edit would then
    // show up in theirs.
    copy["defaults"].getDynamicObject()->setProperty ("x", 2);
    EXPECT_EQ ((int) theirs["defaults"]["x"], 1);
}

// The merge tests rely on this comparison, so its strictness is pinned down here.
TEST (ConfigRebase, SameComparesByContent)
{
    const struct
    {
        const char *a, *b;
        // The order of keys is ignored but the order of array items counts. The numbers 1 and 1.0
        // are equal, while the text '1' and the boolean true are not equal to the number 1. A key
        // holding null differs from a missing key, and text is compared with its case.
        bool same;
    } cases[] = {
        { "{'a':1,'b':[1,2]}", "{'b':[1,2],'a':1}", true },
        { "{'a':1}", "{'a':1.0}", true },
        { "{'a':1}", "{'a':'1'}", false },
        { "{'a':true}", "{'a':1}", false },
        { "{'a':[1,2]}", "{'a':[2,1]}", false },
        { "{'a':1}", "{'a':1,'b':null}", false },
        { "{'a':null}", "{'a':null}", true },
        { "{'t':'Ab'}", "{'t':'ab'}", false },
        { "{'o':{'p':{'q':[{'r':1}]}}}", "{'o':{'p':{'q':[{'r':1}]}}}", true },
    };
    for (auto& c : cases)
        EXPECT_EQ (configrebase::same (json (c.a), json (c.b)), c.same) << c.a << " vs " << c.b;
}

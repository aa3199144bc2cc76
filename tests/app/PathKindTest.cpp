// What a dropped path or a line of the restart's tab list opens as, from the file system alone.
#include "app/PathKind.h"

#include "SpineFixtures.h"

#include <gtest/gtest.h>

#include <tuple>

using namespace elvane;

TEST (PathKind, DroppedAndRestoredPathsOpenByTheirKind)
{
    test::SpineHome home;
    const auto album = home.dir.getChildFile ("album");
    album.createDirectory();
    const auto cover = album.getChildFile ("cover.png");
    cover.create();
    // The upper-case ending checks that extensions are matched without regard to case.
    const auto song = album.getChildFile ("song.FLAC");
    song.create();
    // Left empty on purpose: the folder's suffix alone makes it a project.
    const auto pack = home.dir.getChildFile ("live.elvpack");
    pack.createDirectory();
    const auto folderProject = home.dir.getChildFile ("unpacked");
    // The opposite case, a folder without the suffix that counts as a project because of the
    // document inside. Calling create also makes the missing parent folder.
    folderProject.getChildFile ("project.json").create();
    const auto missing = album.getChildFile ("nothing-here");

    using D = PathKind::Drop;
    using K = PathKind::Restore;
    // A drop falls back to the folder around a file that can't be opened, even a missing one,
    // while a restore skips such a path.
    const std::tuple<juce::File, D, K> cases[] = {
        { album, D::album, K::album },      { song, D::single, K::single },
        { cover, D::parentAlbum, K::skip }, { missing, D::parentAlbum, K::skip },
        { pack, D::project, K::project },   { folderProject, D::project, K::project },
    };
    for (const auto& [f, drop, restore] : cases)
    {
        EXPECT_EQ (PathKind::forDrop (f), drop) << f.getFullPathName();
        EXPECT_EQ (PathKind::forRestore (f), restore) << f.getFullPathName();
    }
    EXPECT_FALSE (PathKind::canOpen (cover));
    EXPECT_TRUE (PathKind::canOpen (song));
}

# Installing Elvanist as a desktop application: CMake's install rules lay out the tree that both
# `cmake --install` (a build from source, e.g. under /usr/local) and the Debian package (CPack's DEB
# generator, `make package`) install, so the two never differ.
#
# The layout under the prefix is fixed, because the programs find each other and their fonts relative to
# their own executable: bin/elvanist and bin/elvane side by side, the tool's fonts in share/elvane/fonts.

set(ELVANIST_APP_ID "app.elvanist.Elvanist"
    CACHE STRING "Reverse-DNS name of the desktop entry, the AppStream metadata and the icons")
# JUCE is used under its GNU GPL v3 option, so the application as a whole is distributed under it.
set(ELVANIST_LICENSE "GPL-3.0-only" CACHE STRING "SPDX licence of the application")
set(ELVANIST_LICENSE_DEBIAN "GPL-3" CACHE STRING "The same licence in Debian's short form")
set(ELVANIST_PACKAGE_CONTACT "Vantaro <releases@elvanist.app>" CACHE STRING "Maintainer of the Debian package")
# The project's pages live beside the releases; the AppStream screenshots are addressed there too
# (scripts/test-package takes such screenshots of the installed app).
set(ELVANIST_HOMEPAGE "${ELVANIST_DOWNLOAD_PAGE}")
set(ELVANIST_SCREENSHOTS "${ELVANIST_DOWNLOAD_PAGE}screenshots/")

# Fonts the programs take from the system: the interface's symbol face (DejaVu, read from its Debian
# path), the tool's "system" font and the colour emoji face of the pictures and the interface. Add a
# package here and the Debian package depends on it.
set(ELVANIST_FONT_PACKAGES fonts-dejavu-core fonts-noto-color-emoji)
# JUCE opens its X11 libraries with dlopen, so dpkg-shlibdeps cannot see them in the executable.
set(ELVANIST_DLOPEN_PACKAGES libx11-6 libxext6 libxcursor1 libxinerama1 libxrandr2 libxrender1)
# Programs started at run time: the desktop's opener for folders and web pages (the app works without
# it, it only cannot show them), and a native file chooser, which JUCE uses when one is installed.
set(ELVANIST_RECOMMENDS xdg-utils)
set(ELVANIST_SUGGESTS "zenity | kdialog")

# What the desktop entry opens: album folders, and every audio extension the tool reads (the list of
# protocol/AudioFiles.h) by its shared-mime-info types and their common aliases. ALAC has no extension
# of its own in practice: it comes in .m4a (audio/mp4).
set(ELVANIST_MIME_TYPES
    inode/directory
    audio/x-wav audio/wav audio/vnd.wave    # wav
    audio/x-aiff audio/aiff                 # aif aiff
    audio/flac audio/x-flac                 # flac
    audio/mpeg audio/mp3                    # mp3
    audio/mp4 audio/x-m4a                   # m4a alac
    audio/aac audio/x-aac                   # aac
    audio/ogg audio/x-vorbis+ogg audio/x-flac+ogg audio/x-opus+ogg # ogg opus
    audio/x-wavpack)                        # wv

# The release's date: that of the commit built (or SOURCE_DATE_EPOCH), so a rebuild of the same source
# makes the same metadata and manual pages.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(ELVANIST_RELEASE_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
else()
  execute_process(COMMAND git log -1 --format=%ct
                  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                  OUTPUT_VARIABLE ELVANIST_RELEASE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(NOT ELVANIST_RELEASE_EPOCH MATCHES "^[0-9]+$")
    string(TIMESTAMP ELVANIST_RELEASE_EPOCH "%s" UTC)
  endif()
endif()
# string(TIMESTAMP) reads the time from SOURCE_DATE_EPOCH when it is set.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  string(TIMESTAMP ELVANIST_RELEASE_DATE "%Y-%m-%d" UTC)
else()
  set(ENV{SOURCE_DATE_EPOCH} "${ELVANIST_RELEASE_EPOCH}")
  string(TIMESTAMP ELVANIST_RELEASE_DATE "%Y-%m-%d" UTC)
  unset(ENV{SOURCE_DATE_EPOCH})
endif()

set(ELVANIST_PACKAGING_OUT ${CMAKE_BINARY_DIR}/packaging)
set(ELVANIST_PACKAGING_SRC ${CMAKE_CURRENT_LIST_DIR})
# A CMake list is already the desktop entry's ";"-separated form; the entry ends it with one more.
set(ELVANIST_MIME_TYPES "${ELVANIST_MIME_TYPES};")
configure_file(${ELVANIST_PACKAGING_SRC}/elvanist.desktop.in ${ELVANIST_PACKAGING_OUT}/${ELVANIST_APP_ID}.desktop @ONLY)
configure_file(${ELVANIST_PACKAGING_SRC}/elvanist.metainfo.xml.in
               ${ELVANIST_PACKAGING_OUT}/${ELVANIST_APP_ID}.metainfo.xml @ONLY)
configure_file(${ELVANIST_PACKAGING_SRC}/elvanist.1.in ${ELVANIST_PACKAGING_OUT}/elvanist.1 @ONLY)
configure_file(${ELVANIST_PACKAGING_SRC}/copyright.in ${ELVANIST_PACKAGING_OUT}/copyright @ONLY)

# The tool's manual page, made from its --help by help2man whenever the tool is rebuilt.
find_program(HELP2MAN_PROGRAM help2man)
find_program(GZIP_PROGRAM gzip)
set(ELVANIST_MANPAGES)
if(HELP2MAN_PROGRAM AND GZIP_PROGRAM)
  add_custom_command(
    OUTPUT ${ELVANIST_PACKAGING_OUT}/elvane.1 ${ELVANIST_PACKAGING_OUT}/elvane.1.gz
    COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${ELVANIST_RELEASE_EPOCH}
            ${ELVANIST_PACKAGING_SRC}/make-manpage $<TARGET_FILE:elvane> ${ELVANIST_PACKAGING_OUT}/elvane.1
    COMMAND ${GZIP_PROGRAM} -9nkf ${ELVANIST_PACKAGING_OUT}/elvane.1
    DEPENDS elvane ${ELVANIST_PACKAGING_SRC}/make-manpage ${ELVANIST_PACKAGING_SRC}/elvane.h2m
    COMMENT "Making the manual page of elvane from its help"
    VERBATIM)
  list(APPEND ELVANIST_MANPAGES ${ELVANIST_PACKAGING_OUT}/elvane.1.gz)
else()
  message(WARNING "help2man or gzip not found: no manual page for elvane (scripts/install-deps installs them)")
endif()
if(GZIP_PROGRAM)
  add_custom_command(
    OUTPUT ${ELVANIST_PACKAGING_OUT}/elvanist.1.gz
    COMMAND ${GZIP_PROGRAM} -9nkf ${ELVANIST_PACKAGING_OUT}/elvanist.1
    DEPENDS ${ELVANIST_PACKAGING_SRC}/elvanist.1.in
    VERBATIM)
  list(APPEND ELVANIST_MANPAGES ${ELVANIST_PACKAGING_OUT}/elvanist.1.gz)
endif()
add_custom_target(elvanist_manpages ALL DEPENDS ${ELVANIST_MANPAGES})

install(TARGETS elvane RUNTIME DESTINATION bin)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/resources/fonts/ DESTINATION share/elvane/fonts)
if(HELP2MAN_PROGRAM AND GZIP_PROGRAM)
  install(FILES ${ELVANIST_PACKAGING_OUT}/elvane.1.gz DESTINATION share/man/man1)
endif()

if(ELVANIST_BUILD_APP)
  # The icons are the app's own drawing of the brand mark, made by a small program over the app's library.
  add_executable(elvanist_make_icons ${ELVANIST_PACKAGING_SRC}/icons/MakeIcons.cpp
                                     ${ELVANIST_PACKAGING_SRC}/icons/SvgRecorder.cpp)
  target_link_libraries(elvanist_make_icons PRIVATE elvanist_lib)
  target_compile_options(elvanist_make_icons PRIVATE -Wall -Wextra)
  set(ELVANIST_ICONS_OUT ${ELVANIST_PACKAGING_OUT}/icons)
  set(ELVANIST_ICON_FILES ${ELVANIST_ICONS_OUT}/scalable/apps/${ELVANIST_APP_ID}.svg)
  foreach(size 16 22 24 32 48 64 128 256 512)
    list(APPEND ELVANIST_ICON_FILES ${ELVANIST_ICONS_OUT}/${size}x${size}/apps/${ELVANIST_APP_ID}.png)
  endforeach()
  add_custom_command(
    OUTPUT ${ELVANIST_ICON_FILES}
    COMMAND elvanist_make_icons ${ELVANIST_ICONS_OUT} ${ELVANIST_APP_ID}
    DEPENDS elvanist_make_icons
    COMMENT "Drawing the icons from the brand mark"
    VERBATIM)
  add_custom_target(elvanist_icons ALL DEPENDS ${ELVANIST_ICON_FILES})

  install(TARGETS elvanist RUNTIME DESTINATION bin)
  install(FILES ${ELVANIST_PACKAGING_OUT}/${ELVANIST_APP_ID}.desktop DESTINATION share/applications)
  install(FILES ${ELVANIST_PACKAGING_OUT}/${ELVANIST_APP_ID}.metainfo.xml DESTINATION share/metainfo)
  install(DIRECTORY ${ELVANIST_ICONS_OUT}/ DESTINATION share/icons/hicolor)
  if(GZIP_PROGRAM)
    install(FILES ${ELVANIST_PACKAGING_OUT}/elvanist.1.gz DESTINATION share/man/man1)
  endif()
  install(FILES ${ELVANIST_PACKAGING_OUT}/copyright DESTINATION share/doc/elvanist)

  # The Debian package of that tree. CPack runs dpkg-shlibdeps over the installed programs for the
  # libraries they link; what they need besides (fonts, libraries opened at run time) is listed above.
  set(CPACK_GENERATOR DEB)
  set(CPACK_PACKAGE_NAME elvanist)
  set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
  set(CPACK_PACKAGE_CONTACT "${ELVANIST_PACKAGE_CONTACT}")
  set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "crossfade demos, videos and cards for the release of an album")
  string(CONCAT CPACK_PACKAGE_DESCRIPTION
         "Elvanist makes an Elvane from an album folder: a crossfade demo in which a\n"
         "highlight of every track plays in turn, as WAV and MP3, then a YouTube video\n"
         "with thumbnail, vertical Short, intro and outro cards, chapters and a generated\n"
         "title and description. From one audio file it makes a music-visualizer video,\n"
         "a Short of its highlight and a thumbnail.\n"
         "\n"
         "The package holds the desktop application, elvanist, and the command-line tool\n"
         "that does its analysis and rendering, elvane.")
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION sound)
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${ELVANIST_HOMEPAGE}")
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  list(JOIN ELVANIST_FONT_PACKAGES ", " font_depends)
  list(JOIN ELVANIST_DLOPEN_PACKAGES ", " dlopen_depends)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "${font_depends}, ${dlopen_depends}")
  list(JOIN ELVANIST_RECOMMENDS ", " CPACK_DEBIAN_PACKAGE_RECOMMENDS)
  list(JOIN ELVANIST_SUGGESTS ", " CPACK_DEBIAN_PACKAGE_SUGGESTS)
  set(CPACK_STRIP_FILES ON)
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  include(CPack)
endif()

if(ELVANIST_BUILD_TESTS)
  # Fast checks of what the package installs; each is skipped when its checker is not installed.
  set(check ${ELVANIST_PACKAGING_SRC}/check-packaging)
  set(desktop ${ELVANIST_PACKAGING_OUT}/${ELVANIST_APP_ID}.desktop)
  add_test(NAME packaging.desktop_entry_validates COMMAND ${check} desktop ${desktop})
  add_test(NAME packaging.desktop_entry_opens_every_audio_file
           COMMAND ${check} mime ${desktop} ${PROJECT_SOURCE_DIR}/protocol/AudioFiles.h)
  add_test(NAME packaging.metainfo_validates
           COMMAND ${check} metainfo ${ELVANIST_PACKAGING_OUT}/${ELVANIST_APP_ID}.metainfo.xml ${PROJECT_VERSION})
  add_test(NAME packaging.manpage_follows_help
           COMMAND ${check} manpage $<TARGET_FILE:elvane> ${ELVANIST_PACKAGING_OUT}/elvane.1)
  add_test(NAME packaging.installed_tree
           COMMAND ${check} installed ${CMAKE_BINARY_DIR} ${PROJECT_SOURCE_DIR} ${ELVANIST_APP_ID}
                   $<BOOL:${ELVANIST_BUILD_APP}>)
  set_tests_properties(packaging.desktop_entry_validates packaging.desktop_entry_opens_every_audio_file
                       packaging.metainfo_validates packaging.manpage_follows_help packaging.installed_tree
                       PROPERTIES LABELS packaging SKIP_RETURN_CODE 77)
  if(ELVANIST_BUILD_APP)
    add_test(NAME packaging.icons_are_the_mark COMMAND ${check} icons ${ELVANIST_ICONS_OUT} ${ELVANIST_APP_ID})
    set_tests_properties(packaging.icons_are_the_mark PROPERTIES LABELS packaging SKIP_RETURN_CODE 77)
  endif()
endif()

# What `cmake --install` and the Debian package put on a Linux system: the three programs, the
# generated voice packs where the programs look for them, each in a folder named for its voice
# (<prefix>/share/crewcall/voices/Russian and .../English, found from <prefix>/bin), each with the
# phrase table naming its sounds, the phrase tables and the voice-pack maker with its generator,
# a desktop entry with the application's icon, and a manual page for each program.
include(GNUInstallDirs)

install(TARGETS crewcall crewcall-sim crewcall-replay RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The English pack is made when asked for (`make package` does): an install without it has the
# Russian pack alone.
if(CREWCALL_VOICEPACK)
  install(DIRECTORY ${CREWCALL_VOICEPACK_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/crewcall/voices/Russian
          PATTERN ".stamp" EXCLUDE PATTERN ".voicepack" EXCLUDE)
  install(DIRECTORY ${CREWCALL_VOICEPACK_EN_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/crewcall/voices/English OPTIONAL
          PATTERN ".stamp" EXCLUDE PATTERN ".voicepack" EXCLUDE)
endif()
install(FILES data/voicepack/phrases.tsv data/voicepack/phrases-en.tsv tools/voicepack/generate.sh
        DESTINATION ${CMAKE_INSTALL_DATADIR}/crewcall)
# The voice-pack maker: a user's own voices make a whole pack from the installed tables.
install(PROGRAMS tools/voicepack/crewcall-voicepack DESTINATION ${CMAKE_INSTALL_BINDIR})

install(FILES data/desktop/crewcall.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES data/icons/crewcall.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 48 256)
  install(FILES data/icons/crewcall-${size}.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME crewcall.png)
endforeach()

# Manual pages, compressed as Debian keeps them.
find_program(GZIP_PROGRAM gzip REQUIRED)
foreach(program crewcall crewcall-sim crewcall-replay crewcall-voicepack)
  set(page ${CMAKE_BINARY_DIR}/man/${program}.1.gz)
  add_custom_command(OUTPUT ${page}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
    COMMAND ${GZIP_PROGRAM} -9nc ${CMAKE_SOURCE_DIR}/data/man/${program}.1 > ${page}
    DEPENDS ${CMAKE_SOURCE_DIR}/data/man/${program}.1)
  list(APPEND CREWCALL_MAN_PAGES ${page})
endforeach()
add_custom_target(manpages ALL DEPENDS ${CREWCALL_MAN_PAGES})
install(FILES ${CREWCALL_MAN_PAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# `make package`: a Debian package of the above, its dependencies found from the libraries the
# programs link.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME crewcall)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "crewcall")
set(CPACK_PACKAGE_CONTACT "crewcall developers <crewcall@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "flight crew and cabin crew companion for flight simulators")
set(CPACK_PACKAGE_DESCRIPTION "crewcall reads the aircraft's state over the simulator's inter-process \
link and voices a flight crew and a cabin crew from recorded WAV files. With a generated voice \
pack, a simulator stand-in and a headless replay.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# crewcall-voicepack converts with sox and speaks with whichever of these the user has.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "sox, espeak-ng, flite, festival")
set(CPACK_STRIP_FILES ON)
# xz finds the repeats of the generated music (a loop of bars), which gzip's window is too short for.
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# Compressed on every core: most of the package is voice packs, which take xz a while.
set(CPACK_THREADS 0)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)

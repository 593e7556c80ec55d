# Writes OUTPUT from TEMPLATE with the project's VERSION and the commit of SOURCE_DIR, when built
# from a git checkout ("-dirty" when the tree has changes). Run at every build; configure_file
# leaves the file untouched when nothing changed, so nothing is recompiled.
set(CREWCALL_VERSION "${VERSION}")
set(CREWCALL_COMMIT "")
find_package(Git QUIET)
if(GIT_FOUND)
  execute_process(COMMAND "${GIT_EXECUTABLE}" rev-parse --short=12 HEAD
    WORKING_DIRECTORY "${SOURCE_DIR}" OUTPUT_VARIABLE CREWCALL_COMMIT
    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE not_git)
  if(not_git)
    set(CREWCALL_COMMIT "")
  else()
    execute_process(COMMAND "${GIT_EXECUTABLE}" diff --quiet HEAD --
      WORKING_DIRECTORY "${SOURCE_DIR}" RESULT_VARIABLE dirty ERROR_QUIET)
    if(dirty)
      string(APPEND CREWCALL_COMMIT "-dirty")
    endif()
  endif()
endif()
configure_file("${TEMPLATE}" "${OUTPUT}" @ONLY)

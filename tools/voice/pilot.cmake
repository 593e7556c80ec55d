# The pilot's words for `make demo` (target demo-pilot): data/voice/demo-pilot.tsv spoken with the
# project's voice tools into ${CMAKE_BINARY_DIR}/demo-pilot, listed in utterances.tsv there.
if(CREWCALL_VOICEPACK)
  set(CREWCALL_DEMO_PILOT_DIR ${CMAKE_BINARY_DIR}/demo-pilot)
  set(_pilot_script ${CMAKE_CURRENT_LIST_DIR}/../../data/voice/demo-pilot.tsv)
  add_custom_command(
    OUTPUT ${CREWCALL_DEMO_PILOT_DIR}/utterances.tsv
    COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/speak-list.sh ${_pilot_script} ${CREWCALL_DEMO_PILOT_DIR}
    DEPENDS ${_pilot_script} ${CMAKE_CURRENT_LIST_DIR}/speak-list.sh ${CMAKE_CURRENT_LIST_DIR}/say.sh
    COMMENT "Speaking the pilot's words for the demo"
    VERBATIM)
  add_custom_target(demo-pilot DEPENDS ${CREWCALL_DEMO_PILOT_DIR}/utterances.tsv)
endif()

# The generated sound set: speech from the phrase table with espeak-ng, chime and music with
# sox, in ${CMAKE_BINARY_DIR}/voicepack. Switch off on machines without the two tools.
option(CREWCALL_VOICEPACK "Generate the voice pack with espeak-ng and sox" ON)

if(CREWCALL_VOICEPACK)
  set(CREWCALL_VOICEPACK_DIR ${CMAKE_BINARY_DIR}/voicepack)
  set(_voicepack_phrases ${CMAKE_CURRENT_LIST_DIR}/../../data/voicepack/phrases.tsv)
  set(_voicepack_script ${CMAKE_CURRENT_LIST_DIR}/generate.sh)
  get_filename_component(_voicepack_phrases ${_voicepack_phrases} ABSOLUTE)

  add_custom_command(
    OUTPUT ${CREWCALL_VOICEPACK_DIR}/.stamp
    COMMAND bash ${_voicepack_script} ${_voicepack_phrases} ${CREWCALL_VOICEPACK_DIR}
    DEPENDS ${_voicepack_phrases} ${_voicepack_script}
    COMMENT "Generating the voice pack"
    VERBATIM)
  add_custom_target(voicepack ALL DEPENDS ${CREWCALL_VOICEPACK_DIR}/.stamp)
endif()

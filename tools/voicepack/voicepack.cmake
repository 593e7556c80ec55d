# The generated sound sets: speech from a phrase table with espeak-ng and Festival, chime and
# music with sox. The Russian crew's pack (target voicepack, ${CMAKE_BINARY_DIR}/voicepack) is
# part of every build; the English crew's pack (target voicepack-en,
# ${CMAKE_BINARY_DIR}/voicepack-en) is made when asked for. Switch off on machines without the
# tools.
option(CREWCALL_VOICEPACK "Generate the voice packs with espeak-ng, Festival and sox" ON)

if(CREWCALL_VOICEPACK)
  set(CREWCALL_VOICEPACK_DIR ${CMAKE_BINARY_DIR}/voicepack)
  set(CREWCALL_VOICEPACK_EN_DIR ${CMAKE_BINARY_DIR}/voicepack-en)
  set(_voicepack_script ${CMAKE_CURRENT_LIST_DIR}/generate.sh)

  # crewcall_voicepack(TARGET PHRASE_TABLE OUTDIR [ALL])
  function(crewcall_voicepack target table outdir)
    get_filename_component(table ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../../data/voicepack/${table} ABSOLUTE)
    add_custom_command(
      OUTPUT ${outdir}/.stamp
      COMMAND bash ${_voicepack_script} ${table} ${outdir}
      DEPENDS ${table} ${_voicepack_script}
      COMMENT "Generating the voice pack ${outdir}"
      VERBATIM)
    # The pack carries its phrase table: the window shows what each recording says from it.
    add_custom_command(
      OUTPUT ${outdir}/phrases.tsv
      COMMAND ${CMAKE_COMMAND} -E copy ${table} ${outdir}/phrases.tsv
      DEPENDS ${table} ${outdir}/.stamp
      VERBATIM)
    add_custom_target(${target} ${ARGN} DEPENDS ${outdir}/.stamp ${outdir}/phrases.tsv)
  endfunction()

  crewcall_voicepack(voicepack phrases.tsv ${CREWCALL_VOICEPACK_DIR} ALL)
  crewcall_voicepack(voicepack-en phrases-en.tsv ${CREWCALL_VOICEPACK_EN_DIR})
endif()

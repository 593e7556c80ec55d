# The speech recogniser for the Windows edition: Debian's sources of sphinxbase and pocketsphinx,
# unpacked by scripts/fetch-sources.sh, compiled as one static library of only what the
# recogniser links (no programs, no tests, no bindings). The two settings headers their configure
# script would write are written here for MinGW-w64 (their own for Windows are Visual C++'s: with
# them a 64-bit integer would be a double).
#   crewcall_pocketsphinx(TARGET)   the library, its public headers with it
#   CREWCALL_SPHINX_MODEL           the folder of the US English model in those sources

# Where the sources were unpacked: the fetch script's folder unless named.
if(NOT CREWCALL_SPHINX_SOURCES)
  execute_process(COMMAND ${CMAKE_SOURCE_DIR}/scripts/fetch-sources.sh --folder
                  OUTPUT_VARIABLE sources_folder OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  set(CREWCALL_SPHINX_SOURCES ${sources_folder} CACHE PATH "The folder holding the unpacked sphinxbase and pocketsphinx")
endif()
set(CREWCALL_SPHINXBASE_DIR ${CREWCALL_SPHINX_SOURCES}/sphinxbase)
set(CREWCALL_POCKETSPHINX_DIR ${CREWCALL_SPHINX_SOURCES}/pocketsphinx)
foreach(tree ${CREWCALL_SPHINXBASE_DIR} ${CREWCALL_POCKETSPHINX_DIR})
  if(NOT EXISTS ${tree}/.unpacked)
    message(FATAL_ERROR "No unpacked sources in ${tree}: run scripts/install-deps.sh windows")
  endif()
endforeach()
set(CREWCALL_SPHINX_MODEL ${CREWCALL_POCKETSPHINX_DIR}/model/en-us)

set(library ${CREWCALL_SPHINXBASE_DIR}/src/libsphinxbase)
set(CREWCALL_SPHINXBASE_SOURCES
  ${library}/fe/fe_interface.c ${library}/fe/fe_noise.c ${library}/fe/fe_prespch_buf.c ${library}/fe/fe_sigproc.c
  ${library}/fe/fe_warp_affine.c ${library}/fe/fe_warp.c ${library}/fe/fe_warp_inverse_linear.c
  ${library}/fe/fe_warp_piecewise_linear.c ${library}/fe/fixlog.c ${library}/fe/yin.c
  ${library}/feat/agc.c ${library}/feat/cmn.c ${library}/feat/cmn_live.c ${library}/feat/lda.c ${library}/feat/feat.c
  ${library}/lm/ngrams_raw.c ${library}/lm/lm_trie.c ${library}/lm/lm_trie_quant.c ${library}/lm/ngram_model.c
  ${library}/lm/ngram_model_set.c ${library}/lm/ngram_model_trie.c ${library}/lm/fsg_model.c ${library}/lm/jsgf.c
  ${library}/lm/jsgf_scanner.c ${library}/lm/jsgf_parser.c
  ${library}/util/bitarr.c ${library}/util/bitvec.c ${library}/util/bio.c ${library}/util/case.c ${library}/util/ckd_alloc.c
  ${library}/util/dtoa.c ${library}/util/listelem_alloc.c ${library}/util/cmd_ln.c ${library}/util/err.c
  ${library}/util/filename.c ${library}/util/genrand.c ${library}/util/glist.c ${library}/util/hash_table.c
  ${library}/util/heap.c ${library}/util/logmath.c ${library}/util/mmio.c ${library}/util/pio.c ${library}/util/matrix.c
  ${library}/util/priority_queue.c ${library}/util/profile.c ${library}/util/sbthread.c ${library}/util/strfuncs.c
  # the small linear algebra their settings for Windows ask for
  ${library}/util/blas_lite.c ${library}/util/slamch.c ${library}/util/slapack_lite.c ${library}/util/f2c_lite.c)

set(library ${CREWCALL_POCKETSPHINX_DIR}/src/libpocketsphinx)
set(CREWCALL_POCKETSPHINX_SOURCES
  ${library}/acmod.c ${library}/bin_mdef.c ${library}/blkarray_list.c ${library}/dict.c ${library}/dict2pid.c
  ${library}/fsg_history.c ${library}/fsg_lextree.c ${library}/fsg_search.c ${library}/allphone_search.c
  ${library}/kws_search.c ${library}/kws_detections.c ${library}/hmm.c ${library}/mdef.c ${library}/ms_gauden.c
  ${library}/ms_mgau.c ${library}/ms_senone.c ${library}/ngram_search.c ${library}/ngram_search_fwdtree.c
  ${library}/ngram_search_fwdflat.c ${library}/phone_loop_search.c ${library}/ps_alignment.c ${library}/ps_lattice.c
  ${library}/ps_mllr.c ${library}/ptm_mgau.c ${library}/s2_semi_mgau.c ${library}/state_align_search.c ${library}/tmat.c
  ${library}/vector.c ${library}/pocketsphinx.c)
unset(library)

set(CREWCALL_SPHINX_SETTINGS ${CMAKE_BINARY_DIR}/generated/sphinx)
file(WRITE ${CREWCALL_SPHINX_SETTINGS}/sphinx_config.h.new
  "/* MinGW-w64, 64-bit */\n#define SIZEOF_LONG 4\n#define HAVE_LONG_LONG 1\n#define SIZEOF_LONG_LONG 8\n")
file(WRITE ${CREWCALL_SPHINX_SETTINGS}/config.h.new
  "#include \"sphinx_config.h\"\n#define ENABLE_THREADS 1\n#define WITH_LAPACK 1\n#define HAVE_PERROR 1\n"
  "#define HAVE_SNPRINTF 1\n#define HAVE_STDINT_H 1\n#define HAVE_STDLIB_H 1\n#define HAVE_STRING_H 1\n"
  "#define HAVE_SYS_STAT_H 1\n#define HAVE_SYS_TYPES_H 1\n#define HAVE_UNISTD_H 1\n#define STDC_HEADERS 1\n")
# Rewritten only when changed, so a new configuration does not rebuild the library.
foreach(header sphinx_config.h config.h)
  file(COPY_FILE ${CREWCALL_SPHINX_SETTINGS}/${header}.new ${CREWCALL_SPHINX_SETTINGS}/${header} ONLY_IF_DIFFERENT)
endforeach()

function(crewcall_pocketsphinx target)
  add_library(${target} STATIC ${CREWCALL_SPHINXBASE_SOURCES} ${CREWCALL_POCKETSPHINX_SOURCES})
  set_target_properties(${target} PROPERTIES C_STANDARD 99 C_EXTENSIONS ON UNITY_BUILD OFF)
  target_compile_definitions(${target} PRIVATE HAVE_CONFIG_H)
  target_include_directories(${target} PRIVATE ${CREWCALL_SPHINXBASE_DIR}/include/sphinxbase
                             ${CREWCALL_POCKETSPHINX_DIR}/src/libpocketsphinx ${CREWCALL_SPHINXBASE_DIR}/src/libsphinxbase/fe ${CREWCALL_SPHINXBASE_DIR}/src/libsphinxbase/lm)
  # Users include <pocketsphinx.h> and <sphinxbase/...>; as system headers, their warnings stay theirs.
  target_include_directories(${target} SYSTEM BEFORE PUBLIC ${CREWCALL_SPHINX_SETTINGS} ${CREWCALL_SPHINXBASE_DIR}/include ${CREWCALL_POCKETSPHINX_DIR}/include)
  # Their C is not held to this project's warnings.
  target_compile_options(${target} PRIVATE -w)
endfunction()

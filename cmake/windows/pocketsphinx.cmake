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
                  OUTPUT_VARIABLE folder OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  set(CREWCALL_SPHINX_SOURCES ${folder} CACHE PATH "The folder holding the unpacked sphinxbase and pocketsphinx")
endif()
set(base ${CREWCALL_SPHINX_SOURCES}/sphinxbase)
set(pocket ${CREWCALL_SPHINX_SOURCES}/pocketsphinx)
foreach(tree ${base} ${pocket})
  if(NOT EXISTS ${tree}/.unpacked)
    message(FATAL_ERROR "No unpacked sources in ${tree}: run scripts/install-deps.sh windows")
  endif()
endforeach()
set(CREWCALL_SPHINX_MODEL ${pocket}/model/en-us)

set(lib ${base}/src/libsphinxbase)
set(CREWCALL_SPHINXBASE_SOURCES
  ${lib}/fe/fe_interface.c ${lib}/fe/fe_noise.c ${lib}/fe/fe_prespch_buf.c ${lib}/fe/fe_sigproc.c
  ${lib}/fe/fe_warp_affine.c ${lib}/fe/fe_warp.c ${lib}/fe/fe_warp_inverse_linear.c
  ${lib}/fe/fe_warp_piecewise_linear.c ${lib}/fe/fixlog.c ${lib}/fe/yin.c
  ${lib}/feat/agc.c ${lib}/feat/cmn.c ${lib}/feat/cmn_live.c ${lib}/feat/lda.c ${lib}/feat/feat.c
  ${lib}/lm/ngrams_raw.c ${lib}/lm/lm_trie.c ${lib}/lm/lm_trie_quant.c ${lib}/lm/ngram_model.c
  ${lib}/lm/ngram_model_set.c ${lib}/lm/ngram_model_trie.c ${lib}/lm/fsg_model.c ${lib}/lm/jsgf.c
  ${lib}/lm/jsgf_scanner.c ${lib}/lm/jsgf_parser.c
  ${lib}/util/bitarr.c ${lib}/util/bitvec.c ${lib}/util/bio.c ${lib}/util/case.c ${lib}/util/ckd_alloc.c
  ${lib}/util/dtoa.c ${lib}/util/listelem_alloc.c ${lib}/util/cmd_ln.c ${lib}/util/err.c
  ${lib}/util/filename.c ${lib}/util/genrand.c ${lib}/util/glist.c ${lib}/util/hash_table.c
  ${lib}/util/heap.c ${lib}/util/logmath.c ${lib}/util/mmio.c ${lib}/util/pio.c ${lib}/util/matrix.c
  ${lib}/util/priority_queue.c ${lib}/util/profile.c ${lib}/util/sbthread.c ${lib}/util/strfuncs.c
  # the small linear algebra their settings for Windows ask for
  ${lib}/util/blas_lite.c ${lib}/util/slamch.c ${lib}/util/slapack_lite.c ${lib}/util/f2c_lite.c)

set(lib ${pocket}/src/libpocketsphinx)
set(CREWCALL_POCKETSPHINX_SOURCES
  ${lib}/acmod.c ${lib}/bin_mdef.c ${lib}/blkarray_list.c ${lib}/dict.c ${lib}/dict2pid.c
  ${lib}/fsg_history.c ${lib}/fsg_lextree.c ${lib}/fsg_search.c ${lib}/allphone_search.c
  ${lib}/kws_search.c ${lib}/kws_detections.c ${lib}/hmm.c ${lib}/mdef.c ${lib}/ms_gauden.c
  ${lib}/ms_mgau.c ${lib}/ms_senone.c ${lib}/ngram_search.c ${lib}/ngram_search_fwdtree.c
  ${lib}/ngram_search_fwdflat.c ${lib}/phone_loop_search.c ${lib}/ps_alignment.c ${lib}/ps_lattice.c
  ${lib}/ps_mllr.c ${lib}/ptm_mgau.c ${lib}/s2_semi_mgau.c ${lib}/state_align_search.c ${lib}/tmat.c
  ${lib}/vector.c ${lib}/pocketsphinx.c)
unset(lib)

set(settings ${CMAKE_BINARY_DIR}/generated/sphinx)
file(WRITE ${settings}/sphinx_config.h.new
  "/* MinGW-w64, 64-bit */\n#define SIZEOF_LONG 4\n#define HAVE_LONG_LONG 1\n#define SIZEOF_LONG_LONG 8\n")
file(WRITE ${settings}/config.h.new
  "#include \"sphinx_config.h\"\n#define ENABLE_THREADS 1\n#define WITH_LAPACK 1\n#define HAVE_PERROR 1\n"
  "#define HAVE_SNPRINTF 1\n#define HAVE_STDINT_H 1\n#define HAVE_STDLIB_H 1\n#define HAVE_STRING_H 1\n"
  "#define HAVE_SYS_STAT_H 1\n#define HAVE_SYS_TYPES_H 1\n#define HAVE_UNISTD_H 1\n#define STDC_HEADERS 1\n")
# Rewritten only when changed, so a new configuration does not rebuild the library.
foreach(header sphinx_config.h config.h)
  file(COPY_FILE ${settings}/${header}.new ${settings}/${header} ONLY_IF_DIFFERENT)
endforeach()

function(crewcall_pocketsphinx target)
  add_library(${target} STATIC ${CREWCALL_SPHINXBASE_SOURCES} ${CREWCALL_POCKETSPHINX_SOURCES})
  set_target_properties(${target} PROPERTIES C_STANDARD 99 C_EXTENSIONS ON UNITY_BUILD OFF)
  target_compile_definitions(${target} PRIVATE HAVE_CONFIG_H)
  target_include_directories(${target} PRIVATE ${base}/include/sphinxbase
                             ${pocket}/src/libpocketsphinx ${base}/src/libsphinxbase/fe ${base}/src/libsphinxbase/lm)
  # Users include <pocketsphinx.h> and <sphinxbase/...>; as system headers, their warnings stay theirs.
  target_include_directories(${target} SYSTEM BEFORE PUBLIC ${settings} ${base}/include ${pocket}/include)
  # Their C is not held to this project's warnings.
  target_compile_options(${target} PRIVATE -w)
endfunction()

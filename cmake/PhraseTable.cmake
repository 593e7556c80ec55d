# The voice pack's phrase table built into the program as text, for the sound-set check at start.
# A raw string keeps the table byte for byte; cmake runs again when the table changes.
set(CREWCALL_PHRASE_TABLE_FILE ${CMAKE_SOURCE_DIR}/data/voicepack/phrases.tsv)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CREWCALL_PHRASE_TABLE_FILE})
file(READ ${CREWCALL_PHRASE_TABLE_FILE} CREWCALL_PHRASE_TABLE_TEXT)
set(CREWCALL_PHRASE_TABLE_SOURCE ${CMAKE_BINARY_DIR}/generated/PhraseTable.cpp)
file(CONFIGURE OUTPUT ${CREWCALL_PHRASE_TABLE_SOURCE} CONTENT
"#include \"platform/common/PhraseTable.h\"

namespace crewcall {

std::string_view BuiltInPhraseTable() {
    static constexpr std::string_view kTable = R\"phrases(@CREWCALL_PHRASE_TABLE_TEXT@)phrases\";
    return kTable;
}

}  // namespace crewcall
" @ONLY)

# The voice packs' phrase tables built into the program as text, for the sound-set check at start:
# the Russian crew's and the English crew's, chosen by the language the sound set says it speaks.
# A raw string keeps each table byte for byte; cmake runs again when a table changes.
set(CREWCALL_PHRASE_TABLE_FILE ${CMAKE_SOURCE_DIR}/data/voicepack/phrases.tsv)
set(CREWCALL_PHRASE_TABLE_EN_FILE ${CMAKE_SOURCE_DIR}/data/voicepack/phrases-en.tsv)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${CREWCALL_PHRASE_TABLE_FILE} ${CREWCALL_PHRASE_TABLE_EN_FILE})
file(READ ${CREWCALL_PHRASE_TABLE_FILE} CREWCALL_PHRASE_TABLE_TEXT)
file(READ ${CREWCALL_PHRASE_TABLE_EN_FILE} CREWCALL_PHRASE_TABLE_EN_TEXT)
set(CREWCALL_PHRASE_TABLE_SOURCE ${CMAKE_BINARY_DIR}/generated/PhraseTable.cpp)
file(CONFIGURE OUTPUT ${CREWCALL_PHRASE_TABLE_SOURCE} CONTENT
"#include \"platform/common/PhraseTable.h\"

namespace crewcall {

std::string_view BuiltInPhraseTable(std::string_view languageCode) {
    static constexpr std::string_view kRussian = R\"phrases(@CREWCALL_PHRASE_TABLE_TEXT@)phrases\";
    static constexpr std::string_view kEnglish = R\"phrases(@CREWCALL_PHRASE_TABLE_EN_TEXT@)phrases\";
    return languageCode == \"en\" ? kEnglish : kRussian;
}

}  // namespace crewcall
" @ONLY)

# Round trip of the export over the golden inputs and the real files of
# ../shared/corpus: every export must verify again without a finding and be a
# fixed point of the export.  The corpus test is skipped when ../shared is
# not there.
add_test(NAME roundtrip.golden
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/roundtrip.sh $<TARGET_FILE:cardlint>
                 ${CMAKE_CURRENT_SOURCE_DIR}/roundtrip.skip
                 ${CMAKE_CURRENT_SOURCE_DIR}/golden)
add_test(NAME roundtrip.corpus
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/roundtrip.sh $<TARGET_FILE:cardlint>
                 ${CMAKE_CURRENT_SOURCE_DIR}/roundtrip.skip
                 ${CMAKE_SOURCE_DIR}/../shared/corpus)
set_tests_properties(roundtrip.golden roundtrip.corpus PROPERTIES SKIP_RETURN_CODE 77)
set_tests_properties(roundtrip.corpus PROPERTIES TIMEOUT 1200)

# Round trip of the tag values: a fresh reader of the export understands
# every exported game tag by tag as the import was understood, "#" resolved
# in both files.  Over the golden inputs, the corpus, and with the "#" memory
# of an earlier file kept, as the window keeps it from one Verify to the next.
add_library(cardlint_tag_meaning STATIC ${CMAKE_CURRENT_SOURCE_DIR}/tag_meaning.cpp)
target_include_directories(cardlint_tag_meaning PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(cardlint_tag_meaning PUBLIC cardlint_engine_internal)
if(CARDLINT_TESTS)
  add_executable(tag_roundtrip ${CMAKE_CURRENT_SOURCE_DIR}/tag_roundtrip.cpp)
  target_link_libraries(tag_roundtrip PRIVATE cardlint_tag_meaning)
  add_test(NAME roundtrip.tags.golden
           COMMAND tag_roundtrip ${CMAKE_CURRENT_SOURCE_DIR}/golden)
  add_test(NAME roundtrip.tags.window
           COMMAND tag_roundtrip
                   --after ${CMAKE_CURRENT_SOURCE_DIR}/golden/export-inherit-faulty-game/input.pbn
                   ${CMAKE_CURRENT_SOURCE_DIR}/golden)
  add_test(NAME roundtrip.tags.corpus
           COMMAND tag_roundtrip ${CMAKE_SOURCE_DIR}/../shared/corpus)
  add_test(NAME roundtrip.tags.corpus_window
           COMMAND tag_roundtrip
                   --after ${CMAKE_CURRENT_SOURCE_DIR}/golden/export-inherit-faulty-game/input.pbn
                   ${CMAKE_SOURCE_DIR}/../shared/corpus)
  set_tests_properties(roundtrip.tags.golden roundtrip.tags.window roundtrip.tags.corpus
                       roundtrip.tags.corpus_window PROPERTIES SKIP_RETURN_CODE 77)
  set_tests_properties(roundtrip.tags.corpus roundtrip.tags.corpus_window PROPERTIES TIMEOUT 600)
endif()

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

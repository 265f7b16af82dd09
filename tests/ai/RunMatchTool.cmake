# Feeds INPUT to the match tool at the normal level and compares its answers with EXPECTED.
execute_process(COMMAND ${TOOL} --level normal INPUT_FILE ${INPUT} OUTPUT_VARIABLE output
  RESULT_VARIABLE status)
file(READ ${EXPECTED} expected)
if(NOT output STREQUAL expected)
  message(FATAL_ERROR "answers differ; got:\n${output}\nexpected:\n${expected}")
endif()
# Faulty lines are answered, and remembered in the exit status.
if(NOT status EQUAL 1)
  message(FATAL_ERROR "exit status ${status}, expected 1 after faulty lines")
endif()

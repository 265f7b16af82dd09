# Feeds INPUT to the match tool with the coach's MODE (--evaluate or --hint) and matches each
# answer against the regular expression on the same line of EXPECTED: the plays are pinned, the
# chances only as closely as the test needs.
execute_process(COMMAND ${TOOL} ${MODE} INPUT_FILE ${INPUT} OUTPUT_VARIABLE output
  RESULT_VARIABLE status)
# Lines become list items: a ";" of the text (as in "BOARD ; D1 D2") must not split one.
function(lines_of text result)
  string(REPLACE ";" "<semicolon>" text "${text}")
  string(REGEX REPLACE "\n$" "" text "${text}")
  string(REPLACE "\n" ";" text "${text}")
  set(${result} "${text}" PARENT_SCOPE)
endfunction()
file(READ ${EXPECTED} expected)
lines_of("${expected}" patterns)
lines_of("${output}" answers)
list(LENGTH patterns expectedCount)
list(LENGTH answers answerCount)
if(NOT answerCount EQUAL expectedCount)
  message(FATAL_ERROR "${answerCount} answers, expected ${expectedCount}; got:\n${output}")
endif()
math(EXPR last "${answerCount} - 1")
foreach(i RANGE ${last})
  list(GET patterns ${i} pattern)
  list(GET answers ${i} answer)
  if(NOT answer MATCHES "^${pattern}$")
    math(EXPR line "${i} + 1")
    message(FATAL_ERROR "line ${line}: '${answer}' does not match '${pattern}'")
  endif()
endforeach()
# A faulty line is answered, and remembered in the exit status.
if(NOT status EQUAL 1)
  message(FATAL_ERROR "exit status ${status}, expected 1 after a faulty line")
endif()

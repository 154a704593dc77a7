# Runs PROGRAM with ARGS and passes when it exits with status 2 (a refused
# command line) and its error output contains EXPECT.
execute_process(COMMAND ${PROGRAM} ${ARGS} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 2)
  message(FATAL_ERROR "exit status ${status}, not 2\n${err}")
endif()
string(FIND "${err}" "${EXPECT}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the error output does not say \"${EXPECT}\":\n${err}")
endif()

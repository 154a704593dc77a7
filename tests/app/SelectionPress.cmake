# A zone's selection scene from the command line, on a save past the basic
# training with some of the zone passed: a press on a test's key plays that
# test, and the event lines show the way from the zone into the test.
# Run with -DGAME=<vornex> -DSAVE_TOOL=<vornex-save> -DWORK=<dir>.
include(${CMAKE_CURRENT_LIST_DIR}/PressSave.cmake)
execute_process(COMMAND "${GAME}" --headless --scene XTests_Primary --frames 200 --seed 1
                        --press XTests_Primary_Easy_2@20 --data-dir "${WORK}/data"
                RESULT_VARIABLE status OUTPUT_VARIABLE events ERROR_VARIABLE said)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the game failed (${status}): ${said}")
endif()
if(NOT events MATCHES "{\"event\": \"scene\", \"frame\": 0, \"scene\": \"XTests_Primary\"}\n{\"event\": \"scene\", \"frame\": [0-9]+, \"scene\": \"XTests_Primary_Easy_2\"}")
  message(FATAL_ERROR "the press should lead from the zone into its test:\n${events}")
endif()

# The way in from the title on a save past the basic training with some
# security: play goes straight to the mode selection, a press on X's mode turns
# the gear and opens X's tests, a press on the primary zone its selection scene,
# and a press on a test's key plays that test. (The way back from a won test to
# its selection scene is App_headless_zonePress's and the round-trip test's.)
# Run with -DGAME=<vornex> -DSAVE_TOOL=<vornex-save> -DWORK=<dir>.
include(${CMAKE_CURRENT_LIST_DIR}/PressSave.cmake)
execute_process(COMMAND "${GAME}" --headless --frames 520 --seed 1 --press PlayButton@200
                        --press XTestsButton@280 --press ZonePrimary@380 --press XTests_Primary_Easy_2@460
                        --data-dir "${WORK}/data"
                RESULT_VARIABLE status OUTPUT_VARIABLE events ERROR_VARIABLE said)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the game failed (${status}): ${said}\n${events}")
endif()
set(scene "{\"event\": \"scene\", \"frame\": [0-9]+, \"scene\": ")
if(NOT events MATCHES "${scene}\"Title\"}\n${scene}\"ModeSelect\"}\n${scene}\"XTests\"}\n${scene}\"XTests_Primary\"}\n${scene}\"XTests_Primary_Easy_2\"}")
  message(FATAL_ERROR "the presses should lead from the title through the mode selection, X's tests and the primary zone into a test:\n${events}")
endif()

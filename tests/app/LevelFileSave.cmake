# A level file played from the command line: without --as it leaves the save
# alone (a throw-away save, said once on the terminal); with --as it counts as
# that catalogue test. The level wins by itself (a generator, a floor, an exit)
# and opens with no lesson, so nobody needs to answer anything.
# Run with -DGAME=<vornex> -DSAVE_TOOL=<vornex-save> -DWORK=<dir>.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(LEVEL "${WORK}/WalksIn.json")
file(WRITE "${LEVEL}" [=[{ "kind": "level", "version": 1, "controls": "upgrade", "maxBlueprints": 1,
  "firstBlueprintDelay": 1.0,
  "tiles": [ "##########", "#........#", "#.G....E.#", "##########" ] }
]=])
set(play --headless --level "${LEVEL}" --data-dir "${WORK}/data" --frames 700 --seed 1)

execute_process(COMMAND "${GAME}" ${play} RESULT_VARIABLE status ERROR_VARIABLE said)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the game failed (${status}): ${said}")
endif()
string(REGEX MATCHALL "throw-away save" notes "${said}")
list(LENGTH notes count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "the throw-away save should be mentioned once on the terminal, not ${count} times: ${said}")
endif()
if(EXISTS "${WORK}/data/saveData.dat")
  execute_process(COMMAND "${SAVE_TOOL}" dump "${WORK}/data/saveData.dat" OUTPUT_VARIABLE dump)
  message(FATAL_ERROR "a level file without --as wrote the player's save:\n${dump}")
endif()

execute_process(COMMAND "${GAME}" ${play} --as Training__Basic_2 RESULT_VARIABLE status ERROR_VARIABLE said)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the game failed with --as (${status}): ${said}")
endif()
if(said MATCHES "throw-away")
  message(FATAL_ERROR "with --as the save is the player's own: ${said}")
endif()
execute_process(COMMAND "${SAVE_TOOL}" dump "${WORK}/data/saveData.dat" OUTPUT_VARIABLE dump RESULT_VARIABLE status)
string(REGEX REPLACE "[ \n]" "" flat "${dump}")
if(NOT status EQUAL 0 OR NOT flat MATCHES "\"name\":\"Training__Basic_2\",\"complete\":true")
  message(FATAL_ERROR "with --as Training__Basic_2 the win should count for that test:\n${dump}")
endif()
if(flat MATCHES "XTests_Primary_Easy_1")
  message(FATAL_ERROR "the stand-in test was recorded as well:\n${dump}")
endif()

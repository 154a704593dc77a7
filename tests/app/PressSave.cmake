# The save a headless press run starts from: ${SAVE} when the run sets it,
# else past the basic training (and Z's hover prompt in X's primary zone),
# with the first of X's tests passed.
# Writes ${WORK}/data/saveData.dat, emptying ${WORK} first; needs SAVE_TOOL and WORK.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/data")
if(NOT DEFINED SAVE)
  set(SAVE [=[{ "levels": [ {"name": "Training__Basic_5", "complete": true},
  {"name": "XTests_Primary_Easy_1", "complete": true} ],
  "answers": [], "options": [], "flags": ["BasicTrainingDone", "HoverTraining"] }]=])
endif()
file(WRITE "${WORK}/save.json" "${SAVE}")
execute_process(COMMAND "${SAVE_TOOL}" write "${WORK}/data/saveData.dat" INPUT_FILE "${WORK}/save.json"
                RESULT_VARIABLE status ERROR_VARIABLE said)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the save was not written (${status}): ${said}")
endif()

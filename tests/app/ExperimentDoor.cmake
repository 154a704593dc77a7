# The infusion chamber's door on the mode selection, on a save with Q's last
# secret tests passed and Q ready for the experiment: a press opens the
# infusion, where Q speaks first.
# Run with -DGAME=<vornex> -DSAVE_TOOL=<vornex-save> -DWORK=<dir>.
set(SAVE [=[{ "levels": [ {"name": "QTests_Secret_90_1", "complete": true},
  {"name": "QTests_Secret_90_2", "complete": true} ],
  "answers": [], "options": [], "flags": ["BasicTrainingDone", "SUnlocked", "SExperimentReady"] }]=])
include(${CMAKE_CURRENT_LIST_DIR}/PressSave.cmake)
execute_process(COMMAND "${GAME}" --headless --scene ModeSelect --frames 200 --seed 1 --press InfusionButton@60
                        --data-dir "${WORK}/data"
                RESULT_VARIABLE status OUTPUT_VARIABLE events ERROR_VARIABLE said)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the game failed (${status}): ${said}\n${events}")
endif()
if(NOT events MATCHES "\"scene\": \"ModeSelect\"}\n{\"event\": \"scene\", \"frame\": [0-9]+, \"scene\": \"SInfuseCutscene\"}\n{\"event\": \"dialogue\", \"frame\": [0-9]+, \"speaker\": \"Q\"")
  message(FATAL_ERROR "the door should open the infusion, where Q speaks:\n${events}")
endif()

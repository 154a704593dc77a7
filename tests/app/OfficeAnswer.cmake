# An exchange in the office, headless and driven by taps on named controls: from
# a save with trust and flags, the mode selection's office button, then X, "Yes",
# a category, a question, the answer's lines, and the continue line; the save
# then holds the answer.
# Run with -DGAME=<vornex> -DSAVE_TOOL=<vornex-save> -DWORK=<dir>.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/data")
# Some of X's tests won (X's trust about 16 %), Q met, the spark awake.
set(done "")
foreach(test Training__Basic_1 Training__Basic_2 Training__Basic_3 Training__Basic_4 Training__Basic_5
             XTests_Primary_Easy_1 XTests_Primary_Easy_2 XTests_Primary_Easy_3 XTests_Primary_Easy_4
             XTests_Primary_Easy_5 XTests_Primary_Medium_1 XTests_Primary_Medium_2)
  string(APPEND done "{\"name\": \"${test}\", \"complete\": true},")
endforeach()
string(REGEX REPLACE ",$" "" done "${done}")
file(WRITE "${WORK}/save.json" "{\"levels\": [${done}], \"answers\": [], \"options\": [],
  \"flags\": [\"BasicTrainingDone\", \"QTests1stEnter\", \"SUnlocked\"]}")
execute_process(COMMAND "${SAVE_TOOL}" write "${WORK}/data/saveData.dat" INPUT_FILE "${WORK}/save.json"
                RESULT_VARIABLE status ERROR_VARIABLE said)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the save could not be written (${status}): ${said}")
endif()

# "What is your job here?" is question 6; X answers it in three lines.
execute_process(COMMAND "${GAME}" --headless --scene ModeSelect --data-dir "${WORK}/data" --frames 340 --seed 1
                        --press OfficeButton@20 --press X@100 --press Left@140 --press CategoryPersonal@170
                        --press Question6@200 --press Middle@230 --press Middle@260 --press Middle@290
                RESULT_VARIABLE status OUTPUT_VARIABLE events ERROR_VARIABLE said)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the run failed (${status}): ${said}\n${events}")
endif()
if(NOT events MATCHES "\"scene\": \"ModeSelect\"}\n{\"event\": \"scene\", \"frame\": [0-9]+, \"scene\": \"Office\"}")
  message(FATAL_ERROR "the office button should lead from the mode selection to the office:\n${events}")
endif()
string(REGEX MATCHALL "\"speaker\": \"X\", \"text\": \"[^\"]*\"" lines "${events}")
list(LENGTH lines count)
if(NOT count EQUAL 5)
  message(FATAL_ERROR "expected the greeting, three answer lines and the continue line of X:\n${events}")
endif()
list(GET lines 4 last)
if(NOT last MATCHES "Anything else, or may I get back to my blueprints\\?")
  message(FATAL_ERROR "the exchange should end on X's continue line, not ${last}:\n${events}")
endif()

execute_process(COMMAND "${SAVE_TOOL}" dump "${WORK}/data/saveData.dat" OUTPUT_VARIABLE dump RESULT_VARIABLE status)
string(REGEX REPLACE "[ \n]" "" flat "${dump}")
if(NOT status EQUAL 0 OR NOT flat MATCHES "\"question\":\"Whatisyourjobhere\\?\",\"character\":\"X\",\"trustMet\":true")
  message(FATAL_ERROR "the answer should be recorded in the save:\n${dump}")
endif()

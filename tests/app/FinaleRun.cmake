# The lab finale played headless from a save whose story has reached it: Z!'s
# question answered "Yes", the swarm, the tube, the credits and the back button,
# which leads to the title; afterwards the save holds "VitalFlare".
# Run with -DGAME=<vornex> -DSAVE_TOOL=<vornex-save> -DWORK=<dir>. The way in is
# START (the scene the run starts in) and ENTRY (presses before the finale's own,
# NAME@FRAME, with SHIFT the frame the finale opens at, for its presses to move by).
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/data")
if(NOT DEFINED START)
  set(START ZLabCutscene)
endif()
if(NOT DEFINED SHIFT)
  set(SHIFT 0)
endif()

# A save with the story up to the finale: a fresh one, then its flags.
execute_process(COMMAND "${GAME}" --headless --frames 2 --data-dir "${WORK}/data" RESULT_VARIABLE status)
execute_process(COMMAND "${SAVE_TOOL}" dump "${WORK}/data/saveData.dat" OUTPUT_VARIABLE save RESULT_VARIABLE dumped)
if(NOT status EQUAL 0 OR NOT dumped EQUAL 0)
  message(FATAL_ERROR "no fresh save to start from (${status}, ${dumped})")
endif()
string(REGEX REPLACE "\"flags\": \\[[^]]*\\]"
       "\"flags\": [\"BasicTrainingDone\", \"ZExperimentAgreed\", \"ZSparked\", \"SInfused\"]" save "${save}")
file(WRITE "${WORK}/save.json" "${save}")
execute_process(COMMAND "${SAVE_TOOL}" write "${WORK}/data/saveData.dat" INPUT_FILE "${WORK}/save.json"
                RESULT_VARIABLE status ERROR_VARIABLE said)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the save with the finale's flags could not be written: ${said}")
endif()

# Z! speaks at 0.6 s (frame 30): three lines, "Yes" (the left button), two lines.
# Scaled time stands still while the box is open; the back button comes 28.5 s of
# it after the start and fades in over 20 frames.
set(presses)
foreach(press Middle@90 Middle@110 Middle@130 Left@150 Middle@170 Middle@190 FinalBack@1620)
  string(REGEX MATCH "^([^@]+)@([0-9]+)$" _ "${press}")
  math(EXPR frame "${CMAKE_MATCH_2} + ${SHIFT}")
  list(APPEND presses --press "${CMAKE_MATCH_1}@${frame}")
endforeach()
foreach(press IN LISTS ENTRY)
  list(PREPEND presses --press "${press}")
endforeach()
math(EXPR frames "2000 + ${SHIFT}")
execute_process(COMMAND "${GAME}" --headless --scene ${START} --data-dir "${WORK}/data" --frames ${frames} --seed 1
                        ${presses}
                RESULT_VARIABLE status OUTPUT_VARIABLE events ERROR_VARIABLE said)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the finale's run failed (${status}): ${said}\n${events}")
endif()
foreach(expected
    "\"scene\": \"ZLabCutscene\""
    "\"speaker\": \"Z!\", \"text\": \"Open the valves with us, and let every spark go?\""
    "\"speaker\": \"Z!\", \"text\": \"Here they come.\""
    "\"scene\": \"Title\"")
  string(FIND "${events}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the run never showed ${expected}:\n${events}\n${said}")
  endif()
endforeach()
string(FIND "${events}" "\"scene\": \"Title\"" title)
string(FIND "${events}" "Here they come." agreed)
if(title LESS agreed)
  message(FATAL_ERROR "the title came before the finale was played:\n${events}")
endif()

execute_process(COMMAND "${SAVE_TOOL}" dump "${WORK}/data/saveData.dat" OUTPUT_VARIABLE dump RESULT_VARIABLE status)
string(REGEX MATCHALL "\"VitalFlare\"" credited "${dump}")
list(LENGTH credited count)
if(NOT status EQUAL 0 OR NOT count EQUAL 1)
  message(FATAL_ERROR "after the credits the save should hold \"VitalFlare\" once:\n${dump}")
endif()

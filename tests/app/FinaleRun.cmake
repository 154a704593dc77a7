# The lab finale played headless as a player reaches it: on the experimental
# tests' scene, with every experimental test passed and Z sparked, a press on
# the lab's last door; Z!'s question answered "Yes", the swarm, the tube, the
# credits and the back button, which leads to the title; afterwards the save
# holds "VitalFlare", once.
# Run with -DGAME=<vornex> -DSAVE_TOOL=<vornex-save> -DWORK=<dir>.
set(SAVE [=[{ "levels": [ {"name": "ZSparkedTests__Experimental_1", "complete": true},
  {"name": "ZSparkedTests__Experimental_2", "complete": true},
  {"name": "ZSparkedTests__Experimental_3", "complete": true},
  {"name": "ZSparkedTests__Experimental_4", "complete": true} ],
  "answers": [], "options": [],
  "flags": ["BasicTrainingDone", "ZExperimentAgreed", "ZSparked", "SUnlocked", "SInfused"] }]=])
include(${CMAKE_CURRENT_LIST_DIR}/PressSave.cmake)

# The door at frame 60; the finale opens behind the doors some 15 frames later.
# Z! speaks about 1 s after the press (frame 125): three lines, "Yes" (the left button), two lines.
# Scaled time stands still while the box is open; the back button comes 28.5 s
# of it after the finale's start and fades in over 20 frames.
set(presses --press FinaleButton@60)
foreach(press Middle@160 Middle@180 Middle@200 Left@220 Middle@240 Middle@260 FinalBack@1720)
  list(APPEND presses --press ${press})
endforeach()
execute_process(COMMAND "${GAME}" --headless --scene ZSparkedTests --data-dir "${WORK}/data" --frames 2100 --seed 1
                        ${presses}
                RESULT_VARIABLE status OUTPUT_VARIABLE events ERROR_VARIABLE said)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the finale's run failed (${status}): ${said}\n${events}")
endif()
if(NOT events MATCHES "\"scene\": \"ZSparkedTests\"}\n{\"event\": \"scene\", \"frame\": [0-9]+, \"scene\": \"ZLabCutscene\"}\n")
  message(FATAL_ERROR "the lab's last door should open the finale:\n${events}")
endif()
foreach(expected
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

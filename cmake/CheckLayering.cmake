# Fails when a file includes a header from a layer above its own:
#  - a file under engine/ includes a header from game/;
#  - code outside engine/platform/ includes SDL;
#  - a file of one room of the game includes a room it must not know. The
#    rooms, lowest first (docs/ARCHITECTURE.md tells why):
#      progress < level < story < services < ui < screens < sim
#    A room includes itself and the rooms below it, never one above.
# Run as: cmake -DROOT=<source folder> -P CheckLayering.cmake
cmake_policy(SET CMP0057 NEW) # if(... IN_LIST ...)
set(rooms progress level story services ui screens sim)

file(GLOB_RECURSE engine_files ${ROOT}/engine/*.h ${ROOT}/engine/*.cpp)
set(errors "")
foreach(f IN LISTS engine_files)
  file(STRINGS ${f} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]game/")
  if(lines)
    string(APPEND errors "${f}: includes the game: ${lines}\n")
  endif()
endforeach()

file(GLOB_RECURSE all_files ${ROOT}/engine/*.h ${ROOT}/engine/*.cpp ${ROOT}/game/*.h ${ROOT}/game/*.cpp)
foreach(f IN LISTS all_files)
  if(f MATCHES "/engine/platform/")
    continue()
  endif()
  file(STRINGS ${f} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]SDL")
  if(lines)
    string(APPEND errors "${f}: includes SDL outside engine/platform: ${lines}\n")
  endif()
endforeach()

set(below "")
foreach(room IN LISTS rooms)
  list(APPEND below ${room}) # what this room may include: itself and the rooms before it
  file(GLOB_RECURSE room_files ${ROOT}/game/${room}/*.h ${ROOT}/game/${room}/*.cpp)
  foreach(f IN LISTS room_files)
    file(STRINGS ${f} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]game/")
    foreach(line IN LISTS lines)
      string(REGEX MATCH "game/([A-Za-z0-9_]+)/" _ "${line}")
      set(target ${CMAKE_MATCH_1})
      if(NOT target IN_LIST below)
        string(APPEND errors "${f}: the ${room} room includes the ${target} room above it: ${line}\n")
      endif()
    endforeach()
  endforeach()
endforeach()

# Every folder of game/ is a room of the order above.
file(GLOB game_dirs LIST_DIRECTORIES true ${ROOT}/game/*)
foreach(dir IN LISTS game_dirs)
  if(IS_DIRECTORY ${dir})
    get_filename_component(room ${dir} NAME)
    if(NOT room IN_LIST rooms)
      string(APPEND errors "${dir}: a folder of game/ that is no room of the layering order\n")
    endif()
  endif()
endforeach()

if(errors)
  message(NOTICE "${errors}") # one fault a line, unwrapped
  message(FATAL_ERROR "the layering is broken")
endif()
message(STATUS "layering ok")

# Helpers that give every Vornex target the same shape.

add_library(vornex_options INTERFACE)
target_compile_options(vornex_options INTERFACE -Wall -Wextra -Wpedantic)
target_include_directories(vornex_options INTERFACE ${PROJECT_SOURCE_DIR})
if(VORNEX_WERROR)
  target_compile_options(vornex_options INTERFACE -Werror)
endif()
if(VORNEX_SANITIZE)
  # A finding stops the program: a test that meets one fails.
  target_compile_options(vornex_options INTERFACE -fsanitize=${VORNEX_SANITIZE} -fno-sanitize-recover=all
                         -fno-omit-frame-pointer)
  target_link_options(vornex_options INTERFACE -fsanitize=${VORNEX_SANITIZE})
endif()
if(VORNEX_FUZZ)
  # Coverage for libFuzzer in every object; only the fuzz programs link its main.
  target_compile_options(vornex_options INTERFACE -fsanitize=fuzzer-no-link)
endif()

# vornex_library(NAME DIRS dir... [DEPS target...])
# A library made of every .cpp below the given folders. Components and tile
# types register themselves from their own .cpp files, so executables must take
# every object file: the libraries are object libraries, linked with vornex_link().
function(vornex_library name)
  cmake_parse_arguments(A "" "" "DIRS;DEPS" ${ARGN})
  set(sources)
  foreach(dir IN LISTS A_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  if(sources)
    add_library(${name} OBJECT ${sources})
    target_link_libraries(${name} PUBLIC vornex_options ${A_DEPS})
  else() # a module that has no code yet
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE vornex_options ${A_DEPS})
  endif()
endfunction()

# vornex_link(TARGET lib...): link Vornex libraries (all of their object files,
# so that the self-registration of their types survives the linker). Name every
# library the target needs: object files do not travel to indirect users.
function(vornex_link target)
  target_link_libraries(${target} PRIVATE ${ARGN})
endfunction()

# vornex_test(NAME DIRS dir... LIBS lib...): one GoogleTest executable per
# tested folder, registered with CTest test by test.
function(vornex_test name)
  cmake_parse_arguments(A "" "" "DIRS;LIBS" ${ARGN})
  set(sources)
  foreach(dir IN LISTS A_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE vornex_options GTest::gtest GTest::gmock GTest::gtest_main)
  vornex_link(${name} ${A_LIBS})
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    DISCOVERY_MODE PRE_TEST
    # The rest of the test environment (no display, no sound card, a throw-away
    # data folder) is set by tests/support/TestEnvironment.cpp.
    PROPERTIES ENVIRONMENT "VORNEX_CONTENT=${PROJECT_SOURCE_DIR}/content")
endfunction()

# Writes a man page from a template and the executable's own --help, so that
# the page lists exactly the options the program has.
#
#   cmake -DEXE=path/to/vornex -DTEMPLATE=vornex.6.in -DOUT=vornex.6
#         -DVERSION=0.1 -DDATE=2026-12-25 -P ManPage.cmake
#
# In the template, @OPTIONS@ becomes the positional arguments and options of
# `EXE --help`, @SUBCOMMANDS@ one entry per subcommand with its usage line from
# `EXE NAME --help`; @VERSION@ and @DATE@ are replaced as given.

cmake_minimum_required(VERSION 3.25)

foreach(var EXE TEMPLATE OUT VERSION DATE)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "ManPage.cmake: ${var} is not set")
  endif()
endforeach()

# Text as roff: backslashes and hyphens escaped, no line starting with a control character.
function(roff_text out text)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  string(REGEX REPLACE "^([.'])" "\\\\&\\1" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The left column of a help entry ("-h,--help", "--scene TEXT=Training__Basic_1",
# "--render-audio TEXT x 2", "FILE TEXT REQUIRED"): names in bold, the rest in italics.
function(roff_term out term)
  string(REGEX MATCH "^[^ ]+" names "${term}")
  string(LENGTH "${names}" length)
  string(SUBSTRING "${term}" ${length} -1 rest)
  string(REPLACE "," ";" names "${names}")
  set(shown "")
  foreach(name IN LISTS names)
    roff_text(name "${name}")
    if(shown)
      string(APPEND shown ", ")
    endif()
    string(APPEND shown "\\fB${name}\\fR")
  endforeach()
  string(STRIP "${rest}" rest)
  if(rest)
    roff_text(rest "${rest}")
    string(APPEND shown " \\fI${rest}\\fR")
  endif()
  set(${out} "${shown}" PARENT_SCOPE)
endfunction()

# Runs EXE with the given arguments and returns the help text's entries of the
# given sections as roff .TP paragraphs, in order; the names of the entries in `names_out`.
function(help_entries out names_out sections)
  execute_process(COMMAND ${EXE} ${ARGN} --help OUTPUT_VARIABLE help RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "ManPage.cmake: ${EXE} ${ARGN} --help failed (${rc})")
  endif()
  string(REPLACE ";" "\\;" help "${help}")
  string(REPLACE "\n" ";" lines "${help}")
  set(section "")
  set(roff "")
  set(names "")
  set(term "")
  set(text "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^([A-Za-z]+):$")
      set(section "${CMAKE_MATCH_1}")
      continue()
    endif()
    if(NOT section IN_LIST sections)
      continue()
    endif()
    if(line MATCHES "^  ([^ ].*)$")
      if(term)
        string(APPEND roff ".TP\n${term}\n${text}\n")
      endif()
      # A term and its description are parted by two spaces or more; a long
      # term has its description on the next lines.
      set(left "${CMAKE_MATCH_1}")
      set(right "")
      if(left MATCHES "^(.*[^ ])  +([^ ].*)$")
        set(left "${CMAKE_MATCH_1}")
        set(right "${CMAKE_MATCH_2}")
      endif()
      roff_term(term "${left}")
      roff_text(text "${right}")
      string(REGEX MATCH "^[^ ]+" name "${left}")
      list(APPEND names "${name}")
    elseif(term AND line MATCHES "^ +([^ ].*)$")
      roff_text(more "${CMAKE_MATCH_1}")
      if(text)
        string(APPEND text " ")
      endif()
      string(APPEND text "${more}")
    endif()
  endforeach()
  if(term)
    string(APPEND roff ".TP\n${term}\n${text}\n")
  endif()
  string(REGEX REPLACE "\n$" "" roff "${roff}")
  set(${out} "${roff}" PARENT_SCOPE)
  set(${names_out} "${names}" PARENT_SCOPE)
endfunction()

help_entries(OPTIONS ignored "Positionals;Options")
help_entries(listed commands "Subcommands")
# Each subcommand under its own usage line ("dump [OPTIONS] FILE").
set(SUBCOMMANDS "")
foreach(command IN LISTS commands)
  execute_process(COMMAND ${EXE} ${command} --help OUTPUT_VARIABLE help RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0 OR NOT help MATCHES "Usage: [^ \n]+ ${command}([^\n]*)")
    message(FATAL_ERROR "ManPage.cmake: ${EXE} ${command} --help gave no usage line")
  endif()
  roff_text(usage "${CMAKE_MATCH_1}")
  roff_text(shown "${command}")
  string(REGEX MATCH "^\\.TP\n[^\n]*\n([^\n]*)\n?" entry "${listed}")
  string(APPEND SUBCOMMANDS ".TP\n\\fB${shown}\\fR${usage}\n${CMAKE_MATCH_1}\n")
  string(LENGTH "${entry}" length)
  string(SUBSTRING "${listed}" ${length} -1 listed)
endforeach()
string(REGEX REPLACE "\n$" "" SUBCOMMANDS "${SUBCOMMANDS}")

configure_file(${TEMPLATE} ${OUT} @ONLY)

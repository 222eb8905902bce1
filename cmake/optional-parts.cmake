# The parts of the build that need more than a compiler and CMake: the tests and the
# packages. Each is built when the tools it needs are found; a part whose tools are
# missing is left out, and configuring says so once, at its end, with every missing
# tool and the Debian package that brings it. Included from the top CMakeLists.txt
# before any part looks for its tools.

# Looks for a program that a part needs, as find_program(var program ...) does.
function(roster_need_program part var program package)
  find_program(${var} ${program} ${ARGN})
  if(NOT ${var})
    roster_need(${part} OFF "${program}" ${package})
  endif()
endfunction()

# Records what a part needs when found is false: what (a program, a file, a library)
# and the Debian package that brings it.
function(roster_need part found what package)
  if(NOT found)
    if(NOT what STREQUAL package)
      string(APPEND what " (${package})")
    endif()
    set_property(GLOBAL APPEND PROPERTY ROSTER_MISSING_${part} "${what}")
  endif()
endfunction()

# Sets out to whether every tool of the part was found; a part that is not is left out,
# under the name given, with the ensure-tools kind that brings its tools: the preset's
# of this system.
function(roster_part_found out part name)
  get_property(missing GLOBAL PROPERTY ROSTER_MISSING_${part})
  if(missing)
    list(JOIN missing ", " missing)
    set(hint linux)
    if(WIN32)
      set(hint windows)
    endif()
    set_property(GLOBAL APPEND PROPERTY ROSTER_LEFT_OUT
                 "${name}: no ${missing} (bash scripts/ensure-tools.sh ${hint} installs them)")
    set(${out} OFF PARENT_SCOPE)
  else()
    set(${out} ON PARENT_SCOPE)
  endif()
endfunction()

# Says once what the build leaves out; called at the end of the top CMakeLists.txt.
function(roster_say_what_is_left_out)
  get_property(left_out GLOBAL PROPERTY ROSTER_LEFT_OUT)
  if(left_out)
    list(JOIN left_out ";\n  " left_out)
    message(WARNING "This build leaves out\n  ${left_out}.\n"
                    "Configure again once they are installed.")
  endif()
endfunction()

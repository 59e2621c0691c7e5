# Man pages made at build time by help2man from the programs' own --help, with
# data/man/PROGRAM.h2m for what the help does not say (scripts/make_man_page.py).
# Without help2man the build makes none and says so.
find_program(ORTWAL_HELP2MAN help2man)
find_program(ORTWAL_PYTHON3 python3)
if(NOT ORTWAL_HELP2MAN OR NOT ORTWAL_PYTHON3)
  message(STATUS "help2man or python3 not found: no man pages (Debian packages help2man, python3)")
endif()

# ortwal_man_page(PROGRAM NAME_LINE [COMMANDS]): PROGRAM.1.gz into share/man/man1;
# COMMANDS adds each command's help as a section.
function(ortwal_man_page program name_line)
  if(NOT ORTWAL_HELP2MAN OR NOT ORTWAL_PYTHON3)
    return()
  endif()
  set(page ${CMAKE_BINARY_DIR}/man/${program}.1.gz)
  set(include ${PROJECT_SOURCE_DIR}/data/man/${program}.h2m)
  set(script ${PROJECT_SOURCE_DIR}/scripts/make_man_page.py)
  set(commands "")
  if(ARGN STREQUAL "COMMANDS")
    set(commands --commands)
  endif()
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/man)
  add_custom_command(OUTPUT ${page}
    COMMAND ${ORTWAL_PYTHON3} ${script} $<TARGET_FILE:${program}> ${name_line} ${PROJECT_VERSION} ${include} ${page}
            ${commands}
    DEPENDS ${program} ${include} ${script}
    COMMENT "Making the man page ${program}.1"
    VERBATIM)
  add_custom_target(${program}_man_page ALL DEPENDS ${page})
  install(FILES ${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endfunction()

# Tests of the Windows programs through their real windows, under Wine: the build tree's Wine
# prefix and one Xvfb for the whole ctest run, set up and ended by the fixture wine_session.
set(WINE_SESSION ${PROJECT_SOURCE_DIR}/scripts/wine-session)
set(WINE_STATE_DIR ${CMAKE_BINARY_DIR}/wine)
# A 32-bit build gets a 32-bit prefix of its own.
if(CMAKE_SIZEOF_VOID_P EQUAL 4)
  file(WRITE ${WINE_STATE_DIR}/arch win32)
else()
  file(WRITE ${WINE_STATE_DIR}/arch win64)
endif()

# The prefix is made while building: creating it takes a while, and the unit tests are listed
# under Wine with a short time limit before any test (or fixture) runs.
if(NOT TARGET wine_prefix)
  add_custom_command(OUTPUT ${WINE_STATE_DIR}/prefix.ready
    COMMAND ${CMAKE_COMMAND} -E rm -f ${WINE_STATE_DIR}/prefix.ready
    COMMAND ${WINE_SESSION} prepare ${WINE_STATE_DIR}
    DEPENDS ${WINE_SESSION} ${PROJECT_SOURCE_DIR}/scripts/wine/chinese-fonts.reg
            ${PROJECT_SOURCE_DIR}/scripts/wine/virtual-desktop.reg
    COMMENT "Creating the Wine prefix of the tests"
    VERBATIM)
  add_custom_target(wine_prefix ALL DEPENDS ${WINE_STATE_DIR}/prefix.ready)
endif()

if(NOT TEST wine.session.start)
  add_test(NAME wine.session.start COMMAND ${WINE_SESSION} start ${WINE_STATE_DIR})
  add_test(NAME wine.session.stop COMMAND ${WINE_SESSION} stop ${WINE_STATE_DIR})
  set_tests_properties(wine.session.start PROPERTIES FIXTURES_SETUP wine_session LABELS wine)
  set_tests_properties(wine.session.stop PROPERTIES FIXTURES_CLEANUP wine_session LABELS wine)
endif()

# add_wine_test(name COMMAND ...): a test on the run's virtual display. Window tests take turns,
# since a message box of one could take the focus from another.
function(add_wine_test name)
  cmake_parse_arguments(ARG "" "" "COMMAND" ${ARGN})
  add_test(NAME ${name} COMMAND ${ARG_COMMAND})
  set_tests_properties(${name} PROPERTIES LABELS wine FIXTURES_REQUIRED wine_session
                                          RESOURCE_LOCK wine_display TIMEOUT 180)
endfunction()

# The Windows form of a path of this machine, as Wine shows it.
function(windows_path out path)
  set(${out} "Z:${path}" PARENT_SCOPE)
endfunction()

# glomerix_add_test(<name> SOURCES <files...> LIBS <libs...>)
# One Qt Test program per tested class or module, run headless on the offscreen platform.
# The tests of the windows run a second time, as <name>_wayland, natively on a headless weston.
#
# glomerix_label_tests([<label>...])
# Called last in each folder of tests/: labels every test of the folder with the folder's name
# and the given labels, so that `ctest -L store` runs one folder and `ctest -LE slow` leaves out
# the tests that start a desktop, a compositor or a package build.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(GLOMERIX_SOUS_WESTON ${CMAKE_CURRENT_LIST_DIR}/../tests/wayland/sous_weston.py)
set(GLOMERIX_TESTS_WAYLAND ui options scores windows replayui)

function(glomerix_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE Qt6::Test ${ARG_LIBS})
  # Shared fixtures: a throw-away settings folder, a stand-in browser.
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_SCALE_FACTOR=1;ASAN_OPTIONS=detect_leaks=0"
    TIMEOUT 600)
  get_filename_component(dossier ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  if(dossier IN_LIST GLOMERIX_TESTS_WAYLAND)
    add_test(NAME ${name}_wayland
      COMMAND Python3::Interpreter ${GLOMERIX_SOUS_WESTON} test $<TARGET_FILE:${name}>)
    set_tests_properties(${name}_wayland PROPERTIES
      ENVIRONMENT "QT_SCALE_FACTOR=1;ASAN_OPTIONS=detect_leaks=0"
      SKIP_RETURN_CODE 77 TIMEOUT 600 LABELS "wayland;slow")
  endif()
endfunction()

function(glomerix_label_tests)
  get_filename_component(dossier ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  get_property(tests DIRECTORY PROPERTY TESTS)
  foreach(test IN LISTS tests)
    get_test_property(${test} LABELS labels)
    if(NOT labels)
      set(labels "")
    endif()
    list(APPEND labels ${dossier} ${ARGN})
    list(REMOVE_DUPLICATES labels)
    set_tests_properties(${test} PROPERTIES LABELS "${labels}")
  endforeach()
endfunction()

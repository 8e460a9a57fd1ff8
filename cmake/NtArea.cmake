# Helpers for the per-area static libraries and their tests.

# nt_area_target(<area> <outvar>): library name of an area ("console/conferences" -> nt_conferences)
function(nt_area_target area outvar)
  get_filename_component(leaf ${area} NAME)
  set(${outvar} nt_${leaf} PARENT_SCOPE)
endfunction()

# nt_add_area(LIBS <targets...>): builds the current folder's sources (*.cpp, *.h, *.ui, *.qrc)
# into the library nt_<folder> (static, or shared with NT_SHARED_AREAS), linking the given Qt modules and area libraries.
function(nt_add_area)
  cmake_parse_arguments(A "" "" "LIBS;SOURCES;EXCLUDE" ${ARGN})
  get_filename_component(leaf ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  file(GLOB srcs CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
    ${CMAKE_CURRENT_SOURCE_DIR}/*.ui ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  foreach(ex IN LISTS A_EXCLUDE)
    list(REMOVE_ITEM srcs ${CMAKE_CURRENT_SOURCE_DIR}/${ex})
  endforeach()
  add_library(nt_${leaf} ${NT_LIBRARY_KIND} ${srcs} ${A_SOURCES})
  target_include_directories(nt_${leaf} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_BINARY_DIR})
  target_link_libraries(nt_${leaf} PUBLIC ${A_LIBS})
endfunction()

# nt_add_test(<name> SOURCES <files...> LIBS <targets...> [ENV <k=v>...] [TIMEOUT s] [X11]
#             [SHOTS <test functions...>] [ARGS <test functions or function:row...>])
# One QTest executable and one CTest entry. Headless by default (offscreen); X11 runs it on xcb.
# TIMEOUT defaults to 300 s: a test that takes half a minute on an idle machine can take several
# minutes on a loaded or two-core one.
# Every entry on X (an X11 test, or any entry whose environment asks for xcb) runs on an X server
# of its own with openbox, of the screen NT_OWN_SCREEN names (NT_OWN_DISPLAY,
# tests/common/owndisplay.cpp): its focus, key grabs, tray and window places are its own, and the
# X11 entries run side by side.
set(NT_OWN_SCREEN 1280x1024x24)
# SHOTS: the named test functions run a second time at 150 % scale (CTest entry <name>_150),
# so that the screenshots they save show both scales.
# ARGS: what the CTest entry runs, when a long part of the test runs in an entry of its own.
function(nt_add_test name)
  cmake_parse_arguments(T "X11" "TIMEOUT" "SOURCES;LIBS;ENV;SHOTS;ARGS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE Qt5::Test ${T_LIBS})
  # the folders reach the test at run time (tests/common/buildpaths.h), never as compiled-in
  # paths: the objects of a checkout in another folder then come from the compiler cache
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/common)
  # the QTRY_ macros' default limit holds on a busy machine
  target_compile_options(${name} PRIVATE "$<$<COMPILE_LANGUAGE:CXX>:SHELL:-include ${PROJECT_SOURCE_DIR}/tests/common/trylimits.h>")
  # a test that nears its entry's limit writes its threads' stacks (tests/common/hangreport.cpp)
  target_link_libraries(${name} PRIVATE nt_hangreport nt_owndisplay)
  get_property(finish_set DIRECTORY PROPERTY NT_FINISH_ENTRIES_SET)
  if(NOT finish_set)
    set_property(DIRECTORY PROPERTY NT_FINISH_ENTRIES_SET TRUE)
    cmake_language(DEFER CALL nt_finish_entries)
  endif()
  set(folders NT_BINARY_DIR=${CMAKE_BINARY_DIR} NT_SOURCE_DIR=${PROJECT_SOURCE_DIR}
    NT_TEST_SOURCE_DIR=${CMAKE_CURRENT_SOURCE_DIR})
  if(T_X11)
    set(platform QT_QPA_PLATFORM=xcb)
  else()
    set(platform QT_QPA_PLATFORM=offscreen)
  endif()
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  set(entries ${name})
  add_test(NAME ${name} COMMAND ${name} ${T_ARGS})
  set_tests_properties(${name} PROPERTIES TIMEOUT ${T_TIMEOUT}
    ENVIRONMENT "${platform};${folders};${T_ENV}")
  if(T_SHOTS)
    add_test(NAME ${name}_150 COMMAND ${name} ${T_SHOTS})
    set_tests_properties(${name}_150 PROPERTIES TIMEOUT ${T_TIMEOUT}
      ENVIRONMENT "${platform};QT_SCALE_FACTOR=1.5;${folders};${T_ENV}")
    list(APPEND entries ${name}_150)
  endif()
endfunction()

# Called at the end of every folder that adds test entries, whichever call set an entry's limit
# and its environment last: each entry with a limit of its own learns it (NT_ENTRY_LIMIT), and
# each entry on X gets an X server of its own (NT_OWN_DISPLAY).
function(nt_finish_entries)
  get_property(entries DIRECTORY PROPERTY TESTS)
  foreach(entry IN LISTS entries)
    get_test_property(${entry} TIMEOUT limit)
    if(limit)
      set_property(TEST ${entry} APPEND PROPERTY ENVIRONMENT "NT_ENTRY_LIMIT=${limit}")
    endif()
    get_test_property(${entry} ENVIRONMENT environment)
    if("QT_QPA_PLATFORM=xcb" IN_LIST environment)
      # an entry that asks for a screen of another size (NT_CONSOLE_SCREEN and the like) gets its
      # own server of that size, which the test's OwnXServer::startFor takes up
      set(screen ${NT_OWN_SCREEN})
      foreach(variable IN LISTS environment)
        if(variable MATCHES "^NT_[A-Z]+_SCREEN=(.+)$")
          set(screen ${CMAKE_MATCH_1})
        endif()
      endforeach()
      set_property(TEST ${entry} APPEND PROPERTY ENVIRONMENT "NT_OWN_DISPLAY=${screen}")
    endif()
  endforeach()
endfunction()
# Final touches on the program target (translations and resources are attached by their areas
# through the NT_PROGRAM_EXTRA global property).
function(nt_finish_program tgt)
  get_property(extra GLOBAL PROPERTY NT_PROGRAM_EXTRA)
  if(extra)
    add_dependencies(${tgt} ${extra})
  endif()
endfunction()

# nt_split_test(<name> <suffix> <test functions...>)
# Runs the named functions of the test <name> in a CTest entry of their own, <name>_<suffix>, with
# the entry's limit and environment; <name>'s own entry skips them (NT_RUN_ELSEWHERE, read by
# tests/common/runselsewhere.h in the test's init()). For a test whose functions together take
# longer than one entry may on a loaded machine; a function added later runs in the main entry.
function(nt_split_test name suffix)
  get_test_property(${name} ENVIRONMENT environment)
  get_test_property(${name} TIMEOUT limit)
  add_test(NAME ${name}_${suffix} COMMAND ${name} ${ARGN})
  set_tests_properties(${name}_${suffix} PROPERTIES TIMEOUT ${limit} ENVIRONMENT "${environment}")
  get_test_property(${name} RESOURCE_LOCK lock)
  if(lock)
    set_tests_properties(${name}_${suffix} PROPERTIES RESOURCE_LOCK ${lock})
  endif()
  list(JOIN ARGN " " functions)
  set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT "NT_RUN_ELSEWHERE=${functions}")
endfunction()

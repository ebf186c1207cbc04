# Build helpers shared by every directory.

# Libraries and test programs compile their files in batches of ZK_UNITY_BATCH: one
# compiler run loads the precompiled headers (about two seconds each time) and parses
# the rest once for the batch. Files of a batch share one translation unit: a file whose
# file-local names clash with another's is named in zk_compile_apart(...) in its CMakeLists.
option(ZK_UNITY "Compile the files of each library and test program in batches" ON)
set(ZK_UNITY_BATCH 8 CACHE STRING "Files per batch when ZK_UNITY is on")
# One precompiled header for the libraries and one for the tests (Qt, the standard
# library, GoogleTest and the platform headers nearly every file includes).
option(ZK_PCH "Precompiled headers" ON)
# Seconds a test program may run; the sanitizer build runs several times slower.
# The largest program (inventory) takes over five minutes on a machine whose disk is busy.
set(ZK_TEST_TIMEOUT 1200 CACHE STRING "Time limit of each test program, in seconds")

set(ZK_WARNINGS -Wall -Wextra -Wno-unused-parameter)
# GCC 12 reports QString members of a std::variant (vb::Variant, db::Param) moved within a
# vector as "maybe uninitialized"; the reports are false and bury real ones.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  list(APPEND ZK_WARNINGS -Wno-maybe-uninitialized)
endif()

# zk_add_library(<name> SOURCES <files...> [DEPS <targets...>] [QT <components...>])
# One static library per directory; its own folder is its public include root, so a
# user writes #include "vb/Variant.h" for platform libraries, or "zk_User/zkUser.h".
function(zk_add_library name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  target_compile_options(${name} PRIVATE ${ZK_WARNINGS})
  get_filename_component(parent ${CMAKE_CURRENT_SOURCE_DIR} DIRECTORY)
  target_include_directories(${name} PUBLIC ${parent})
  target_link_libraries(${name} PUBLIC ${A_DEPS})
  set_target_properties(${name} PROPERTIES UNITY_BUILD ${ZK_UNITY}
    UNITY_BUILD_MODE BATCH UNITY_BUILD_BATCH_SIZE ${ZK_UNITY_BATCH})
  set_property(GLOBAL APPEND PROPERTY ZK_PCH_LIBRARIES ${name})
endfunction()

# zk_add_test(<name> SOURCES <files...> [DEPS <targets...>] [PARTS <n>])
# One GoogleTest executable, registered with CTest, run offscreen with its own
# temporary settings folder. PARTS n splits a long-running program into n executables,
# so that ctest -j runs them side by side: the files named test_* are dealt out in turn
# (a file appended to SOURCES joins one part, the others keep theirs), every other
# source goes into each part. Target <name> is part 1 (bin/<name>_1) and builds the
# others (<name>_2 ...), which take its links and definitions, later ones included;
# bin/<name> runs all parts with the arguments it is given; the tests are <name>_1 ...
function(zk_add_test name)
  cmake_parse_arguments(A "" "PARTS" "SOURCES;DEPS" ${ARGN})
  if(NOT A_PARTS OR A_PARTS LESS 2)
    zk_add_test_program(${name} ${name} "${A_SOURCES}" "${A_DEPS}")
    return()
  endif()
  set(common "")
  set(tests "")
  foreach(src IN LISTS A_SOURCES)
    get_filename_component(stem ${src} NAME)
    if(stem MATCHES "^test_")
      list(APPEND tests ${src})
    else()
      list(APPEND common ${src})
    endif()
  endforeach()
  foreach(k RANGE 1 ${A_PARTS})
    set(part_${k} ${common})
  endforeach()
  set(i 0)
  foreach(src IN LISTS tests)
    math(EXPR k "${i} % ${A_PARTS} + 1")
    list(APPEND part_${k} ${src})
    math(EXPR i "${i} + 1")
  endforeach()
  zk_add_test_program(${name} ${name}_1 "${part_1}" "${A_DEPS}")
  set_target_properties(${name} PROPERTIES OUTPUT_NAME ${name}_1)
  set(commands "\"$here/${name}_1\" \"$@\" || status=1\n")
  foreach(k RANGE 2 ${A_PARTS})
    # Made in zk_finish, once the test's CMakeLists has added its links.
    set_property(TARGET ${name} APPEND PROPERTY ZK_PARTS ${name}_${k})
    set_property(TARGET ${name} PROPERTY ZK_PART_SOURCES_${name}_${k} ${part_${k}})
    string(APPEND commands "\"$here/${name}_${k}\" \"$@\" || status=1\n")
  endforeach()
  set_property(GLOBAL APPEND PROPERTY ZK_SPLIT_TESTS ${name})
  file(CONFIGURE OUTPUT ${ZK_RUNTIME_DIR}/${name} CONTENT "#!/bin/sh
# Runs the parts of ${name}; fails when one of them fails.
here=$(dirname \"$0\")
status=0
${commands}exit $status
" @ONLY)
  file(CHMOD ${ZK_RUNTIME_DIR}/${name} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
       GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
endfunction()

# The parts 2 ... of a split test program, with the links, definitions and options its
# first part has by now.
function(zk_make_parts name)
  get_target_property(parts ${name} ZK_PARTS)
  get_target_property(dir ${name} SOURCE_DIR)
  foreach(part IN LISTS parts)
    get_target_property(sources ${name} ZK_PART_SOURCES_${part})
    list(TRANSFORM sources PREPEND ${dir}/ REGEX "^[^/]")
    zk_add_test_program(${part} ${part} "${sources}" "")
    foreach(prop LINK_LIBRARIES COMPILE_DEFINITIONS COMPILE_OPTIONS INCLUDE_DIRECTORIES LINK_OPTIONS)
      get_target_property(value ${name} ${prop})
      if(value)
        set_property(TARGET ${part} PROPERTY ${prop} "${value}")
      endif()
    endforeach()
    add_dependencies(${name} ${part})
  endforeach()
endfunction()

function(zk_add_test_program name test sources deps)
  add_executable(${name} ${sources})
  target_compile_options(${name} PRIVATE ${ZK_WARNINGS})
  target_link_libraries(${name} PRIVATE ${deps} GTest::gtest GTest::gtest_main)
  set_target_properties(${name} PROPERTIES UNITY_BUILD ${ZK_UNITY}
    UNITY_BUILD_MODE BATCH UNITY_BUILD_BATCH_SIZE ${ZK_UNITY_BATCH})
  add_test(NAME ${test} COMMAND ${name})
  # Programs with more files run longer: ctest -j starts them first, so the last
  # minutes are not one long program alone on a core.
  list(LENGTH sources cost)
  set_tests_properties(${test} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ZK_APP_PATH=${ZK_PRISTINE_DIR};TZ=:/etc/localtime"
    TIMEOUT ${ZK_TEST_TIMEOUT} COST ${cost})
  set_property(GLOBAL APPEND PROPERTY ZK_PCH_TESTS ${name})
endfunction()

# zk_compile_apart(<files...>)
# Keeps files out of the batches (ZK_UNITY): for a file whose file-local names
# (anonymous namespace, static) clash with another file's of the same program.
function(zk_compile_apart)
  # The parts of a split test program are made in the top directory.
  set_source_files_properties(${ARGN} DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}
    PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()

# zk_add_strings(<target> <tsv-file> <c++-namespace>)
# Compiles a string table (lines "id<TAB>simplified<TAB>traditional", see
# platform/res/StringTable.h) into <target>: the generated source defines
# const res::StringTable& <namespace>::strings(), which the library declares in one
# of its own headers. Editing the tsv regenerates the source at the next build; the
# program reads no table file at run time.
function(zk_add_strings target tsv ns)
  get_filename_component(in ${tsv} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  string(MAKE_C_IDENTIFIER "${target}_${tsv}" stem)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${stem}.cpp)
  set(script ${PROJECT_SOURCE_DIR}/platform/res/EmbedStrings.cmake)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DIN=${in} -DOUT=${out} -DNS=${ns} -P ${script}
    DEPENDS ${in} ${script}
    COMMENT "Embedding string table ${tsv}"
    VERBATIM)
  target_sources(${target} PRIVATE ${out})
  target_link_libraries(${target} PUBLIC res)
endfunction()

# The headers precompiled once for every library and test that uses Qt Widgets: these
# change seldom, and almost every file includes them.
set(ZK_PCH_HEADERS
  <algorithm> <array> <cmath> <cstdint> <cstdio> <functional> <map> <memory> <optional>
  <stdexcept> <vector>
  <QApplication> <QCheckBox> <QComboBox> <QDate> <QDateEdit> <QDir> <QFile> <QFileInfo>
  <QFrame> <QHash> <QKeyEvent> <QLabel> <QLineEdit> <QListWidget> <QPlainTextEdit>
  <QPushButton> <QRadioButton> <QSet> <QString> <QStringList> <QTabWidget> <QVariant>
  [["vb/Conv.h"]] [["db/Connection.h"]] [["db/Recordset.h"]] [["ui/MsgBox.h"]]
  [["ui/Form.h"]] [["grid/Grid.h"]])
set(ZK_PCH_TEST_HEADERS <gtest/gtest.h> <QTemporaryDir> [["testing/UiDriver.h"]])

# Whether <target> links Qt Widgets, directly or through the project's libraries.
function(zk_links_widgets target out)
  set(seen "")
  set(todo ${target})
  while(todo)
    list(POP_FRONT todo t)
    if(t IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${t})
    if(t STREQUAL "Qt6::Widgets")
      set(${out} TRUE PARENT_SCOPE)
      return()
    endif()
    if(TARGET ${t})
      get_target_property(imported ${t} IMPORTED)
      if(NOT imported)
        get_target_property(type ${t} TYPE)
        set(libs "")
        if(NOT type STREQUAL "INTERFACE_LIBRARY")
          get_target_property(libs ${t} LINK_LIBRARIES)
        endif()
        get_target_property(ilibs ${t} INTERFACE_LINK_LIBRARIES)
        foreach(l IN LISTS libs ilibs)
          if(l AND NOT l MATCHES "NOTFOUND$")
            string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" l "${l}")
            list(APPEND todo ${l})
          endif()
        endforeach()
      endif()
    endif()
  endwhile()
  set(${out} FALSE PARENT_SCOPE)
endfunction()

# Called once at the end of the top CMakeLists, when every target and its links are known:
# makes the parts of split test programs and gives each library and test that uses Qt Widgets the shared precompiled header.
function(zk_finish)
  get_property(split GLOBAL PROPERTY ZK_SPLIT_TESTS)
  foreach(name IN LISTS split)
    zk_make_parts(${name})
  endforeach()
  if(NOT ZK_PCH OR ZK_FUZZ)
    return()
  endif()
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/zk_pch.cpp CONTENT "// Carries the precompiled headers.\n")
  get_filename_component(top ${PROJECT_SOURCE_DIR} ABSOLUTE)
  foreach(kind lib test)
    set(pch zk_pch_${kind})
    add_library(${pch} OBJECT ${CMAKE_BINARY_DIR}/zk_pch.cpp)
    # Compiled here, never taken from ccache: a header served from another checkout's cache
    # entry can stand for other header texts, and every object after it fails to compile.
    set_target_properties(${pch} PROPERTIES CXX_COMPILER_LAUNCHER "")
    target_compile_options(${pch} PRIVATE ${ZK_WARNINGS})
    target_include_directories(${pch} PRIVATE ${top} ${top}/platform)
    target_link_libraries(${pch} PRIVATE Qt6::Widgets)
    set(headers ${ZK_PCH_HEADERS})
    if(kind STREQUAL "test")
      target_link_libraries(${pch} PRIVATE GTest::gtest)
      list(APPEND headers ${ZK_PCH_TEST_HEADERS})
    endif()
    target_precompile_headers(${pch} PRIVATE ${headers})
  endforeach()
  get_property(libs GLOBAL PROPERTY ZK_PCH_LIBRARIES)
  get_property(tests GLOBAL PROPERTY ZK_PCH_TESTS)
  foreach(kind lib test)
    if(kind STREQUAL "lib")
      set(targets ${libs})
    else()
      set(targets ${tests})
    endif()
    foreach(t IN LISTS targets)
      zk_links_widgets(${t} widgets)
      # The tests' header needs GoogleTest; a library that links it (the test support) counts as a test.
      set(k ${kind})
      if(kind STREQUAL "lib")
        zk_links_target(${t} GTest::gtest gtest)
        if(gtest)
          set(k test)
        endif()
      endif()
      if(widgets)
        target_precompile_headers(${t} REUSE_FROM zk_pch_${k})
      endif()
    endforeach()
  endforeach()
endfunction()

function(zk_links_target target what out)
  get_target_property(libs ${target} LINK_LIBRARIES)
  if(libs AND what IN_LIST libs)
    set(${out} TRUE PARENT_SCOPE)
  else()
    set(${out} FALSE PARENT_SCOPE)
  endif()
endfunction()

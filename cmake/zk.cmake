# Build helpers shared by every directory.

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
endfunction()

# zk_add_test(<name> SOURCES <files...> [DEPS <targets...>])
# One GoogleTest executable, registered with CTest, run offscreen with its own
# temporary settings folder.
function(zk_add_test name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_compile_options(${name} PRIVATE ${ZK_WARNINGS})
  target_link_libraries(${name} PRIVATE ${A_DEPS} GTest::gtest GTest::gtest_main)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ZK_APP_PATH=${ZK_PRISTINE_DIR};TZ=:/etc/localtime"
    TIMEOUT 600)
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

# A plain configuration (no unity build, no test batches) gives every source
# file of the program and every file of the tests a compile command of its
# own, the file compiled by itself: what clangd and clang-tidy read in
# compile_commands.json, and what a developer's build compiles. This reads the
# commands and runs none: tools/sanitize.sh's build, plain, compiles them.
# Run by CTest:
#   cmake -DSOURCE_DIR=... -DWORK_DIR=... -DGENERATOR=... -DCXX_COMPILER=... -P file_by_file.cmake
foreach(variable SOURCE_DIR WORK_DIR GENERATOR CXX_COMPILER)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "${variable} is not given")
    endif()
endforeach()

file(REMOVE_RECURSE ${WORK_DIR})
execute_process(
    COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${WORK_DIR} -G ${GENERATOR}
            -DCMAKE_CXX_COMPILER=${CXX_COMPILER} -DCMAKE_BUILD_TYPE=Debug
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "The plain configuration failed:\n${output}")
endif()

# One "file" line an entry, as CMake writes the file.
file(STRINGS ${WORK_DIR}/compile_commands.json lines REGEX "^  \"file\": ")
set(compiled)
foreach(line IN LISTS lines)
    string(REGEX REPLACE "^  \"file\": \"(.*)\"$" "\\1" file "${line}")
    list(APPEND compiled ${file})
endforeach()
file(REMOVE_RECURSE ${WORK_DIR})

set(faults)
# Nothing compiled through a file that includes others.
foreach(file IN LISTS compiled)
    if(file MATCHES "/Unity/unity_[^/]*$" OR file MATCHES "/batches/[^/]*$")
        list(APPEND faults "compiled together: ${file}")
    endif()
endforeach()
# Every file of the program and of the tests (the fuzz targets have a build of
# their own) has its own command.
file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/src/*.cpp ${SOURCE_DIR}/tests/*.cpp)
set(alone 0)
foreach(source IN LISTS sources)
    if(source MATCHES "^tests/fuzz/")
        continue()
    endif()
    list(FIND compiled ${SOURCE_DIR}/${source} found)
    if(found EQUAL -1)
        list(APPEND faults "no command of its own: ${source}")
    else()
        math(EXPR alone "${alone} + 1")
    endif()
endforeach()

if(faults)
    list(JOIN faults "\n" faults)
    message(FATAL_ERROR "${faults}")
endif()
message(STATUS "${alone} files, each with its own compile command")

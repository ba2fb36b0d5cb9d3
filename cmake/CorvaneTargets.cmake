# Helpers that give every target of the tree the same shape.

# Warnings for our own code; third-party headers come in as system includes and stay quiet.
function(corvane_warnings target)
    target_compile_options(${target} PRIVATE
        -Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Woverloaded-virtual
        $<$<BOOL:${CORVANE_WERROR}>:-Werror>)
endfunction()

# corvane_library(<name> <sources...>): the static library of one folder.
function(corvane_library name)
    add_library(${name} STATIC ${ARGN})
    corvane_warnings(${name})
endfunction()

# corvane_module(<name> EXPORTS <version script> SOURCES <...> LIBRARIES <...>)
# A module bound at run time by file name ("<name>.so" beside the program). Only the symbols
# that the version script lists are exported.
function(corvane_module name)
    cmake_parse_arguments(ARG "" "EXPORTS;OUTPUT_DIRECTORY" "SOURCES;LIBRARIES" ${ARGN})
    add_library(${name} MODULE ${ARG_SOURCES})
    corvane_warnings(${name})
    set_target_properties(${name} PROPERTIES PREFIX "" SUFFIX ".so")
    if(ARG_OUTPUT_DIRECTORY)
        set_target_properties(${name} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${ARG_OUTPUT_DIRECTORY})
    endif()
    if(ARG_EXPORTS)
        get_filename_component(script ${ARG_EXPORTS} ABSOLUTE)
        target_link_options(${name} PRIVATE "-Wl,--version-script=${script}")
        set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS ${script})
    endif()
    if(NOT CORVANE_SANITIZE)
        target_link_options(${name} PRIVATE "-Wl,--no-undefined")
    endif()
    target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES})
    # Every deliverable carries its own version block.
    if(TARGET corvane_version_resource)
        target_link_libraries(${name} PRIVATE corvane_version_resource)
    endif()
endfunction()

# corvane_test(<name> SOURCES <...> LIBRARIES <...> [QT])
# One test program, run by CTest. QT programs get a QApplication on the offscreen platform.
function(corvane_test name)
    cmake_parse_arguments(ARG "QT" "" "SOURCES;LIBRARIES" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    corvane_warnings(${name})
    if(ARG_QT)
        target_link_libraries(${name} PRIVATE corvane_testkit_main ${ARG_LIBRARIES})
    else()
        target_link_libraries(${name} PRIVATE GTest::gtest_main GTest::gmock ${ARG_LIBRARIES})
    endif()
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;CORVANE_BIN_DIR=${CORVANE_BIN_DIR}"
        TIMEOUT 300)
endfunction()

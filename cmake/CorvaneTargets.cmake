# Helpers that give every target of the tree the same shape.
include(GoogleTest)

# Warnings for our own code; third-party headers come in as system includes and stay quiet.
function(corvane_warnings target)
    target_compile_options(${target} PRIVATE
        -Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Woverloaded-virtual
        $<$<BOOL:${CORVANE_WERROR}>:-Werror>)
endfunction()

# corvane_compile_apart(<sources...>): sources of the current folder whose file-local names
# (anonymous-namespace constants and helpers) a sibling of the same target also defines; a unity
# build compiles them on their own instead of in a batch.
function(corvane_compile_apart)
    set_source_files_properties(${ARGN} DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
        PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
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
    # A sanitizer's runtime lives in the program, so a module leaves its symbols open.
    if(NOT CORVANE_SANITIZE AND NOT CORVANE_SANITIZE_THREAD)
        target_link_options(${name} PRIVATE "-Wl,--no-undefined")
    endif()
    target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES})
    # Every deliverable carries its own version block.
    if(TARGET corvane_version_resource)
        target_link_libraries(${name} PRIVATE corvane_version_resource)
    endif()
endfunction()

# corvane_test(<name> SOURCES <...> LIBRARIES <...> [QT])
# One test program; CTest runs each of its cases as a test of its own ("<name>.<Suite>.<Case>"),
# so they run in parallel and a failure names its case. QT programs get a QApplication on the
# offscreen platform. The cases are listed when CTest starts, so a build never runs a test
# program (which a sanitizer or cross build could not).
function(corvane_test name)
    cmake_parse_arguments(ARG "QT" "" "SOURCES;LIBRARIES" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    corvane_warnings(${name})
    if(ARG_QT)
        target_link_libraries(${name} PRIVATE corvane_testkit_main ${ARG_LIBRARIES})
    else()
        target_link_libraries(${name} PRIVATE GTest::gtest_main GTest::gmock ${ARG_LIBRARIES})
    endif()
    gtest_discover_tests(${name}
        TEST_PREFIX "${name}."
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 60
        PROPERTIES
            # One variable only: the discovery splits a list. The test main of QT programs picks
            # the offscreen platform itself.
            ENVIRONMENT "CORVANE_BIN_DIR=${CORVANE_BIN_DIR}"
            TIMEOUT 300)
endfunction()

# corvane_fuzz_target(<name> SOURCES <...> LIBRARIES <...> MAX_LEN <bytes>)
# A libFuzzer target (clang builds with CORVANE_FUZZ). scripts/fuzz.sh runs every one for a
# bounded time from its seeds in fuzz/corpus/<name>/, with inputs up to MAX_LEN bytes.
function(corvane_fuzz_target name)
    cmake_parse_arguments(ARG "" "MAX_LEN" "SOURCES;LIBRARIES" ${ARGN})
    if(NOT ARG_MAX_LEN)
        message(FATAL_ERROR "corvane_fuzz_target(${name}): MAX_LEN is required")
    endif()
    add_executable(${name} ${ARG_SOURCES})
    corvane_warnings(${name})
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_libraries(${name} PRIVATE corvane_abi ${ARG_LIBRARIES})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CORVANE_FUZZ_DIR})
    set_property(GLOBAL APPEND PROPERTY CORVANE_FUZZ_TARGETS "${name} ${ARG_MAX_LEN}")
endfunction()

# True in <result> when <target> links Qt, itself or through the libraries it links.
function(corvane_links_qt target result)
    get_property(known GLOBAL PROPERTY CORVANE_QT_${target} SET)
    if(known)
        get_property(answer GLOBAL PROPERTY CORVANE_QT_${target})
        set(${result} ${answer} PARENT_SCOPE)
        return()
    endif()
    set(answer OFF)
    get_target_property(type ${target} TYPE)
    set(links)
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
        get_target_property(own ${target} LINK_LIBRARIES)
        if(own)
            list(APPEND links ${own})
        endif()
    endif()
    get_target_property(interface ${target} INTERFACE_LINK_LIBRARIES)
    if(interface)
        list(APPEND links ${interface})
    endif()
    foreach(link IN LISTS links)
        string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
        if(link MATCHES "^Qt6?::")
            set(answer ON)
            break()
        endif()
        if(TARGET ${link})
            get_target_property(imported ${link} IMPORTED)
            if(NOT imported)
                corvane_links_qt(${link} inner)
                if(inner)
                    set(answer ON)
                    break()
                endif()
            endif()
        endif()
    endforeach()
    set_property(GLOBAL PROPERTY CORVANE_QT_${target} ${answer})
    set(${result} ${answer} PARENT_SCOPE)
endfunction()

# Every target defined in <dir> and the folders below it.
function(corvane_targets_below dir result)
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(sub IN LISTS subdirs)
        corvane_targets_below(${sub} below)
        list(APPEND targets ${below})
    endforeach()
    set(${result} ${targets} PARENT_SCOPE)
endfunction()

# Turns on moc for the targets that link Qt, and only for them.
function(corvane_automoc_qt_targets)
    corvane_targets_below(${PROJECT_SOURCE_DIR} targets)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
            corvane_links_qt(${target} qt)
            if(qt)
                set_target_properties(${target} PROPERTIES AUTOMOC ON)
            endif()
        endif()
    endforeach()
endfunction()

# The source folders added to the build below <dir>, in <result>.
function(corvane_added_folders dir result)
    set(added)
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(sub IN LISTS subdirs)
        corvane_added_folders(${sub} below)
        list(APPEND added ${sub} ${below})
    endforeach()
    set(${result} ${added} PARENT_SCOPE)
endfunction()

# Every folder of the tree that holds a CMakeLists.txt must have been added to the build: a
# folder missing from a list would otherwise drop a subsystem without a word. The top folders
# given (those an option leaves out) are passed over when the build did not add them.
function(corvane_check_every_folder_added)
    corvane_added_folders(${PROJECT_SOURCE_DIR} added)
    set(optional)
    foreach(top IN LISTS ARGN)
        if(NOT ${PROJECT_SOURCE_DIR}/${top} IN_LIST added)
            list(APPEND optional ${top})
        endif()
    endforeach()
    file(GLOB children LIST_DIRECTORIES true ${PROJECT_SOURCE_DIR}/*)
    set(unlisted)
    foreach(child IN LISTS children)
        get_filename_component(leaf ${child} NAME)
        if(NOT IS_DIRECTORY ${child} OR leaf MATCHES "^(\\.|build)" OR leaf IN_LIST optional
           OR EXISTS ${child}/CMakeCache.txt)
            continue()
        endif()
        file(GLOB_RECURSE lists ${child}/CMakeLists.txt)
        foreach(file IN LISTS lists)
            get_filename_component(folder ${file} DIRECTORY)
            if(NOT folder IN_LIST added)
                file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${folder})
                list(APPEND unlisted ${relative})
            endif()
        endforeach()
    endforeach()
    if(unlisted)
        list(JOIN unlisted ", " text)
        message(FATAL_ERROR "Folders with a CMakeLists.txt that no folder list adds: ${text}. "
                            "Add each to the list of its parent (CORVANE_FOLDERS, "
                            "CORVANE_TEST_FOLDERS or its parent's CMakeLists.txt).")
    endif()
endfunction()

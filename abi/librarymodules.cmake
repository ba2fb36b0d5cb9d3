# The table of library modules (librarymodules.tsv): the protocol libraries, the transport module
# and the converter, each with the version script generated from its interface's master export
# list (<interface>exports.txt) without the names it leaves out. Included by abi/; the modules'
# folders declare them with corvane_library_module, and the tests read the table.
set(CORVANE_LIBRARY_TABLE ${CMAKE_CURRENT_LIST_DIR}/librarymodules.tsv)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_LIST_FILE} ${CORVANE_LIBRARY_TABLE}
    ${CMAKE_CURRENT_LIST_DIR}/protocolexports.txt ${CMAKE_CURRENT_LIST_DIR}/commsexports.txt
    ${CMAKE_CURRENT_LIST_DIR}/converterexports.txt)

# corvane_library_exports(<module> <out var>): the names the module exports, in master-list order.
function(corvane_library_exports module out)
    file(STRINGS ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/librarymodules.tsv rows REGEX "^[A-Za-z]")
    foreach(row IN LISTS rows)
        corvane_table_fields(librarymodules.tsv "${row}" 3 fields)
        list(GET fields 0 name)
        if(name STREQUAL module)
            list(GET fields 1 interface)
            list(GET fields 2 left)
            corvane_export_names(${module}
                ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/${interface}exports.txt "${left}" names)
            set(${out} ${names} PARENT_SCOPE)
            return()
        endif()
    endforeach()
    message(FATAL_ERROR "${module} is not in the table of library modules")
endfunction()

# corvane_library_module(<module> SOURCES <...> LIBRARIES <...>): the module with its generated
# version script.
function(corvane_library_module module)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBRARIES" ${ARGN})
    corvane_library_exports(${module} names)
    corvane_version_script(${module} "${names}" script)
    corvane_module(${module} EXPORTS ${script} SOURCES ${ARG_SOURCES} LIBRARIES ${ARG_LIBRARIES})
endfunction()

# corvane_library_modules_table(<file> <modules var>): writes the table for the tests as C++ rows
#   {"module", {"export", ...}},
# and answers the module names.
function(corvane_library_modules_table file modules)
    file(STRINGS ${CORVANE_LIBRARY_TABLE} rows REGEX "^[A-Za-z]")
    set(text "// Generated from abi/librarymodules.tsv: one row per library module.\n")
    set(names)
    foreach(row IN LISTS rows)
        string(REGEX REPLACE "[ \t].*" "" module "${row}")
        corvane_library_exports(${module} exports)
        list(JOIN exports "\", \"" joined)
        string(APPEND text "{\"${module}\", {\"${joined}\"}},\n")
        list(APPEND names ${module})
    endforeach()
    file(CONFIGURE OUTPUT ${file} CONTENT "${text}" @ONLY)
    set(${modules} ${names} PARENT_SCOPE)
endfunction()

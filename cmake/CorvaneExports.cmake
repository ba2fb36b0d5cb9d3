# Version scripts from master export lists: a module bound at run time exports the names of its
# interface's master list (one name a line) but those it leaves out, and nothing else. The tables
# of modules that say what each leaves out are read row by row.

# corvane_table_fields(<table> <row> <count> <out var>): the fields of a row of a table whose
# columns are separated by white space, as a list; a row with another number of fields stops the
# configuration.
function(corvane_table_fields table row count out)
    string(REGEX REPLACE "[ \t]+" ";" fields "${row}")
    list(LENGTH fields actual)
    if(NOT actual EQUAL count)
        message(FATAL_ERROR "${table}: a row needs ${count} fields: ${row}")
    endif()
    set(${out} ${fields} PARENT_SCOPE)
endfunction()

# corvane_export_names(<module> <master list> <left out> <out var>): the master list's names in its
# order without those left out (a list, or a table's column: comma-separated, "-" for none); a name
# left out that the master list lacks stops the configuration.
function(corvane_export_names module master leftOut out)
    file(STRINGS ${master} names REGEX "^[A-Za-z_]")
    if(leftOut STREQUAL "-")
        set(leftOut "")
    endif()
    string(REPLACE "," ";" leftOut "${leftOut}")
    foreach(name IN LISTS leftOut)
        if(NOT name IN_LIST names)
            message(FATAL_ERROR "${module} leaves out ${name}, which ${master} does not list")
        endif()
    endforeach()
    if(leftOut)
        list(REMOVE_ITEM names ${leftOut})
    endif()
    set(${out} ${names} PARENT_SCOPE)
endfunction()

# corvane_version_script(<module> <names> <out var>): writes the module's version script, exporting
# the names (a list), into the build tree (touched only when it changes) and answers its path.
function(corvane_version_script module names out)
    set(text "{\n    global:\n")
    foreach(name IN LISTS names)
        string(APPEND text "        ${name};\n")
    endforeach()
    string(APPEND text "    local: *;\n};\n")
    set(script ${CMAKE_BINARY_DIR}/exports/${module}.map)
    file(CONFIGURE OUTPUT ${script} CONTENT "${text}" @ONLY)
    set(${out} ${script} PARENT_SCOPE)
endfunction()

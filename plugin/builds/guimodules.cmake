# The table of GUI plug-in modules, read from the table of builds (builds.tsv): every full build on
# the shared plug-in core ("core", whose facts are its row of the build-profile table, found by
# module name) and every forwarding module ("forward"), as rows
#   "<module> <kind> <target> <Dorvo> <Skyra2> <firmware100> <left out>"
# in CORVANE_GUI_MODULES; the full builds of the V-family (their model "V90") in
# CORVANE_VFAMILY_BUILD_MODULES; the profile rows of every build with a model, for the C++ table,
# in CORVANE_BUILD_PROFILE_ROWS; the page recipes of every build with pages, for the C++ tables, in
# CORVANE_BUILD_PAGE_ROWS_<model>. Included by plugin/builds and binding/forwarding, and read by the
# tests.
set(CORVANE_BUILD_TABLE ${CMAKE_CURRENT_LIST_DIR}/builds.tsv)
file(STRINGS ${CORVANE_BUILD_TABLE} _build_lines REGEX "^[A-Za-z]")
set(CORVANE_GUI_MODULES)
set(CORVANE_VFAMILY_BUILD_MODULES)
set(CORVANE_BUILD_PROFILE_ROWS)
foreach(_line IN LISTS _build_lines)
    corvane_table_fields(builds.tsv "${_line}" 16 _fields)
    list(GET _fields 2 _model)
    set(CORVANE_BUILD_PAGE_ROWS_${_model})
endforeach()
foreach(_line IN LISTS _build_lines)
    corvane_table_fields(builds.tsv "${_line}" 16 _fields)
    list(GET _fields 0 _module)
    list(GET _fields 1 _kind)
    list(GET _fields 2 _model)
    list(SUBLIST _fields 10 4 _gui)
    list(GET _fields 15 _left)
    list(APPEND _gui ${_left})
    list(JOIN _gui " " _gui)
    list(GET _fields 14 _pages)
    if(NOT _pages STREQUAL "-")
        string(REPLACE "," ";" _recipes "${_pages}")
        list(LENGTH _recipes _recipeCount)
        if(NOT _recipeCount EQUAL 10)
            message(FATAL_ERROR "builds.tsv: ${_module} needs one page recipe for each of 10 kinds")
        endif()
        set(_rowRecipes)
        foreach(_recipe IN LISTS _recipes)
            if(_recipe STREQUAL "-")
                list(APPEND _rowRecipes "nullptr")
            else()
                list(APPEND _rowRecipes "pages::${_recipe}Page")
            endif()
        endforeach()
        list(JOIN _rowRecipes ", " _rowRecipes)
        list(APPEND CORVANE_BUILD_PAGE_ROWS_${_model} "{\"${_module}\", ${_rowRecipes}},")
    endif()
    if(_kind STREQUAL "core" OR _kind STREQUAL "forward")
        list(APPEND CORVANE_GUI_MODULES "${_module} ${_kind} ${_gui}")
        if(_kind STREQUAL "core" AND _model STREQUAL "V90")
            list(APPEND CORVANE_VFAMILY_BUILD_MODULES ${_module})
        endif()
    elseif(NOT _kind STREQUAL "row")
        message(FATAL_ERROR "builds.tsv: ${_module} has the unknown kind ${_kind}")
    endif()
    if(NOT _model STREQUAL "-")
        list(SUBLIST _fields 3 7 _profile)
        list(GET _profile 0 _version)
        list(SUBLIST _profile 1 6 _numbers)
        list(JOIN _numbers ", " _numbers)
        list(APPEND CORVANE_BUILD_PROFILE_ROWS
             "{\"${_module}\", \"${_model}\", \"${_version}\", ${_numbers}},")
    endif()
endforeach()

set(CORVANE_GUI_EXPORT_LIST ${CMAKE_CURRENT_LIST_DIR}/guiexports.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_LIST_FILE} ${CORVANE_GUI_EXPORT_LIST} ${CORVANE_BUILD_TABLE})

# corvane_gui_module_fields(<row> <prefix>): splits a row into <prefix>_MODULE, _KIND, _TARGET,
# _DORVO, _SKYRA2, _FIRMWARE100 and _LEFT_OUT (a list).
macro(corvane_gui_module_fields row prefix)
    string(REGEX REPLACE " +" ";" _fields "${row}")
    list(GET _fields 0 ${prefix}_MODULE)
    list(GET _fields 1 ${prefix}_KIND)
    list(GET _fields 2 ${prefix}_TARGET)
    list(GET _fields 3 ${prefix}_DORVO)
    list(GET _fields 4 ${prefix}_SKYRA2)
    list(GET _fields 5 ${prefix}_FIRMWARE100)
    list(GET _fields 6 _left)
    if(_left STREQUAL "-")
        set(${prefix}_LEFT_OUT "")
    else()
        string(REPLACE "," ";" ${prefix}_LEFT_OUT "${_left}")
    endif()
endmacro()

# corvane_gui_exports(<module> <out var>): the names the module exports, in master-list order.
function(corvane_gui_exports module out)
    foreach(row IN LISTS CORVANE_GUI_MODULES)
        corvane_gui_module_fields("${row}" gui)
        if(gui_MODULE STREQUAL module)
            corvane_export_names(${module} ${CORVANE_GUI_EXPORT_LIST} "${gui_LEFT_OUT}" names)
            set(${out} ${names} PARENT_SCOPE)
            return()
        endif()
    endforeach()
    message(FATAL_ERROR "${module} is not in the table of GUI modules")
endfunction()

# corvane_gui_version_script(<module> <out var>): writes the module's version script into the
# build tree (touched only when it changes) and answers its path.
function(corvane_gui_version_script module out)
    corvane_gui_exports(${module} names)
    corvane_version_script(${module} "${names}" script)
    set(${out} ${script} PARENT_SCOPE)
endfunction()

# corvane_gui_modules_table(<file>): writes the table for the tests as C++ rows
#   {"module", "kind", "target", {"export", ...}},
function(corvane_gui_modules_table file)
    set(text "// Generated from plugin/builds/builds.tsv: one row per GUI plug-in module.\n")
    foreach(row IN LISTS CORVANE_GUI_MODULES)
        corvane_gui_module_fields("${row}" gui)
        corvane_gui_exports(${gui_MODULE} names)
        list(JOIN names "\", \"" joined)
        string(APPEND text "{\"${gui_MODULE}\", \"${gui_KIND}\", \"${gui_TARGET}\", {\"${joined}\"}},\n")
    endforeach()
    file(CONFIGURE OUTPUT ${file} CONTENT "${text}" @ONLY)
endfunction()

# corvane_build_profile_rows(<file>): writes the build-profile rows as C++ rows
#   {"module", "model", "version", event, compare, door, image, capabilities, operations},
function(corvane_build_profile_rows file)
    set(text "// Generated from plugin/builds/builds.tsv: one row per build with a profile.\n")
    foreach(row IN LISTS CORVANE_BUILD_PROFILE_ROWS)
        string(APPEND text "${row}\n")
    endforeach()
    file(CONFIGURE OUTPUT ${file} CONTENT "${text}" @ONLY)
endfunction()

# corvane_build_page_rows(<file> <model>): writes the page-recipe rows of the model's builds as C++
# rows {"module", pages::<system>Page, ..., pages::<access cards>Page}, nullptr for a kind the
# build has no page of ("-").
function(corvane_build_page_rows file model)
    set(text "// Generated from plugin/builds/builds.tsv: one row per ${model} build with pages.\n")
    foreach(row IN LISTS CORVANE_BUILD_PAGE_ROWS_${model})
        string(APPEND text "${row}\n")
    endforeach()
    file(CONFIGURE OUTPUT ${file} CONTENT "${text}" @ONLY)
endfunction()

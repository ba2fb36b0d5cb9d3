# The table of GUI plug-in modules: every full build on the shared plug-in core ("core", whose
# facts are its row of the build-profile table, found by module name) and every forwarding module
# ("forward": it hands each call to the module of `target` and answers the access-control, remote
# and firmware-1.00 questions itself). The last column lists, comma-separated, the exports the
# module leaves out of the master list (guiexports.txt); its version script is generated from the
# two. Included by plugin/builds and binding/forwarding, and read by the tests.
#
#   module       kind     target   Dorvo Skyra2 firmware100 left out of the master list
set(CORVANE_GUI_MODULES
    "GUIV90280   core     -        -     -      -           -"
    "GUIM360100  core     -        -     -      -           BiDiReadData,BiDiWriteData,ReadDorvoCardData,WriteDorvoCardData,BootloadPanel,SupportsDorvoControl,MaxDorvoDoor,MaxDorvoCards,SupportsSkyra2Control,SupportsNuboConnection"
    "GUIV40270   forward  V90270   1     1      0           SupportsNuboConnection,UpdateStatus"
    "GUIV40260   forward  V90260   1     0      0           SupportsNuboConnection,UpdateStatus,isDorvoCardsSelected,isSkyraRemotesSelected,SupportsSkyra2Control"
    "GUIV40250   forward  V90250   0     0      0           SupportsNuboConnection,UpdateStatus,isDorvoCardsSelected,isSkyraRemotesSelected,SupportsSkyra2Control,SupportsDorvoControl,MaxDorvoDoor,MaxDorvoCards"
    "GUIV40230   forward  V90230   0     0      0           SupportsNuboConnection,UpdateStatus,isDorvoCardsSelected,isSkyraRemotesSelected"
    "GUIV40210   forward  V90210   0     0      0           SupportsNuboConnection,UpdateStatus,isDorvoCardsSelected,isSkyraRemotesSelected"
    "GUIV40200   forward  V90200   0     0      0           SupportsNuboConnection,UpdateStatus,isDorvoCardsSelected,isSkyraRemotesSelected"
    "GUIV40108   forward  V90108   0     0      0           SupportsNuboConnection,UpdateStatus,isDorvoCardsSelected,isSkyraRemotesSelected"
    "GUIM350104  core     -        -     -      -           BiDiReadData,BiDiWriteData,BootloadPanel,MaxDorvoCards,MaxDorvoDoor,ReadDorvoCardData,SetupNUBODestination,SupportsDorvoControl,SupportsNuboConnection,SupportsSkyra2Control,ValidatePanel,WriteDorvoCardData"
    "GUIM355102  core     -        -     -      -           BiDiReadData,BiDiWriteData,BootloadPanel,MaxDorvoCards,MaxDorvoDoor,ReadDorvoCardData,SetupNUBODestination,SupportsDorvoControl,SupportsNuboConnection,SupportsSkyra2Control,WriteDorvoCardData"
    "GUIM355100  forward  M355102  0     0      1           SupportsNuboConnection,UpdateStatus,isDorvoCardsSelected,isSkyraRemotesSelected,SupportsSkyra2Control,SupportsDorvoControl,MaxDorvoDoor,MaxDorvoCards,BiDiReadData,BiDiWriteData,BootloadPanel,GetCurrentDorvoData,GetCurrentSkyra2Data,ReadDorvoCardData,WriteDorvoCardData,SetupNUBODestination"
)

set(CORVANE_GUI_EXPORT_LIST ${CMAKE_CURRENT_LIST_DIR}/guiexports.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_LIST_FILE} ${CORVANE_GUI_EXPORT_LIST})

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
    file(STRINGS ${CORVANE_GUI_EXPORT_LIST} master REGEX "^[A-Za-z_]")
    foreach(row IN LISTS CORVANE_GUI_MODULES)
        corvane_gui_module_fields("${row}" gui)
        if(gui_MODULE STREQUAL module)
            foreach(name IN LISTS gui_LEFT_OUT)
                if(NOT name IN_LIST master)
                    message(FATAL_ERROR "${module} leaves out ${name}, which no module exports")
                endif()
            endforeach()
            set(names ${master})
            if(gui_LEFT_OUT)
                list(REMOVE_ITEM names ${gui_LEFT_OUT})
            endif()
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
    set(text "{\n    global:\n")
    foreach(name IN LISTS names)
        string(APPEND text "        ${name};\n")
    endforeach()
    string(APPEND text "    local: *;\n};\n")
    set(script ${CMAKE_BINARY_DIR}/exports/${module}.map)
    file(CONFIGURE OUTPUT ${script} CONTENT "${text}" @ONLY)
    set(${out} ${script} PARENT_SCOPE)
endfunction()

# corvane_gui_modules_table(<file>): writes the table for the tests as C++ rows
#   {"module", "kind", "target", {"export", ...}},
function(corvane_gui_modules_table file)
    set(text "// Generated from plugin/builds/guimodules.cmake: one row per GUI plug-in module.\n")
    foreach(row IN LISTS CORVANE_GUI_MODULES)
        corvane_gui_module_fields("${row}" gui)
        corvane_gui_exports(${gui_MODULE} names)
        list(JOIN names "\", \"" joined)
        string(APPEND text "{\"${gui_MODULE}\", \"${gui_KIND}\", \"${gui_TARGET}\", {\"${joined}\"}},\n")
    endforeach()
    file(CONFIGURE OUTPUT ${file} CONTENT "${text}" @ONLY)
endfunction()

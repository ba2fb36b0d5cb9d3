# Which folder may include which: run as a script (cmake -DROOT=<tree> [-DWIDGETS=<QtWidgets
# include folder>] -P LayeringCheck.cmake). Fails naming each include that reaches a folder above
# its own layer, and each header of Qt Widgets in a folder that must stay free of widgets.
# Tests, benchmarks and fuzz targets may include anything and are not looked at.
cmake_minimum_required(VERSION 3.25)

# <folder>: the folders it may include besides itself. A file belongs to the longest folder of
# the table its path starts with; a folder of the tree that the table lacks fails the check, so a
# new folder takes its place in the layers on purpose.
set(rules
    "abi:"
    "common/platform: abi"
    "common/core: abi common/platform"
    "common/gui: abi common/platform common/core"
    "common/security: abi common/core"
    "common/report: abi common/platform common/core common/gui"
    # The one place in common/ that uses the database.
    "common/windows: abi common/platform common/core common/gui common/security common/report database"
    "database: abi common/platform common/core common/security"
    "comms: abi common/platform common/core"
    "protocol: abi common/platform common/core comms"
    "plugin/core: abi common/platform common/core common/gui common/security common/report"
    "plugin/core/pagekit: abi common/platform common/core common/security plugin/core"
    "plugin/pages: abi common/platform common/core common/gui common/security common/report plugin/core"
    "plugin/eventlog: abi common/platform common/core common/security plugin/core"
    "plugin/builds: abi common/platform common/core common/gui common/security common/report plugin/core plugin/pages plugin/eventlog"
    "plugin/m360: abi common/platform common/core common/gui common/security common/report plugin/core plugin/pages plugin/eventlog"
    "plugin/m350: abi common/platform common/core common/gui common/security common/report plugin/core plugin/pages plugin/eventlog"
    "plugin/m355: abi common/platform common/core common/gui common/security common/report plugin/core plugin/pages plugin/eventlog"
    "binding: abi common/platform common/core common/gui"
    "converter: abi common/platform common/core common/security database plugin/core"
    "app: abi common/platform common/core common/gui common/security common/report common/windows database comms protocol binding"
)
# Folders whose code is logic only: no header of Qt Widgets.
set(no_widgets abi common/platform common/core common/security database comms protocol
    plugin/core/pagekit plugin/eventlog)
# Top folders outside the layers: they may include anything. Every other folder of the tree is
# checked. The generated version header is everyone's.
set(exempt tests bench fuzz cmake scripts)
set(everyone corvane)

if(NOT ROOT)
    message(FATAL_ERROR "ROOT: the tree to check")
endif()

set(folders)
foreach(rule IN LISTS rules)
    string(REGEX MATCH "^([^:]+):(.*)$" _ "${rule}")
    set(folder "${CMAKE_MATCH_1}")
    string(STRIP "${CMAKE_MATCH_2}" allowed)
    string(REPLACE " " ";" allowed "${allowed}")
    list(APPEND folders ${folder})
    set(allowed_${folder} ${folder} ${allowed} ${everyone})
endforeach()

# Header names of Qt Widgets ("QWidget", "QDialog", ...), when the folder is given.
set(widget_headers)
if(WIDGETS AND IS_DIRECTORY "${WIDGETS}")
    file(GLOB widget_headers RELATIVE "${WIDGETS}" "${WIDGETS}/Q*")
endif()

# The longest folder of the table that `path` lies in, or "" for none.
function(owner path result)
    set(best "")
    foreach(folder IN LISTS folders)
        string(LENGTH "${folder}" length)
        string(LENGTH "${best}" best_length)
        if(path MATCHES "^${folder}/" AND length GREATER best_length)
            set(best "${folder}")
        endif()
    endforeach()
    set(${result} "${best}" PARENT_SCOPE)
endfunction()

set(faults)
set(sources)
file(GLOB tops RELATIVE "${ROOT}" LIST_DIRECTORIES true "${ROOT}/*")
foreach(top IN LISTS tops)
    if(IS_DIRECTORY "${ROOT}/${top}" AND NOT top IN_LIST exempt AND NOT top MATCHES "^(\\.|build)"
       AND NOT EXISTS "${ROOT}/${top}/CMakeCache.txt")
        file(GLOB_RECURSE found RELATIVE "${ROOT}" "${ROOT}/${top}/*.h" "${ROOT}/${top}/*.cpp")
        list(APPEND sources ${found})
    endif()
endforeach()
list(SORT sources)

foreach(source IN LISTS sources)
    owner("${source}" folder)
    if(folder STREQUAL "")
        get_filename_component(dir "${source}" DIRECTORY)
        list(APPEND faults "${source}: the folder ${dir} has no place in the layers (cmake/LayeringCheck.cmake)")
        continue()
    endif()
    file(STRINGS "${ROOT}/${source}" lines REGEX "^[ \t]*#[ \t]*include")
    foreach(line IN LISTS lines)
        if(line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
            set(included "${CMAKE_MATCH_1}")
            if(NOT included MATCHES "/")
                continue()  # beside the file
            endif()
            owner("${included}" target)
            if(target STREQUAL "")
                string(REGEX REPLACE "/.*" "" target "${included}")
            endif()
            set(ok FALSE)
            foreach(allowed IN LISTS allowed_${folder})
                if(target STREQUAL allowed OR target MATCHES "^${allowed}/")
                    set(ok TRUE)
                    break()
                endif()
            endforeach()
            if(NOT ok)
                list(JOIN allowed_${folder} " " may)
                list(APPEND faults "${source}: includes \"${included}\" (${folder} may include ${may})")
            endif()
        elseif(line MATCHES "#[ \t]*include[ \t]*<(QtWidgets/)?([A-Za-z0-9_]+)>")
            set(header "${CMAKE_MATCH_2}")
            set(via "${CMAKE_MATCH_1}")
            if(folder IN_LIST no_widgets AND (via OR header IN_LIST widget_headers))
                list(APPEND faults "${source}: includes <${via}${header}> (${folder} uses no widgets)")
            endif()
        endif()
    endforeach()
endforeach()

if(faults)
    list(JOIN faults "\n" text)
    message(FATAL_ERROR "Layering faults:\n${text}")
endif()

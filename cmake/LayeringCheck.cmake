# Which folder may include which: run as a script (cmake -DROOT=<tree> [-DWIDGETS=<QtWidgets
# include folder>] -P LayeringCheck.cmake). Fails naming each include that reaches a folder above
# its own layer, and each header of Qt Widgets in a folder that must stay free of widgets.
# Tests, benchmarks and fuzz targets may include anything and are not looked at.
cmake_minimum_required(VERSION 3.25)

# The layers, lowest first: a folder may include itself and the folders above it in this list,
# never one below, except for the bans that follow. A file belongs to the longest folder of the
# list its path starts with; a folder of the tree that the list lacks fails the check, so a new
# folder takes its place in the layers on purpose.
set(layers
    abi
    common/platform
    common/core
    common/security
    common/gui
    common/report
    database
    common/windows
    comms
    protocol
    plugin/core
    plugin/core/pagekit
    plugin/eventlog
    plugin/eventlog/viewer
    plugin/core/adaptors
    plugin/pages
    plugin/builds
    plugin/m360
    plugin/m350
    plugin/m355
    binding
    converter
    app
)
# "<folder>: <folders it may not include although they lie above it>".
set(bans
    # common/windows is the one place in common/ that uses the database.
    "common/platform: database"
    "common/core: database"
    "common/security: database"
    "common/gui: database"
    "common/report: database"
    # The core of the plug-ins, its page kit included, knows no pages and no builds.
    "plugin/core: plugin/pages plugin/builds"
    # The adaptors tie the exports to the windows, the event-log viewer's among them; they too
    # know no pages and no builds.
    "plugin/core/adaptors: plugin/pages plugin/builds"
    "plugin/eventlog: plugin/pages"
    # Pages are built from the kit and the windows; the exports' adaptors sit above them.
    "plugin/pages: plugin/core/adaptors"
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

set(folders ${layers})
set(above)
foreach(folder IN LISTS layers)
    set(allowed_${folder} ${folder} ${above} ${everyone})
    list(APPEND above ${folder})
endforeach()
foreach(ban IN LISTS bans)
    string(REGEX MATCH "^([^:]+):(.*)$" _ "${ban}")
    string(STRIP "${CMAKE_MATCH_2}" banned)
    string(REPLACE " " ";" banned "${banned}")
    foreach(folder IN LISTS layers)
        # A ban holds for the folder and every folder inside it.
        if(folder STREQUAL CMAKE_MATCH_1 OR folder MATCHES "^${CMAKE_MATCH_1}/")
            list(REMOVE_ITEM allowed_${folder} ${banned})
        endif()
    endforeach()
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

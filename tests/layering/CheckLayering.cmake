# Runs the layering check on a small tree that breaks each rule once beside includes that keep
# them, and fails unless exactly the broken ones are named.
execute_process(
    COMMAND ${CMAKE_COMMAND} -DROOT=${TREE} -DWIDGETS=${WIDGETS} -P ${CHECK}
    RESULT_VARIABLE result ERROR_VARIABLE output OUTPUT_VARIABLE output)
# The message may wrap its lines anywhere.
string(REGEX REPLACE "[ \t\r\n]+" " " output "${output}")
if(result EQUAL 0)
    message(FATAL_ERROR "the check passed a tree that breaks the layers")
endif()
set(expected
    "protocol/frame.cpp: includes <QWidget>"
    "protocol/frame.cpp: includes \"app/formmain.h\""
    "plugin/core/windowbase.cpp: includes \"plugin/pages/zones.h\""
    "plugin/core/windowbase.cpp: includes \"plugin/builds/profile.h\""
    "plugin/core/pagekit/field.h: includes <QtWidgets/QLabel>"
    "common/gui/list.cpp: includes \"database/users.h\""
    "database/users.h: includes <QDialog>"
    "the folder extras has no place in the layers")
set(kept
    "comms/serialport.h" "plugin/core/pagekit/field.h\"" "plugin/core/eeprom.h" "<QString>"
    "plugin/pages/zones.cpp: includes <QLabel>" "common/windows/login.cpp" "app/main.cpp")
foreach(line IN LISTS expected)
    string(FIND "${output}" "${line}" at)
    if(at EQUAL -1)
        message(SEND_ERROR "not named: ${line}\n${output}")
    endif()
endforeach()
foreach(line IN LISTS kept)
    string(FIND "${output}" "${line}" at)
    if(NOT at EQUAL -1)
        message(SEND_ERROR "named though allowed: ${line}\n${output}")
    endif()
endforeach()

#!/usr/bin/env bash
# The test programs whose code runs threads (the protocol libraries with their keep-alive, the
# plug-in host and adaptors, the device watchdog, the simulator, the transport), run under
# ThreadSanitizer. Qt is not instrumented: the run drops the accesses it makes through the
# sanitizer's interceptors and checks every access of ours.
#   threaded-tests.sh targets   the targets to build: the programs and the modules they load
#   threaded-tests.sh regex     the CTest names of their cases
set -euo pipefail
programs=(test_protocol test_protocolm350 test_protocolm355 test_host test_m355_host test_m350_host
          test_m360_session test_plugin_adaptors test_panelsim test_comms test_app_logic)
modules=(Comms QORV90 QORM360 QORM350 QORM355 PartialComms GUIV90280 GUIM355102 GUIM355100 Ovrbase corvane_database_files)
case "${1:-}" in
    targets) printf '%s\n' "${programs[@]}" "${modules[@]}" ;;
    regex) (IFS='|'; echo "^(${programs[*]})\\.") ;;
    *) echo "usage: $0 targets | regex" >&2; exit 2 ;;
esac

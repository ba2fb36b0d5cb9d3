#!/usr/bin/env bash
# Installs what is needed, builds the tree into build/ and starts Corvane2 from build/bin, where
# its database and modules live. When the build generates Corvane2.db it writes the password of
# the user "admin" to build/bin/admin-password.txt, readable by you only (unless
# CORVANE_ADMIN_PASSWORD chose it).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/install-deps.sh"
bash "$root/scripts/build.sh"
cd "$root/build/bin"
exec ./Corvane2 "$@"

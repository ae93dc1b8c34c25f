#!/bin/bash
# SPDX-FileCopyrightText: 2026 Vantorel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The engine's state changes only through its operations: outside src/calc/engine no line may
# assign, compound-assign, increment or decrement a field reached through an engine (engine.,
# scratch., trial.), its readers (state(), faces()) or a face (face.).
# Prints each offending line and fails when there is one.
set -uo pipefail
cd "${1:-$(dirname "$0")/../..}" || exit 2
path='[A-Za-z_][A-Za-z_0-9]*(\[[^]]*\]|\.[A-Za-z_][A-Za-z_0-9]*|\(\))*'
owner='(\b(engine|scratch|trial)|state\(\)|\bfaces?(\(\))?)\.'
found=$(grep -rnE --include='*.h' --include='*.cpp' \
            -e "${owner}${path}\s*([-+*/%&|^]?=[^=]|\+\+|--)" \
            -e "(\+\+|--)\s*${owner}${path}" \
            src | grep -v '^src/calc/engine/' | grep -vE '^[^:]+:[0-9]+:\s*//')
if [[ -n "$found" ]]; then
    echo "a write to an engine field outside src/calc/engine:"
    echo "$found"
    exit 1
fi

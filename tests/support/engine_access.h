// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Direct access to a key engine's state, for tests that start from a state no short key
// sequence reaches.
#pragma once

#include "calc/engine/key_engine.h"

struct calc::KeyEngine::TestAccess {
    static KavoCalcState& state(KeyEngine& engine) { return engine; }
    static KeypadFace& face(KeyEngine& engine) { return engine.face; }
    static const WindowFacts& facts(const KeyEngine& engine) { return engine.given; }
};

namespace calctest {
inline calc::KavoCalcState& state(calc::KeyEngine& engine) { return calc::KeyEngine::TestAccess::state(engine); }
inline calc::KeypadFace& face(calc::KeyEngine& engine) { return calc::KeyEngine::TestAccess::face(engine); }
inline const calc::WindowFacts& facts(const calc::KeyEngine& engine) { return calc::KeyEngine::TestAccess::facts(engine); }
}  // namespace calctest

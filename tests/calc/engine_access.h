// Direct access to a key engine's state, for tests that start from a state no short key
// sequence reaches.
#pragma once

#include "calc/engine/key_engine.h"

struct calc::KeyEngine::TestAccess {
    static KavoCalcState& state(KeyEngine& engine) { return engine; }
    static KeypadFace& face(KeyEngine& engine) { return engine.face; }
};

namespace calctest {
inline calc::KavoCalcState& state(calc::KeyEngine& engine) { return calc::KeyEngine::TestAccess::state(engine); }
inline calc::KeypadFace& face(calc::KeyEngine& engine) { return calc::KeyEngine::TestAccess::face(engine); }
inline const calc::KavoCalcState& state(const calc::KeyEngine& engine) { return engine.state(); }
inline const calc::KeypadFace& face(const calc::KeyEngine& engine) { return engine.faces(); }
}  // namespace calctest

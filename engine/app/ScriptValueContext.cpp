/*
 * Resolves script references with FieldDumper's own object search, passing no component name, and
 * takes assets from the running engine.
 */
#include "engine/app/ScriptValueContext.h"

#include "engine/app/Engine.h"
#include "engine/app/FieldDumper.h"

namespace eng {

GameObject* ScriptValueContext::FindId(const std::string& id) const {
  return FieldDumper::FindObject(engine_, id, std::string());
}

Resources& ScriptValueContext::resources() const { return engine_.resources(); }

}  // namespace eng

#pragma once

#include <exception>
#include <new>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace eng {

// Runs one engine callback of a component. An exception it throws stops at this boundary: the world
// logs it once with the object, component and callback and takes the behaviour out of play, and the
// frame goes on. Running out of memory is not contained; the runner ends the run for it.
template <class F>
bool Guarded(Component& c, std::string_view callback, F&& call) {
  try {
    call();
    return true;
  } catch (const std::bad_alloc&) {
    throw;
  } catch (const std::exception& e) {
    c.world().ReportFault(c, callback, e.what());
  } catch (...) {
    c.world().ReportFault(c, callback, "an exception of unknown type");
  }
  return false;
}

}  // namespace eng

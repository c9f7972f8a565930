/*
 * Forwards every enable of its object as a named message and logs a warning when the send reports
 * no taker.
 */
#include "levels/CallOnShow.h"

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"

void CallOnShow::OnEnable() {
  if (!Target || Method.empty()) return;
  if (Target->SendMessage(Method) == 0) spdlog::warn("{}: no behaviour of \"{}\" takes {}", name(), Target->name(), Method);
}

void CallOnShow::Describe(eng::ClassBuilder<CallOnShow>& c) {
  c.Field("Target", &CallOnShow::Target).Field("Method", &CallOnShow::Method);
}

/*
 * Both pointer callbacks write one static flag, so all instances share it and the latest event on
 * any of them wins.
 */
#include "hero/Test.h"

#include <spdlog/spdlog.h>

bool Test::active = false;

void Test::Update() { spdlog::debug("{}", active); }

void Test::OnPointerDown(const eng::PointerEventData& /*event*/) { active = true; }

void Test::OnPointerUp(const eng::PointerEventData& /*event*/) { active = false; }

void Test::Describe(eng::ClassBuilder<Test>& c) { c.Static("active", &Test::active); }

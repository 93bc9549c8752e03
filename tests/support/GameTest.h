#pragma once
#include "game/core/EventManager.h"
#include "game/core/Vorn.h"
#include "support/EngineTest.h"

// The game keeps its registry, services and event handlers in the engine context too: a fresh
// context per test is a fresh game.
using GameTest = EngineTest;

#pragma once

// Everything of routines and tasks in one include. Two rules for writing coroutines: a coroutine
// lambda captures nothing (its captures live in the lambda object, which is gone once the call
// returns), and coroutine parameters are taken by value (a reference would outlive its object).
#include "engine/async/AsyncScheduler.h"
#include "engine/async/CancellationToken.h"
#include "engine/async/MainThreadDispatcher.h"
#include "engine/async/Routine.h"
#include "engine/async/Task.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/async/Waits.h"

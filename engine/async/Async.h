#pragma once

// Everything of routines and tasks in one include.
#include "engine/async/AsyncScheduler.h"
#include "engine/async/CancellationToken.h"
#include "engine/async/MainThreadDispatcher.h"
#include "engine/async/Routine.h"
#include "engine/async/Task.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/async/Waits.h"

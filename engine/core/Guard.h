#pragma once

#include <exception>
#include <string_view>
#include <typeinfo>
#include <utility>

#include "engine/core/Log.h"

namespace engine {

// Logs an exception that reached one of the runtime's own boundaries (a callback, a routine step,
// a dispatch), so that no exception ends the program.
void LogUnhandled(std::string_view where, std::exception_ptr error);

// Runs fn; an exception it throws is logged as unhandled at `where` and swallowed.
// Returns false when fn threw.
template <class Fn>
bool Guarded(std::string_view where, Fn&& fn) {
  try {
    std::forward<Fn>(fn)();
    return true;
  } catch (...) {
    LogUnhandled(where, std::current_exception());
    return false;
  }
}

// Runs one callback of an object of class `type`; an exception is logged as unhandled in
// "Class.callback" and swallowed. The class name is only worked out when something went wrong.
void LogUnhandledIn(const std::type_info& type, const char* callback, std::exception_ptr error);

template <class Fn>
bool GuardedCallback(const std::type_info& type, const char* callback, Fn&& fn) {
  try {
    std::forward<Fn>(fn)();
    return true;
  } catch (...) {
    LogUnhandledIn(type, callback, std::current_exception());
    return false;
  }
}

}  // namespace engine

/*
 * Turns a captured exception into one error log line, rethrowing it locally because an
 * exception_ptr can't be inspected directly.
 */
#include "engine/core/Guard.h"

#include <string>

#include "engine/core/TypeName.h"

namespace engine {

void LogUnhandled(std::string_view where, std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    // typeid on the reference yields the thrown class, not std::exception.
    Log::Error("Unhandled exception in {}: {}: {}", where, TypeName(typeid(e)), e.what());
  } catch (...) {
    Log::Error("Unhandled exception in {}: unknown exception", where);
  }
}

void LogUnhandledIn(const std::type_info& type, const char* callback, std::exception_ptr error) {
  LogUnhandled(TypeName(type) + "." + callback, error);
}

}  // namespace engine

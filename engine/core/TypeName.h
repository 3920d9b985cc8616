#pragma once

#include <string>
#include <typeinfo>

namespace engine {

// The readable (demangled, namespace-free) name of a type, for log lines.
std::string TypeName(const std::type_info& type);

template <class T>
std::string TypeName() {
  return TypeName(typeid(T));
}

}  // namespace engine

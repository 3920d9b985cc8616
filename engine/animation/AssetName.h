#pragma once

#include <string>

namespace engine {

// Image files named inside animation files are looked up beside the file that names them, so a name
// is one plain file name: letters, digits, '-', '_' and '.', not starting with a dot, ending in
// ".png". Nothing builds a path from a name that leaves that folder.
class AssetName {
 public:
  // Throws FormatException naming `where` unless `file` is such a name.
  static void Check(const std::string& file, const std::string& where);
};

}  // namespace engine

#pragma once
#include <filesystem>
#include <vector>

namespace tervala {

// Creates `adr`/setting.ini from the first setting.000 found in `templates`
// when setting.ini is missing; an existing setting.ini is never touched.
// An empty HTTP password in the template is replaced by a random one, so no
// two installations share a password. Returns false when there was nothing
// to copy from. Throws FileError.
bool installSettingsTemplate(const std::filesystem::path& adr,
                             const std::vector<std::filesystem::path>& templates);

}  // namespace tervala

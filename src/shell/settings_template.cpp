/*
 * Creates setting.ini when it is missing, copying the first template path that exists. An empty
 * content password line in the template gets a random 16-character value drawn with libsodium.
 */
#include "shell/settings_template.h"

#include <sodium.h>

#include <stdexcept>

#include "common/file_io.h"
#include "shell/settings.h"

namespace tervala {
namespace {

constexpr size_t kContentPasswordLine = 9;
constexpr size_t kGeneratedLength = 16;

std::string randomPassword() {
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  // sodium_init may be called repeatedly; only a negative result is a failure.
  if (sodium_init() < 0) throw std::runtime_error("libsodium cannot be initialised");
  std::string password;
  for (size_t i = 0; i < kGeneratedLength; ++i) {
    // randombytes_uniform gives an unbiased index below 62, the alphabet's length without its
    // terminating NUL.
    password += kAlphabet[randombytes_uniform(sizeof kAlphabet - 1)];
  }
  return password;
}

}  // namespace

bool installSettingsTemplate(const std::filesystem::path& adr,
                             const std::vector<std::filesystem::path>& templates) {
  const auto target = adr / kSettingsFile;
  if (std::filesystem::exists(target)) return true;
  for (const auto& source : templates) {
    if (!std::filesystem::exists(source)) continue;
    auto lines = readLines(source);
    // A template with fewer than ten lines is copied unchanged.
    if (lines.size() > kContentPasswordLine && lines[kContentPasswordLine].empty()) {
      lines[kContentPasswordLine] = randomPassword();
    }
    writeLinesAtomic(target, lines);
    return true;
  }
  return false;
}

}  // namespace tervala

#pragma once
#include <filesystem>
#include <string>

namespace tervala {

// Starting with the desktop session: an XDG autostart entry. The entry is
// kept in the data folder and copied into the user's autostart folder.

// $XDG_CONFIG_HOME/autostart, or ~/.config/autostart when that is unset or
// not absolute; empty when neither variable gives a folder.
std::filesystem::path userAutostartDir();

// This program's own file, from /proc/self/exe; empty when it cannot be read.
std::filesystem::path currentProgramFile();

// The entry's file name: the program file's name with ".desktop".
std::string autostartEntryName(const std::filesystem::path& programFile);

// The entry's text: Exec starts the program with --data-dir of the data
// folder, both quoted and escaped as desktop entries require.
std::string autostartEntry(const std::filesystem::path& programFile, const std::filesystem::path& dataDir);

// Brings the autostart entry in line with the "Автозапуск" flag. On: writes
// the entry in the data folder, then copies it into `autostartDir` unless an
// entry of that name is there already. Off: removes the copy in
// `autostartDir`; the one in the data folder stays. Failures are silent.
void applyAutostart(bool on, const std::filesystem::path& programFile, const std::filesystem::path& dataDir,
                    const std::filesystem::path& autostartDir) noexcept;
// The same with the user's autostart folder.
void applyAutostart(bool on, const std::filesystem::path& programFile, const std::filesystem::path& dataDir) noexcept;

}  // namespace tervala

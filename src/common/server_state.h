#pragma once
#include <atomic>
#include <filesystem>
#include <mutex>
#include <random>
#include <string>

#include "accounts/user_table.h"
#include "common/clock.h"
#include "common/log.h"
#include "common/snapshot.h"
#include "content/change_record.h"
#include "protocol/game_table.h"
#include "shell/connect_info.h"
#include "shell/settings.h"

namespace tervala {

// What the network threads, the main loop and the screens share. Members that
// are not snapshots or atomics are touched only while `mutex`, the one
// server-wide lock, is held.
struct ServerState {
  ServerState(std::filesystem::path dataFolder, const Clock& clockSource, Log& activityLog)
      : adr(std::move(dataFolder)), clock(clockSource), log(activityLog) {}

  const std::filesystem::path adr;  // the data folder
  const Clock& clock;
  Log& log;

  std::mutex mutex;
  std::mt19937 random{std::random_device{}()};
  // When timetables, menus and announcements last changed; under `mutex`.
  ChangeRecord changeRecord;
  GameTable game_table;

  // The user table; under `mutex`.
  UserTable users;

  // Replaced whole; a reader copies the pointer (no lock needed).
  Snapshot<TSettings> settings;
  Snapshot<ConnectInfo> connectInfo;
  Snapshot<std::string> organizac;  // windows-1251

  // The stop flag: 0 while the services run normally, 1 otherwise.
  std::atomic<int> cl{1};
};

}  // namespace tervala

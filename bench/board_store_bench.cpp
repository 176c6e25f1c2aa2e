// Appending one announcement to a store of 5000 records: DobObjav reads the
// whole store and replaces it atomically (temporary file, fsync, rename).
// The two rewrite benchmarks split that cost: the same bytes written with and
// without the fsync.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "common/fields.h"
#include "common/file_io.h"
#include "content/board_store.h"

namespace {

using namespace tervala;

constexpr int kRecords = 5000;

std::string sampleRecord(int n) {
  std::string record;
  for (const std::string& field : {std::string("15.12.2026"), std::string("9:15:02"), StrToHex("teacher" + std::to_string(n % 40)),
                                   StrToHex("secret"), std::string("Full Name Of The Author"), std::string("Teacher"),
                                   "Announcement number " + std::to_string(n) + " with a sentence or two of text.",
                                   std::string("#ff008000")}) {
    record += field + simv;
  }
  return record;
}

class Store {
 public:
  Store() : dir_(std::filesystem::temp_directory_path() / ("tervala-bench-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(dir_ / "news");
    for (int i = 0; i < kRecords; ++i) content_ += sampleRecord(i) + "\r\n";
  }
  ~Store() { std::filesystem::remove_all(dir_); }
  // Synced, so that its dirty pages are not flushed inside a timed fsync.
  void reset() const { writeFileAtomic(file(), content_); }
  std::filesystem::path file() const { return storePath(dir_, kNewsFolder); }
  const std::filesystem::path& dir() const { return dir_; }
  const std::string& content() const { return content_; }

 private:
  std::filesystem::path dir_;
  std::string content_;
};

void BM_DobObjavInto5000(benchmark::State& state) {
  Store store;
  const std::string record = sampleRecord(kRecords);
  store.reset();
  // The store grows by one record per iteration; a few hundred iterations
  // keep it within a few percent of 5000.
  for (auto _ : state) DobObjav(store.dir(), record, kNewsFolder);
}
BENCHMARK(BM_DobObjavInto5000)->Unit(benchmark::kMicrosecond);

void BM_RewriteWithFsync(benchmark::State& state) {
  Store store;
  for (auto _ : state) writeFileAtomic(store.file(), store.content());
}
BENCHMARK(BM_RewriteWithFsync)->Unit(benchmark::kMicrosecond);

// The same rewrite as writeFileAtomic minus the fsync.
void BM_RewriteWithoutFsync(benchmark::State& state) {
  Store store;
  const auto temp = store.file().string() + ".tmp";
  for (auto _ : state) {
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0 || ::write(fd, store.content().data(), store.content().size()) < 0) state.SkipWithError("write");
    ::close(fd);
    std::filesystem::rename(temp, store.file());
  }
}
BENCHMARK(BM_RewriteWithoutFsync)->Unit(benchmark::kMicrosecond);

void BM_ReadStore5000(benchmark::State& state) {
  Store store;
  store.reset();
  for (auto _ : state) benchmark::DoNotOptimize(untilEmptyLine(readLines(store.file())));
}
BENCHMARK(BM_ReadStore5000)->Unit(benchmark::kMicrosecond);

}  // namespace

// Native cost of one kernel execute over the full recalculation request set: 27 Scope 1/2
// `calc` requests with the 2025 Greek factors and 15 `category` requests of 10 entries each.
// Each iteration does what the module's execute does: parse, compute, write, hand over.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>
#include <vector>

#include "wire/dispatch.h"

namespace {

std::vector<std::string> load_requests(std::string_view op) {
  std::ifstream in(KERNEL_BENCH_FIXTURE);
  std::vector<std::string> requests;
  for (std::string line; std::getline(in, line);) {
    if (line.empty()) continue;
    if (op.empty() || line.find("\"op\":\"" + std::string(op) + "\"") != std::string::npos) {
      requests.push_back(line);
    }
  }
  return requests;
}

void run_requests(benchmark::State& state, std::string_view op) {
  const std::vector<std::string> requests = load_requests(op);
  if (requests.empty()) {
    state.SkipWithError("no requests in the fixture");
    return;
  }
  for (auto _ : state) {
    for (const std::string& request : requests) {
      tallyfern::wire::ByteBuffer response;
      tallyfern::wire::execute_request(request, response);
      auto bytes = response.release();
      benchmark::DoNotOptimize(bytes.get());
    }
  }
  // Seconds per request, shown with an SI prefix (for example 7.7us).
  state.counters["per_execute"] = benchmark::Counter(
      static_cast<double>(requests.size()),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["requests"] = static_cast<double>(requests.size());
}

void BM_FullRecalculation(benchmark::State& state) { run_requests(state, ""); }
void BM_Calc(benchmark::State& state) { run_requests(state, "calc"); }
void BM_Category(benchmark::State& state) { run_requests(state, "category"); }

BENCHMARK(BM_FullRecalculation)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Calc)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Category)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

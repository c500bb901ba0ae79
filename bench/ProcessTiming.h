#pragma once
// Whole-process timings for the benchmarks: a program of the build or of the system started
// as a child with its output thrown away, timed from the start to its end, and compared with
// a plain tool on the same file. The two run interleaved, so that both see the same load of
// the machine, and their medians are compared.
#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <vector>

namespace vora::bench {

// Seconds from starting the program to its end; throws std::runtime_error when it cannot be
// started or does not exit with 0.
double RunSeconds(const std::vector<std::string>& argv);

// Seconds to write the file's bytes to disk (fsync), as a copy's last step.
double SyncSeconds(const std::string& path);

double Median(std::vector<double> values);

// Runs `tool` and then `program` once per iteration; sets the counters program_ms, tool_ms
// and `name` (the ratio of the medians), and keeps the ratio for BenchmarkMain to print.
void CompareWithTool(benchmark::State& state, const std::string& name,
                     const std::function<double()>& program, const std::function<double()>& tool);

// Runs the benchmarks, then prints a line "name ratio" for each comparison.
int BenchmarkMain(int argc, char** argv);

}  // namespace vora::bench

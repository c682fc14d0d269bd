// Reading an ini file from memory: the user configuration is parsed at every start.
#include <benchmark/benchmark.h>

#include <string>

#include "MemoryIniFile.h"
#include "Platform.h"

static void BM_ParseIniFile(benchmark::State& state)
{
    // The text opens with the UTF-8 byte order mark, as a file saved with one would.
    std::string text = "\xEF\xBB\xBF";
    for (int section = 0; section < 10; ++section)
    {
        text += "[Section" + std::to_string(section) + "]\n";
        // Ten sections of twenty keys, 200 in all; std::to_string of a double keeps six decimals,
        // so key 3 gives "key3=3.750000".
        for (int key = 0; key < 20; ++key)
            text += "key" + std::to_string(key) + "=" + std::to_string(key * 1.25) + "\n";
        text += "\n";
    }
    ByteBuffer bytes(text.data(), static_cast<int32_t>(text.size()));
    for (auto _ : state)
    {
        MemoryIniFile ini(bytes);
        benchmark::DoNotOptimize(ini.sections.size());
    }
    // The whole text is parsed in each iteration, so the throughput is reported in bytes per
    // second.
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ParseIniFile);

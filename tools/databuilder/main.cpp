// The data builder: runs the producers linked into this program for scale 1 and scale 2
// and packs what they make into the program's folder.
//
//   databuilder produce FRAGMENT [options]      run the producers, write their fragment
//   databuilder pack OUTDIR FRAGMENT...         pack fragments into the program's folder
//   databuilder build OUTDIR [options]          both in one go
//   databuilder outputs                         list the files pack writes
// options: --languages DIR (language data files), --threads N, --only TEXT (producers
// whose name contains TEXT), --readme FILE (the README the player's manual is made from; the
// source tree's by default).
//
// The build links one copy of this program per producer group (menu art, fonts, game
// art, sound) and one without producers for packing, so that a change in one group
// reruns only that group.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "BuildOptions.h"
#include "CollectingSink.h"
#include "DataSink.h"
#include "Fragment.h"
#include "Packer.h"

namespace
{

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

int usage(const char* self)
{
    std::fprintf(stderr,
                 "usage: %s produce FRAGMENT [--languages DIR] [--threads N] [--only TEXT]\n"
                 "       %s pack OUTDIR FRAGMENT... [--readme FILE]\n"
                 "       %s build OUTDIR [--languages DIR] [--threads N] [--only TEXT] [--readme FILE]\n"
                 "       %s outputs\n",
                 self, self, self, self);
    return 2;
}

bool produce(const std::string& only, databuilder::Fragment& out)
{
    databuilder::CollectingSink sink;
    for (int pass = 1; pass <= 2; ++pass)
    {
        sink.setPass(pass);
        for (const auto& p : databuilder::registeredProducers())
        {
            if (!only.empty() && std::strstr(p.name, only.c_str()) == nullptr)
                continue;
            const auto start = Clock::now();
            sink.setProducer(p.name);
            p.producer(sink, pass);
            std::fprintf(stderr, "databuilder: %s at scale %d: %.2f s\n", p.name, pass, secondsSince(start));
        }
    }
    for (const std::string& e : sink.errors())
        std::fprintf(stderr, "databuilder: error: %s\n", e.c_str());
    if (!sink.errors().empty())
        return false;
    const auto start = Clock::now();
    out = sink.takeFragment(databuilder::buildOptions().threads);
    std::fprintf(stderr, "databuilder: compressed %zu files: %.2f s\n", out.entries.size(),
                 secondsSince(start));
    return true;
}

bool pack(const std::vector<databuilder::Fragment>& fragments, const std::string& outDir)
{
    const auto start = Clock::now();
    std::vector<std::string> errors, warnings;
    const bool ok = databuilder::Packer::pack(fragments, outDir, errors, warnings);
    for (const std::string& w : warnings)
        std::fprintf(stderr, "databuilder: warning: %s\n", w.c_str());
    for (const std::string& e : errors)
        std::fprintf(stderr, "databuilder: error: %s\n", e.c_str());
    std::fprintf(stderr, "databuilder: packed into %s: %.2f s\n", outDir.c_str(), secondsSince(start));
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return usage(argv[0]);
    const std::string mode = argv[1];
    std::vector<std::string> positional;
    std::string only;
    auto& options = databuilder::buildOptions();
    options.threads = int(std::thread::hardware_concurrency());
    for (int i = 2; i < argc; ++i)
    {
        const std::string arg = argv[i];
        if ((arg == "--languages" || arg == "--threads" || arg == "--only" || arg == "--readme") &&
            i + 1 < argc)
        {
            const std::string value = argv[++i];
            if (arg == "--languages")
                options.languageDataDir = value;
            if (arg == "--threads")
                options.threads = std::atoi(value.c_str());
            if (arg == "--only")
                only = value;
            if (arg == "--readme")
                options.readmePath = value;
        }
        else if (arg.compare(0, 2, "--") == 0)
        {
            return usage(argv[0]);
        }
        else
        {
            positional.push_back(arg);
        }
    }
    if (options.threads < 1)
        options.threads = 1;
    if (options.threads > 8)
        options.threads = 8;

    if (mode == "outputs")
    {
        for (const std::string& name : databuilder::Packer::outputFileNames())
            std::printf("%s\n", name.c_str());
        return 0;
    }
    if (mode == "produce" && positional.size() == 1)
    {
        databuilder::Fragment fragment;
        if (!produce(only, fragment))
            return 1;
        std::string error;
        if (!fragment.writeFile(positional[0], &error))
        {
            std::fprintf(stderr, "databuilder: error: %s\n", error.c_str());
            return 1;
        }
        return 0;
    }
    if (mode == "pack" && !positional.empty())
    {
        std::vector<databuilder::Fragment> fragments(positional.size() - 1);
        for (size_t i = 1; i < positional.size(); ++i)
        {
            std::string error;
            if (!databuilder::Fragment::readFile(positional[i], fragments[i - 1], &error))
            {
                std::fprintf(stderr, "databuilder: error: %s\n", error.c_str());
                return 1;
            }
        }
        return pack(fragments, positional[0]) ? 0 : 1;
    }
    if (mode == "build" && positional.size() == 1)
    {
        std::vector<databuilder::Fragment> fragments(1);
        if (!produce(only, fragments[0]))
            return 1;
        return pack(fragments, positional[0]) ? 0 : 1;
    }
    return usage(argv[0]);
}

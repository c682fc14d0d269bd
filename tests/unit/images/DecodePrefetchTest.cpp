// Pictures and sounds decoded ahead on worker threads (DecodePrefetch, started through the file
// manager): what the askers take is what their own readers would have decoded, each copy once;
// what the workers cannot serve is left to the askers, whose own reading still reports the
// faults; the memory held ahead stays within the budget without stalling anyone; workers that
// cannot be started leave their files to the askers, and the log says so once a run.

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "ByteBuffer.h"
#include "DecodePrefetch.h"
#include "FileStream.h"
#include "ImageFixture.h"
#include "LogTexts.h"
#include "Logger.h"
#include "MemoryImageFile.h"
#include "MixerOGGstatic.h"
#include "NoNewThreads.h"
#include "OggFixture.h"
#include "ResidentMemory.h"

namespace
{
// An archive's files, mounted (read from the archives, loading everything at once as the loader
// does when delayed loading is off).
class DecodePrefetchTest : public FileManagerFixture
{
protected:
    DecodePrefetchTest()
    {
        engine.bEnableDelayedLoad = false;
        files->useWad(write("main.dat", archiveOf({{"gfx/ramp.tga", tga},
                                                   {"gfx/photo.jpg", jpeg},
                                                   {"sfx/tone.ogg", ogg},
                                                   {"gfx/notes.txt", Bytes(40, 'n')}})));
    }

    const WadEntry& entry(const wchar_t* name) { return files->directory.at(name); }

    // Waits until the workers have decoded every file they will (an asker that comes first takes
    // a file over, so the tests that check what was decoded ahead wait for it).
    static void waitForWorkers(DecodePrefetch* prefetch)
    {
        for (int i = 0; i < 2000 && prefetch->progress().pending > 0; ++i)
            usleep(5000);
        ASSERT_EQ(prefetch->progress().pending, 0u);
    }

    static PrefetchRequest picture(const wchar_t* name) { return {name}; }
    static PrefetchRequest sound(const wchar_t* name, bool bLoop, int32_t playbacks)
    {
        return {name, true, bLoop, playbacks};
    }

    // What the picture's own decoder makes of the bytes.
    static MemoryImageFile::DecodedImage decoded(const wchar_t* name, const Bytes& bytes)
    {
        MemoryImageFile::DecodedImage image;
        EXPECT_TRUE(DecodePrefetch::decodeImage(name, bytes.data(), bytes.size(), image));
        return image;
    }

    // Whether the object is in the engine's registry, which only the engine's thread touches.
    bool registered(IxoBase* object)
    {
        for (BasicLink* link = engine.registry.firstChild; link; link = link->next)
            if (link == &object->registryLink)
                return true;
        return false;
    }

    static bool samePixels(const MemoryImageFile::DecodedImage& a, const MemoryImageFile::DecodedImage& b)
    {
        return a.pixels && b.pixels && a.width == b.width && a.height == b.height &&
               std::memcmp(a.pixels.get(), b.pixels.get(), size_t(a.width) * a.height * 4) == 0;
    }

    const Bytes tga = tgaOf(40, 30, patternPixels(40, 30)); // stored compressed
    const Bytes jpeg = jpegOf(48, 32);
    const Bytes ogg = oggfixture::sineOgg(4000, 1, 22050, 441.0, 0.5f);
};

typedef DecodePrefetchTest DecodePrefetchDeathTest;
}

TEST_F(DecodePrefetchTest, AskersTakeWhatTheirOwnReadersDecodeEachCopyOnce)
{
    ASSERT_NE(entry(L"gfx/ramp.tga").storedSize, entry(L"gfx/ramp.tga").size);
    files->prefetch({picture(L"gfx/ramp.tga"), picture(L"gfx/photo.jpg"), sound(L"sfx/tone.ogg", true, 3),
                     picture(L"gfx/ramp.tga"), picture(L"gfx/missing.tga"), picture(L"gfx/notes.txt")});
    DecodePrefetch* prefetch = files->decodePrefetch();
    ASSERT_NE(prefetch, nullptr);
    waitForWorkers(prefetch);
    EXPECT_EQ(prefetch->progress().files, 4u) << "the missing and the text file are left out";

    MemoryImageFile::DecodedImage image;
    ASSERT_TRUE(prefetch->takeImage(L"gfx/ramp.tga", entry(L"gfx/ramp.tga"), image));
    EXPECT_TRUE(samePixels(image, decoded(L"gfx/ramp.tga", tga)));
    ASSERT_TRUE(prefetch->takeImage(L"gfx/photo.jpg", entry(L"gfx/photo.jpg"), image));
    EXPECT_TRUE(samePixels(image, decoded(L"gfx/photo.jpg", jpeg)));

    EXPECT_EQ(prefetch->takeSound(L"sfx/tone.ogg", entry(L"sfx/tone.ogg"), true, 3 + 1), nullptr)
        << "decoded with other settings: left to the asker";
    std::unique_ptr<MixerOGGstatic> tone =
        prefetch->takeSound(L"sfx/tone.ogg", entry(L"sfx/tone.ogg"), true, 3);
    EXPECT_EQ(tone, nullptr) << "the one copy went to the asker with other settings";

    ASSERT_TRUE(prefetch->takeImage(L"gfx/ramp.tga", entry(L"gfx/ramp.tga"), image)) << "given twice";
    EXPECT_TRUE(samePixels(image, decoded(L"gfx/ramp.tga", tga)));
    EXPECT_FALSE(prefetch->takeImage(L"gfx/ramp.tga", entry(L"gfx/ramp.tga"), image)) << "both copies taken";
    EXPECT_FALSE(prefetch->takeImage(L"gfx/notes.txt", entry(L"gfx/notes.txt"), image))
        << "no picture format";
    EXPECT_FALSE(prefetch->takeImage(L"sfx/tone.ogg", entry(L"sfx/tone.ogg"), image)) << "given as a sound";

    // A sound decodes as the mixer's own decoder decodes it, and reports its faults from now on.
    EXPECT_EQ(prefetch->progress().served, 3u);
    files->prefetch({sound(L"sfx/tone.ogg", false, 2)});
    waitForWorkers(files->decodePrefetch());
    tone = files->decodePrefetch()->takeSound(L"sfx/tone.ogg", entry(L"sfx/tone.ogg"), false, 2);
    ASSERT_NE(tone, nullptr);
    MixerOGGstatic own(ogg.data(), int32_t(ogg.size()), false, 2);
    EXPECT_TRUE(registered(tone.get())) << "adopted by the asker's thread, as if made there";
    EXPECT_TRUE(tone->bFatalErrors);
    EXPECT_EQ(tone->error, MixerOGG::ERROR_NONE);
    EXPECT_EQ(tone->decodedFrames, own.decodedFrames);
    ASSERT_EQ(tone->bufferLength, own.bufferLength);
    EXPECT_EQ(std::memcmp(tone->pFrames, own.pFrames, sizeof(float) * size_t(own.bufferLength)), 0);
    EXPECT_EQ(tone->data, nullptr) << "the worker's copy of the file is gone";

    files->endPrefetch();
    EXPECT_EQ(files->decodePrefetch(), nullptr);
}

TEST_F(DecodePrefetchTest, ASoundDecodedOffTheEngineThreadStaysOutOfItsRegistryUntilAdopted)
{
    std::unique_ptr<MixerOGGstatic> off =
        MixerOGGstatic::decodeOffEngineThread(ogg.data(), int32_t(ogg.size()), true, 4);
    EXPECT_FALSE(registered(off.get()));
    EXPECT_FALSE(off->bFatalErrors);
    EXPECT_TRUE(off->bLoop);
    EXPECT_EQ(off->maxPlaybacks, 4);
    off->adopt();
    EXPECT_TRUE(registered(off.get()));
    EXPECT_TRUE(off->bFatalErrors);

    // A fault is recorded, not fatal, off the engine's thread.
    const Bytes text(300, 'x');
    EXPECT_NE(MixerOGGstatic::decodeOffEngineThread(text.data(), int32_t(text.size()), false, 1)->error,
              MixerOGG::ERROR_NONE);
}

TEST_F(DecodePrefetchTest, WhatTheWorkersCannotServeIsLeftToTheAsker)
{
    // A TGA whose stored stream was damaged after mounting, and one that inflates but is no TGA
    // the decoder takes.
    Bytes rle = tga;
    rle[2] = 10;
    Bytes archive = archiveOf({{"gfx/broken.tga", tga}, {"gfx/rle.tga", rle}});
    const std::wstring path = write("damaged.dat", archive);
    files->useWad(path);
    const WadEntry broken = entry(L"gfx/broken.tga");
    archive[size_t(broken.offset) + 4] ^= 0x55;
    write("damaged.dat", archive);

    files->prefetch({picture(L"gfx/broken.tga"), picture(L"gfx/rle.tga"), picture(L"gfx/ramp.tga")});
    DecodePrefetch* prefetch = files->decodePrefetch();
    waitForWorkers(prefetch);
    MemoryImageFile::DecodedImage image;
    EXPECT_FALSE(prefetch->takeImage(L"gfx/broken.tga", broken, image)) << "does not inflate";
    EXPECT_FALSE(prefetch->takeImage(L"gfx/rle.tga", entry(L"gfx/rle.tga"), image)) << "does not decode";
    EXPECT_EQ(image.pixels, nullptr);
    EXPECT_FALSE(prefetch->takeImage(L"gfx/ramp.tga", broken, image))
        << "decoded from another entry than the one mounted now";
    EXPECT_FALSE(prefetch->takeImage(L"gfx/other.tga", entry(L"gfx/ramp.tga"), image)) << "never given";
    EXPECT_EQ(image.pixels, nullptr);
}

TEST_F(DecodePrefetchTest, TheBudgetHoldsTheWorkersBackWithoutStallingAnyone)
{
    // Six pictures of 4,800 bytes each with room for one: a worker decodes the first, then waits
    // for it to be taken before the next. Whatever the race gives for the others (decoded ahead,
    // or taken over by the asker), nothing stalls, and the pixels are right.
    std::vector<DecodePrefetch::Source> sources;
    for (int i = 0; i < 6; ++i)
        sources.push_back({{L"gfx/ramp.tga"}, entry(L"gfx/ramp.tga"), utf8ToWide(folder.file("main.dat"))});
    int served = 0;
    {
        DecodePrefetch prefetch(sources, 1, 1);
        for (int i = 0; i < 2000 && prefetch.progress().pending > 5; ++i)
            usleep(5000);
        EXPECT_EQ(prefetch.progress().pending, 5u) << "one decoded, the rest held back";
        usleep(20000);
        EXPECT_EQ(prefetch.progress().pending, 5u) << "still held back";
        MemoryImageFile::DecodedImage image;
        for (int i = 0; i < 6; ++i)
            if (prefetch.takeImage(L"gfx/ramp.tga", entry(L"gfx/ramp.tga"), image))
            {
                ++served;
                EXPECT_TRUE(samePixels(image, decoded(L"gfx/ramp.tga", tga)));
            }
        EXPECT_FALSE(prefetch.takeImage(L"gfx/ramp.tga", entry(L"gfx/ramp.tga"), image));
    }
    EXPECT_GE(served, 1);

    // Dropped with decoded pictures nobody took, its worker waiting on the budget: it ends.
    DecodePrefetch untaken(sources, 3, 1);
}

TEST_F(DecodePrefetchTest, PicturesMadeFromFilesTakeTheirDecodedCopy)
{
    files->prefetch({picture(L"gfx/ramp.tga"), picture(L"gfx/photo.jpg")});
    waitForWorkers(files->decodePrefetch());
    const int64_t before = residentMemoryImageFileBytes;
    {
        MemoryImageFile ramp(L"gfx/ramp.tga", 0);
        ASSERT_NE(ramp.pImageData, nullptr);
        EXPECT_TRUE(ramp.bHasAlpha);
        EXPECT_EQ(ramp.bytes.bytes, nullptr) << "no copy of the file is kept";
        const MemoryImageFile::DecodedImage own = decoded(L"gfx/ramp.tga", tga);
        ASSERT_EQ(ramp.width, own.width);
        ASSERT_EQ(ramp.height, own.height);
        EXPECT_EQ(std::memcmp(ramp.pImageData, own.pixels.get(), size_t(own.width) * own.height * 4), 0);
        EXPECT_EQ(residentMemoryImageFileBytes, before + ramp.imageBytes());

        MemoryImageFile photo(L"gfx/photo.jpg", 0);
        EXPECT_FALSE(photo.bHasAlpha);
        EXPECT_EQ(photo.width, 48);

        // Both copies were taken from the prefetch.
        MemoryImageFile::DecodedImage image;
        EXPECT_FALSE(files->decodePrefetch()->takeImage(L"gfx/ramp.tga", entry(L"gfx/ramp.tga"), image));
        EXPECT_FALSE(files->decodePrefetch()->takeImage(L"gfx/photo.jpg", entry(L"gfx/photo.jpg"), image));

        // Dropped and decoded again, the picture reads its file itself.
        ramp.purge();
        ramp.unpurge();
        EXPECT_EQ(std::memcmp(ramp.pImageData, own.pixels.get(), size_t(own.width) * own.height * 4), 0);
    }
    EXPECT_EQ(residentMemoryImageFileBytes, before);
}

TEST_F(DecodePrefetchDeathTest, AFileTheWorkersCouldNotReadIsReportedByItsAsker)
{
    const Bytes archive = archiveOf({{"gfx/packed.tga", tga}});
    const std::wstring path = write("packed.dat", archive);
    files->useWad(path);
    const WadEntry packed = files->directory.at(L"gfx/packed.tga");
    Bytes damaged = archive;
    damaged[size_t(packed.offset) + 4] ^= 0x55;
    write("packed.dat", damaged);
    files->prefetch({picture(L"gfx/packed.tga")});
    // The death test's child has no workers: none may be at a file when it forks.
    waitForWorkers(files->decodePrefetch());
    EXPECT_FATAL(MemoryImageFile(L"gfx/packed.tga", 0),
                 "WAD archive '" + wideToUtf8(path) + "' is damaged: entry 'gfx/packed.tga'");
}

TEST_F(DecodePrefetchDeathTest, WorkersThatCannotStartLeaveTheirFilesToTheAskers)
{
    // The child may start only so many threads, as a user's process at its limit; it runs as a
    // plain user, so the archive and the log's home are open to every user.
    TempFolder home;
    EnvironmentScope homeScope("HOME", home.path().c_str());
    ASSERT_EQ(chmod(home.path().c_str(), 0777), 0);
    ASSERT_EQ(chmod(folder.path().c_str(), 0777), 0);
    const std::vector<const wchar_t*> names = {L"gfx/ramp.tga", L"gfx/photo.jpg", L"gfx/ramp.tga"};
    std::vector<DecodePrefetch::Source> sources;
    for (const wchar_t* name : names)
        sources.push_back({{name}, entry(name), utf8ToWide(folder.file("main.dat"))});
    const MemoryImageFile::DecodedImage ramp = decoded(L"gfx/ramp.tga", tga);
    const MemoryImageFile::DecodedImage photo = decoded(L"gfx/photo.jpg", jpeg);
    const int THREADS = 4;
    const int ROUNDS = 3;
    // None starts; or the first two do, and they decode every file between them. Either way the log
    // says so once for the whole run, not once a round.
    for (int startable : {0, 2})
    {
        SCOPED_TRACE(std::to_string(startable) + " of the threads can start");
        EXPECT_EXIT(
            {
                ChildChecks checks;
                std::string why;
                checks.expect(limitNewThreads(startable, why), why);
                if (!why.empty())
                    checks.end();
                engine.logger = new Logger();
                // A loading round makes a prefetch of its own, and each meets the limit again.
                for (int round = 0; round < ROUNDS; ++round)
                {
                    const std::string inRound = " in round " + std::to_string(round);
                    DecodePrefetch prefetch(sources, THREADS, 16u << 20);
                    for (int i = 0; i < 2000 && startable > 0 && prefetch.progress().pending > 0; ++i)
                        usleep(5000);
                    const size_t pending = prefetch.progress().pending;
                    checks.expect(pending == (startable > 0 ? 0u : names.size()),
                                  std::to_string(pending) + " files not decoded ahead" + inRound);
                    int served = 0;
                    for (size_t i = 0; i < names.size(); ++i)
                    {
                        // What the prefetch does not hand over, the asker reads and decodes itself.
                        MemoryImageFile::DecodedImage image;
                        if (prefetch.takeImage(names[i], entry(names[i]), image))
                            ++served;
                        else
                        {
                            ByteBuffer bytes;
                            const bool bRead =
                                FileManager::tryReadEntry(entry(names[i]), sources[i].archivePath, bytes);
                            checks.expect(bRead && DecodePrefetch::decodeImage(names[i], bytes.bytes,
                                                                               size_t(bytes.size), image),
                                          "the asker could not decode file " + std::to_string(i) + inRound);
                        }
                        checks.expect(samePixels(image, i == 1 ? photo : ramp),
                                      "file " + std::to_string(i) + " has other pixels" + inRound);
                    }
                    checks.expect(served == (startable > 0 ? int(names.size()) : 0),
                                  std::to_string(served) + " files were served decoded" + inRound);
                } // each round joins the workers it started, and only those
                engine.logger->stream->flush();
                const std::string line = "DecodePrefetch(): " + std::to_string(startable) + " of " +
                                         std::to_string(THREADS) + " decoding threads could be started (" +
                                         std::strerror(EAGAIN) + "); the rest is decoded on demand.";
                const std::vector<std::string> logged =
                    logTextsOf(readFileBytes(wideToUtf8(engine.logger->logFilePath)));
                const auto prefetchLines = std::count_if(
                    logged.begin(), logged.end(),
                    [](const std::string& text) { return text.compare(0, 18, "DecodePrefetch(): ") == 0; });
                checks.expect(prefetchLines == 1 && std::count(logged.begin(), logged.end(), line) == 1,
                              "the log has " + std::to_string(prefetchLines) +
                                  " lines of the prefetch, not one '" + line + "'");
                checks.end();
            },
            ::testing::ExitedWithCode(0), "");
    }
}

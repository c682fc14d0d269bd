// The error report's crash files as the screen leaves them, over the program's own data and a
// one-connection services host on 127.0.0.1 reached through http_proxy: once the network is
// configured, every way of closing the screen (Cancel before sending, Cancel after a failed
// upload, Cancel while the upload still runs, Finish after a successful one) deletes them, so a
// report that cannot be delivered does not come back at every start; without a configured
// network they stay for the next start.

#include "../mainmenu/MainMenuFixture.h"

#include <chrono>
#include <fstream>
#include <thread>

#include <sys/stat.h>

#include "ContextErrorReport.h"
#include "HttpFormUpload.h"
#include "Language.h"
#include "MenuButton.h"
#include "MenuButtonBack.h"
#include "MessageLog.h"
#include "OddFiles.h"
#include "OneShotServer.h"
#include "TempFolder.h"
#include "WideString.h"

using namespace mainmenutest;

namespace
{
const wchar_t* const CRASH_EXTENSIONS[] = {L".log", L".mdmp", L".jpg", L".net"};

std::string crashFile(const wchar_t* extension)
{
    return wideToUtf8(getUserDataFolder() + ContextErrorReport::crashFileName(extension));
}

bool exists(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

class ErrorReportTest : public MainMenuTest
{
protected:
    ContextErrorReport* openReport()
    {
        ContextErrorReport* screen = new ContextErrorReport();
        stack->push(screen);
        frame();
        return screen;
    }

    // Frames, with the worker given time between them, until done() holds; false after 10 s.
    template <class Condition> bool runUntil(Condition done)
    {
        for (int i = 0; i < 2000; ++i)
        {
            if (done())
                return true;
            frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return done();
    }
};
}

TEST_F(ErrorReportTest, ClosingTheScreenDeletesTheCrashFilesOnceTheNetworkIsConfigured)
{
    enum Outcome
    {
        NOT_SENT,
        FAILED,
        RUNNING,
        SENT
    };
    const struct
    {
        const char* what;
        bool bConfigured;
        Outcome outcome;
        bool bKept; // the files are still there after the screen closed
    } cases[] = {
        {"network not configured, Cancel", false, NOT_SENT, true},
        {"Cancel before sending", true, NOT_SENT, false},
        {"Cancel after a failed upload", true, FAILED, false},
        {"Cancel while the upload runs", true, RUNNING, false},
        {"Finish after a successful upload", true, SENT, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        for (const wchar_t* extension : CRASH_EXTENSIONS)
            std::ofstream(crashFile(extension)) << "earlier run";
        ASSERT_TRUE(ContextErrorReport::reportExists());
        global->configuration.bNetworkConfigured = c.bConfigured;

        OneShotServer host(c.outcome == RUNNING ? OneShotServer::SILENT : OneShotServer::REPLY,
                           c.outcome == FAILED ? "HTTP/1.0 500 Internal Server Error\r\n\r\n"
                                               : "HTTP/1.0 200 OK\r\n\r\nReport received");
        EnvironmentScope proxy("http_proxy", ("http://" + host.hostAndPort() + "/").c_str());
        ContextErrorReport* screen = openReport();
        EXPECT_EQ(screen->nextButton->bInactive, !c.bConfigured);
        if (c.outcome != NOT_SENT)
        {
            clickOn(screen->nextButton);
            ASSERT_NE(screen->request, nullptr) << "Next starts the upload";
        }
        if (c.outcome == FAILED)
        {
            ASSERT_TRUE(runUntil([&] { return screen->log->lines.back() == languageText(TXT_FAILED); }));
        }
        if (c.outcome == RUNNING)
        {
            EXPECT_EQ(screen->request->state.load(), HttpFormUpload::STATE_RUNNING);
        }
        if (c.outcome == SENT)
        {
            ASSERT_TRUE(runUntil([&] { return !screen->nextButton->bInactive; }));
            EXPECT_EQ(screen->nextButton->caption, languageText(TXT_FINISH));
            clickOn(screen->nextButton);
        }
        else
        {
            clickOn(screen->cancelButton);
        }
        frames(2);
        ASSERT_NE(stack->top(), static_cast<Context*>(screen)) << "the screen closed";
        for (const wchar_t* extension : CRASH_EXTENSIONS)
            EXPECT_EQ(exists(crashFile(extension)), c.bKept) << wideToUtf8(extension);
        EXPECT_EQ(ContextErrorReport::reportExists(), c.bKept) << "the report comes back at the next start";
    }
    // A request left to its worker ends when its host closes (the host above went with its
    // case); the worker frees it, which the sanitizer build checks.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
}

TEST_F(ErrorReportTest, OnlyRegularCrashFilesOfASaneSizeAreSent)
{
    // A FIFO in a crash file's place would hold the upload's start for a writer, and a folder or a
    // huge file would be read whole by its length; each is left out and the rest is sent.
    std::ofstream(crashFile(L".log")) << "earlier run";
    ASSERT_TRUE(makeFifo(crashFile(L".mdmp")));
    ASSERT_TRUE(makeSparseFile(crashFile(L".jpg"), 3LL << 30));
    ASSERT_TRUE(makeFolder(crashFile(L".net")));
    global->configuration.bNetworkConfigured = true;
    OneShotServer host(OneShotServer::REPLY, "HTTP/1.0 200 OK\r\n\r\nReport received");
    EnvironmentScope proxy("http_proxy", ("http://" + host.hostAndPort() + "/").c_str());
    ContextErrorReport* screen = openReport();
    long long growth = 0;
    EXPECT_TRUE(endsPromptly([&] { growth = residentPeakGrowth([&] { clickOn(screen->nextButton); }); },
                             crashFile(L".mdmp")))
        << "the upload waited for the FIFO";
    EXPECT_LT(growth, 64LL << 20) << "memory taken by a reported length";
    ASSERT_NE(screen->request, nullptr);
    ASSERT_TRUE(runUntil([&] { return !screen->nextButton->bInactive; }));
    const std::string request = host.request();
    EXPECT_NE(request.find("name=\"crashLog\""), std::string::npos);
    EXPECT_NE(request.find("earlier run"), std::string::npos);
    for (const char* field : {"crashMiniDump", "crashScreenshot", "crashNetTraffic"})
        EXPECT_EQ(request.find(field), std::string::npos) << field;
    clickOn(screen->nextButton);
    frames(2);
    rmdir(crashFile(L".net").c_str());
    std::remove(crashFile(L".mdmp").c_str());
}

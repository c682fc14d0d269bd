#include "ContextErrorReport.h"

#include <sys/stat.h>

#include "ContextManager.h"
#include "ContextNetworkWizard.h"
#include "FileManager.h"
#include "Global.h"
#include "HttpFormUpload.h"
#include "Ixo.h"
#include "Language.h"
#include "MemoryFile.h"
#include "MenuButton.h"
#include "MessageLog.h"
#include "Platform.h"
#include "WideString.h"

namespace
{
// The crash files in the order they are sent, with their form fields.
const struct
{
    const wchar_t* extension;
    const wchar_t* field;
} CRASH_FILES[] = {
    {L".log", L"crashLog"},
    {L".mdmp", L"crashMiniDump"},
    {L".jpg", L"crashScreenshot"},
    {L".net", L"crashNetTraffic"},
};

// The order in which the files are deleted.
const wchar_t* const DELETE_ORDER[] = {L".log", L".jpg", L".net", L".mdmp"};

bool isRegularFile(const std::wstring& path)
{
    struct stat info;
    return stat(wideToPath(path).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The most bytes of one crash file that is sent. The program writes a copy of its log and a
// screenshot, far below this; anything larger in their place is no report of ours, and reading it
// whole would only take the memory.
const int32_t MOST_CRASH_FILE_BYTES = 32 << 20;

bool networkConfigured()
{
    return getGlobal()->configuration.bNetworkConfigured;
}
}

ContextErrorReport::ContextErrorReport() : ContextOnlineWizard(TXT_ERRORREPORTTITLE), wizardButton(nullptr)
{
    bEscapeCloses = false;
    log->addMessage(languageText(TXT_ERRORREPORTINTRO1));
    log->addMessage(languageText(TXT_ERRORREPORTINTRO2));
    log->addMessage(languageText(TXT_ERRORREPORTINTRO3));
    if (!networkConfigured())
    {
        log->addMessage(L"");
        log->addMessage(languageText(TXT_ERRORREPORTWIZARD1));
        log->addMessage(languageText(TXT_ERRORREPORTWIZARD2));
        wizardButton = new MenuButton(0.0f, static_cast<float>(-bottomEdge), 0.0f,
                                      languageText(TXT_NETWORKWIZARDDOTS), L"");
        addNavigable(wizardButton);
    }
}

ContextErrorReport::~ContextErrorReport()
{
    // A running upload already holds the files' bytes in its body, so they can go now too.
    if (networkConfigured())
    {
        const std::wstring folder = getUserDataFolder();
        for (const wchar_t* extension : DELETE_ORDER)
            deleteFile(folder + crashFileName(extension));
    }
}

std::wstring ContextErrorReport::crashFileName(const wchar_t* extension)
{
    return std::wstring(L"crash.") + BUILD_ID + extension;
}

bool ContextErrorReport::reportExists()
{
    const std::wstring folder = getUserDataFolder();
    return isRegularFile(folder + crashFileName(L".log")) || isRegularFile(folder + crashFileName(L".mdmp"));
}

void ContextErrorReport::onEnter(bool firstTime)
{
    ContextOnlineWizard::onEnter(firstTime);
    const bool configured = networkConfigured();
    if (!request)
        nextButton->bInactive = !configured;
    if (wizardButton)
        wizardButton->bInactive = configured;
}

void ContextErrorReport::tickContents(double time, double dt)
{
    ContextOnlineWizard::tickContents(time, dt);
    pollUpload();
    if (wizardButton && wizardButton->wasClicked())
        getGlobal()->contextManager->push(new ContextNetworkWizard());
    if (nextButton->wasClicked())
    {
        // Next is enabled again only after a success.
        if (request)
            bFinished = true;
        else
            startUpload();
    }
}

void ContextErrorReport::startUpload()
{
    nextButton->bInactive = true;
    request = newServiceRequest(L"/vok/crashreport.php");
    Ixo* ixo = getIXO();
    FileManager* files = ixo->fileManager;
    files->bReadFromDisk = true;
    const std::wstring folder = getUserDataFolder();
    int32_t total = 0;
    for (const auto& crashFile : CRASH_FILES)
    {
        const std::wstring name = crashFileName(crashFile.extension);
        // Only a regular file of a sane size is read; a FIFO or a folder is not even opened.
        std::wstring why;
        if (files->checkDiskFile(folder + name, MOST_CRASH_FILE_BYTES, why) !=
            FileManager::DISK_FILE_READABLE)
            continue;
        MemoryFile* file = new MemoryFile(folder + name, 0);
        file->load();
        // The bare name: the user's folder (and with it the user's name) stays at home.
        request->addField(crashFile.field, name, file->bytes.bytes, file->bytes.size);
        if (!ixo->bReleaseMode)
            log->addMessage(formatString(L"DEBUG: Adding %s", crashFile.field));
        total += file->bytes.size;
        file->release();
    }
    files->bReadFromDisk = false;
    log->addMessage(
        formatString(languageText(TXT_ERRORREPORTUPLOADING), Global::formatThousands(total).c_str()));
    log->addMessage(languageText(TXT_ERRORREPORTPLEASEWAIT));
    request->start();
}

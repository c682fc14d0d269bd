/*
 * Runs a connection test before any web service is used. The constructor fills the log with the
 * introduction and adds Help and a "test on the desktop" checkbox. tickContents drives the test:
 * Next first starts it, or first switches a full-screen game to a window. It then polls the
 * request, and a later Next pushes ContextNetworkConfig. startTest holds a UDP port open only
 * while the HTTP request starts. examineReply turns the parsed reply into log lines and a stored
 * master server. savedFullScreen keeps the display mode found at construction, and both finishing
 * and destruction put it back.
 */
#include "ContextNetworkWizard.h"

#include <cstring>

#include "ContextHelp.h"
#include "ContextManager.h"
#include "ContextNetworkConfig.h"
#include "GUIcheckbox.h"
#include "Global.h"
#include "HttpFormUpload.h"
#include "Language.h"
#include "Logger.h"
#include "MenuButton.h"
#include "MessageLog.h"
#include "NetAddress.h"
#include "NetConnection.h"
#include "NetworkTestReply.h"

namespace
{
// Looks up the global configuration record on every call instead of caching a reference.
GameConfiguration& settings()
{
    return getGlobal()->configuration;
}

// Copies the address's raw record into the configuration's byte field. The assertion ties that
// field's size to NetAddress's size, so a size change fails the build.
void storeMasterServer(const NetAddress& address)
{
    static_assert(sizeof(NetAddress) == sizeof settings().masterServerAddress,
                  "stored as its 16-byte record");
    std::memcpy(settings().masterServerAddress, &address.record, sizeof address.record);
}
}

ContextNetworkWizard::ContextNetworkWizard()
    : ContextOnlineWizard(TXT_NETWORKWIZARD), helpButton(nullptr), desktopCheckbox(nullptr),
      savedFullScreen(false), bRunOnDesktop(false)
{
    savedFullScreen = settings().bFullScreen;
    // Ticked by default only while the network has never been configured.
    bRunOnDesktop = !settings().bNetworkConfigured;

    log->addMessage(languageText(TXT_NETTESTINTRO1));
    log->addMessage(L"");
    log->addMessage(languageText(TXT_NETTESTINTRO2));
    log->addMessage(languageText(TXT_NETTESTINTRO3));
    log->addMessage(languageText(TXT_NETTESTINTRO4));

    const float right = static_cast<float>(rightEdge);
    const float bottom = static_cast<float>(bottomEdge);
    helpButton = new MenuButton(0.0f, -bottom, 0.0f, languageText(TXT_HELP), L"");
    helpButton->setWidth(160);
    desktopCheckbox = new GUIcheckbox(right - 80.0f, static_cast<float>(rowSpacing) - bottom, 0.0f,
                                      languageText(TXT_RUNTESTONDESKTOP),
                                      languageText(TXT_RUNTESTONDESKTOPHINT), &bRunOnDesktop);
    addNavigable(helpButton);
    addNavigable(desktopCheckbox);
    // In a window there is no mode to switch, so the checkbox is disabled and hidden.
    if (!settings().bFullScreen)
    {
        desktopCheckbox->bInactive = true;
        desktopCheckbox->bHidden = true;
    }
}

// Covers leaving without finishing, for example Cancel after the switch to a window. Settings are
// reapplied only when the flag actually differs.
ContextNetworkWizard::~ContextNetworkWizard()
{
    Global* application = getGlobal();
    if (application && application->configuration.bFullScreen != savedFullScreen)
    {
        application->configuration.bFullScreen = savedFullScreen;
        application->applySettings(-1, -1);
    }
}

void ContextNetworkWizard::tickContents(double time, double dt)
{
    ContextOnlineWizard::tickContents(time, dt);
    // Polled here rather than through pollUpload, because the test shows its own messages, parses
    // the reply as a NetworkTestReply and leaves Next's caption unchanged.
    if (request)
    {
        const int state = request->poll();
        if (state == HttpFormUpload::STATE_FAILED)
        {
            log->addMessage(request->resultText);
            log->addMessage(languageText(TXT_CHECKCONNECTION));
            log->addMessage(languageText(TXT_NETTESTFAIL1));
            // Next comes back after a failure too, so the user can still go on to the
            // configuration.
            nextButton->bInactive = false;
        }
        else if (state == HttpFormUpload::STATE_DONE)
        {
            log->addMessage(languageText(TXT_NETTESTSUCCESS));
            examineReply(request->reply.bytes, request->reply.size);
            log->addMessage(languageText(TXT_DONEDOT));
            nextButton->bInactive = false;
        }
    }

    // Whether a request exists decides what Next means: without one it begins the test, with one
    // it ends the wizard.
    if (nextButton->wasClicked())
    {
        if (request)
        {
            // On to the country choice, after a failed test as well.
            bFinished = true;
            // Restores the mode before the configuration screen opens, which leaves the destructor
            // nothing to undo.
            if (settings().bFullScreen != savedFullScreen)
            {
                settings().bFullScreen = savedFullScreen;
                getGlobal()->applySettings(-1, -1);
            }
            getGlobal()->contextManager->push(new ContextNetworkConfig());
        }
        else
        {
            // Once the test phase begins, the choice can no longer be changed.
            desktopCheckbox->bInactive = true;
            desktopCheckbox->bHidden = true;
            // Clears the stored master server to a default-constructed address, so a reply without
            // one does not leave an older address in place.
            storeMasterServer(NetAddress());
            // Example, full screen with the box ticked: the first Next switches to a window and
            // leaves request null. The second Next comes here again, finds bFullScreen false and
            // calls startTest.
            if (bRunOnDesktop && settings().bFullScreen)
            {
                // Only to a window this time: a firewall's question must not hide behind a
                // full-screen game. The next Next starts the test.
                settings().bFullScreen = false;
                getGlobal()->applySettings(-1, -1);
            }
            else
            {
                startTest();
            }
        }
    }

    if (helpButton->wasClicked())
        getGlobal()->contextManager->push(new ContextHelp());
}

// Next stays disabled until tickContents sees the request fail or finish.
void ContextNetworkWizard::startTest()
{
    nextButton->bInactive = true;
    log->addMessage(languageText(TXT_STARTINGDOTS));
    {
        // Open only while the request is started: enough for a firewall to notice the port.
        NetConnection connection(NetAddress(0, TEST_PORT));
        // A port that cannot be bound is only logged; the HTTP test still runs.
        if (!connection.bBound)
            LOG_FUNCTION(L"startTest", L"UDP port %d could not be bound; the HTTP test goes on.",
                         int(TEST_PORT));
        request = newServiceRequest(L"/vok/nettest.php");
        request->start();
    }
}

// The reply's kind chooses the output. A frame may carry a master server and a message, each used
// only if present. Plain text goes line by line into the log. Bad and unprintable replies go only
// to the program log, tagged with the caller's name.
void ContextNetworkWizard::examineReply(const uint8_t* bytes, int32_t length)
{
    NetworkTestReply reply;
    switch (reply.parse(bytes, length))
    {
    case NetworkTestReply::KIND_FRAME:
        if (reply.bHasMasterServer)
            storeMasterServer(reply.masterServer);
        if (reply.bHasMessage)
            log->addMessage(reply.message);
        break;
    case NetworkTestReply::KIND_BAD_FRAME:
        LOG_FUNCTION(L"tickContents", L"Could not decode reply!");
        LOG_FUNCTION(L"tickContents", L"(%s)", reply.error.c_str());
        break;
    case NetworkTestReply::KIND_TEXT:
        for (const std::wstring& line : reply.lines)
            log->addMessage(line);
        break;
    case NetworkTestReply::KIND_UNPRINTABLE:
        LOG_FUNCTION(L"tickContents", L"Received unprintable reply!");
        break;
    }
}

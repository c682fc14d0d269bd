#ifndef CONTEXTNETWORKWIZARD_H
#define CONTEXTNETWORKWIZARD_H

#include "ContextOnlineWizard.h"

class GUIcheckbox;
class MenuButton;
class NetworkTestReply;

// The network wizard, run once before the program sends anything to the web services. It tests
// the connection: a UDP socket is opened on port 23006 and closed again (so that a firewall asks
// about it), and the network-test service is asked for a reply that may carry a master server's
// address and a message (NetworkTestReply). Next after the test, failed or not, pushes the
// network configuration (ContextNetworkConfig), whose Next marks the network configured.
//
// Running full screen with "test in a window" ticked, the first Next only switches to a window;
// leaving the wizard in any way restores the full-screen setting it found. A port that cannot be
// bound is logged and the HTTP test goes on. Opened by the options hub, the error report and the
// Hall-of-Fame options: push a new ContextNetworkWizard.
class ContextNetworkWizard : public ContextOnlineWizard
{
public:
    static const uint16_t TEST_PORT = 23006;

    ContextNetworkWizard();
    // Restores the display mode the wizard found.
    ~ContextNetworkWizard() override;

    // The request's end, then Next and Help.
    void tickContents(double time, double dt) override;
    // Shows what a successful test's reply says and takes its master server.
    void examineReply(const uint8_t* bytes, int32_t length);

    MenuButton* helpButton;       // child
    GUIcheckbox* desktopCheckbox; // child; disabled and hidden when running in a window
    bool savedFullScreen;         // the settings' full-screen flag at construction
    bool bRunOnDesktop;           // the checkbox's value; initially: the network is not configured

private:
    // Opens and closes the UDP port, then starts the HTTP test.
    void startTest();
};

#endif

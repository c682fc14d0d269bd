#ifndef CONTEXTONLINEWIZARD_H
#define CONTEXTONLINEWIZARD_H

#include <string>

#include "MenuContext.h"

class ByteBuffer;
class HttpFormUpload;
class MenuButton;
class MenuButtonBack;
class MessageLog;

// The frame the three online wizards share (error report, score upload, network test): the
// title at the top, the message log centred on the screen, Cancel at the bottom left and Next at
// the bottom right, over the menu background; deleted when it closes.
//
// The request is the screen's own. Closing the screen while it runs hands it to its worker
// (HttpFormUpload::release), which frees it when it ends; the screen never waits for it.
class ContextOnlineWizard : public MenuContext
{
public:
    // Title, log, Cancel and Next, the two buttons navigable in that order.
    explicit ContextOnlineWizard(int titleTextId);
    ~ContextOnlineWizard() override;

    // Polls the request the way the uploads read it: a failure shows its text, CHECKCONNECTION
    // and FAILED (Next stays disabled); a success shows CONNECTED, each line of the reply and
    // DONEDOT, and turns Next into an enabled FINISH. Returns the state polled (0 without a
    // request).
    int pollUpload();
    // Each line of a reply's text as one log message, plain and bounded (OutsideText::lines).
    void addReplyLines(const ByteBuffer& reply);
    // A new request to the services' web server for a path, with the standard fields.
    static HttpFormUpload* newServiceRequest(const std::wstring& path);

    MessageLog* log;              // child of the screen
    HttpFormUpload* request;      // owned; null until started
    MenuButton* nextButton;       // child of the screen
    MenuButtonBack* cancelButton; // child of the screen
};

#endif

/*
 * Builds the frame shared by the online wizards: a title, a centred message log, and Cancel and
 * Next over the menu background. Subclasses create request with newServiceRequest, start it, and
 * call pollUpload (or poll it themselves) each tick. pollUpload turns the request's end into log
 * messages and an enabled Finish button. The destructor releases whatever request exists.
 */
#include "ContextOnlineWizard.h"

#include "ByteBuffer.h"
#include "ContextMenuBackground.h"
#include "FontQuad.h"
#include "Global.h"
#include "HttpFormUpload.h"
#include "Language.h"
#include "MenuButton.h"
#include "MenuButtonBack.h"
#include "MessageLog.h"
#include "OutsideText.h"
#include "Platform.h"
#include "TextLabel.h"

ContextOnlineWizard::ContextOnlineWizard(int titleTextId)
    : log(nullptr), request(nullptr), nextButton(nullptr), cancelButton(nullptr)
{
    Global* application = getGlobal();
    bDeleteWhenClosed = true;
    pBackground = application->menuBackground;

    const float right = static_cast<float>(rightEdge);
    const float bottom = static_cast<float>(bottomEdge);
    TextLabel* title =
        new TextLabel(0.0f, bottom, 0.0f, languageText(titleTextId), application->fontLarge, 0xFFFFFFFFu);
    title->alignFlags |= FontQuad::ALIGN_VCENTER;
    // Squeezes the title to the full screen width, twice the right edge.
    title->fitToWidth(2 * rightEdge, true);
    appendChild(title);

    log = new MessageLog();
    // Places the log so that it is centred vertically.
    log->position = Vector3(0.0f, log->centredTop(), 0.0f);
    appendChild(log);

    cancelButton = new MenuButtonBack(80.0f - right, -bottom, 0.0f, languageText(TXT_CANCEL), L"");
    cancelButton->setWidth(160);
    nextButton = new MenuButton(right - 80.0f, -bottom, 0.0f, languageText(TXT_NEXT), L"");
    nextButton->setWidth(160);
    addNavigable(cancelButton);
    addNavigable(nextButton);
}

ContextOnlineWizard::~ContextOnlineWizard()
{
    HttpFormUpload::release(request);
    // Clears the pointer after the release, so nothing in later teardown sees the released
    // request.
    request = nullptr;
}

HttpFormUpload* ContextOnlineWizard::newServiceRequest(const std::wstring& path)
{
    HttpFormUpload* upload = new HttpFormUpload(WEB_SERVER_HOST, path);
    upload->addStandardFields();
    return upload;
}

void ContextOnlineWizard::addReplyLines(const ByteBuffer& reply)
{
    // Splits the reply bytes into lines with OutsideText and logs each one as its own message.
    for (const std::wstring& line : OutsideText::lines(reply.bytes, static_cast<size_t>(reply.size)))
        log->addMessage(line);
}

// Without a request it returns STATE_IDLE and logs nothing. After a failure Next is left as it
// was.
int ContextOnlineWizard::pollUpload()
{
    if (!request)
        return HttpFormUpload::STATE_IDLE;
    const int state = request->poll();
    if (state == HttpFormUpload::STATE_FAILED)
    {
        log->addMessage(request->resultText);
        log->addMessage(languageText(TXT_CHECKCONNECTION));
        log->addMessage(languageText(TXT_FAILED));
    }
    else if (state == HttpFormUpload::STATE_DONE)
    {
        log->addMessage(languageText(TXT_CONNECTED));
        addReplyLines(request->reply);
        log->addMessage(languageText(TXT_DONEDOT));
        // On success Next becomes Finish and is enabled, so the next click ends the wizard.
        nextButton->caption = languageText(TXT_FINISH);
        nextButton->bInactive = false;
    }
    return state;
}

#include "ContextHelp.h"

#include "GUIlinkButton.h"
#include "Language.h"
#include "Platform.h"
#include "WebBrowser.h"

ContextHelp::ContextHelp() : ContextOptionFrame(languageText(TXT_HELPTITLE))
{
    const float r = row();
    GUIlinkButton* manual = new GUIlinkButton(0.0f, r, 0.0f, languageText(TXT_DOCUMENTATION),
                                              languageText(TXT_DOCUMENTATIONHINT));
    manual->address = manualAddress();
    addNavigable(manual);
    GUIlinkButton* online =
        new GUIlinkButton(0.0f, 0.0f, 0.0f, languageText(TXT_ONLINEHELP), languageText(TXT_ONLINEHELPHINT));
    online->address = onlineHelpAddress();
    addNavigable(online);
    addBackButton();
}

ContextHelp::~ContextHelp() {}

std::wstring ContextHelp::manualAddress()
{
    // The browser starts in whatever folder the program was started from, so a bare file name
    // would miss the manual the data builder puts beside the program.
    return fileAddress(getApplicationFolder() + L"readme.htm");
}

std::wstring ContextHelp::onlineHelpAddress()
{
    return std::wstring(L"http://") + WEB_SERVER_HOST + L"/vok/onlinehelp.php";
}

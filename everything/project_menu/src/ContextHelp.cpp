#include "ContextHelp.h"

#include "GUIlinkButton.h"
#include "Language.h"
#include "Platform.h"

ContextHelp::ContextHelp() : ContextOptionFrame(languageText(TXT_HELPTITLE))
{
    const float r = row();
    GUIlinkButton* manual = new GUIlinkButton(0.0f, r, 0.0f, languageText(TXT_DOCUMENTATION),
                                              languageText(TXT_DOCUMENTATIONHINT));
    manual->address = L"readme.htm"; // a local file, handed to the browser as it is
    addNavigable(manual);
    GUIlinkButton* online =
        new GUIlinkButton(0.0f, 0.0f, 0.0f, languageText(TXT_ONLINEHELP), languageText(TXT_ONLINEHELPHINT));
    online->address = onlineHelpAddress();
    addNavigable(online);
    addBackButton();
}

ContextHelp::~ContextHelp() {}

std::wstring ContextHelp::onlineHelpAddress()
{
    return std::wstring(L"http://") + WEB_SERVER_HOST + L"/vok/onlinehelp.php";
}

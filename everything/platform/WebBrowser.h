#ifndef WEBBROWSER_H
#define WEBBROWSER_H

#include <string>

// Starts the user's web browser on an address without waiting for it: a detached process tries
// "firefox", "google-chrome", "chromium-browser" and "konqueror" in turn, each with the address,
// unchanged, as its only argument (never through a shell), until one starts and ends
// successfully. A failing start is silent; an empty address starts nothing.
void startWebBrowser(const std::wstring& address);

#endif

#ifndef WEBBROWSER_H
#define WEBBROWSER_H

#include <string>

// Starts the user's web browser on an address without waiting for it: a detached process tries
// "firefox", "google-chrome", "chromium-browser" and "konqueror" in turn, each with the address,
// unchanged, as its only argument (never through a shell), until one starts and ends
// successfully. A failing start is silent; an empty address starts nothing.
void startWebBrowser(const std::wstring& address);

// The "file://" address of an absolute path, as a browser takes it whatever its working folder:
// every byte of the path (wideToPath) other than letters, digits, "/", "-", ".", "_" and "~" is
// written as %XX, so spaces, "#", "%" and names that are not UTF-8 reach the same file.
std::wstring fileAddress(const std::wstring& path);

#endif

// The HTTP client against a one-connection server on 127.0.0.1: the request head and multipart
// body byte for byte, every kind of reply, the time-out, the proxy setting, the refusals before
// connecting, and the parsers on their own.

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

#include "HttpFormUpload.h"
#include "HttpRequest.h"
#include "OneShotServer.h"
#include "TempFolder.h"

namespace
{
// The multipart separator the client is expected to use; the test compares it byte for byte in
// both the Content-Type head line and every part of the body.
const std::string BOUNDARY = "---------------------------7d33992b80330";

// Builds one plain form part the way the client lays it out: CRLF, "--" and the boundary, the
// Content-Disposition line, a blank line, then the value with no trailing CRLF. The next part's
// leading CRLF, or the closing delimiter, ends it.
std::string part(const std::string& name, const std::string& value)
{
    return "\r\n--" + BOUNDARY + "\r\nContent-Disposition: form-data; name=\"" + name + "\"\r\n\r\n" + value;
}

// The four parts addStandardFields is expected to append, in this order; the expected bodies below
// start with them.
std::string standardFields()
{
    return part("platform", "LINUX") + part("gameName", "BrenqWelkodemo") + part("gameVersion", "3.06") +
           part("gamePatch", "c");
}

// Runs a started request to its end (the worker has a short time-out in these tests).
int finish(HttpFormUpload& upload)
{
    // Polls every 5 ms and gives up after 2000 polls, about 10 s. That is far above the 0.2 to 0.5
    // s time-outs set in these tests, so a return of -1 means the worker never reported an end.
    for (int i = 0; i < 2000; ++i)
    {
        int state = upload.poll();
        // Returns on the first state other than running, because the end is reported only once:
        // the next poll already gives STATE_IDLE.
        if (state != HttpFormUpload::STATE_RUNNING)
            return state;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return -1;
}

std::string bodyOf(const HttpFormUpload& upload)
{
    // The form body built so far by the add calls, read by length because file parts may hold NUL
    // bytes.
    return std::string(reinterpret_cast<const char*>(upload.body), static_cast<size_t>(upload.bodyLength));
}
}

TEST(HttpFormUpload, SendsTheHeadAndTheMultipartBodyByteForByte)
{
    // Clears http_proxy while the test runs, so the request goes straight to the local server
    // rather than through a proxy taken from the environment.
    EnvironmentScope noProxy("http_proxy", nullptr);
    OneShotServer server(OneShotServer::REPLY,
                         "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\nThanks\nBye");
    HttpFormUpload upload(L"127.0.0.1:" + std::to_wstring(server.port), L"/vok/crashreport.php");
    upload.addStandardFields();
    // The file bytes hold a NUL and a CRLF, to show that data is copied by length and left
    // unescaped even where it looks like a line end.
    const char fileBytes[] = {'a', 0, '\r', '\n', 'z'};
    // A non-empty file name turns the part into a file part with a filename and an
    // application/octet-stream Content-Type; with an empty name, addField makes a plain part
    // instead.
    upload.addField(L"crashLog", L"crash.BrenqWelkodemo.log", fileBytes, sizeof fileBytes);
    upload.start();
    // On failure, the wide resultText is narrowed character by character so the assertion message
    // shows it.
    ASSERT_EQ(finish(upload), HttpFormUpload::STATE_DONE)
        << std::string(upload.resultText.begin(), upload.resultText.end());
    EXPECT_EQ(upload.poll(), HttpFormUpload::STATE_IDLE) << "the end is reported once";
    // reply.bytes holds only what follows the reply's blank line, not the status line or headers.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(upload.reply.bytes), upload.reply.size), "Thanks\nBye");

    // Expected body: the standard fields, the file part, then the closing delimiter, which is
    // "--", the boundary, "--" and a final CRLF.
    const std::string body =
        standardFields() + "\r\n--" + BOUNDARY +
        "\r\nContent-Disposition: form-data; name=\"crashLog\"; filename=\"crash.BrenqWelkodemo.log\""
        "\r\nContent-Type: application/octet-stream\r\n\r\n" +
        std::string(fileBytes, sizeof fileBytes) + "\r\n--" + BOUNDARY + "--\r\n";
    // Expected head, in this exact order. It is HTTP/1.0, and Content-Length counts only the body
    // bytes after the blank line.
    const std::string head = "POST /vok/crashreport.php HTTP/1.0\r\n"
                             "Host: 127.0.0.1\r\n"
                             "Content-Length: " +
                             std::to_string(body.size()) +
                             "\r\n"
                             "Content-Type: multipart/form-data; boundary=" +
                             BOUNDARY +
                             "\r\n"
                             "User-Agent: hget/1.2\r\n"
                             "Pragma: no-cache\r\n"
                             "Accept: */*\r\n"
                             "\r\n";
    // request() stops and joins the server thread and returns every byte it read, head then body,
    // so any stray or missing byte fails here.
    EXPECT_EQ(server.request(), head + body);
}

TEST(HttpFormUpload, EveryKindOfReply)
{
    EnvironmentScope noProxy("http_proxy", nullptr);
    // Each row runs a fresh server with one behaviour and checks the final state and either the
    // body or the failure text.
    const struct
    {
        const char* what;
        OneShotServer::Behaviour behaviour;
        const char* reply;
        int state;
        const wchar_t* text; // resultText of a failure, or the reply body of a success
    } cases[] = {
        {"200 with a body", OneShotServer::REPLY, "HTTP/1.0 200 OK\r\n\r\nline 1\nline 2",
         HttpFormUpload::STATE_DONE, L"line 1\nline 2"},
        {"200 without a body", OneShotServer::REPLY, "HTTP/1.0 200 OK\r\n\r\n", HttpFormUpload::STATE_DONE,
         L""},
        {"404 with a body", OneShotServer::REPLY,
         "HTTP/1.1 404 Not Found\r\nServer: x\r\n\r\n<html>gone</html>", HttpFormUpload::STATE_FAILED,
         L"Failed with HTTP status code 404 (Not Found)"},
        {"LF-only header", OneShotServer::REPLY, "HTTP/1.0 201 Created\n\nok", HttpFormUpload::STATE_DONE,
         L"ok"},
        {"close without data", OneShotServer::CLOSE, "", HttpFormUpload::STATE_FAILED,
         L"Failed with HTTP status code  ()"},
        {"header never ends", OneShotServer::REPLY, "HTTP/1.0 200 OK\r\nX: y", HttpFormUpload::STATE_FAILED,
         L"Failed with HTTP status code  ()"},
        {"status line cut short", OneShotServer::REPLY, "HTTP/1.0 20\r\n\r\nbody",
         HttpFormUpload::STATE_FAILED, L"Failed with HTTP status code  ()"},
        {"status without a reason", OneShotServer::REPLY, "HTTP/1.0 500\r\n\r\n",
         HttpFormUpload::STATE_FAILED, L"Failed with HTTP status code 500 ()"},
        {"status not a number", OneShotServer::REPLY, "HTTP/1.0 2x0 Odd\r\n\r\n",
         HttpFormUpload::STATE_FAILED, L"Failed with HTTP status code 2x0 (Odd)"},
        {"silent server", OneShotServer::SILENT, "", HttpFormUpload::STATE_FAILED,
         L"Request failed (error 110:Connection timed out)"},
        {"a byte every 20 ms without end", OneShotServer::TRICKLE, "HTTP/1.0 200 OK\r\n\r\n",
         HttpFormUpload::STATE_FAILED, L"Request failed (error 110:Connection timed out)"},
        {"body shorter than its Content-Length", OneShotServer::REPLY,
         "HTTP/1.0 200 OK\r\nContent-Length: 100\r\n\r\nshort", HttpFormUpload::STATE_FAILED,
         L"Request failed (error 71:reply ended after 5 of 100 bytes)"},
        {"body as long as its Content-Length", OneShotServer::REPLY,
         "HTTP/1.0 200 OK\r\nContent-Length: 5\r\n\r\nwhole", HttpFormUpload::STATE_DONE, L"whole"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        OneShotServer server(c.behaviour, c.reply);
        HttpFormUpload upload(L"127.0.0.1:" + std::to_wstring(server.port), L"/vok/highscoreupload.php");
        // A 0.5 s time-out keeps the silent and trickling cases short, well inside finish's 10 s
        // limit.
        upload.timeoutSeconds = 0.5;
        upload.addStandardFields();
        upload.start();
        ASSERT_EQ(finish(upload), c.state);
        if (c.state == HttpFormUpload::STATE_DONE)
            EXPECT_EQ(std::wstring(upload.reply.bytes, upload.reply.bytes + upload.reply.size), c.text);
        else
            EXPECT_EQ(upload.resultText, c.text);
        // Sets stop and joins the server thread, which ends the SILENT wait and the TRICKLE loop
        // before the next case starts its own server.
        server.request();
    }
}

// With no fields added the body is empty, so the client sends a GET with no Content-Length or
// Content-Type line.
TEST(HttpFormUpload, AnEmptyBodyIsAGet)
{
    EnvironmentScope noProxy("http_proxy", nullptr);
    OneShotServer server(OneShotServer::REPLY, "HTTP/1.0 200 OK\r\n\r\n");
    HttpFormUpload upload(L"127.0.0.1:" + std::to_wstring(server.port), L"/vok/nettest.php");
    upload.start();
    ASSERT_EQ(finish(upload), HttpFormUpload::STATE_DONE);
    EXPECT_EQ(server.request(), "GET /vok/nettest.php HTTP/1.0\r\nHost: 127.0.0.1\r\nUser-Agent: hget/1.2\r\n"
                                "Pragma: no-cache\r\nAccept: */*\r\n\r\n");
}

TEST(HttpFormUpload, AReplyOverOneMebibyteFails)
{
    EnvironmentScope noProxy("http_proxy", nullptr);
    // The body alone is exactly HTTP_MAX_REPLY_BYTES; with the 19-byte head, the reply runs 19
    // bytes past that size.
    OneShotServer server(OneShotServer::REPLY,
                         "HTTP/1.0 200 OK\r\n\r\n" + std::string(HTTP_MAX_REPLY_BYTES, 'x'));
    HttpFormUpload upload(L"127.0.0.1:" + std::to_wstring(server.port), L"/big");
    upload.start();
    ASSERT_EQ(finish(upload), HttpFormUpload::STATE_FAILED);
    EXPECT_NE(upload.resultText.find(L"reply larger than 1048576 bytes"), std::wstring::npos);
    // Nothing of the refused reply is kept.
    EXPECT_EQ(upload.reply.size, 0);
    server.request();
}

TEST(HttpFormUpload, AScreenMayLetGoOfARunningRequest)
{
    // The worker frees it; the sanitizer build sees a leak or a use after free if not.
    EnvironmentScope noProxy("http_proxy", nullptr);
    OneShotServer server(OneShotServer::SILENT, "");
    HttpFormUpload* upload = new HttpFormUpload(L"127.0.0.1:" + std::to_wstring(server.port), L"/slow");
    // A 0.2 s time-out against a silent server, so the request is still running when it is
    // released.
    upload->timeoutSeconds = 0.2;
    upload->addStandardFields();
    upload->start();
    HttpFormUpload::release(upload);
    // Waits 600 ms, past the 0.2 s time-out, so the worker ends and frees the upload before the
    // server is joined and the test returns.
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    server.request();

    // An upload that was never started can also be released; its host is never contacted since
    // start is not called.
    HttpFormUpload* idle = new HttpFormUpload(L"example", L"/");
    HttpFormUpload::release(idle);
}

TEST(HttpFormUpload, StandardFieldsAndFileFields)
{
    // Nothing is sent here: the body is built as fields are added, so it can be checked without a
    // server.
    HttpFormUpload upload(L"h", L"/p");
    upload.addStandardFields();
    EXPECT_EQ(bodyOf(upload), standardFields());
    // An empty file name gives a plain part identical to part("plain", "v").
    upload.addField(L"plain", L"", "v", 1);
    EXPECT_EQ(bodyOf(upload), standardFields() + part("plain", "v"));
}

TEST(HttpRequest, ProxyGetsTheAbsoluteUrl)
{
    OneShotServer proxy(OneShotServer::REPLY, "HTTP/1.0 200 OK\r\n\r\nvia proxy");
    EnvironmentScope viaProxy("http_proxy", ("http://" + proxy.hostAndPort() + "/").c_str());
    // The arguments are the URL, no post data, the request kind, flags 0 and a 1 s time-out. The
    // URL has no scheme, so it is taken as http.
    HttpReply reply = http_request("www.tessaly.example/vok/nettest.php", nullptr, HTTP_GET, 0, 1.0);
    EXPECT_EQ(reply.error, 0) << reply.errorText;
    EXPECT_STREQ(reply.status, "200");
    EXPECT_STREQ(reinterpret_cast<char*>(reply.data), "via proxy");
    EXPECT_EQ(proxy.request(),
              "GET http://www.tessaly.example/vok/nettest.php HTTP/1.0\r\nHost: www.tessaly.example\r\n"
              "User-Agent: hget/1.2\r\nPragma: no-cache\r\nAccept: */*\r\n\r\n");
}

TEST(HttpRequest, RefusedBeforeConnecting)
{
    EnvironmentScope noProxy("http_proxy", nullptr);
    // Ports 0, 65536, "80x", empty and -1, and an empty host; each must fail with an error text
    // before any connection is made.
    const char* urls[] = {
        "127.0.0.1:0/", "127.0.0.1:65536/", "127.0.0.1:80x/", "127.0.0.1:/", "127.0.0.1:-1/", ":80/",
    };
    for (const char* url : urls)
    {
        SCOPED_TRACE(url);
        HttpReply reply = http_request(url, nullptr, HTTP_GET, 0, 0.5);
        EXPECT_NE(reply.error, 0);
        EXPECT_FALSE(reply.errorText.empty());
    }
    // A host of 5000 bytes and a scheme of 60 bytes are also refused.
    const std::string longHost = "http://" + std::string(5000, 'a') + "/";
    EXPECT_NE(http_request(longHost.c_str(), nullptr, HTTP_GET, 0, 0.5).error, 0);
    const std::string longScheme = std::string(60, 'h') + "://host/";
    EXPECT_NE(http_request(longScheme.c_str(), nullptr, HTTP_GET, 0, 0.5).error, 0);
    // A proxy whose port is out of range makes even a plain URL fail.
    EnvironmentScope badProxy("http_proxy", "http://127.0.0.1:99999/");
    EXPECT_NE(http_request("host/", nullptr, HTTP_GET, 0, 0.5).error, 0);
}

TEST(HttpRequest, OtherSchemesNeedAProxy)
{
    EnvironmentScope noProxy("http_proxy", nullptr);
    // An ftp URL without a proxy yields error 0 and an empty status instead of a failure.
    HttpReply reply = http_request("ftp://127.0.0.1/x", nullptr, HTTP_GET, 0, 0.5);
    EXPECT_EQ(reply.error, 0);
    EXPECT_STREQ(reply.status, "");
}

TEST(HttpRequest, APostWithoutABodyIsRefused)
{
    EnvironmentScope noProxy("http_proxy", nullptr);
    // A POST with no post data is refused with this exact text.
    HttpReply reply = http_request("127.0.0.1:9/x", nullptr, HTTP_POST, 0, 0.5);
    EXPECT_NE(reply.error, 0);
    EXPECT_EQ(reply.errorText, "ERROR, invalid URL for POST request");
}

TEST(HttpRequest, ALongUrlIsCut)
{
    EnvironmentScope noProxy("http_proxy", nullptr);
    OneShotServer server(OneShotServer::REPLY, "HTTP/1.0 200 OK\r\n\r\n");
    // The URL is host and port, "/", and 9000 path bytes.
    std::string url = server.hostAndPort() + "/" + std::string(9000, 'p');
    http_request(url.c_str(), nullptr, HTTP_GET, 0, 1.0);
    const std::string request = server.request();
    const std::string expectedPath =
        url.substr(server.hostAndPort().size(), HTTP_MAX_URL_BYTES - server.hostAndPort().size());
    EXPECT_EQ(request.substr(0, request.find("\r\n")), "GET " + expectedPath + " HTTP/1.0");
}

TEST(HttpRequest, SendingABodyOverASlowLinkHasTimeToEndAndTheReplyAFreshTimeOut)
{
    // A body of megabytes, read by a server at a few MB a second through a small window, takes
    // over a second to send: far longer than the time-out of these requests, which stands for
    // the program's 20 s over a slow link.
    EnvironmentScope noProxy("http_proxy", nullptr);
    // The 0.3 s time-out, compared with the send time below.
    const double timeout = 0.3;
    // 3 << 20 is 3145728 bytes. The slow server takes at most 32 KB per read and then pauses 10
    // ms, so at most about 3.2 MB a second gets through, and sending takes around a second.
    const std::string body(3 << 20, 'b');
    const HttpPostData post = {nullptr, reinterpret_cast<const uint8_t*>(body.data()),
                               static_cast<int32_t>(body.size())};
    const struct
    {
        const char* what;
        OneShotServer::Behaviour behaviour;
        int readPauseMs;
        // When this rate is given, a long send is not cut at the 0.3 s time-out. The second row's
        // 0 holds sending to the time-out alone and must end in ETIMEDOUT.
        double slowestSendRate; // bytes a second; 0: sending gets the time-out alone
        int error;
    } cases[] = {
        {"slow reader, then the reply", OneShotServer::REPLY, 10, 65536.0, 0},
        {"slow reader, sending held to the time-out", OneShotServer::REPLY, 10, 0.0, ETIMEDOUT},
        {"slow reader that never replies", OneShotServer::SILENT, 10, 65536.0, ETIMEDOUT},
        {"fast reader that never replies", OneShotServer::SILENT, 0, 65536.0, ETIMEDOUT},
    };
    // The last two rows send the whole body and then get no reply, so the separate time-out for
    // the reply must still end them.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        OneShotServer server(c.behaviour, "HTTP/1.0 200 OK\r\n\r\nreceived", c.readPauseMs);
        const auto started = std::chrono::steady_clock::now();
        HttpReply reply = http_request((server.hostAndPort() + "/vok/crashreport.php").c_str(), &post,
                                       HTTP_POST, 0, timeout, c.slowestSendRate);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        EXPECT_EQ(reply.error, c.error) << reply.errorText;
        const std::string request = server.request();
        if (c.error == 0)
        {
            EXPECT_STREQ(reply.status, "200");
            EXPECT_STREQ(reinterpret_cast<const char*>(reply.data), "received");
            // The body must arrive whole at the end of the request, after the head.
            ASSERT_GE(request.size(), body.size());
            EXPECT_EQ(request.compare(request.size() - body.size(), body.size(), body), 0)
                << "the whole body came";
            // The fixture's own check: a single time-out for the whole exchange would have ended it.
            EXPECT_GT(seconds, 2 * timeout) << "the body went too fast to show anything";
        }
    }
}

// A missing scheme means http; the scheme keeps its case as written; a missing port is 80; an
// empty path becomes "/"; and a colon after the first "/" belongs to the path.
TEST(HttpParsers, ParseUrl)
{
    const struct
    {
        const char* url;
        const char* scheme;
        const char* host;
        int port;
        const char* path;
    } cases[] = {
        {"www.tessaly.example", "http", "www.tessaly.example", 80, "/"},
        {"www.tessaly.example/vok/x.php", "http", "www.tessaly.example", 80, "/vok/x.php"},
        {"http://host:8080/a/b", "http", "host", 8080, "/a/b"},
        {"HTTP://host:65535", "HTTP", "host", 65535, "/"},
        {"ftp://h/x:1", "ftp", "h", 80, "/x:1"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.url);
        std::string scheme, host, path, error;
        int port = 0;
        ASSERT_TRUE(parseUrl(c.url, scheme, host, port, path, error)) << error;
        EXPECT_EQ(scheme, c.scheme);
        EXPECT_EQ(host, c.host);
        EXPECT_EQ(port, c.port);
        EXPECT_EQ(path, c.path);
    }
}

TEST(HttpParsers, StatusLineStaysWithinItsLine)
{
    const struct
    {
        const char* header;
        const char* status;
        const char* reason;
    } cases[] = {
        {"HTTP/1.0 404 Not Found\r\n\r\n", "404", "Not Found"},
        {"HTTP/1.0 200 OK\n\n", "200", "OK"},
        {"HTTP/1.0 200\r\n\r\n", "200", ""},
        {"HTTP/1.0 20\r\nX: 123456\r\n\r\n", "", ""},
        {"HTTP/1.0\r\n 200 OK\r\n\r\n", "", ""},
        {"NOBLANK\r\n\r\n", "", ""},
        {"HTTP/1.0 200 A reason phrase far longer than thirty-one bytes\r\n\r\n", "200",
         "A reason phrase far longer than"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.header);
        // The buffers are filled with "zzz" first, so an empty expected result proves
        // parseStatusLine wrote empty strings and did not leave the buffers as they were.
        char status[4] = "zzz";
        char reason[32] = "zzz";
        // The rows with "20" or a line break after the version show that the parser never takes
        // digits from a later line. The long reason is cut to the 31 bytes that fit the 32-byte
        // buffer: "A reason phrase far longer than".
        parseStatusLine(reinterpret_cast<const uint8_t*>(c.header),
                        static_cast<int32_t>(std::strlen(c.header)), status, reason);
        EXPECT_STREQ(status, c.status);
        EXPECT_STREQ(reason, c.reason);
    }
}

TEST(HttpParsers, HeaderEndAndValues)
{
    const char* reply = "HTTP/1.0 200 OK\r\nContent-Type:   text/plain\r\ncontent-length: 5\r\n\r\nhello";
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(reply);
    // findHeaderEnd returns a pointer just past the blank line, here to "hello".
    const uint8_t* end = findHeaderEnd(bytes, static_cast<int32_t>(std::strlen(reply)));
    ASSERT_NE(end, nullptr);
    EXPECT_STREQ(reinterpret_cast<const char*>(end), "hello");
    // The first 20 bytes stop inside the Content-Type line, with no blank line yet, so the result
    // is null.
    EXPECT_EQ(findHeaderEnd(bytes, 20), nullptr);
    // An LF-only blank line also ends the head: in "a\n\nb" the result is offset 3, at "b".
    EXPECT_EQ(findHeaderEnd(reinterpret_cast<const uint8_t*>("a\n\nb"), 4),
              reinterpret_cast<const uint8_t*>("a\n\nb") + 3);

    char buffer[16];
    // Spaces after the colon are skipped, and 378 shows that the name is matched without regard to
    // case.
    EXPECT_STREQ(findHeaderValue(reply, 0, "Content-Type:", buffer, sizeof buffer), "text/plain");
    EXPECT_STREQ(findHeaderValue(reply, 0, "CONTENT-LENGTH:", buffer, sizeof buffer), "5");
    // "text/plain" needs 10 bytes plus a NUL, so a 10-byte buffer yields null rather than a cut
    // value.
    EXPECT_EQ(findHeaderValue(reply, 0, "Content-Type:", buffer, 10), nullptr) << "a value that does not fit";
    EXPECT_EQ(findHeaderValue(reply, 0, "Server:", buffer, sizeof buffer), nullptr);

    // For HTTP_HEAD the reply length is the length of the head itself.
    HttpReply head = parseHttpReply(bytes, static_cast<int32_t>(std::strlen(reply)), HTTP_HEAD, 0);
    EXPECT_EQ(head.length, static_cast<int32_t>(end - bytes));
    HttpReply kept =
        parseHttpReply(bytes, static_cast<int32_t>(std::strlen(reply)), HTTP_GET, HTTP_KEEP_HEADERS);
    ASSERT_NE(kept.headers, nullptr);
    EXPECT_EQ(std::string(kept.headers), std::string(reply, end - bytes));
    EXPECT_EQ(kept.length, 5);
}

TEST(HttpParsers, ABodyShorterThanItsContentLengthIsAnError)
{
    // Every error row has the 5-byte body "hello" with a larger declared length.
    const struct
    {
        const char* reply;
        int kind;
        int32_t error;    // 0: a reply
        const char* body; // of a reply
    } cases[] = {
        {"HTTP/1.0 200 OK\r\nContent-Length: 5\r\n\r\nhello", HTTP_GET, 0, "hello"},
        {"HTTP/1.0 200 OK\r\nContent-Length: 6\r\n\r\nhello", HTTP_GET, EPROTO, nullptr},
        {"HTTP/1.0 200 OK\ncontent-length:   9 \n\nhello", HTTP_POST, EPROTO, nullptr},
        {"HTTP/1.0 200 OK\r\nContent-Length: 99999999999999999999999\r\n\r\nhello", HTTP_GET, EPROTO,
         nullptr},
        {"HTTP/1.0 200 OK\r\nContent-Length: 3\r\n\r\nhello", HTTP_GET, 0, "hello"},
        {"HTTP/1.0 200 OK\r\nContent-Length: abc\r\n\r\nhello", HTTP_GET, 0, "hello"},
        {"HTTP/1.0 200 OK\r\nContent-Length: -1\r\n\r\nhello", HTTP_GET, 0, "hello"},
        {"HTTP/1.0 200 OK\r\nContent-Length: 5x\r\n\r\nhi", HTTP_GET, 0, "hi"},
        {"HTTP/1.0 200 OK\r\n\r\nno length line", HTTP_GET, 0, "no length line"},
        {"HTTP/1.0 200 OK\r\nContent-Length: 100\r\n\r\n", HTTP_HEAD, 0,
         "HTTP/1.0 200 OK\r\nContent-Length: 100\r\n\r\n"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.reply);
        HttpReply reply = parseHttpReply(reinterpret_cast<const uint8_t*>(c.reply),
                                         static_cast<int32_t>(std::strlen(c.reply)), c.kind, 0);
        EXPECT_EQ(reply.error, c.error);
        if (c.error)
        {
            EXPECT_EQ(reply.data, nullptr);
            EXPECT_EQ(reply.length, 0);
            EXPECT_NE(reply.errorText.find("reply ended after 5 of "), std::string::npos) << reply.errorText;
        }
        else
        {
            ASSERT_NE(reply.data, nullptr);
            EXPECT_STREQ(reinterpret_cast<const char*>(reply.data), c.body);
        }
    }
}

TEST(HttpRequest, FileUrls)
{
    TempFolder temp;
    const std::string folder = temp.file("d");
    mkdir(folder.c_str(), 0755);
    mkdir((folder + "/sub").c_str(), 0755);
    {
        // Each stream is a temporary, so it writes and closes its file before the next line.
        std::ofstream(folder + "/a.txt") << "contents";
        std::ofstream(folder + "/run.sh") << "#!/bin/sh\n";
        std::ofstream(folder + "/.hidden") << "x";
        std::ofstream(folder + "/<b>") << "y";
    }
    chmod((folder + "/run.sh").c_str(), 0755);
    // A relative link target, which the index shows after "@ ->".
    symlink("a.txt", (folder + "/link").c_str());

    // The scheme is matched without regard to case; the file's 8 bytes come back as data.
    HttpReply file = http_request(("FILE://" + folder + "/a.txt").c_str(), nullptr, HTTP_GET, 0);
    EXPECT_EQ(file.length, 8);
    EXPECT_STREQ(reinterpret_cast<char*>(file.data), "contents");

    HttpReply index = http_request(("file://" + folder).c_str(), nullptr, HTTP_GET, 0);
    ASSERT_NE(index.data, nullptr);
    const std::string page(reinterpret_cast<char*>(index.data), static_cast<size_t>(index.length));
    // The page must start with the title, the heading and a Parent Directory link to the folder's
    // parent, the TempFolder path.
    EXPECT_EQ(page.find("<HTML><HEAD><TITLE>Index of " + folder +
                        "</TITLE></HEAD>\n<BODY BGCOLOR=\"#99cc99\"><H4>Index of " + folder +
                        "</H4>\n<PRE>\n<A HREF=\"file://" + temp.path() + "/\">Parent Directory</A><P>\n"),
              0u)
        << page;
    // Directories end in "/", executables are followed by "*", links by "@ -> target", names are
    // HTML-escaped, dot files are left out, and entries appear in name order.
    EXPECT_NE(page.find("<A HREF=\"a.txt\">a.txt</A>\n"), std::string::npos);
    EXPECT_NE(page.find("<A HREF=\"sub/\">sub/</A>\n"), std::string::npos);
    EXPECT_NE(page.find("<A HREF=\"run.sh\">run.sh</A>*\n"), std::string::npos);
    EXPECT_NE(page.find("<A HREF=\"link\">link</A>@ -> a.txt\n"), std::string::npos);
    EXPECT_NE(page.find("<A HREF=\"&lt;b&gt;\">&lt;b&gt;</A>"), std::string::npos) << "names are escaped";
    EXPECT_EQ(page.find(".hidden"), std::string::npos);
    EXPECT_LT(page.find("a.txt"), page.find("run.sh"));
    // The page ends with a fixed 22-byte tail.
    EXPECT_EQ(page.substr(page.size() - 22), "</PRE>\n</BODY></HTML>\n");

    // A one-letter last component, with and without its final "/".
    mkdir((folder + "/x").c_str(), 0755);
    // With or without the trailing "/", the parent of ".../x" is the folder itself.
    for (const std::string& path : {folder + "/x", folder + "/x/"})
    {
        HttpReply one = http_request(("file://" + path).c_str(), nullptr, HTTP_GET, 0);
        const std::string text(reinterpret_cast<char*>(one.data), static_cast<size_t>(one.length));
        EXPECT_NE(text.find("<A HREF=\"file://" + folder + "/\">Parent Directory</A>"), std::string::npos)
            << text;
    }

    HttpReply missing = http_request(("file://" + folder + "/none").c_str(), nullptr, HTTP_GET, 0);
    EXPECT_EQ(missing.error, ENOENT);
    EXPECT_FALSE(missing.errorText.empty());
    // An empty device file gives no error and null data.
    HttpReply device = http_request("file:///dev/null", nullptr, HTTP_GET, 0);
    EXPECT_EQ(device.error, 0);
    EXPECT_EQ(device.data, nullptr);
}

/*
 * Holds one HTTP result whose body and header are malloc blocks. clear frees them, and both the
 * destructor and the two sides of a move call it.
 */
#include "HttpReply.h"

#include <cstdlib>
#include <cstring>
#include <utility>

HttpReply::HttpReply() : data(nullptr), length(0), headers(nullptr), error(0)
{
    status[0] = 0;
    reason[0] = 0;
}

// Delegating to the default constructor first leaves null blocks for operator='s clear to free.
HttpReply::HttpReply(HttpReply&& other) noexcept : HttpReply()
{
    *this = std::move(other);
}

HttpReply& HttpReply::operator=(HttpReply&& other) noexcept
{
    if (this != &other)
    {
        clear();
        data = other.data;
        length = other.length;
        headers = other.headers;
        error = other.error;
        errorText = std::move(other.errorText);
        std::memcpy(status, other.status, sizeof status);
        std::memcpy(reason, other.reason, sizeof reason);
        // The pointers are nulled before other.clear(), so the blocks just taken over are not
        // freed; clear then resets the other's error and texts.
        other.data = nullptr;
        other.headers = nullptr;
        other.clear();
    }
    return *this;
}

HttpReply::~HttpReply()
{
    clear();
}

void HttpReply::clear()
{
    std::free(data);
    std::free(headers);
    data = nullptr;
    headers = nullptr;
    length = 0;
    error = 0;
    errorText.clear();
    status[0] = 0;
    reason[0] = 0;
}

void HttpReply::setError(int32_t number, const std::string& text)
{
    error = number;
    errorText = text;
}

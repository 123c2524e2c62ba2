#pragma once

#include <string>
#include <string_view>

// The Base64 codec of RFC 4648, section 4. Each function appends to result, which data must not
// point into. Toolbox::DecodeBase64 is the decoder that checks its input.
namespace Tessark
{
constexpr std::string_view base64_chars =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

void base64_encode(std::string& result, std::string_view data);

// Never fails: stops at the first byte outside the alphabet, '=' included, and drops the bits that
// do not fill a byte.
void base64_decode(std::string& result, std::string_view data);

// Gives the same bytes as base64_decode, working in groups of four characters.
void base64_decode_old(std::string& result, std::string_view data);
}  // namespace Tessark

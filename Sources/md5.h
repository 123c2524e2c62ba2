#pragma once

#include <cstdint>

// MD5 (RFC 1321) as plain functions on a state record, with no allocation and no error.
// Toolbox::MD5Context is the usual way to a digest.
namespace Tessark
{
using md5_byte_t = uint8_t;
using md5_word_t = uint32_t;

struct md5_state_s
{
  md5_word_t count[2];  // The length of the message in bits, low word first
  md5_word_t abcd[4];   // The chaining words
  md5_byte_t buf[64];   // The input that does not fill a block yet
};
using md5_state_t = md5_state_s;

void md5_init(md5_state_t* state);

// The data may have any alignment. A count of 0 or less adds nothing.
void md5_append(md5_state_t* state, const md5_byte_t* data, int nbytes);

// The state needs md5_init before it is used again.
void md5_finish(md5_state_t* state, md5_byte_t digest[16]);
}  // namespace Tessark

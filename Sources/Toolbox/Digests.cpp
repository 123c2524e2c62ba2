#include "Sources/TessarkException.h"
#include "Sources/Toolbox.h"
#include "Sources/ViewBytes.h"

#include <boost/algorithm/hex.hpp>
#include <boost/endian/conversion.hpp>
#include <boost/uuid/detail/md5.hpp>
#include <boost/uuid/detail/sha1.hpp>

#include <iterator>

namespace Tessark
{
namespace
{
constexpr size_t SHA1_GROUP_LENGTH = 8;

// A digest of Boost.UUID is an array of 32-bit words up to Boost 1.85 and of bytes since. Writing
// the value of each element, most significant digit first, gives the standard text for both.
template <typename Element, size_t N>
std::string FormatDigest(const Element (&digest)[N])
{
  std::string text;
  boost::algorithm::hex_lower(digest, digest + N, std::back_inserter(text));
  return text;
}
}  // namespace

struct Toolbox::MD5Context::PImpl
{
  boost::uuids::detail::md5 md5_;
  bool done_ = false;

  void CheckOpen() const
  {
    if (done_)
    {
      throw TessarkException(ErrorCode_BadSequenceOfCalls);
    }
  }
};

Toolbox::MD5Context::MD5Context() : pimpl_(std::make_unique<PImpl>()) {}

Toolbox::MD5Context::~MD5Context() = default;

void Toolbox::MD5Context::Append(const void* data, size_t size)
{
  pimpl_->CheckOpen();
  if (data != nullptr)
  {
    pimpl_->md5_.process_bytes(data, size);
  }
}

void Toolbox::MD5Context::Append(std::string_view source)
{
  Append(source.data(), source.size());
}

void Toolbox::MD5Context::Export(std::string& target)
{
  pimpl_->CheckOpen();
  pimpl_->done_ = true;

  boost::uuids::detail::md5::digest_type digest;
  pimpl_->md5_.get_digest(digest);
#ifdef BOOST_UUID_COMPAT_PRE_1_71_MD5
  // With this switch the standard order is that of the bytes in memory, not of the words' values.
  for (auto& element : digest)
  {
    boost::endian::big_to_native_inplace(element);
  }
#endif
  target = FormatDigest(digest);
}

void Toolbox::ComputeMD5(std::string& result, const void* data, size_t size)
{
  MD5Context context;
  context.Append(data, size);
  context.Export(result);
}

void Toolbox::ComputeMD5(std::string& result, std::string_view data)
{
  ComputeMD5(result, data.data(), data.size());
}

void Toolbox::ComputeMD5(std::string& result, const std::set<std::string>& data)
{
  MD5Context context;
  for (const std::string& member : data)
  {
    context.Append(member);
  }
  context.Export(result);
}

void Toolbox::ComputeSHA1(std::string& result, std::string_view data)
{
  boost::uuids::detail::sha1 sha1;
  sha1.process_bytes(data.data(), data.size());

  boost::uuids::detail::sha1::digest_type digest;
  sha1.get_digest(digest);

  result = FormatDigest(digest);
  for (size_t i = SHA1_GROUP_LENGTH; i < result.size(); i += SHA1_GROUP_LENGTH + 1)
  {
    result.insert(i, 1, '-');
  }
}

void Toolbox::ComputeSHA1(std::string& result, const void* data, size_t size)
{
  ComputeSHA1(result, ViewBytes(data, size));
}
}  // namespace Tessark

/*
 * Collects the routes a plugin registers and plays HTTP requests against them without a server.
 * Call finds the first route whose pattern fits the URL, puts an empty RestAnswer in the ledger
 * and passes its handle to the callback. The answering services find that same object through the
 * handle and fill it, and Call takes it back out once the callback returns. mutex_ guards only the
 * route list, while callMutex_ makes the callbacks that are not thread-safe run one at a time.
 */
#include "Tests/Host/RestServer.h"

#include "Tests/Host/ImageServices.h"

#include <boost/regex.hpp>

#include <memory>

namespace Tessark::Testing
{
namespace
{
// Points into the pairs.
struct PairArrays
{
  explicit PairArrays(const RestRequest::Pairs& pairs) : count(static_cast<uint32_t>(pairs.size()))
  {
    // Both arrays grow together, so index i is the same pair in each. Only pointers are stored, so
    // the pairs must outlive this object and stay unchanged.
    for (const auto& [key, value] : pairs)
    {
      keys.push_back(key.c_str());
      values.push_back(value ? value->c_str() : nullptr);
    }
  }

  uint32_t count;
  std::vector<const char*> keys;
  std::vector<const char*> values;
};

TessarkPluginErrorCode CallRoute(const RestRoute& route, TessarkPluginRestOutput* output,
                                 const RestRequest& request, const boost::smatch& match)
{
  RestRequest::Pairs captures;
  // Match 0 is the whole URL and is not passed on: "/items/(.*)" against "/items/7" gives the
  // single group "7". The captures are stored as keys without values, so that PairArrays can serve
  // them too.
  for (int i = 1; i < static_cast<int>(match.size()); i++)
  {
    captures.emplace_back(match.str(i), std::nullopt);
  }
  // These must stay named locals: the record below borrows their pointers until the callback has
  // returned.
  const PairArrays groups(captures);
  const PairArrays arguments(request.arguments);
  const PairArrays headers(request.headers);

  TessarkPluginHttpRequest record{};
  record.method = request.method;
  record.groupsCount = groups.count;
  record.groups = groups.keys.data();
  record.getCount = arguments.count;
  record.getKeys = arguments.keys.data();
  record.getValues = arguments.values.data();
  record.body = request.body.data();
  record.bodySize = static_cast<uint32_t>(request.body.size());
  record.headersCount = headers.count;
  record.headersKeys = headers.keys.data();
  record.headersValues = headers.values.data();
  return route.callback(output, request.url.c_str(), &record);
}
}  // namespace

RestServer::RestServer(ServiceTable& services, Ledger& ledger) : ledger_(ledger)
{
  for (const auto service : {_TessarkPluginService_RegisterRestCallback,
                             _TessarkPluginService_RegisterRestCallbackNoLock})
  {
    // Only the NoLock variant promises that its callback can run in parallel. Routes of the other
    // kind take callMutex_ in Call.
    const bool isThreadSafe = service == _TessarkPluginService_RegisterRestCallbackNoLock;
    services.Serve<_TessarkPluginRestCallback>(
        service,
        [this, isThreadSafe](const auto& p)
        {
          const std::lock_guard lock(mutex_);
          routes_.push_back({p.pathRegularExpression, isThreadSafe, p.callback});
        });
  }
  ServeAnswers(services);
}

RestAnswer RestServer::Call(const RestRequest& request)
{
  // Walks a copy, so mutex_ is free during the callback and a callback may register routes. Such a
  // new route counts from the next Call on.
  for (const RestRoute& route : GetRoutes())
  {
    boost::smatch match;
    // The pattern must fit the whole URL, so "/items" does not match "/items/7". When several
    // patterns fit, the one registered first wins.
    if (boost::regex_match(request.url, match, boost::regex(route.pattern)))
    {
      // Created unlocked, and locked only for routes that need it. It then stays held until the
      // answer has been taken from the ledger.
      std::unique_lock lock(callMutex_, std::defer_lock);
      if (!route.isThreadSafe)
      {
        lock.lock();
      }

      const auto answer = std::make_shared<RestAnswer>();
      auto* output = ledger_.Add<TessarkPluginRestOutput>("REST output", answer);
      // The code is stored next to whatever the callback wrote, so an answer can hold both an
      // error code and a status or error details.
      answer->code = CallRoute(route, output, request, match);
      return *ledger_.Take<RestAnswer>(output);
    }
  }
  return {};
}

std::vector<RestRoute> RestServer::GetRoutes() const
{
  const std::lock_guard lock(mutex_);
  return routes_;
}

void RestServer::ClearRoutes()
{
  const std::lock_guard lock(mutex_);
  routes_.clear();
}

void RestServer::ServeAnswers(ServiceTable& services)
{
  services.Serve<_TessarkPluginAnswerBuffer>(
      _TessarkPluginService_AnswerBuffer,
      [this](const auto& p) { Answer(p.output, 200, ViewOf(p.answer, p.answerSize), p.mimeType); });
  services.Serve<_TessarkPluginSendHttpStatusCode>(_TessarkPluginService_SendHttpStatusCode,
                                                   [this](const auto& p)
                                                   { Answer(p.output, p.status); });
  services.Serve<_TessarkPluginSendHttpStatus>(
      _TessarkPluginService_SendHttpStatus,
      [this](const auto& p) { Answer(p.output, p.status, ViewOf(p.body, p.bodySize)); });
  // Answer returns the object it filled, so the allowed methods can be added to it in the same
  // statement.
  services.Serve<_TessarkPluginOutputPlusArgument>(
      _TessarkPluginService_SendMethodNotAllowed,
      [this](const auto& p) { Answer(p.output, 405).allowedMethods = p.argument; });
  services.Serve<_TessarkPluginCompressAndAnswerImage>(
      _TessarkPluginService_CompressAndAnswerImage,
      [this](const auto& p)
      {
        // Compressed before Answer is called, so a Refusal from the compression leaves the request
        // unanswered.
        const std::string body = Compress({nullptr, p.imageFormat, p.pixelFormat, p.width, p.height,
                                           p.pitch, p.buffer, p.quality});
        Answer(p.output, 200, body,
               p.imageFormat == TessarkPluginImageFormat_Png ? "image/png" : "image/jpeg");
      });
  services.Serve<_TessarkPluginSetHttpHeader>(_TessarkPluginService_SetHttpHeader,
                                              [this](const auto& p)
                                              {
                                                // A status of 0 leaves the request open, but a
                                                // header that comes after the answer is a problem.
                                                Answer(p.output, 0).headers[p.key] = p.value;
                                              });
  services.Serve<_TessarkPluginSetHttpErrorDetails>(_TessarkPluginService_SetHttpErrorDetails,
                                                    [this](const auto& p)
                                                    {
                                                      // Goes to the ledger directly instead of through
                                                      // Answer, so details may be set before or after the
                                                      // answer without counting as a second one.
                                                      RestAnswer& answer =
                                                          ledger_.Get<RestAnswer>(p.output);
                                                      answer.errorDetails = p.details;
                                                      answer.errorDetailsLogged = p.log != 0;
                                                    });
}

RestAnswer& RestServer::Answer(TessarkPluginRestOutput* output, uint16_t status,
                               std::string_view body, const char* mimeType)
{
  RestAnswer& answer = ledger_.Get<RestAnswer>(output);
  // A second answer is noted but still overwrites the first: 200 followed by 404 ends as 404 with
  // one problem. The headers are not touched here, so those set before the answer survive it.
  if (answer.status != 0)
  {
    ledger_.AddProblem("Written to a REST request that was already answered");
  }
  answer.status = status;
  answer.body = body;
  answer.mimeType = mimeType;
  return answer;
}
}  // namespace Tessark::Testing

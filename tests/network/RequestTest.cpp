#include "network/HTTPClient.h"
#include "network/URLRequestBuilder.h"
#include "network/explainRequest.h"
#include "reactive/Observable.h"
#include "support/ExplanationCapture.h"
#include "support/TestPlatform.h"

#include <gmock/gmock.h>
#include <string>
#include <vector>

namespace orrelo::test {
namespace {

using Items = std::optional<std::vector<URLQueryItem>>;
using Method = URLRequestBuilder::Method;

/// The URL of the built request, or the error.
std::string built(const std::string& baseUrl, const std::string& path, const Items& items = {}) {
  URLRequestBuilder builder(Method::get);
  builder.baseUrl = baseUrl;
  builder.path = path;
  builder.queryItems = items;
  try {
    return builder.build().url.text();
  } catch (const Error& error) {
    return error == makeError(NetworkError::buildURLRequestFailed) ? "refused" : error.description();
  }
}

TEST(URLRequestBuilderTest, TheQueryIsTheItemsAndNothingElse) {
  const std::string base = "https://api.example/sdk/app";
  EXPECT_EQ(built(base, "/config"), base + "/config");
  EXPECT_EQ(built(base, "/a/../b//c%2F"), base + "/a/../b//c%2F");
  EXPECT_EQ(built(base, "/x?old=1#top"), base + "/x#top");
  EXPECT_EQ(built(base, "/x?old=1", {{{"page", "2"}, {"flag", std::nullopt}, {"empty", ""}}}),
            base + "/x?page=2&flag&empty=");
  EXPECT_EQ(built(base, "/x", {{{"a&b=c", "1&2=3+4 5%#[]"}, {"k", "포?/:@,;"}}}),
            base + "/x?a%26b%3Dc=1%262%3D3%2B4%205%25%23%5B%5D&k=%ED%8F%AC?/:@,;");
  EXPECT_EQ(built(base, "/x", {{{"bad", "\xFF"}}}), base + "/x?bad=%EF%BF%BD");
}

TEST(URLRequestBuilderTest, OnlyAnAbsoluteUrlWithAHostIsARequest) {
  for (const std::string base :
       {"", "api.example", "//api.example", "https://", "mailto:a@b", "https://api.example/a b"}) {
    EXPECT_EQ(built(base, "/config"), "refused") << base;
  }
}

TEST(URLRequestBuilderTest, CarriesMethodHeadersAndBody) {
  URLRequestBuilder builder(Method::post);
  builder.baseUrl = "https://api.example";
  EXPECT_TRUE(builder.build().headers.empty());
  EXPECT_FALSE(builder.build().body);
  builder.headers = HTTPHeaders{{"buid", ""}};
  builder.body = "";
  const auto request = builder.build();
  EXPECT_EQ(request.method, "POST");
  EXPECT_EQ(request.headers, (HTTPHeaders{{"buid", ""}}));
  EXPECT_EQ(request.body, "");

  EXPECT_EQ(URLRequestBuilder::methodOf("POST"), Method::post);
  EXPECT_EQ(URLRequestBuilder::methodOf("GET"), Method::get);
  for (const auto* const text : {"get", "PUT", "", "GET "}) EXPECT_FALSE(URLRequestBuilder::methodOf(text));
}

class HTTPClientTest : public testing::Test {
 protected:
  /// Appends "status:body", then how the stream ended, to `heard_`.
  reactive::Disposable subscribe(const reactive::Observable<HTTPReply>& stream) {
    return stream.subscribe({.onNext =
                                 [this](const HTTPReply& reply) {
                                   heard_.push_back(std::to_string(reply.response.statusCode) + ":" +
                                                    reply.data);
                                 },
                             .onError = [this](const Error& error) { heard_.push_back(error.description()); },
                             .onCompleted = [this] { heard_.emplace_back("completed"); }});
  }
  std::vector<std::string> hear(URLSessionResult result, bool filtered) {
    heard_.clear();
    platform_.session->lay(std::move(result));
    const auto handle = subscribe(filtered ? send(builder_, client_) : client_.run(builder_.build()));
    return heard_;
  }

  HTTPClientTest() { builder_.baseUrl = "https://api.example"; }

  TestPlatform platform_;
  HTTPClientImpl client_;
  URLRequestBuilder builder_{Method::get};
  std::vector<std::string> heard_;
};

using testing::ElementsAre;

TEST_F(HTTPClientTest, TheFilterKeepsTheTwoHundreds) {
  for (const int status : {200, 204, 299}) {
    EXPECT_THAT(hear(ScriptedURLSession::reply(status), true),
                ElementsAre(std::to_string(status) + ":", "completed"));
  }
  for (const int status : {199, 300, 500}) {
    EXPECT_THAT(hear(ScriptedURLSession::reply(status, "why"), true),
                ElementsAre("NetworkError.invalidHttpStatusCode"));
    EXPECT_THAT(hear(ScriptedURLSession::reply(status, "why"), false),
                ElementsAre(std::to_string(status) + ":why", "completed"));
  }
}

TEST_F(HTTPClientTest, ErrorsPassAndWhatIsNoReplyIsOne) {
  EXPECT_THAT(hear(ScriptedURLSession::failure(URLError::timedOut), true), ElementsAre("URLError.timedOut"));
  EXPECT_THAT(hear({std::nullopt, "data", std::nullopt}, true), ElementsAre("NetworkError.nonHttpResponse"));
  EXPECT_THAT(hear({std::nullopt, std::nullopt, HTTPURLResponse{200, {}}}, true),
              ElementsAre("NetworkError.nonHttpResponse"));

  heard_.clear();
  const auto before = platform_.session->requests.size();
  builder_.baseUrl = "";
  subscribe(send(builder_, client_));
  EXPECT_THAT(heard_, ElementsAre("NetworkError.buildURLRequestFailed"));
  EXPECT_EQ(platform_.session->requests.size(), before);
}

TEST_F(HTTPClientTest, EachEndOfARequestIsExplainedWithoutTheUser) {
  const ExplanationCapture explanations(ExplanationLevel::debug);
  builder_.baseUrl = "https://name:word@api.example:8";
  builder_.path = "/x#token";
  builder_.queryItems = {{{"page", "2"}, {"buid", "minji"}, {"userID", "minji"}, {"buid", std::nullopt}}};
  hear(ScriptedURLSession::failure(URLError::secureConnectionFailed), true);
  hear({}, true);
  hear(ScriptedURLSession::reply(503), true);
  std::string reply;
  for (int n = 0; n < 201; ++n) reply += "포";
  hear(ScriptedURLSession::reply(200, reply), true);
  reply.resize(std::size_t{3} * 200);
  const std::string name = "GET https://api.example:8/x?page=2&buid=…&userID=…&buid";
  EXPECT_THAT(
      explanations.lines(),
      ElementsAre(testing::StartsWith("warning: " + name + " has failed: URLError.secure"),
                  "warning: " + name + " has failed: what answers there does not speak HTTP.",
                  "warning: " + name + " has failed: status 503. The service's own log says why.",
                  "debug: " + name + ": the reply is empty", "debug: " + name + " has got status 200.",
                  "debug: " + name + ": the reply begins " + reply + "…"));
  EXPECT_EQ(explainedUrl(*Url::parse("https://a.example/?%62uid=minji&x=&%75ser%49D=minji")),
            "https://a.example/?%62uid=…&x=&%75ser%49D=…");
}

TEST_F(HTTPClientTest, EachSubscriptionIsARequestAndDisposingCancelsIt) {
  auto& session = *platform_.session;
  const auto stream = client_.run(builder_.build());
  EXPECT_TRUE(session.requests.empty());
  auto first = subscribe(stream);
  auto second = subscribe(stream);
  EXPECT_EQ(session.requests.size(), 2U);
  first.dispose();
  EXPECT_EQ(session.cancelled, 1);
  session.answer(ScriptedURLSession::reply(200, "late"));
  session.answer(ScriptedURLSession::reply(200, "reply"));
  EXPECT_THAT(heard_, ElementsAre("200:reply", "completed"));
  second.dispose();
  EXPECT_EQ(session.cancelled, 1);  // the request had ended
}

}  // namespace
}  // namespace orrelo::test

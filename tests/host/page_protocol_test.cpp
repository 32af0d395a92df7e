// The page protocol shared by every shell backend: messages from the page taken apart into a
// command, the answer envelope, and which addresses count as the document.
#include "shell/page_protocol.h"

#include <gtest/gtest.h>

#include <thread>

#include "shell/pending_replies.h"

using namespace tallyfern;
using nlohmann::json;

namespace {

// A page value over a JSON tree, standing in for a script engine's value. `undefined` is a
// member that is absent.
class JsonPageValue final : public PageValue {
 public:
  explicit JsonPageValue(nlohmann::json value, bool isFunction = false)
      : value_(std::move(value)), function_(isFunction) {}
  Kind kind() const override {
    if (function_) return Kind::other;
    if (value_.is_string()) return Kind::string;
    if (value_.is_boolean()) return Kind::boolean;
    if (value_.is_null()) return Kind::nothing;
    if (value_.is_object()) return Kind::object;
    return Kind::other;
  }
  std::string text() const override { return value_.get<std::string>(); }
  bool boolean() const override { return value_.get<bool>(); }
  std::vector<std::string> keys() const override {
    std::vector<std::string> out;
    for (const auto& [key, _] : value_.items()) out.push_back(key);
    return out;
  }
  std::unique_ptr<PageValue> member(const std::string& key) const override {
    const auto found = value_.find(key);
    return std::make_unique<JsonPageValue>(found == value_.end() ? nlohmann::json() : *found);
  }
  std::string json() const override { return function_ ? "" : value_.dump(); }

 private:
  nlohmann::json value_;
  bool function_;
};

TEST(PageProtocol, AMessageBecomesANameAndItsTopLevelArguments) {
  const std::string nul("a\0b", 3);
  const struct {
    nlohmann::json message;
    std::optional<CommandMessage> expected;
  } cases[] = {
      {{{"name", "save_export"}, {"args", {{"filename", "x.json"}, {"greek", true}}}},
       CommandMessage{"save_export", {{"filename", "x.json"}, {"greek", true}}}},
      // Strings keep every byte, an embedded NUL included, in names and in arguments.
      {{{"name", "open" + nul}, {"args", {{"text", nul}}}},
       CommandMessage{"open" + nul, {{"text", nul}}}},
      // Below the top level the value is plain JSON; null stays null.
      {{{"name", "n"}, {"args", {{"deep", {{"a", {1, 2}}}}, {"none", nullptr}}}},
       CommandMessage{"n", {{"deep", {{"a", {1, 2}}}}, {"none", nullptr}}}},
      // Arguments that are not an object travel as they are; the bridge refuses them.
      {{{"name", "n"}, {"args", {1, 2}}}, CommandMessage{"n", {1, 2}}},
      {{{"name", 7}, {"args", json::object()}}, std::nullopt},
      {{{"args", json::object()}}, std::nullopt},
      {json::array({"n", json::object()}), std::nullopt},
      {"save_export", std::nullopt},
  };
  for (const auto& c : cases) {
    const auto got = commandMessage(JsonPageValue(c.message));
    ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.message.dump();
    if (!got) continue;
    EXPECT_EQ(got->name, c.expected->name);
    EXPECT_EQ(got->arguments, c.expected->arguments) << c.message.dump();
  }
}

TEST(PageProtocol, TheEnvelopeCarriesAValueOrAPlainErrorAndAlwaysReachesThePage) {
  EXPECT_EQ(json::parse(envelopeText(Answer::value({{"a", 1}}))),
            (json{{"ok", true}, {"value", {{"a", 1}}}}));
  EXPECT_EQ(json::parse(envelopeText(Answer::value(nullptr))),
            (json{{"ok", true}, {"value", nullptr}}));
  EXPECT_EQ(json::parse(envelopeText(Answer::error("Invalid export"))),
            (json{{"ok", false}, {"error", "Invalid export"}}));
  // A name from the page echoed in a refusal may not be UTF-8: replaced, never thrown.
  const auto replaced = json::parse(envelopeText(Answer::error("command \xff not found")));
  EXPECT_EQ(replaced["error"], "command \xEF\xBF\xBD not found");
}

TEST(PageProtocol, OnlyTheDocumentItselfCountsAsTheDocument) {
  const struct {
    std::string_view uri;
    bool document;
  } cases[] = {
      {"tallyfern://app/index.html", true},
      {"tallyfern://app/index.html#ekn", true},
      {"tallyfern://app/", false},
      {"tallyfern://app/index.html?x=1", false},
      {"tallyfern://app/index.htmlx", false},
      {"tallyfern://app/other.html", false},
      {"tallyfern://app/index.html/x", false},
      {"tallyfern://other/index.html", false},
      {"https://app/index.html", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(isDocumentAddress(c.uri), c.document) << c.uri;
}

TEST(PageProtocol, TheBridgeScriptSendsThroughTheBackendsTransport) {
  const std::string script = bridgeScript("backendPost");
  EXPECT_NE(script.find("const post = backendPost;"), std::string::npos);
  EXPECT_NE(script.find("__TALLYFERN__"), std::string::npos);
}

TEST(PageProtocol, TheBridgeScriptNamesThePlatform) {
  const std::string script = bridgeScript("backendPost");
#ifdef _WIN32
  EXPECT_NE(script.find(R"(platform: "windows", core:)"), std::string::npos) << script;
#else
  EXPECT_NE(script.find(R"(platform: "linux", core:)"), std::string::npos) << script;
#endif
}

TEST(PendingReplies, EachReplyIsTakenOnceByItsId) {
  PendingReplies<std::unique_ptr<std::string>> replies;
  const auto first = replies.add(std::make_unique<std::string>("first"));
  const auto second = replies.add(std::make_unique<std::string>("second"));
  EXPECT_NE(first, second);
  EXPECT_EQ(**replies.take(second), "second");
  EXPECT_FALSE(replies.take(second).has_value());  // answered already
  EXPECT_EQ(replies.size(), 1u);
  EXPECT_EQ(**replies.take(first), "first");
}

// Not in the Windows build: under Wine the abort would wait in the system's crash handler.
#ifndef _WIN32
TEST(PendingRepliesDeathTest, TouchingThemOffTheMainThreadEndsTheProcessAtOnce) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  PendingReplies<int> replies;
  const auto id = replies.add(1);
  EXPECT_DEATH(std::thread([&] { replies.take(id); }).join(), "");
  EXPECT_DEATH(std::thread([&] { replies.add(2); }).join(), "");
}
#endif

}  // namespace

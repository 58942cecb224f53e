/*
 * Checks how the first bytes from a client become a HandshakeAnswer: accepted, refused or still
 * incomplete, with the HTTP response and the number of bytes used up. One upgrade is compared in
 * full, and a table of variations then checks the kind and the start of the status line.
 */
#include <gtest/gtest.h>

#include "reader/websocket_handshake.h"
#include "support/socket_client.h"

namespace {

using Kind = HandshakeAnswer::Kind;

TEST(WebSocketHandshake, TheAcceptKeyIsTheProtocolsExample) {
  // The accept key is the Base64 form of a SHA-1 hash over the client's key and a fixed GUID,
  // hence 28 characters for 20 bytes.
  EXPECT_EQ(AcceptKey("dGhlIHNhbXBsZSBub25jZQ=="), "s3pPLMBiTxaQ9kYGzzhZRbK+xOo=");
}

TEST(WebSocketHandshake, AnUpgradeIsAcceptedAndWhatFollowsItIsLeft) {
  const std::string request = kTestUpgradeRequest;
  // Two bytes of a frame follow the request at once. `consumed` must stop before them, or the
  // start of the first frame would be lost.
  const HandshakeAnswer answer = AnswerHandshake(request + "\x81\x80");
  EXPECT_EQ(answer.kind, Kind::Accept);
  EXPECT_EQ(answer.response, "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\n"
                             "Connection: Upgrade\r\n"
                             "Sec-WebSocket-Accept: s3pPLMBiTxaQ9kYGzzhZRbK+xOo=\r\n\r\n");
  EXPECT_EQ(answer.consumed, request.size());
}

struct Request {
  const char *name;
  std::string text;
  Kind kind;
  const char *status; // the answer's first line starts so
};

class WebSocketRequests : public testing::TestWithParam<Request> {};

TEST_P(WebSocketRequests, AreAnsweredSo) {
  const HandshakeAnswer answer = AnswerHandshake(GetParam().text);
  EXPECT_EQ(answer.kind, GetParam().kind);
  // An empty status matches every response, so the incomplete row checks the kind alone.
  EXPECT_TRUE(answer.response.starts_with(GetParam().status)) << answer.response;
}

// Replaces the first occurrence only. `from` has to occur in the text, otherwise find gives npos
// and replace throws.
std::string Replaced(std::string text, const std::string &from, const std::string &to) {
  return text.replace(text.find(from), from.size(), to);
}

const std::string kUpgrade = kTestUpgradeRequest;

// The 9000-character headers are refused with 431 whether or not the request is finished, so an
// endless header is not waited for as incomplete. The names become test names and may hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Kinds, WebSocketRequests,
    testing::Values(
        Request{"headers_in_any_case",
                Replaced(Replaced(kUpgrade, "Upgrade: websocket", "upgrade:WebSocket"),
                         "Connection: keep-alive, Upgrade", "CONNECTION:  upgrade "),
                Kind::Accept, "HTTP/1.1 101"},
        Request{"incomplete", kUpgrade.substr(0, 40), Kind::Incomplete, ""},
        Request{"plain_page", "GET / HTTP/1.1\r\nHost: 127.0.0.1:6677\r\n\r\n", Kind::Refuse,
                "HTTP/1.1 400"},
        Request{"not_a_get", Replaced(kUpgrade, "GET", "POST"), Kind::Refuse, "HTTP/1.1 400"},
        Request{"another_version", Replaced(kUpgrade, "Version: 13", "Version: 8"), Kind::Refuse,
                "HTTP/1.1 400"},
        Request{"no_key", Replaced(kUpgrade, "Sec-WebSocket-Key", "X-Key"), Kind::Refuse,
                "HTTP/1.1 400"},
        Request{"too_long_unfinished", "GET / HTTP/1.1\r\nX: " + std::string(9000, 'a'),
                Kind::Refuse, "HTTP/1.1 431"},
        Request{"too_long_finished",
                Replaced(kUpgrade, "Host:", "X: " + std::string(9000, 'a') + "\r\nHost:"),
                Kind::Refuse, "HTTP/1.1 431"}),
    [](const testing::TestParamInfo<Request> &info) { return info.param.name; });

} // namespace

/*
 * Sorts the bytes a connection has sent so far into three cases: wait for more, upgrade to
 * WebSocket, or refuse with a plain HTTP reply. AnswerHandshake looks for the blank line that ends
 * the request, Parse picks the needed headers out of what stands before it, and IsUpgrade decides
 * between a 101 response and Refusal. No state is kept between calls, so each call needs the
 * request from its first byte.
 */
#include "reader/websocket_handshake.h"

#include <nettle/base64.h>
#include <nettle/sha1.h>

#include <algorithm>
#include <cctype>
#include <optional>

namespace {

constexpr std::string_view kGuid = "258EAFA5-E914-47DA-95CA-C5AB0DC85B11";
constexpr std::string_view kEnd = "\r\n\r\n";

std::string Lower(std::string_view text) {
  std::string lower(text);
  // Taken as unsigned char because tolower is undefined for the negative values a plain char may
  // hold.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
    text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
    text.remove_suffix(1);
  return text;
}

// A comma-separated header value holding `token`, in any case.
bool HasToken(std::string_view value, std::string_view token) {
  // Only the value is lowered, so `token` must be given in lower case.
  const std::string lower = Lower(value);
  size_t from = 0;
  // In "keep-alive, Upgrade" the pieces are 0 to 10 and 11 to 19; the second, trimmed, matches
  // "upgrade". After the last piece `from` is one past the size, which ends the loop.
  while (from <= lower.size()) {
    const size_t comma = std::min(lower.find(',', from), lower.size());
    if (Trimmed(std::string_view(lower).substr(from, comma - from)) == token)
      return true;
    from = comma + 1;
  }
  return false;
}

struct Request {
  bool get = false;
  std::string upgrade, connection, version, key;
};

Request Parse(std::string_view head) {
  Request request;
  size_t at = head.find("\r\n");
  request.get = head.substr(0, at).starts_with("GET ");
  // `at` stands on the line break before the next header. A line without a colon is passed over,
  // and a repeated header keeps its last value.
  while (at != std::string_view::npos && at + 2 < head.size()) {
    const size_t start = at + 2;
    at = head.find("\r\n", start);
    const std::string_view line = head.substr(start, at - start);
    const size_t colon = line.find(':');
    if (colon == std::string_view::npos)
      continue;
    const std::string name = Lower(Trimmed(line.substr(0, colon)));
    const std::string value(Trimmed(line.substr(colon + 1)));
    if (name == "upgrade")
      request.upgrade = value;
    else if (name == "connection")
      request.connection = value;
    else if (name == "sec-websocket-version")
      request.version = value;
    else if (name == "sec-websocket-key")
      request.key = value;
  }
  return request;
}

bool IsUpgrade(const Request &request) {
  return request.get && HasToken(request.upgrade, "websocket") &&
         HasToken(request.connection, "upgrade") && request.version == "13" && !request.key.empty();
}

std::string Refusal(std::string_view status) {
  const std::string body = "This is vnplayer's text socket: connect with a WebSocket.\n";
  return "HTTP/1.1 " + std::string(status) +
         "\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Length: " +
         std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

} // namespace

std::string AcceptKey(std::string_view key) {
  sha1_ctx context;
  sha1_init(&context);
  sha1_update(&context, key.size(), reinterpret_cast<const uint8_t *>(key.data()));
  sha1_update(&context, kGuid.size(), reinterpret_cast<const uint8_t *>(kGuid.data()));
  uint8_t digest[SHA1_DIGEST_SIZE];
  sha1_digest(&context, sizeof digest, digest);
  // The 20 digest bytes become 28 characters, padding included; base64_encode_raw adds no
  // terminator, so the string is given its exact size first.
  std::string encoded(BASE64_ENCODE_RAW_LENGTH(sizeof digest), '\0');
  base64_encode_raw(encoded.data(), sizeof digest, digest);
  return encoded;
}

HandshakeAnswer AnswerHandshake(std::string_view received) {
  const size_t end = received.find(kEnd);
  // The limit includes the blank line: a request ending exactly at byte 8192 is still parsed, a
  // longer one is refused even when it has come whole.
  if (end == std::string_view::npos || end + kEnd.size() > kMostRequestBytes) {
    if (received.size() < kMostRequestBytes)
      return {};
    return {HandshakeAnswer::Kind::Refuse, Refusal("431 Request Header Fields Too Large"),
            received.size()};
  }
  const size_t consumed = end + kEnd.size();
  // Keeps the line break after the last header, where Parse stops, and drops the empty line.
  const Request request = Parse(received.substr(0, end + 2));
  if (!IsUpgrade(request))
    return {HandshakeAnswer::Kind::Refuse, Refusal("400 Bad Request"), consumed};
  return {HandshakeAnswer::Kind::Accept,
          "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
          "Sec-WebSocket-Accept: " +
              AcceptKey(request.key) + "\r\n\r\n",
          consumed};
}

// The opening handshake of a WebSocket (RFC 6455), as the text socket answers it: a GET
// asking to upgrade to "websocket", version 13, with a key; anything else is refused with
// a plain HTTP answer saying what the port is.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

struct HandshakeAnswer {
  enum class Kind {
    Incomplete, // the request's blank line has not come yet
    Accept,     // `response` upgrades the connection; frames follow
    Refuse,     // `response` is sent, then the connection closed
  };
  Kind kind = Kind::Incomplete;
  std::string response;
  size_t consumed = 0; // the bytes of the request; what follows them is frames
};

// A request longer than this is refused.
constexpr size_t kMostRequestBytes = 8192;

// The answer to the bytes received so far.
HandshakeAnswer AnswerHandshake(std::string_view received);
// Sec-WebSocket-Accept for a client's Sec-WebSocket-Key: base64 of SHA-1 of the key and
// the protocol's GUID.
std::string AcceptKey(std::string_view key);

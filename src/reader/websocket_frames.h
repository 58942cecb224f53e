// WebSocket frames (RFC 6455): what the text socket sends, and a reader of what a client
// sends that keeps nothing of it but what must be answered.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// One unfragmented, unmasked text message, as a server sends it.
std::string TextFrame(std::string_view utf8);
// A close frame with no status.
std::string CloseFrame();

// A client's frames read as they come, their data dropped: a ping is answered with a pong,
// a close with a close. Memory stays the same however much a client sends.
class ClientFrames {
public:
  // Reads `bytes`, adding to `reply` what is to be sent back; false once the client has
  // closed or broken the protocol (unmasked, an oversized control frame, a length past 2^63):
  // the connection is to end after `reply`.
  bool Take(std::string_view bytes, std::string &reply);

private:
  size_t HeaderSize() const;
  bool IsControl() const;
  // False when the header, once whole, breaks the protocol.
  bool ReadHeaderByte(std::string_view &bytes);
  bool StartPayload();
  void SkipPayload(std::string_view &bytes);
  // False after a close.
  bool EndFrame(std::string &reply);

  uint8_t header_[14] = {};
  size_t headerHave_ = 0;
  bool inPayload_ = false;
  uint64_t payloadLeft_ = 0;
  uint64_t payloadAt_ = 0; // for the mask
  std::string control_;    // a control frame's payload, unmasked
};

/*
 * Builds unmasked server messages of a single frame each, and reads client frames as a state
 * machine driven by bytes. Take collects the header one byte at a time, then passes over the
 * payload in whatever pieces arrive; the state kept between calls lets a frame be split anywhere.
 * Data payloads are dropped, while control payloads are unmasked and kept so that a ping can be
 * answered with its own bytes.
 */
#include "reader/websocket_frames.h"

#include <algorithm>

namespace {

constexpr uint8_t kFinal = 0x80;
constexpr uint8_t kMasked = 0x80;
constexpr uint8_t kText = 0x1;
constexpr uint8_t kClose = 0x8;
constexpr uint8_t kPing = 0x9;
constexpr uint8_t kPong = 0xA;
constexpr uint64_t kMostControlPayload = 125;

std::string Frame(uint8_t opcode, std::string_view payload) {
  std::string frame(1, static_cast<char>(kFinal | opcode));
  const uint64_t size = payload.size();
  if (size < 126) {
    frame += static_cast<char>(size);
  } else {
    // Longer lengths follow a marker, high byte first: 300 bytes gives 126, 0x01, 0x2C.
    const int bytes = size <= 0xFFFF ? 2 : 8;
    frame += static_cast<char>(bytes == 2 ? 126 : 127);
    for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8)
      frame += static_cast<char>((size >> shift) & 0xFF);
  }
  frame += payload;
  return frame;
}

} // namespace

std::string TextFrame(std::string_view utf8) {
  return Frame(kText, utf8);
}

std::string CloseFrame() {
  return Frame(kClose, {});
}

// The first two bytes give the length's size and whether a mask follows.
size_t ClientFrames::HeaderSize() const {
  if (headerHave_ < 2)
    return 2;
  const uint8_t length = header_[1] & 0x7F;
  const size_t extended = length == 126 ? 2 : length == 127 ? 8 : 0;
  // A masked frame with marker 126 has 2 + 2 + 4 = 8 header bytes.
  return 2 + extended + ((header_[1] & kMasked) ? 4 : 0);
}

bool ClientFrames::StartPayload() {
  const uint8_t length = header_[1] & 0x7F;
  // The protocol requires clients to mask their frames.
  if (!(header_[1] & kMasked))
    return false;
  payloadLeft_ = length;
  if (length >= 126) {
    const size_t bytes = length == 126 ? 2 : 8;
    payloadLeft_ = 0;
    for (size_t i = 0; i < bytes; ++i)
      payloadLeft_ = payloadLeft_ << 8 | header_[2 + i];
    // The protocol keeps the top bit of a 64-bit length at 0.
    if (payloadLeft_ >> 63)
      return false;
  }
  // Control frames must be short and unfragmented, which also bounds control_.
  if (IsControl() && (payloadLeft_ > kMostControlPayload || !(header_[0] & kFinal)))
    return false;
  inPayload_ = true;
  payloadAt_ = 0;
  control_.clear();
  return true;
}

bool ClientFrames::IsControl() const {
  return (header_[0] & 0x08) != 0;
}

bool ClientFrames::ReadHeaderByte(std::string_view &bytes) {
  header_[headerHave_++] = static_cast<uint8_t>(bytes.front());
  bytes.remove_prefix(1);
  return headerHave_ < HeaderSize() || StartPayload();
}

void ClientFrames::SkipPayload(std::string_view &bytes) {
  const auto take = static_cast<size_t>(std::min<uint64_t>(payloadLeft_, bytes.size()));
  if (IsControl()) {
    // The mask is the header's last four bytes. payloadAt_ keeps its place when a payload is
    // split: after 5 bytes, the next one uses mask[1].
    const uint8_t *mask = header_ + HeaderSize() - 4;
    for (size_t i = 0; i < take; ++i)
      control_ += static_cast<char>(bytes[i] ^ mask[(payloadAt_ + i) % 4]);
  }
  bytes.remove_prefix(take);
  payloadAt_ += take;
  payloadLeft_ -= take;
}

bool ClientFrames::EndFrame(std::string &reply) {
  inPayload_ = false;
  headerHave_ = 0;
  const uint8_t opcode = header_[0] & 0x0F;
  if (opcode == kPing)
    reply += Frame(kPong, control_);
  if (opcode != kClose)
    return true;
  reply += CloseFrame();
  return false;
}

bool ClientFrames::Take(std::string_view bytes, std::string &reply) {
  while (!bytes.empty()) {
    if (inPayload_)
      SkipPayload(bytes);
    else if (!ReadHeaderByte(bytes))
      return false;
    // Checked right after the header too, so that a frame with no payload ends without waiting for
    // another byte.
    if (inPayload_ && payloadLeft_ == 0 && !EndFrame(reply))
      return false;
  }
  return true;
}

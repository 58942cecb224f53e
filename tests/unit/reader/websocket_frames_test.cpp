/*
 * Checks both directions of WebSocket framing: the text frames built for sending, and the client's
 * bytes taken in by ClientFrames, which puts any answer into the reply string. Take returns true
 * while the connection may go on and false once it has to end.
 */
#include <gtest/gtest.h>

#include "reader/websocket_frames.h"

namespace {

// A masked client frame.
std::string ClientFrame(uint8_t first, std::string_view payload) {
  std::string frame(1, static_cast<char>(first));
  // 0x80 is the mask bit, and 127 announces an eight-byte length, high byte first, used here for
  // every payload size.
  frame += static_cast<char>(0x80 | 127);
  for (int shift = 56; shift >= 0; shift -= 8)
    frame += static_cast<char>((payload.size() >> shift) & 0xFF);
  const char mask[4] = {1, 2, 3, 4};
  frame.append(mask, 4);
  for (size_t i = 0; i < payload.size(); ++i)
    frame += static_cast<char>(payload[i] ^ mask[i % 4]);
  return frame;
}

TEST(WebSocketFrames, ATextFrameCarriesItsLengthInTheShortestForm) {
  struct Case {
    size_t size;
    std::string header;
  };
  // Headers holding zero bytes are given with their size, as a plain literal would end at the
  // first zero. A length of 125 still fits the second byte, 126 takes two more bytes and 65536
  // takes eight.
  for (const Case &c :
       {Case{0, std::string("\x81\0", 2)}, Case{125, "\x81\x7d"},
        Case{126, std::string("\x81\x7e\0\x7e", 4)}, Case{65535, "\x81\x7e\xff\xff"},
        Case{65536, std::string("\x81\x7f\0\0\0\0\0\x01\0\0", 10)}}) {
    const std::string frame = TextFrame(std::string(c.size, 'a'));
    EXPECT_EQ(frame.substr(0, c.header.size()), c.header) << c.size;
    EXPECT_EQ(frame.size(), c.header.size() + c.size) << c.size;
  }
}

TEST(WebSocketFrames, APingIsAnsweredWithItsPongEvenInPieces) {
  ClientFrames frames;
  std::string reply;
  const std::string ping = ClientFrame(0x89, "hello");
  // One byte per call, so the parser has to keep header, mask and payload position between calls.
  for (char byte : ping)
    ASSERT_TRUE(frames.Take(std::string_view(&byte, 1), reply));
  EXPECT_EQ(reply, "\x8a\x05hello");
}

TEST(WebSocketFrames, DataIsDroppedHoweverMuchComes) {
  ClientFrames frames;
  std::string reply;
  const std::string megabyte = ClientFrame(0x82, std::string(1 << 20, 'x'));
  for (int i = 0; i < 10; ++i)
    ASSERT_TRUE(frames.Take(megabyte, reply));
  EXPECT_TRUE(frames.Take(ClientFrame(0x81, "ok"), reply));
  EXPECT_EQ(reply, "");
}

TEST(WebSocketFrames, ACloseOrABrokenFrameEndsTheConnection) {
  struct Case {
    const char *name;
    std::string bytes;
    std::string reply;
  };
  // A close is answered with an empty close frame and still returns false, so the reply matters
  // even then. The broken frames end the connection without a reply.
  for (const Case &c : {
           Case{"close", ClientFrame(0x88, "\x03\xe8"), std::string("\x88\0", 2)},
           Case{"unmasked", std::string("\x81\x02hi"), ""},
           Case{"long_control", ClientFrame(0x89, std::string(126, 'p')), ""},
           Case{"fragmented_control", ClientFrame(0x09, "p"), ""},
           Case{"length_past_2^63", std::string("\x82\xff\x80\0\0\0\0\0\0\0\1\2\3\4", 14), ""},
       }) {
    ClientFrames frames;
    std::string reply;
    EXPECT_FALSE(frames.Take(c.bytes, reply)) << c.name;
    EXPECT_EQ(reply, c.reply) << c.name;
  }
}

} // namespace

/*
 * Runs the text socket against real clients on the loopback address: the WebSocket handshake,
 * pages sent to each open client, and the ways a connection is refused or ended. The server takes
 * a port the system picks, and clients ask it for the number. A finished handshake on the client's
 * side does not prove that the server counts the client as open, so tests that depend on this
 * first pass a page through Sync.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>

#include <memory>
#include <vector>

#include "reader/text_socket.h"
#include "support/socket_client.h"

namespace {

class TextSocketTest : public testing::Test {
protected:
  void SetUp() override {
    std::string reason;
    server = TextSocket::Open(0, reason);
    ASSERT_TRUE(server) << reason;
  }
  std::unique_ptr<SocketClient> Client(int receiveBuffer = 0) {
    auto client = std::make_unique<SocketClient>("127.0.0.1", server->Port(), receiveBuffer);
    // EXPECT and not ASSERT, which returns without a value and so does not compile in a function
    // that returns one.
    EXPECT_TRUE(client->Connected());
    return client;
  }
  // A client through its handshake.
  std::unique_ptr<SocketClient> Open(int receiveBuffer = 0) {
    std::unique_ptr<SocketClient> client = Client(receiveBuffer);
    EXPECT_TRUE(client->Handshake().starts_with("HTTP/1.1 101 Switching Protocols\r\n"));
    return client;
  }
  // A page whose arrival shows the clients open (and what came before it read).
  void Sync(std::initializer_list<SocketClient *> clients) {
    // A client already open gets this as it is sent, and one that opens later gets it as the page
    // on screen, so it arrives either way.
    server->Send("sync");
    for (SocketClient *client : clients)
      for (std::optional<std::string> message; message != "sync";) {
        message = client->Message();
        ASSERT_TRUE(message);
      }
  }
  std::unique_ptr<TextSocket> server;
};

TEST_F(TextSocketTest, TheHandshakeIsAnsweredWithTheAcceptKey) {
  std::unique_ptr<SocketClient> client = Client();
  const std::string answer = client->Handshake();
  // RFC 6455 derives this value from the key in the request, so the fixed text holds as long as
  // SocketClient sends the same key.
  EXPECT_NE(answer.find("\r\nSec-WebSocket-Accept: s3pPLMBiTxaQ9kYGzzhZRbK+xOo=\r\n"),
            std::string::npos)
      << answer;
}

TEST_F(TextSocketTest, EveryClientGetsEachPageAndANewOneThePageOnScreen) {
  std::unique_ptr<SocketClient> first = Open();
  std::unique_ptr<SocketClient> second = Open();
  Sync({first.get(), second.get()});
  server->Send("夏の日の坂道。\n海が光っている。");
  server->Send("二ページ目");
  for (SocketClient *client : {first.get(), second.get()}) {
    EXPECT_EQ(client->Message(), "夏の日の坂道。\n海が光っている。");
    EXPECT_EQ(client->Message(), "二ページ目");
  }
  // Joins after both pages and gets the second alone: the server keeps the latest page, not a
  // history.
  std::unique_ptr<SocketClient> late = Open();
  EXPECT_EQ(late->Message(), "二ページ目");
}

TEST_F(TextSocketTest, AClientThatNeverReadsIsDroppedAndTheOthersGetEveryPage) {
  // The small receive buffer makes the system hold little for this client, so what it leaves
  // unread soon piles up in the server.
  std::unique_ptr<SocketClient> idle = Open(4096);
  std::unique_ptr<SocketClient> reader = Open();
  Sync({reader.get()});
  // The longest page, twice the bound and more over.
  const std::string page(97500, 'a');
  const int pages = 2 * static_cast<int>(WebSocketClient::kMostQueuedBytes / page.size()) + 20;
  for (int i = 0; i < pages; ++i) {
    server->Send(page);
    // Reading after each send keeps this client's own queue short, so it must not be dropped along
    // with the idle one.
    ASSERT_EQ(reader->Message(), page) << i;
  }
  int got = 0;
  while (idle->Message())
    ++got;
  // Fewer pages than were sent shows that the idle client was cut off; more than none shows that
  // it was being served before that.
  EXPECT_LT(got, pages);
  EXPECT_GT(got, 0);
}

TEST_F(TextSocketTest, WhatAClientSendsIsReadAndDropped) {
  std::unique_ptr<SocketClient> client = Open();
  const std::string megabyte(1 << 20, 'x');
  for (int i = 0; i < 10; ++i)
    ASSERT_TRUE(client->SendFrame(0x2, megabyte));
  // A ping behind ten mebibytes of binary frames. Its answer, 0x8a for a final pong and 0x04 for
  // the length, shows that the server has read past them all.
  ASSERT_TRUE(client->SendFrame(0x9, "ping"));
  EXPECT_EQ(client->Bytes(6), "\x8a\x04ping");
  server->Send("まだ読める");
  EXPECT_EQ(client->Message(), "まだ読める");
}

TEST_F(TextSocketTest, TheSeventeenthClientIsClosedAtOnce) {
  std::vector<std::unique_ptr<SocketClient>> clients;
  for (size_t i = 0; i < TextSocket::kMostClients; ++i)
    clients.push_back(Open());
  // One more than kMostClients. It still connects, as Client expects, but gets an empty answer to
  // its handshake, and the others go on receiving.
  std::unique_ptr<SocketClient> extra = Client();
  EXPECT_EQ(extra->Handshake(), "");
  server->Send("全員へ");
  for (const std::unique_ptr<SocketClient> &client : clients)
    EXPECT_EQ(client->Message(), "全員へ");
}

TEST_F(TextSocketTest, APlainRequestIsRefusedWithAWordAndClosed) {
  std::unique_ptr<SocketClient> client = Client();
  ASSERT_TRUE(client->Send("GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"));
  // Rest reads until the connection ends, so this also checks that the server closes after its
  // answer.
  const std::string answer = client->Rest();
  EXPECT_TRUE(answer.starts_with("HTTP/1.1 400 Bad Request\r\n")) << answer;
  EXPECT_NE(answer.find("WebSocket"), std::string::npos);
}

TEST_F(TextSocketTest, ACloseIsAnsweredAndEndsTheConnection) {
  std::unique_ptr<SocketClient> client = Open();
  ASSERT_TRUE(client->SendFrame(0x8, ""));
  // 0x88 is a final close frame and 0 its length. The size is given because a plain literal would
  // end at the zero byte.
  EXPECT_EQ(client->Rest(), std::string("\x88\0", 2));
}

// The machine's first IPv4 address that is not a loopback one; empty when it has none.
std::string OtherAddress() {
  ifaddrs *all = nullptr;
  if (getifaddrs(&all) != 0)
    return {};
  std::string found;
  for (ifaddrs *entry = all; entry && found.empty(); entry = entry->ifa_next) {
    // getifaddrs may list an interface without an address, so the pointer is tested before the
    // family is read.
    if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET)
      continue;
    const in_addr address = reinterpret_cast<sockaddr_in *>(entry->ifa_addr)->sin_addr;
    if ((ntohl(address.s_addr) >> 24) == 127)
      continue;
    char text[INET_ADDRSTRLEN];
    found = inet_ntop(AF_INET, &address, text, sizeof text);
  }
  // The list can go now, as `found` holds its own copy of the text.
  freeifaddrs(all);
  return found;
}

TEST_F(TextSocketTest, ANonLoopbackAddressOfTheMachineCannotConnect) {
  const std::string other = OtherAddress();
  if (other.empty())
    GTEST_SKIP() << "the machine has no address but loopback";
  SocketClient client(other.c_str(), server->Port());
  EXPECT_FALSE(client.Connected()) << other;
  EXPECT_EQ(client.ConnectError(), ECONNREFUSED);
}

TEST(TextSocket, APortInUseIsAReason) {
  std::string reason;
  // Stays open through the test, which keeps its port taken for the second Open.
  const std::unique_ptr<TextSocket> first = TextSocket::Open(0, reason);
  ASSERT_TRUE(first);
  EXPECT_FALSE(TextSocket::Open(first->Port(), reason));
  EXPECT_NE(reason.find("cannot listen on 127.0.0.1:" + std::to_string(first->Port())),
            std::string::npos)
      << reason;
}

} // namespace

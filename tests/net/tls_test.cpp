// wss://: the client checks the server's certificate against the trusted ones and its name.
#include <gtest/gtest.h>

#include <cstdlib>

#include "client_events.h"
#include "net/collab_client.h"
#include "net_test_support.h"

namespace kolbrix {
namespace {

using namespace std::chrono_literals;
using testing::NextEvent;

// Each test makes a throwaway self-signed certificate with the openssl command, shows it from a
// node child process, and joins with a CollabClient until the expected event comes. ServeWith must
// run before Options: it picks the port that goes into the URL and writes the certificate that a
// trusting client is given.
class TlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testing::NodeInstalled()) GTEST_SKIP() << "node and npm are not installed (tools/install-deps --test)";
    std::string why;
    modules_ = testing::NodeModules(why);
    ASSERT_TRUE(modules_) << why;
    if (std::system("openssl version >/dev/null 2>&1") != 0) GTEST_SKIP() << "openssl is not installed";
  }

  // A certificate of its own for `name` (an IP address or a host name), and a wss:// server
  // that shows it.
  bool ServeWith(const std::string& name) {
    const std::string san = name[0] >= '0' && name[0] <= '9' ? "IP:" + name : "DNS:" + name;
    const std::string command = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=" + name +
                                " -addext subjectAltName=" + san + " -keyout " + folder_.File("key.pem") +
                                " -out " + Certificate() + " >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) return false;
    port_ = testing::FreePort();
    server_ = std::make_unique<testing::ChildProcess>(
        std::vector<std::string>{"node", testing::NodeScripts() + "/tls_server.js", std::to_string(port_),
                                 Certificate(), folder_.File("key.pem")},
        std::vector<std::string>{"NODE_PATH=" + *modules_});
    // A client started before the server listens would lose its connection for another reason than
    // the certificate.
    return server_->WaitFor([](const std::string& line) { return line == "listening"; }, 10000ms).has_value();
  }
  std::string Certificate() const { return folder_.File("cert.pem"); }
  JoinOptions Options(bool trusted) const {
    JoinOptions options = testing::OptionsFor("wss://127.0.0.1:" + std::to_string(port_) + "/", "tls");
    if (trusted) options.extraCertificates = Certificate();
    options.firstRetry = 5000ms;  // one try is enough to look at
    return options;
  }

  std::optional<std::string> modules_;
  testing::TempFolder folder_;
  // Declared after folder_, so it is destroyed before the folder that holds its certificate and
  // key.
  std::unique_ptr<testing::ChildProcess> server_;
  int port_ = 0;
};

TEST_F(TlsTest, JoinsAServerWithATrustedCertificate) {
  ASSERT_TRUE(ServeWith("127.0.0.1"));
  CollabClient client(Options(true));
  client.Start();
  const std::optional<Joined> joined = NextEvent<Joined>(client);
  ASSERT_TRUE(joined);
  // Document contents show that data came through the connection, not only that the handshake
  // ended.
  EXPECT_EQ(joined->document.title, "tls");
  EXPECT_EQ(joined->document.At(1, 0).character, 'A');
}

// The certificate names the right address, so only the missing trust can fail it.
TEST_F(TlsTest, RefusesACertificateNoOneTrusts) {
  ASSERT_TRUE(ServeWith("127.0.0.1"));
  CollabClient client(Options(false));
  client.Start();
  const std::optional<ConnectionLost> lost = NextEvent<ConnectionLost>(client);
  ASSERT_TRUE(lost);
  EXPECT_NE(lost->reason.find("certificate verify failed"), std::string::npos) << lost->reason;
}

TEST_F(TlsTest, RefusesACertificateForAnotherName) {
  ASSERT_TRUE(ServeWith("other.example"));
  CollabClient client(Options(true));
  client.Start();
  const std::optional<ConnectionLost> lost = NextEvent<ConnectionLost>(client);
  ASSERT_TRUE(lost);
  EXPECT_NE(lost->reason.find("certificate verify failed"), std::string::npos) << lost->reason;
}

}  // namespace
}  // namespace kolbrix

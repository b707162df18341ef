#include "tests/connection/openvpn/LoopbackServer.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <filesystem>

#include "connection/OutputLines.h"
#include "platform/posix/UniqueFd.h"
#include "tests/connection/RunnerRecord.h"
#include "tests/connection/openvpn/Processes.h"

namespace orvex {

LoopbackServer::LoopbackServer(const std::filesystem::path& folder, const std::string& config) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return;
  // Both ends close when the constructor returns, unless released. This process must not keep the
  // write end: the reader would then never see the end of the output.
  platform::posix::UniqueFd readEnd(fds[0]), writeEnd(fds[1]);
  pid_ = StartProcess({"openvpn", "--config", config}, folder, writeEnd.Get());
  // Release passes the read end to the thread, and ReadOutput closes it. Without a process no
  // thread starts, which is why the destructor asks whether it can join.
  if (pid_ > 0) reader_ = std::thread(&LoopbackServer::ReadOutput, this, readEnd.Release());
}

LoopbackServer::~LoopbackServer() {
  // The process has to end first: that closes the pipe's write end, the reader's loop finishes and
  // the join returns. The other way round, the join would wait for as long as the server runs.
  Stop(SIGTERM);
  if (reader_.joinable()) reader_.join();
}

void LoopbackServer::Stop(int signal) {
  // A frozen server handles the signal once it runs again.
  if (pid_ > 0) kill(pid_, SIGCONT);
  if (pid_ > 0) StopProcess(pid_, signal);
  pid_ = -1;
}

void LoopbackServer::Kill() { Stop(SIGKILL); }

void LoopbackServer::Freeze() {
  if (pid_ > 0) kill(pid_, SIGSTOP);
}

void LoopbackServer::ReadOutput(int readFd) {
  const platform::posix::UniqueFd output(readFd);
  OutputLines lines(4096);
  const auto keep = [this](OutputLines::Batch batch) {
    std::lock_guard lock(mutex_);
    lines_.insert(lines_.end(), batch.begin(), batch.end());
    changed_.notify_all();
  };
  char block[4096];
  for (ssize_t got; (got = read(output.Get(), block, sizeof block)) > 0;)
    lines.Add(std::string_view(block, static_cast<std::size_t>(got)), keep);
  lines.Finish(keep);
}

bool LoopbackServer::WaitForLine(std::string_view phrase) {
  std::unique_lock lock(mutex_);
  // Searches from the first line each time, so a phrase printed before the call counts too and
  // returns at once.
  return changed_.wait_for(lock, kPatience, [&] {
    for (const std::string& line : lines_)
      if (line.find(phrase) != line.npos) return true;
    return false;
  });
}

std::string LoopbackServer::Log() const {
  std::lock_guard lock(mutex_);
  std::string log;
  for (const std::string& line : lines_) log += line + "\n";
  return log;
}

namespace {

// serverAuth is needed because the client template demands "remote-cert-tls server".
constexpr const char* kServerExtensions =
    "basicConstraints=CA:FALSE\n"
    "keyUsage=critical,digitalSignature,keyAgreement\n"
    "extendedKeyUsage=serverAuth\n"
    "subjectAltName=IP:127.0.0.1\n";

// Accepts exactly the site's user: via-file hands over a file holding the
// user name and the password on two lines.
constexpr const char* kUserCheck =
    "#!/bin/sh\n"
    "u=$(sed -n 1p \"$1\"); p=$(sed -n 2p \"$1\")\n"
    "[ \"$u\" = \"$ORVEX_USER\" ] && [ \"$p\" = \"$ORVEX_PASSWORD\" ]\n";

// `openssl ca` is the one openssl command of Debian 12 that signs for
// given dates, so it makes the certificate that has expired; it keeps its
// books in the site's folder.
constexpr const char* kAuthorityBooks =
    "[ca]\ndefault_ca = site\n"
    "[site]\ndatabase = index.txt\nserial = serial\nnew_certs_dir = .\ndefault_md = sha256\npolicy = any\n"
    "[any]\ncommonName = supplied\n";

std::vector<std::string> SignServerCertificate(LoopbackSite::Certificate certificate) {
  if (certificate == LoopbackSite::Certificate::Expired)
    return {"openssl",  "ca",         "-batch",     "-config",         "ca.cnf",   "-cert",          "ca.crt",
            "-keyfile", "ca.key",     "-in",        "server.csr",      "-out",     "server.crt",     "-notext",
            "-extfile", "server.ext", "-startdate", "20200101000000Z", "-enddate", "20200201000000Z"};
  const char* digest = certificate == LoopbackSite::Certificate::Sha1Signed ? "-sha1" : "-sha256";
  return {"openssl",         "x509",  "-req", "-in",  "server.csr", "-CA",        "ca.crt", "-CAkey",    "ca.key",
          "-CAcreateserial", "-days", "30",   digest, "-extfile",   "server.ext", "-out",   "server.crt"};
}

std::string ServerConfig(LoopbackSite::Protocol protocol, int port) {
  const bool udp = protocol == LoopbackSite::Protocol::Udp;
  const std::string subnet = udp ? "10.8.0." : "10.9.0.";
  return std::string("mode server\ntls-server\n") + (udp ? "proto udp4\n" : "proto tcp4-server\n") +
         "local 127.0.0.1\nport " + std::to_string(port) +
         "\n"
         // A real tun device, left down and unaddressed: nothing is routed.
         "dev tun\nifconfig-noexec\ntopology subnet\n"
         "ifconfig " +
         subnet +
         "1 255.255.255.0\n"
         "ifconfig-pool " +
         subnet + "2 " + subnet +
         "200 255.255.255.0\n"
         "push \"topology subnet\"\npush \"route-gateway " +
         subnet +
         "1\"\n"
         "ca ca.crt\ncert server.crt\nkey server.key\ndh none\n"
         "verify-client-cert none\nusername-as-common-name\n"
         "script-security 2\n"
         "setenv ORVEX_USER " +
         kSiteUser + "\nsetenv ORVEX_PASSWORD " + kSitePassword +
         "\n"
         "auth-user-pass-verify ./check-user.sh via-file\ntmp-dir .\n"
         "keepalive 1 3\nduplicate-cn\nverb 3\n";
}

}  // namespace

LoopbackSite::LoopbackSite(Certificate certificate) : port_(FreeLoopbackPort()) {
  const std::filesystem::path& at = folder_.Path();
  const std::filesystem::path log = at / "openssl.log";
  folder_.Write("server.ext", kServerExtensions);
  folder_.Write("check-user.sh", kUserCheck);
  folder_.Write("ca.cnf", kAuthorityBooks);
  folder_.Write("index.txt", "");
  folder_.Write("serial", "01\n");
  std::filesystem::permissions(at / "check-user.sh", std::filesystem::perms::owner_all);
  const std::vector<std::vector<std::string>> steps = {
      {"openssl", "ecparam", "-name", "prime256v1", "-genkey", "-noout", "-out", "ca.key"},
      {"openssl", "req", "-x509", "-new", "-key", "ca.key", "-sha256", "-days", "30", "-subj", "/CN=Test CA", "-addext",
       "basicConstraints=critical,CA:TRUE", "-addext", "keyUsage=critical,keyCertSign,cRLSign", "-out", "ca.crt"},
      {"openssl", "ecparam", "-name", "prime256v1", "-genkey", "-noout", "-out", "server.key"},
      {"openssl", "req", "-new", "-key", "server.key", "-subj", "/CN=server", "-out", "server.csr"},
      SignServerCertificate(certificate)};
  for (const auto& step : steps) {
    if (!RunProcess(step, at, log)) {
      problem_ = "openssl " + step[1] + " failed:\n" + folder_.Read("openssl.log");
      return;
    }
  }
  if (port_ <= 0) problem_ = "no free port on 127.0.0.1";
}

std::string LoopbackSite::CaCertificate() const { return folder_.Read("ca.crt"); }

std::unique_ptr<LoopbackServer> LoopbackSite::StartServer(Protocol protocol, std::string_view extraLines) {
  const std::string config = protocol == Protocol::Udp ? "server-udp.conf" : "server-tcp.conf";
  folder_.Write(config, ServerConfig(protocol, port_) + std::string(extraLines));
  return std::make_unique<LoopbackServer>(folder_.Path(), config);
}

std::string LoopbackSite::ClientTemplate(std::string_view extraLines) const {
  const std::string text =
      "client\ndev null\nifconfig-noexec\nhand-window 1\nremote-cert-tls server\n"
      "verify-x509-name server name\nauth-nocache\nverb 3\n" +
      std::string(extraLines) + "<ca>\n" + CaCertificate() + "</ca>\n";
  std::string crlf;
  // Turns every LF into CR LF, the certificate's included. Text that already has CR LF would end
  // up with CR CR LF, so extraLines must use LF alone.
  for (const char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return crlf;
}

}  // namespace orvex

#pragma once

#include <filesystem>
#include <string>

namespace testing_support {

// A certificate authority made for one test, and a server certificate it signed for 127.0.0.1, as
// PEM files in a folder of their own (removed with the object). A client that trusts `caFile`
// alone verifies the local server the way it would verify a real one: chain, dates and address.
class TestCertificateAuthority {
 public:
  // Makes fresh keys and certificates; throws std::runtime_error when OpenSSL cannot.
  TestCertificateAuthority();
  ~TestCertificateAuthority();
  TestCertificateAuthority(const TestCertificateAuthority&) = delete;
  TestCertificateAuthority& operator=(const TestCertificateAuthority&) = delete;

  // The authority's certificate, to be trusted by the client.
  const std::string& CaFile() const { return caFile_; }
  // The server's certificate (valid for the address 127.0.0.1) and its private key.
  const std::string& CertFile() const { return certFile_; }
  const std::string& KeyFile() const { return keyFile_; }

 private:
  std::filesystem::path folder_;
  std::string caFile_;
  std::string certFile_;
  std::string keyFile_;
};

}  // namespace testing_support

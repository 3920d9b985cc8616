/*
 * Builds a two-certificate chain with OpenSSL and writes it as PEM files for a local HTTPS server
 * and its client. The constructor makes a self-signed authority first, because its certificate and
 * key then issue the server's certificate. Each OpenSSL or file step goes through Check, which
 * turns a failure into an exception, while smart pointers free the keys and certificates. The
 * authority's private key stays in memory and is gone once the constructor returns.
 */
#include "support/TestCertificateAuthority.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <system_error>

namespace testing_support {

namespace {

struct KeyFree {
  void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct CertFree {
  void operator()(X509* cert) const { X509_free(cert); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;
using Cert = std::unique_ptr<X509, CertFree>;

void Check(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(std::string("The test certificate authority could not ") + what + ".");
}

Key NewKey() {
  Key key(EVP_EC_gen("P-256"));
  Check(key != nullptr, "make a key");
  return key;
}

void AddExtension(X509* cert, X509* issuer, int nid, const char* value) {
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  // Gives the extension builder both certificates: "hash" reads the subject's key, and "keyid"
  // reads the issuer's key identifier.
  X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
  X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
  Check(extension != nullptr, "make a certificate extension");
  const int added = X509_add_ext(cert, extension, -1);
  // X509_add_ext stores a copy, so the extension is freed here in either case, before Check can
  // throw.
  X509_EXTENSION_free(extension);
  Check(added == 1, "add a certificate extension");
}

// A certificate for `key` named `commonName`, signed by `issuerKey` (itself when `issuer` is null),
// valid from a minute ago for a day.
Cert NewCertificate(EVP_PKEY* key, const char* commonName, X509* issuer, EVP_PKEY* issuerKey, long serial) {
  Cert cert(X509_new());
  Check(cert != nullptr, "make a certificate");
  X509* c = cert.get();
  // X.509 versions count from zero: 2 means version 3, the one that allows extensions.
  Check(X509_set_version(c, 2) == 1, "set the certificate's version");
  Check(ASN1_INTEGER_set(X509_get_serialNumber(c), serial) == 1, "set the serial number");
  Check(X509_gmtime_adj(X509_getm_notBefore(c), -60) != nullptr, "set the start date");
  Check(X509_gmtime_adj(X509_getm_notAfter(c), 24L * 3600L) != nullptr, "set the end date");
  X509_NAME* name = X509_get_subject_name(c);
  Check(X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName), -1, -1,
                                   0) == 1,
        "name the certificate");
  Check(X509_set_issuer_name(c, issuer ? X509_get_subject_name(issuer) : name) == 1, "name the issuer");
  Check(X509_set_pubkey(c, key) == 1, "set the public key");
  // A self-signed certificate is its own issuer, so the extensions below refer to the certificate
  // itself.
  X509* signer = issuer ? issuer : c;
  if (issuer) {
    AddExtension(c, signer, NID_basic_constraints, "critical,CA:FALSE");
    AddExtension(c, signer, NID_key_usage, "critical,digitalSignature");
    AddExtension(c, signer, NID_ext_key_usage, "serverAuth");
    // Clients that connect by address match it against this IP entry, not against the common name.
    AddExtension(c, signer, NID_subject_alt_name, "IP:127.0.0.1");
  } else {
    AddExtension(c, signer, NID_basic_constraints, "critical,CA:TRUE");
    AddExtension(c, signer, NID_key_usage, "critical,keyCertSign,cRLSign");
  }
  // Must come before the authority key identifier: for the self-signed certificate, "keyid:always"
  // looks up the identifier added here.
  AddExtension(c, signer, NID_subject_key_identifier, "hash");
  AddExtension(c, signer, NID_authority_key_identifier, "keyid:always");
  // Signing comes last because the signature covers all fields and extensions set above. X509_sign
  // returns the signature's length, hence the test for more than zero.
  Check(X509_sign(c, issuerKey, EVP_sha256()) > 0, "sign a certificate");
  return cert;
}

template <class Write>
void WritePem(const std::string& path, Write write) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  Check(file != nullptr, "open a file for its PEM text");
  const bool written = write(file) == 1;
  // fclose stands first in the condition so that the file is closed even after a failed write; it
  // also reports errors from flushing buffered data.
  Check(std::fclose(file) == 0 && written, "write a PEM file");
}

}  // namespace

TestCertificateAuthority::TestCertificateAuthority() {
  // The process id keeps parallel test runs apart, and the counter separates several authorities
  // within one process.
  static std::atomic<int> made{0};
  folder_ = std::filesystem::temp_directory_path() /
            ("quor-test-ca-" + std::to_string(::getpid()) + "-" + std::to_string(made++));
  std::filesystem::create_directories(folder_);
  caFile_ = (folder_ / "ca.pem").string();
  certFile_ = (folder_ / "server.pem").string();
  keyFile_ = (folder_ / "server-key.pem").string();

  const Key caKey = NewKey();
  const Cert ca = NewCertificate(caKey.get(), "Quor test authority", nullptr, caKey.get(), 1);
  const Key serverKey = NewKey();
  const Cert server = NewCertificate(serverKey.get(), "127.0.0.1", ca.get(), caKey.get(), 2);
  WritePem(caFile_, [&](std::FILE* f) { return PEM_write_X509(f, ca.get()); });
  WritePem(certFile_, [&](std::FILE* f) { return PEM_write_X509(f, server.get()); });
  WritePem(keyFile_, [&](std::FILE* f) {
    return PEM_write_PrivateKey(f, serverKey.get(), nullptr, nullptr, 0, nullptr, nullptr);
  });
}

TestCertificateAuthority::~TestCertificateAuthority() {
  // The error_code overload reports a failed removal here instead of throwing out of the
  // destructor.
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

}  // namespace testing_support

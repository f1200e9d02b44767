// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Certificates for TLS tests, made once per test program with the openssl
// command into a temporary folder: a test CA, and server certificates that
// a client trusting only that CA accepts or refuses.

#include <QString>
#include <QTemporaryDir>

struct CertificateAndKey {
    QString certificateFile;
    QString keyFile;
};

class TestCertificates {
public:
    // Made on first use; throws std::runtime_error when openssl fails.
    static const TestCertificates& instance();

    // The CA to hand to the client (HttpOptions::caFile).
    QString caFile;
    // For localhost and 127.0.0.1, signed by the CA: accepted.
    CertificateAndKey localhost;
    // For another host name only, signed by the CA: fails the host check.
    CertificateAndKey otherHost;
    // For localhost and 127.0.0.1, signed by a CA the client does not know.
    CertificateAndKey unknownCa;

private:
    TestCertificates();
    QTemporaryDir dir_;
};

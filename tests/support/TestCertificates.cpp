// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/TestCertificates.h"

#include <QFile>
#include <QProcess>

#include <stdexcept>

namespace {

// Makes two test CAs and three server certificates by running the openssl command in one temporary
// folder. The TestCertificates constructor drives it: makeCa leaves a key and a self-signed
// certificate, and makeServer then signs with them, so a CA must exist before its servers. The
// helpers pass bare file names, which openssl resolves against its working folder, while the paths
// kept in the members carry the folder. A failed command throws with openssl's own error output.
void runOpenssl(const QString& folder, const QStringList& arguments)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(QStringLiteral("openssl"), arguments);
    // waitForFinished is also false when openssl could not be started, so a missing program lands
    // here as well as a run of over 30 seconds.
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        throw std::runtime_error("openssl " + arguments.join(QLatin1Char(' ')).toStdString()
                                 + " failed: " + process.errorString().toStdString() + "\n"
                                 + process.readAllStandardError().toStdString());
    }
}

// EC keys: quick to make, and every TLS 1.2+ peer accepts them.
QStringList newKey(const QString& keyFile)
{
    return {QStringLiteral("-newkey"),
            QStringLiteral("ec"),
            QStringLiteral("-pkeyopt"),
            QStringLiteral("ec_paramgen_curve:prime256v1"),
            QStringLiteral("-nodes"),
            QStringLiteral("-keyout"),
            keyFile};
}

// With -x509, req writes a self-signed certificate instead of a request. Returns the bare name,
// from which makeServer builds the .crt and .key names.
QString makeCa(const QString& folder, const QString& name)
{
    runOpenssl(folder,
               QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + newKey(name + QStringLiteral(".key"))
                   + QStringList{QStringLiteral("-out"), name + QStringLiteral(".crt"), QStringLiteral("-days"),
                                 QStringLiteral("2"), QStringLiteral("-subj"),
                                 QStringLiteral("/CN=Trinketeer test ") + name, QStringLiteral("-addext"),
                                 QStringLiteral("basicConstraints=critical,CA:TRUE"), QStringLiteral("-addext"),
                                 QStringLiteral("keyUsage=critical,keyCertSign,cRLSign")});
    return name;
}

CertificateAndKey makeServer(const QString& folder, const QString& name, const QString& ca,
                             const QString& subjectAltName)
{
    const QString extensions = name + QStringLiteral(".ext");
    QFile file(folder + QLatin1Char('/') + extensions);
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write " + file.fileName().toStdString());
    // The extensions go into a file for the signing step, because x509 -req does not take them
    // from the request by default.
    file.write(("subjectAltName=" + subjectAltName
                + "\n"
                  "basicConstraints=CA:FALSE\n"
                  "keyUsage=critical,digitalSignature\n"
                  "extendedKeyUsage=serverAuth\n")
                   .toUtf8());
    // Closed before openssl opens it by name, since buffered text might not have reached the disk
    // yet.
    file.close();

    runOpenssl(folder,
               QStringList{QStringLiteral("req")} + newKey(name + QStringLiteral(".key"))
                   + QStringList{QStringLiteral("-out"), name + QStringLiteral(".csr"), QStringLiteral("-subj"),
                                 QStringLiteral("/CN=") + name});
    runOpenssl(folder,
               {QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"), name + QStringLiteral(".csr"),
                QStringLiteral("-CA"), ca + QStringLiteral(".crt"), QStringLiteral("-CAkey"),
                ca + QStringLiteral(".key"), QStringLiteral("-CAcreateserial"), QStringLiteral("-days"),
                QStringLiteral("2"), QStringLiteral("-extfile"), extensions, QStringLiteral("-out"),
                name + QStringLiteral(".crt")});
    return {folder + QLatin1Char('/') + name + QStringLiteral(".crt"),
            folder + QLatin1Char('/') + name + QStringLiteral(".key")};
}

} // namespace

const TestCertificates& TestCertificates::instance()
{
    // Built once even when several threads ask; if the constructor throws, the next call tries
    // again. The folder goes when the static is destroyed at program exit.
    static const TestCertificates certificates;
    return certificates;
}

TestCertificates::TestCertificates()
{
    if (!dir_.isValid())
        throw std::runtime_error("cannot create a folder for the test certificates");
    const QString folder = dir_.path();
    const QString ca = makeCa(folder, QStringLiteral("ca"));
    const QString strangerCa = makeCa(folder, QStringLiteral("stranger-ca"));
    const QString local = QStringLiteral("DNS:localhost,IP:127.0.0.1");

    caFile = folder + QStringLiteral("/ca.crt");
    localhost = makeServer(folder, QStringLiteral("localhost"), ca, local);
    otherHost = makeServer(folder, QStringLiteral("other-host"), ca, QStringLiteral("DNS:other-host.invalid"));
    // Carries the same names as localhost, so a client trusting caFile has just the issuer to
    // refuse it for.
    unknownCa = makeServer(folder, QStringLiteral("unknown-ca"), strangerCa, local);
}

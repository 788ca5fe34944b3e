// SPDX-License-Identifier: MIT
// Starting the test desktop's Xvfb and learning its display, and running tools against it.
#include "support/desktop/XServer.h"
#include "support/desktop/DesktopDetail.h"
#include "support/desktop/Waiting.h"

#include <QCoreApplication>

namespace e2e {

using namespace detail;

XServer::XServer(QSize screen)
    : argv_{const_cast<char*>("e2e"), nullptr}
    , screen_(screen)
{
    // QProcess wants an application object, and the server is the desktop's first process; the tests themselves
    // have no window of their own.
    if (!QCoreApplication::instance())
        app_ = std::make_unique<QCoreApplication>(argc_, argv_);
    const QString geometry = QStringLiteral("%1x%2x24").arg(screen_.width()).arg(screen_.height());
    // The server takes the first free display number itself and tells it on its standard output: test binaries
    // running side by side never meet on one server.
    auto server = std::make_unique<QProcess>();
    dieWithParent(*server);
    server->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    server->start(QStringLiteral("Xvfb"),
        {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"), geometry,
            QStringLiteral("-nolisten"), QStringLiteral("tcp"), QStringLiteral("-noreset")});
    if (!server->waitForStarted(10000))
        fail(QStringLiteral("Xvfb does not start: ") + server->errorString());
    QByteArray told;
    const bool up = waitUntil(
        [&] {
            server->waitForReadyRead(50);
            told += server->readAllStandardOutput();
            return told.contains('\n') || server->state() == QProcess::NotRunning;
        },
        std::chrono::milliseconds(15000));
    bool number = false;
    const int n = told.trimmed().toInt(&number);
    if (!up || !number || server->state() != QProcess::Running)
        fail(QStringLiteral("Xvfb tells no display number"));
    server_ = std::move(server);
    display_ = QStringLiteral(":%1").arg(n);
    root_ = rootOf(display_);
}

XServer::~XServer()
{
    if (!server_)
        return;
    server_->terminate();
    if (!server_->waitForFinished(5000)) {
        server_->kill();
        server_->waitForFinished(5000);
    }
}

support::Ran XServer::run(const QString& program, const QStringList& arguments) const
{
    support::RunOptions options;
    options.environment.insert(QStringLiteral("DISPLAY"), display_);
    support::Ran ran = support::run(program, arguments, options);
    if (!ran.ended)
        fail(ran.errors);
    return ran;
}

QString XServer::tool(const QString& program, const QStringList& arguments) const
{
    const support::Ran result = run(program, arguments);
    if (result.code != 0)
        fail(
            program + QLatin1Char(' ') + arguments.join(QLatin1Char(' ')) + QStringLiteral(" fails: ") + result.errors);
    return result.output;
}

} // namespace e2e

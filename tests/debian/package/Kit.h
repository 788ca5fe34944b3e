// SPDX-License-Identifier: MIT
// What the package tests share: the .deb built by CPack from this build tree and unpacked
// once into a scratch root, and the tools that read it.
#pragma once

#include "support/Installed.h"

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <string>

#include <gtest/gtest.h>

namespace package {

using namespace installed;

inline const QString kVersion = QStringLiteral(BLOBRUSH_DEB_VERSION);
inline const support::RunOptions kTool = ToolRun(false);

inline QString Tool(const char* name) { return QStandardPaths::findExecutable(QString::fromLatin1(name)); }

inline QString ReadText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The text of a gzip file, through gzip itself; empty when it is no gzip file.
inline QString Gunzip(const QString& path)
{
    const Outcome outcome = support::run(Tool("gzip"), {QStringLiteral("-dc"), path}, kTool);
    return outcome.code == 0 ? outcome.output : QString();
}

// The package is built and unpacked once; every test reads it.
class Package : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        work_ = new QTemporaryDir;
        const Outcome pack = support::run(QStringLiteral(BLOBRUSH_CPACK),
            {QStringLiteral("-G"), QStringLiteral("DEB"), QStringLiteral("--config"),
                QStringLiteral(BLOBRUSH_BUILD_DIR "/CPackConfig.cmake"), QStringLiteral("-B"),
                work_->filePath(QStringLiteral("out"))},
            kTool);
        if (pack.code != 0) {
            problem_ = "cpack failed:\n" + QString(pack.output + pack.errors).toStdString();
            return;
        }
        const QStringList debs
            = QDir(work_->filePath(QStringLiteral("out"))).entryList({QStringLiteral("*.deb")}, QDir::Files);
        if (debs.size() != 1) {
            problem_ = "cpack made not one .deb but: " + debs.join(QLatin1Char(' ')).toStdString();
            return;
        }
        deb_ = work_->filePath(QStringLiteral("out/") + debs.first());
        const Outcome unpack = support::run(Tool("dpkg-deb"), {QStringLiteral("-x"), deb_, Root()}, kTool);
        if (unpack.code != 0)
            problem_ = "dpkg-deb -x failed:\n" + unpack.errors.toStdString();
    }
    static void TearDownTestSuite()
    {
        delete work_;
        work_ = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(problem_.empty()) << problem_; }

    static QString Root() { return work_->filePath(QStringLiteral("root")); }
    static QString Path(const QString& relative) { return Root() + QLatin1Char('/') + relative; }

    static inline QTemporaryDir* work_ = nullptr;
    static inline QString deb_;
    static inline std::string problem_;
};

} // namespace package

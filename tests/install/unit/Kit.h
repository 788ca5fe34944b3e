// SPDX-License-Identifier: MIT
// What the install tests share: the tree installed once into a scratch prefix, the paths in
// it, and running a tool there.
#pragma once

#include "support/Installed.h"

#include <QImage>
#include <QString>
#include <QTemporaryDir>

#include <string>

#include <gtest/gtest.h>

namespace install {

using namespace installed;

inline const support::RunOptions kTool = ToolRun(true);

class Install : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        prefix_ = new QTemporaryDir;
        const Outcome install = support::run(QStringLiteral(BLOBRUSH_CMAKE),
            {QStringLiteral("--install"), QStringLiteral(BLOBRUSH_BUILD_DIR), QStringLiteral("--prefix"),
                prefix_->path()},
            kTool);
        installed_ = install.code == 0;
        installOutput_ = QString(install.output + install.errors).toStdString();
    }
    static void TearDownTestSuite()
    {
        delete prefix_;
        prefix_ = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(installed_) << installOutput_; }

    static QString Path(const QString& relative) { return prefix_->path() + QLatin1Char('/') + relative; }
    static QString DesktopFile()
    {
        return Path(QStringLiteral("share/applications/") + kAppId + QStringLiteral(".desktop"));
    }
    // The theme icon installed for `size` pixels, as ARGB32: null when it is missing or not that size.
    static QImage ThemeIcon(int size)
    {
        const QImage image(Path(QStringLiteral("share/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(kAppId)));
        return image.size() == QSize(size, size) ? image.convertToFormat(QImage::Format_ARGB32) : QImage();
    }
    static QString MetainfoFile()
    {
        return Path(QStringLiteral("share/metainfo/") + kAppId + QStringLiteral(".metainfo.xml"));
    }

    static inline QTemporaryDir* prefix_ = nullptr;
    static inline bool installed_ = false;
    static inline std::string installOutput_;
};

} // namespace install

#include "app/app_paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "app/app_info.h"

namespace tarvik::app {

QString programFolder() {
    const QString overridden = qEnvironmentVariable(kProgramFolderVariable);
    if (!overridden.isEmpty()) return overridden;
    return QCoreApplication::applicationDirPath();
}

std::string toCorePath(const QString& path) {
    return QFile::encodeName(QDir::toNativeSeparators(path)).toStdString();
}

std::string leagueCorePath(const QString& path) { return toCorePath(QFileInfo(path).absoluteFilePath()); }

QString fromCorePath(const std::string& path) {
    return QDir::toNativeSeparators(QFile::decodeName(QByteArray::fromStdString(path)));
}

}  // namespace tarvik::app

#include "app/app_paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace tarvik::app {

ProgramFolder programFolderChoice() {
    return programFolderFor(toCorePath(QCoreApplication::applicationDirPath()));
}

QString programFolder() { return fromCorePath(programFolderChoice().folder); }

QString startingDataFolder() { return fromCorePath(programFolderChoice().dataFolder); }

// Not QFile::encodeName: on Windows that is the ANSI code page, in which a
// name like "Jörg" has no UTF-8 spelling and the core could not open it.
std::string toCorePath(const QString& path) { return QDir::toNativeSeparators(path).toStdString(); }

std::string leagueCorePath(const QString& path) { return toCorePath(QFileInfo(path).absoluteFilePath()); }

QString fromCorePath(const std::string& path) {
    return QDir::toNativeSeparators(QString::fromStdString(path));
}

}  // namespace tarvik::app

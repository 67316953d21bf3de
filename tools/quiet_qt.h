#pragma once
// Qt's own notices (such as the offscreen platform's) would mix with a
// tool's messages on standard error; only fatal ones are kept.
#include <cstdio>

#include <QString>
#include <QtGlobal>

namespace tools {

inline void QuietQt(QtMsgType type, const QMessageLogContext&, const QString& msg) {
    if (type == QtFatalMsg) std::fprintf(stderr, "%s\n", msg.toStdString().c_str());
}

} // namespace tools

#pragma once
// DXF files read back by the independent reader check_dxf.py (ezdxf), whose
// path the including target defines as OZMIRA_CHECK_DXF.
#include <gtest/gtest.h>

#include <string>

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include "tests/common/process_run.h"

namespace dxf_files {

// What the independent reader found in a DXF file; `more` are the reader's
// further options ("--perimeter", "--gap 5").
inline QJsonObject ReadDxf(const std::string& file, const QStringList& more = {}) {
    const test_common::ProcessRun r = test_common::RunProcess(
        "/usr/bin/python3", QStringList{QStringLiteral(OZMIRA_CHECK_DXF), QString::fromStdString(file)} << more, 120000);
    EXPECT_EQ(r.status, 0) << r.err;
    return QJsonDocument::fromJson(QByteArray::fromStdString(r.out)).object();
}

// A slot's text as the run shows it, as a number.
inline double Slot(const QJsonObject& run, const char* slot) {
    return run[slot].toObject()["text"].toString().replace(',', '.').toDouble();
}

// The pieces' net areas times the counts their marks give.
inline double NetArea(const QJsonObject& dxf) {
    double total = 0;
    for (const auto& p : dxf["pieces"].toArray()) {
        const QString mark = p.toObject()["texts"].toArray()[0].toString();
        total += p.toObject()["area"].toDouble() * mark.section(QString::fromUtf8("×"), -1).toInt();
    }
    return total;
}

} // namespace dxf_files

#pragma once
// Pattern files written by ozmira-calc --pattern, read back by the
// independent reader check_dxf.py (ezdxf), and the checks every part's files
// must pass. The read-back alone is in dxf_readback.h.
#include <gtest/gtest.h>

#include <ostream>
#include <regex>
#include <string>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include "tests/common/calc_tool.h"
#include "tests/common/temp_dir.h"
#include "tests/patterns/dxf_readback.h"

namespace dxf_files {

// A part as ozmira-calc computes it: node, options, what it is.
struct PartCase {
    int node;
    QStringList args;
    std::string what;
};

// Names a case in test listings by what it is and its options.
inline void PrintTo(const PartCase& c, std::ostream* os) {
    *os << "node " << c.node << " " << c.what << " " << c.args.join(' ').toStdString();
}

// The pattern of `r`, with and without allowances: AutoCAD 2000 in
// millimetres, no audit error nor fault, the three layers, the title with the
// item, one mark ending in ×N in every piece.
inline void ExpectDxfReadsBackWhole(const PartCase& r) {
    TempDir dir;
    for (bool net : {false, true}) {
        const std::string file = dir / (net ? "net.dxf" : "part.dxf");
        QStringList args = {QString::number(r.node)};
        args << r.args << "--pattern" << QString::fromStdString(file);
        if (net) args << "--net";
        const calctool::ToolRun run = calctool::RunTool(args);
        ASSERT_EQ(run.exitCode, 0) << r.what << ": " << run.err.toStdString();
        const QJsonObject dxf = ReadDxf(file);
        EXPECT_EQ(dxf["version"].toString(), "AC1015");
        EXPECT_EQ(dxf["insunits"].toInt(), 4) << "millimetres";
        EXPECT_EQ(dxf["measurement"].toInt(), 1);
        EXPECT_EQ(dxf["audit_errors"].toInt(), 0);
        EXPECT_TRUE(dxf["faults"].toArray().isEmpty())
            << r.what << ": " << QJsonDocument(dxf["faults"].toArray()).toJson().toStdString();
        for (const char* layer : {"CUT", "BEND", "MARK"})
            EXPECT_TRUE(dxf["layers"].toArray().contains(QString(layer))) << layer;
        const QJsonArray title = dxf["title"].toArray();
        ASSERT_FALSE(title.isEmpty());
        EXPECT_TRUE(title[0].toString().contains(run.json["ItemSpec"].toString())) << title[0].toString().toStdString();
        const QJsonArray pieces = dxf["pieces"].toArray();
        ASSERT_FALSE(pieces.isEmpty()) << r.what;
        for (const auto& p : pieces) {
            const QJsonArray texts = p.toObject()["texts"].toArray();
            ASSERT_EQ(texts.size(), 1) << r.what;
            EXPECT_TRUE(std::regex_search(texts[0].toString().toStdString(), std::regex(" ×[1-9][0-9]*$")))
                << texts[0].toString().toStdString();
        }
    }
}

} // namespace dxf_files

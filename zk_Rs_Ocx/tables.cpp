#include "zk_Rs_Ocx/tables.h"

namespace zk_Rs_Ocx {

using namespace db::decl;

namespace {

// The document register (tWd_File1) and the enterprise dictionary (tWd_File0): one code
// tree each, codes and names unique over the whole table.
std::vector<db::TableDecl> withWdTables(std::vector<db::TableDecl> list) {
  db::TableDecl filer{
      "tWd_File1",
      {
          text("fCode", 15, true),
          text("fName", 20, true),
          {"fLimited", db::ColKind::Long, 0, false, "0"},
          number("fYnxj", "0"),
          number("fBz", "0"),
          text("fFilePath", 255),
          text("fBmCode", 15),
          column("fDetail1", db::ColKind::Memo),
      },
      {"fCode"},
      {{"ux_tWd_File1_name", {"fName"}, true}},
  };
  db::TableDecl dict{
      "tWd_File0",
      {
          text("fCode", 15, true),
          text("fName", 20, true),
          {"fLimited", db::ColKind::Long, 0, false, "0"},
          {"fColor", db::ColKind::Long, 0, false, {}},
          number("fYnxj", "0"),
          column("fDetail1", db::ColKind::Memo),
      },
      {"fCode"},
      {{"ux_tWd_File0_name", {"fName"}, true}},
  };
  list.push_back(std::move(filer));
  list.push_back(std::move(dict));
  return list;
}

}  // namespace

std::vector<db::TableDecl> tables() {
  // The basic-data page reads and writes the first 52 columns by position, so their order
  // is fixed; sizes are the bytes the page accepts (40, a code name, for the lists). The
  // columns used by name follow.
  db::TableDecl basic{
      "tRsBasic",
      {
          text("fCode", 10, true),
          text("fName", 10),
          text("fSex", 2),
          text("fBirthDay", 10),
          text("fMz", 16),
          text("fHy", 40),
          text("fHj", 20),
          text("fSfz", 20),
          text("fJg", 20),
          text("fZz", 28),
          text("fXzz", 40),
          text("fygxz", 40),
          text("fPhone", 20),
          text("fXl", 20),
          text("fZy", 20),
          text("fXx", 45),
          text("fWy", 20),
          text("fWySp", 20),
          text("fZc", 20),
          text("fZcDay", 20),
          text("fRz", 30),
          text("fTc", 45),
          text("fother1", 30),
          text("fother2", 40),
          text("fGzName", 40),
          text("fSpday", 20),
          text("fBmName", 20),
          text("idlimt", 10),
          text("bodycondition", 20),
          text("staycode", 20),
          text("staytime", 10),
          text("contracttime", 20),
          text("contractlimt", 30),
          text("fBp", 20),
          text("mobilephone", 30),
          text("grudtime", 30),
          text("worktime", 30),
          text("funit", 30),
          text("leavetime", 30),
          text("leavereason", 30),
          text("worklimt", 30),
          text("roadmny", 20),
          text("seepnt", 20),
          text("safeedu", 30),
          text("lyunit", 40),
          text("trustman", 30),
          text("bodyhigh", 10),
          text("bodytype", 40),
          text("neckline", 20),
          text("waistline", 20),
          text("shoecode", 20),
          text("unit", 40),
          text("fBmCode", 15),
          number("fzt"),
          column("fPhoto", db::ColKind::Blob),
          text("fGzCode", 50),
          column("fKqArrangeDate", db::ColKind::Date),
          text("fKqArrangeRule", 50),
          text("fKqCardID", 20),
          text("fKqMachineID", 50),  // clock codes the card counts at, joined by ","
      },
      {"fCode"},
      {{"ix_tRsBasic_name", {"fName"}, false}, {"ix_tRsBasic_bm", {"fBmCode"}, false}},
  };

  // Departments (fYnxj 0) and the posts inside them (1); the tree is by code prefix.
  db::TableDecl bm{
      "tRs_Bm",
      {
          text("fCode", 15, true),
          text("fName", 20, true),
          {"fLimited", db::ColKind::Long, 0, false, "0"},
          {"fColor", db::ColKind::Long, 0, false, {}},
          number("fYnxj", "0"),
          text("fRz", 20),
          text("fgzname", 20),
          column("fDetail1", db::ColKind::Memo),
          column("fDetail2", db::ColKind::Memo),
      },
      {"fCode"},
      {{"ux_tRs_Bm_name", {"fName"}, true}},
  };

  // Dormitory rooms: categories (fYnxj 0) and rooms for men (1) or women (2), a tree by
  // code prefix; an employee's room is the code in tRsBasic.neckline.
  db::TableDecl house{
      "tRs_House",
      {
          text("fCode", 15, true),
          text("fName", 20, true),
          {"fLimited", db::ColKind::Long, 0, false, "0"},
          {"fColor", db::ColKind::Long, 0, false, {}},
          number("fYnxj", "0"),
          column("fDetail1", db::ColKind::Memo),
      },
      {"fCode"},
      {{"ux_tRs_House_name", {"fName"}, true}},
  };
  // Transfer orders: the number is the key two workstations must not share.
  db::TableDecl moves{
      "trsPersonMove",
      {
          {"moveNmb", db::ColKind::Long, 0, true, {}},
          text("fName", 10),
          text("fcode", 10),
          text("oldunit", 30),
          text("olddpt", 20),
          text("worktype", 20),
          text("newunit", 30),
          text("newdpt", 20),
          text("newworktype", 20),
          text("chgperson", 10),
          text("wrtperson", 10),
          column("wrtdate", db::ColKind::Date),
      },
      {"moveNmb"},
      {{"ix_trsPersonMove_code", {"fcode"}, false}},
  };

  // Work history: fType 0 before hiring, 1 inside the company (transfers write these).
  db::TableDecl work{
      "tRsWork",
      {
          text("fCode", 10),
          number("fOrderID"),
          text("fYear", 30),
          text("fbm", 60),
          text("fRz", 20),
          text("fWk", 40),
          text("newbm", 30),
          number("fType", "0"),
      },
      {},
      {{"ix_tRsWork_code", {"fCode", "fType"}, false}},
  };
  std::vector<db::TableDecl> all{basic, bm, house, moves, work, meetingTable(), newsTable(), rptFlowTable()};
  for (db::TableDecl& t : staffAffairTables()) all.push_back(std::move(t));
  for (db::TableDecl& t : personSideTables()) all.push_back(std::move(t));
  for (db::TableDecl& t : detailPageTables()) all.push_back(std::move(t));
  return withWdTables(std::move(all));
}

std::vector<db::TableDecl> staffAffairTables() {
  // Goods and tools lent to employees: one row per issue, the same columns in both tables.
  // An empty backtime means the item is still out.
  auto loan = [](const char* name) {
    return db::TableDecl{
        name,
        {
            {"fid", db::ColKind::AutoNumber, 0, true, {}},
            text("fcode", 10),
            text("fName", 12),
            text("goodsname", 50),
            text("Model", 50),
            column("geshu", db::ColKind::Double),
            column("price", db::ColKind::Currency),
            column("Total", db::ColKind::Currency),
            column("useyear", db::ColKind::Double),
            text("lyxz", 20),
            column("loantime", db::ColKind::Date),
            column("backtime", db::ColKind::Date),
            text("demo", 50),
        },
        {"fid"},
        {{QStringLiteral("ix_%1_code").arg(QLatin1String(name)), {"fcode"}, false}},
    };
  };
  // Certificates held by employees; a certificate is its number and its holder's code.
  db::TableDecl card{
      "trsCard",
      {
          text("fcode", 10, true),
          text("fName", 10),
          text("cardname", 30),
          text("cardcode", 20, true),
          text("cardjg", 30),
          column("cardtime", db::ColKind::Date),
          column("usetime", db::ColKind::Date),
          text("fyxz", 20),
          column("pxfy", db::ColKind::Double),
      },
      {},
      {{"ux_trsCard_code", {"cardcode", "fcode"}, true}},
  };
  return {loan("tRsLoanGoods"), loan("trsLoanTools"), card};
}

// Office records. Keys are 32-bit, unique, taken inside the saving transaction; text
// sizes are bytes of the Chinese code page (the boxes count characters).
db::TableDecl meetingTable() {
  return {"tRs_meeting",
          {
              {"fID", db::ColKind::Long, 0, true, {}},
              column("fDate", db::ColKind::Date),
              text("fTitle", 80),
              column("fContent", db::ColKind::Memo),
              text("fFoot1", 20),
              text("fFootnote1", 80),
              text("fFoot2", 20),
              text("fFootnote2", 80),
              column("fFilePath", db::ColKind::Memo),
              number("fNews", "0"),
              text("fBmName", 40),
          },
          {"fID"},
          {{"ix_tRs_meeting_date", {"fDate"}, false}}};
}

db::TableDecl newsTable() {
  return {"tRs_News",
          {
              {"fID", db::ColKind::Long, 0, true, {}},
              column("fDate", db::ColKind::Date),
              column("fContent", db::ColKind::Memo),
              text("fBmName", 40),
          },
          {"fID"},
          {{"ix_tRs_News_date", {"fDate"}, false}}};
}

db::TableDecl rptFlowTable() {
  return {"tRs_RptFlow",
          {
              {"fID", db::ColKind::Long, 0, true, {}},
              column("fDate", db::ColKind::Date),
              text("fTitle", 80),
              column("fContent", db::ColKind::Memo),
              text("fFootnote1", 80),
              text("fFootnote2", 332),
              text("fChecker1", 80),
              text("fChecker2", 80),
              text("fChecker3", 80),
              text("fChecker4", 80),
              number("fChecker1Ok", "0"),
              number("fChecker2Ok", "0"),
              number("fChecker3Ok", "0"),
              number("fChecker4Ok", "0"),
              column("fFilePath", db::ColKind::Memo),
              number("fNews", "0"),
              text("fBmName", 40),
              // The checkers' replies; older sets get them when the window opens.
              text("fChecker1_", 200),
              text("fChecker2_", 200),
              text("fChecker3_", 200),
              text("fChecker4_", 200),
          },
          {"fID"},
          {{"ix_tRs_RptFlow_date", {"fDate"}, false}}};
}

}  // namespace zk_Rs_Ocx

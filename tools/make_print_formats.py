#!/usr/bin/env python3
"""Writes the report formats the libraries print by name into data/seed:
tPntDes.<lib>.tsv and tPntDesDetail.<lib>.tsv, so that a first print of a task, a bill or
an employee card shows its values. A user's own format of the same name replaces them.

References name what the print control resolves: system variables (ZkCompName ...), the
caller's print variables by key, and the data rows' columns by name.

    tools/make_print_formats.py            (rewrites the files)
"""
import os

SEED = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "seed")

PAGE_COLUMNS = ["fName", "fTabType", "fwidth", "fheight", "ftop", "fLeft", "fRight", "fbottom", "fOriginX",
                "fOriginY", "fEntries", "fEntryHeight", "fnopage", "fratio", "fFontName", "fFontSize", "fFontBold",
                "fFontItalic", "fFontStrikethru", "fFontUnderline"]
ITEM_COLUMNS = ["fID", "fName", "fTabType", "fType", "ftabed", "FAutoSize", "FViewMode", "fRecord", "fDataFrame",
                "fX1", "fY1", "fX2", "fY2", "fSource", "falign", "ftext", "ftextName", "flinewidth", "flinestyle",
                "fFormat", "fFontName", "fFontSize", "fFontBold", "fFontItalic", "fFontUnderline", "fFontStrikethru",
                "FColor", "fTabSum"]

HEAD, FOOT, BODY = 0, 1, 2
LEFT, CENTRE, RIGHT = 0, 1, 2


def num(v):
    return ("%.2f" % v).rstrip("0").rstrip(".") if isinstance(v, float) else str(v)


class Library:
    def __init__(self, lib, first_id):
        self.lib = lib
        self.next_id = first_id
        self.pages = []
        self.items = []

    def page(self, name, category, width, height, margin=10, entries=1, entry_height=5, across=1, down=1):
        self.pages.append([name, category, width, height, margin, margin, margin, margin, across, down, entries,
                           entry_height, 0, 0, "宋体", 12, 0, 0, 0, 0])
        return Format(self, name)

    def write(self):
        for table, columns, rows in (("tPntDes", PAGE_COLUMNS, self.pages),
                                     ("tPntDesDetail", ITEM_COLUMNS, self.items)):
            path = os.path.join(SEED, "%s.%s.tsv" % (table, self.lib))
            with open(path, "w", encoding="utf-8", newline="\n") as f:
                f.write("\t".join(columns) + "\n")
                for r in rows:
                    f.write("\t".join(num(v) for v in r) + "\n")


class Format:
    def __init__(self, lib, name):
        self.lib = lib
        self.name = name

    def _item(self, band, kind, x1, y1, x2, y2, text="", source=0, record=0, align=LEFT, size=12, bold=0,
              wrap=0, pages=0, width=0):
        self.lib.items.append([self.lib.next_id, self.name, band, kind, wrap, pages, 0, record, 0, x1, y1, x2, y2,
                               source, align, text, "", width, 0, "", "宋体" if kind == 1 else "", size if kind == 1 else 0,
                               bold, 0, 0, 0, 0, 0])
        self.lib.next_id += 1

    def text(self, band, x1, y1, x2, y2, text, **kw):
        self._item(band, 1, x1, y1, x2, y2, text, **kw)

    def ref(self, band, x1, y1, x2, y2, key, **kw):
        """A value looked up at print time: a system variable or a print variable."""
        self._item(band, 1, x1, y1, x2, y2, key, source=1, **kw)

    def field(self, x1, y1, x2, y2, column, **kw):
        """A column of the data rows, one entry a row."""
        self._item(BODY, 1, x1, y1, x2, y2, column, source=1, record=1, **kw)

    def line(self, band, x1, y1, x2, y2):
        self._item(band, 2, x1, y1, x2, y2, width=1)

    def box(self, band, x1, y1, x2, y2):
        self._item(band, 3, x1, y1, x2, y2, width=1)

    def rows(self, band, top, pitch, rows, captions_x=(0, 24), values_x=(26, 190), size=11, value=None):
        """Caption and value rows down the page; value(fmt, x1, y1, x2, y2, key) places a value."""
        y = top
        for caption, key, height in rows:
            self.text(band, captions_x[0], y, captions_x[1], y + pitch - 1, caption, size=size)
            value(self, values_x[0], y, values_x[1], y + height - 1, key)
            y += height
        return y


# ---- the task manager's entry print --------------------------------------------------

def task_formats():
    lib = Library("zk_Task", 9101)
    f = lib.page("Customer Report", "zkTask01", 210, 200, entries=1, entry_height=5)
    f.ref(HEAD, 0, 0, 190, 9, "ZkCompName", align=CENTRE, size=16, bold=1)
    f.text(HEAD, 0, 11, 190, 19, "任 务 报 告", align=CENTRE, size=14, bold=1)
    f.line(HEAD, 0, 21, 190, 21)
    rows = [("主题：", "TaskTitle", 9), ("日期：", "TaskDate", 9), ("任务类型：", "TaskType", 9),
            ("经办人：", "TaskJbr", 9), ("状态：", "TaskState", 9), ("内容：", "TaskContent", 36),
            ("客户反馈：", "TaskOther0", 9), ("备注一：", "TaskOther1", 9), ("备注二：", "TaskOther2", 9),
            ("备注三：", "TaskOther3", 9), ("备注四：", "TaskOther4", 9), ("备注五：", "TaskOther5", 9)]
    end = f.rows(HEAD, 24, 9, rows, value=lambda fm, x1, y1, x2, y2, key: fm.ref(
        HEAD, x1, y1, x2, y2, key, size=11, wrap=1 if key == "TaskContent" else 0))
    f.line(FOOT, 0, end + 1, 190, end + 1)
    f.text(FOOT, 0, end + 3, 22, end + 9, "打印人：", size=10)
    f.ref(FOOT, 22, end + 3, 80, end + 9, "ZkUserName", size=10)
    f.text(FOOT, 120, end + 3, 142, end + 9, "打印日期：", size=10)
    f.ref(FOOT, 142, end + 3, 190, end + 9, "ZkDateNow", size=10)
    return lib


# ---- the bills' style print -------------------------------------------------------------

# The bill types as the inventory system ships them: number, name, customer kind (-1 none,
# 1 supplier, 2 dealer), warehouse 1 and 2 names (None: not on the bill), currency shown,
# order cited.
BILL_TYPES = [
    (20, "计划采购单", -1, None, None, True, False),
    (21, "采购寻价单", 1, None, None, True, False),
    (22, "销售报价单", 2, None, None, True, False),
    (23, "采购订单", 1, None, None, True, False),
    (24, "销售订单", 2, None, None, True, False),
    (0, "期初单", -1, "仓库", None, False, False),
    (1, "入库单", 1, "仓库", None, True, True),
    (-1, "入库退货单", 1, "仓库", None, True, True),
    (2, "出库单", 2, "仓库", None, True, True),
    (-2, "出库退货单", 2, "仓库", None, True, True),
    (3, "调库单", -1, "出库", "入库", False, False),
    (4, "盘点单", -1, "仓库", None, False, False),
    (5, "零售单", -1, "仓库", None, True, False),
    (-5, "零售退货单", -1, "仓库", None, True, False),
    (6, "代销发货单", 2, "出库", "代销仓库", False, True),
    (-6, "代销退货单", 2, "出库", "代销仓库", False, True),
    (7, "代销结算单", 2, "代销仓库", None, True, False),
    (-7, "代销结退单", 2, "代销仓库", None, True, False),
    (31, "生产组装单", -1, "散件出库", "成品入库", False, False),
    (32, "生产拆分单", -1, "成品出库", "散件入库", False, False),
]

LINE_COLUMNS = [("产品编码", "fCpCode", 0, 24, LEFT), ("品名规格", "fCpName", 25, 82, LEFT),
                ("单位", "fCpUnit", 83, 94, LEFT), ("数量", "fInvSl", 95, 117, RIGHT),
                ("单价", "fInvDj", 118, 140, RIGHT), ("金额", "fInvJe", 141, 165, RIGHT),
                ("备注", "fInvOther1", 167, 190, LEFT)]
COUNT_COLUMNS = [("产品编码", "fCpCode", 0, 24, LEFT), ("品名规格", "fCpName", 25, 82, LEFT),
                 ("单位", "fCpUnit", 83, 94, LEFT), ("帐面数", "fInvSl2", 95, 117, RIGHT),
                 ("实盘数", "fInvSl9", 118, 140, RIGHT), ("盈亏数", "fInvSl", 141, 165, RIGHT),
                 ("备注", "fInvOther1", 167, 190, LEFT)]


def bill_formats():
    lib = Library("zk_Vud_Ocx", 10001)
    entries, pitch = 8, 6.5
    for no, name, kh, ck1, ck2, currency, order in BILL_TYPES:
        f = lib.page(name, name, 210, 148, entries=entries, entry_height=pitch)
        f.ref(HEAD, 0, 0, 190, 8, "ZkCompName", align=CENTRE, size=14, bold=1)
        f.text(HEAD, 0, 9, 190, 16, name, align=CENTRE, size=14, bold=1)
        # Head fields, three to a row: (caption, print variable).
        fields = [("日期：", "<日期>"), ("单号：", "<单号>")]
        if order:
            fields.append(("订单号：", "<订单号>"))
        if kh != -1:
            fields.append(({1: "供应商：", 2: "销售商："}.get(kh, "客户："), "<客户单位>"))
            fields.append(("联系人：", "<联系人>"))
            fields.append(("电话：", "<客户电话>"))
            address = "发货地址" if abs(no) == 1 or no in (21, 23) else "送货地址"
            fields.append((address + "：", "<%s>" % address))
        if ck1:
            fields.append((ck1 + "：", "<仓库>"))
        if ck2:
            fields.append((ck2 + "：", "<仓库2>"))
        if currency:
            fields.append(("货币：", "<货币>"))
        fields.append(("摘要：", "<摘要>"))
        y = 18
        slots = [(0, 18, 19, 62), (64, 80, 81, 125), (127, 143, 144, 190)]
        at = 0
        for caption, key in fields:
            wide = key in ("<客户单位>", "<送货地址>", "<发货地址>")
            if wide and at == 2:  # a long value takes two slots: start it on a new row
                y, at = y + 7, 0
            cx1, cx2, vx1, vx2 = slots[at]
            f.text(HEAD, cx1, y, cx2, y + 6, caption, size=10)
            f.ref(HEAD, vx1, y, slots[at + 1][3] if wide else vx2, y + 6, key, size=10)
            at += 2 if wide else 1
            if at >= 3:
                y, at = y + 7, 0
        top = y + (7 if at else 0) + 1
        columns = COUNT_COLUMNS if no == 4 else LINE_COLUMNS
        f.line(HEAD, 0, top, 190, top)
        for caption, column, x1, x2, align in columns:
            f.text(HEAD, x1, top + 1, x2, top + 6, caption, size=10, bold=1, align=align)
        f.line(HEAD, 0, top + 7, 190, top + 7)
        for caption, column, x1, x2, align in columns:
            f.field(x1, top + 8, x2, top + 8 + pitch - 1, column, size=10, align=align)
        end = top + 8 + entries * pitch
        f.line(FOOT, 0, end, 190, end)
        f.text(FOOT, 0, end + 2, 20, end + 8, "合计金额：", size=10, pages=1)
        f.ref(FOOT, 20, end + 2, 60, end + 8, "<合计金额>", size=10, pages=1)
        if kh != -1:
            f.text(FOOT, 64, end + 2, 84, end + 8, "备注事项：", size=10)
            f.ref(FOOT, 84, end + 2, 190, end + 8, "备注事项", size=10)
        f.text(FOOT, 0, end + 10, 16, end + 16, "打印：", size=9)
        f.ref(FOOT, 16, end + 10, 60, end + 16, "ZkUserName", size=9)
        f.ref(FOOT, 64, end + 10, 100, end + 16, "ZkDateNow", size=9)
        f.text(FOOT, 150, end + 10, 156, end + 16, "第", size=9)
        f.ref(FOOT, 156, end + 10, 164, end + 16, "ZkPage", size=9, align=CENTRE)
        f.text(FOOT, 164, end + 10, 168, end + 16, "/", size=9)
        f.ref(FOOT, 168, end + 10, 176, end + 16, "ZkPageTotle", size=9, align=CENTRE)
        f.text(FOOT, 176, end + 10, 182, end + 16, "页", size=9)
    return lib


# ---- the personnel library's cards, résumé and document print --------------------------

def card_rows(f, rows, top, pitch, left, caption_w, right, size=11):
    y = top
    for caption, column in rows:
        f.text(BODY, left, y, left + caption_w, y + pitch - 1, caption, size=size)
        f.field(left + caption_w + 1, y, right, y + pitch - 1, column, size=size)
        y += pitch
    return y


def personnel_formats():
    lib = Library("zk_Rs_Ocx", 9201)
    # One card a page, two columns of fields.
    f = lib.page("RsCard_01", "RsCard", 200, 140, entries=1, entry_height=120)
    f.ref(BODY, 0, 0, 180, 8, "ZkCompName", align=CENTRE, size=14, bold=1)
    f.text(BODY, 0, 9, 180, 17, "员 工 卡 片", align=CENTRE, size=16, bold=1)
    f.line(BODY, 0, 19, 180, 19)
    left = [("员工编号：", "fCode"), ("姓名：", "fName"), ("性别：", "fSex"), ("出生日期：", "fBirthDay"),
            ("民族：", "fMz"), ("婚否：", "fHy"), ("籍贯：", "fJg"), ("文化程度：", "fXl"), ("专业：", "fZy"),
            ("毕业学校：", "fXx")]
    right = [("现属部门：", "fBmName"), ("现任职务：", "fRz"), ("职称：", "fZc"), ("职员类别：", "fygxz"),
             ("班组：", "fother2"), ("受聘时间：", "fSpday"), ("家庭电话：", "fPhone"), ("手机号码：", "mobilephone"),
             ("身份证号码：", "fSfz"), ("考勤卡号：", "fKqCardID")]
    end = card_rows(f, left, 22, 8, 0, 24, 88)
    card_rows(f, right, 22, 8, 92, 26, 180)
    card_rows(f, [("现住址：", "fXzz"), ("户籍所在地：", "fHj")], end, 8, 0, 24, 180)

    # Work cards, eight to a sheet.
    f = lib.page("RsCard2_01", "RsCard2", 200, 270, entries=1, entry_height=60, across=2, down=4)
    f.box(BODY, 0, 0, 88, 60)
    f.ref(BODY, 2, 2, 86, 9, "ZkCompName", align=CENTRE, size=11, bold=1)
    f.text(BODY, 2, 10, 86, 17, "工 作 证", align=CENTRE, size=14, bold=1)
    card_rows(f, [("编号：", "fCode"), ("姓名：", "fName"), ("部门：", "fBmName"), ("职务：", "fRz"),
                  ("卡号：", "fKqCardID")], 20, 7, 6, 14, 86, size=10)

    # The employee's other records, one employee a page, long texts wrapped.
    f = lib.page("艺术人生", "RsCardOther", 210, 297, entries=1, entry_height=270)
    f.ref(BODY, 0, 0, 190, 8, "ZkCompName", align=CENTRE, size=14, bold=1)
    f.text(BODY, 0, 9, 190, 17, "员 工 资 料", align=CENTRE, size=16, bold=1)
    f.line(BODY, 0, 19, 190, 19)
    card_rows(f, [("员工编号：", "fCode"), ("姓名：", "fName")], 22, 8, 0, 22, 92)
    card_rows(f, [("现属部门：", "fBmName"), ("现任职务：", "fRz")], 22, 8, 96, 22, 190)
    y = 40
    for n, caption in enumerate(["其它资料一：", "其它资料二：", "其它资料三：", "其它资料四："], 1):
        f.text(BODY, 0, y, 40, y + 7, caption, size=11, bold=1)
        f.field(0, y + 8, 190, y + 55, "fRsDetail%d" % n, size=11, wrap=1)
        y += 58

    # A document of the approval flow, one a page.
    f = lib.page("RsReport_01", "RsReport", 210, 297, entries=1, entry_height=270)
    f.ref(BODY, 0, 0, 190, 8, "ZkCompName", align=CENTRE, size=14, bold=1)
    f.field(0, 10, 190, 18, "fTitle", size=16, bold=1, align=CENTRE)
    f.line(BODY, 0, 20, 190, 20)
    card_rows(f, [("日期：", "fDate")], 23, 8, 0, 14, 92)
    card_rows(f, [("部门：", "fBmName")], 23, 8, 96, 14, 190)
    f.field(0, 33, 190, 170, "fContent", size=12, wrap=1)
    y = card_rows(f, [("附注一：", "fFootnote1"), ("附注二：", "fFootnote2"), ("附件：", "fFilePath")], 173, 8, 0,
                  18, 190)
    f.line(BODY, 0, y + 1, 190, y + 1)
    y += 3
    for n in range(1, 5):
        f.text(BODY, 0, y, 20, y + 7, "审核人%d：" % n, size=11)
        f.field(21, y, 60, y + 7, "fChecker%d" % n, size=11)
        f.text(BODY, 62, y, 82, y + 7, "批复：", size=11)
        f.field(83, y, 190, y + 7, "fChecker%d_" % n, size=11)
        y += 8
    return lib


if __name__ == "__main__":
    for library in (task_formats(), bill_formats(), personnel_formats()):
        library.write()

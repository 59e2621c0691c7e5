"""Opens a table made by our writer with python3-dbf and checks what it sees.

Usage: dbf_python_check.py SUPPORT_TEST. The table comes from the test
DbfTest.CrossCheckTable, told where to leave it by ORTWAL_DBF_CROSS_CHECK_PATH;
the expected values below must match that test.
"""
import datetime
import os
import subprocess
import sys
import tempfile

try:
    import dbf
except ImportError:
    print("python3-dbf is not installed (debian-packages.txt lists it)")
    sys.exit(1)


def main():
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, "cross.dbf")
        env = dict(os.environ, ORTWAL_DBF_CROSS_CHECK_PATH=path)
        subprocess.run([sys.argv[1], "--gtest_filter=DbfTest.CrossCheckTable"], env=env, check=True,
                       stdout=subprocess.DEVNULL)

        table = dbf.Table(path, codepage="cp866")
        with table.open(dbf.READ_ONLY):
            assert table.field_names == ["tip", "moduln", "d1", "name"], table.field_names
            assert [table.field_info(n)[:3] for n in table.field_names] == [
                (dbf.FieldType.NUMERIC, 2, 0),
                (dbf.FieldType.NUMERIC, 6, 2),
                (dbf.FieldType.NUMERIC, 6, 1),
                (dbf.FieldType.CHAR, 12, 0),
            ], [table.field_info(n) for n in table.field_names]
            assert len(table) == 3, len(table)
            assert table.last_update == datetime.date(2000, 1, 1), table.last_update
            rows = [(r.tip, r.moduln, r.d1, r.name.rstrip()) for r in table]
            expected = [(10, 1.25, 12.5, "plain"), (20, 10.0, -3.0, "Сталь 40Х"), (3, 0.5, None, "")]
            assert rows == expected, rows
            assert not any(dbf.is_deleted(r) for r in table)
    print("python3-dbf reads the table as written")


if __name__ == "__main__":
    main()

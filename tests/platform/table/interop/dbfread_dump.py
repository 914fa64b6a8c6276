#!/usr/bin/python3
# Prints every record of a dBASE table as read by the independent dbfread
# library (Debian package python3-dbfread), one line per record:
#   deleted|FIELD=value|FIELD=value...
# Texts are decoded as code page 1256 and printed as UTF-8; numbers with
# repr(); dates as yyyy-mm-dd; memos as their length and first 20 characters.
import sys
from dbfread import DBF

table = DBF(sys.argv[1], encoding='cp1256', load=False, ignore_missing_memofile=False)
out = sys.stdout
for deleted, rec in [(False, r) for r in table.records] + [(True, r) for r in table.deleted]:
    parts = ['*' if deleted else ' ']
    for field in table.fields:
        v = rec[field.name]
        if field.type == 'M':
            v = '%d:%s' % (len(v or ''), (v or '')[:20])
        elif v is None:
            v = 'None'
        elif field.type == 'D':
            v = v.isoformat()
        elif field.type in 'NF':
            v = repr(float(v))
        parts.append('%s=%s' % (field.name, v))
    out.write('|'.join(parts) + '\n')

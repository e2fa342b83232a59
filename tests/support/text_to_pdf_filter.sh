#!/bin/sh
# Print filter that sets the job's text on pages and hands on a PDF, the
# way an office printer's queue prints plain text, so a test can count the
# pages that would come out. The scheduler's arguments go on unchanged.
exec /usr/lib/cups/filter/texttopdf "$@"

#!/bin/sh
# Print filter that hands the job's bytes on unchanged, so a file-device
# queue records exactly what the program sent. The scheduler passes the
# document as the sixth argument, or on standard input when there is none.
exec cat -- "${6:--}"

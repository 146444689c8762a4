#!/usr/bin/env bash
# A week loaded and saved under a new month and day by the real program (typed "Feb", saved in upper
# case as DOS kept every name): the new file holds the same bytes, CR LF line ends and all, and the
# older file is untouched.
# shellcheck source=tmux_harness.sh
source "$(dirname "$0")/tmux_harness.sh"

put_sample_league JAN05.LGD
cp "$WORKDIR/JAN05.LGD" "$WORKDIR/expected"
start_shell
start_program
wait_row 23 "[ Press Enter ]"
load_newest_week

type_save_as Feb 12
wait_row 8 "M A I N   M E N U"

[[ -f $WORKDIR/FEB12.LGD ]] || fail "FEB12.LGD was not saved"
cmp -s "$WORKDIR/expected" "$WORKDIR/FEB12.LGD" || fail "the saved file differs from the loaded one"
cmp -s "$WORKDIR/expected" "$WORKDIR/JAN05.LGD" || fail "the older file was changed"
[[ -z $(find "$WORKDIR" -name '.veltro-save-*') ]] || fail "a temporary file was left behind"

tm send-keys -t e2e Q Enter
expect_exit 0
expect_left_clean 0
echo "PASS"

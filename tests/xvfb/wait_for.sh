# Sourced by x_session.sh and the package round. Needs $work (a folder of the
# caller's) and fail MESSAGE.
#
# The one wait of the real-window checks: runs COMMAND every 0.1 s until it
# succeeds, for up to WAIT_SECONDS (default 30: generous, for a busy machine),
# and prints what it printed then. When the time is up, fails with WHAT and
# what COMMAND printed last. (COMMAND runs in a subshell: it sets no variables.)
wait_for() {
    local what=$1 seen= deadline=$((SECONDS + ${WAIT_SECONDS:-30}))
    shift
    while :; do
        if seen=$("$@" 2>"$work/wait.err"); then
            [ -z "$seen" ] || printf '%s\n' "$seen"
            return 0
        fi
        if [ "$SECONDS" -ge "$deadline" ]; then
            seen="${seen//$'\n'/ | }"
            fail "$what (after ${WAIT_SECONDS:-30} s; last seen: '$seen'$([ -s "$work/wait.err" ] &&
                echo ", $(tr '\n' ' ' <"$work/wait.err")"))"
        fi
        sleep 0.1
    done
}

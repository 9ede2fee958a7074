# Sourced by the real-window rounds on X11, Wayland and Wine, after their
# session script (wait_for, expect, fail and a copy_field of their own): the
# menu bar's item that has the keyboard is drawn highlighted, after F10 and
# after Esc from the open drop-down, and a trip through the menu leaves the
# field's text and selection as they were.
#
#   client_origin WINDOW  prints "X Y", where an X window's client area lies
#                         on the screen
#   menu_bar_trip X Y [ROW]  the main window's client area (the menu bar's
#                       top left corner) lies at X, Y of the X screen (Xvfb's
#                       root); the keyboard is in one of its fields. ROW: the
#                       row of "Datei" looked at (default 2, inside Fusion's
#                       highlight; 0 for the outline Windows' style draws)
#
# menu_bar_open_drop_down opens the selected menu (Down); a round whose
# compositor needs more may define its own after sourcing this.
#
# What is drawn is read from the screen: one pixel of the bar's background
# inside "Datei", and one where the drop-down's first item lies (the window's
# background while the drop-down is closed).

# Inside a window manager's frame too (xdotool's getwindowgeometry counts
# openbox's caption twice).
client_origin() {
    xwininfo -id "$1" |
        awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF } END { print x, y }'
}

# The colour at X, Y of the screen, as ImageMagick names it.
screen_pixel() {
    import -window root -crop "1x1+$1+$2" +repage txt:- 2>/dev/null | tail -n1 |
        grep -oE '#[0-9A-Fa-f]{6}'
}

pixel_is() {
    local now
    now=$(screen_pixel "$1" "$2")
    echo "$now"
    [ "$now" = "$3" ]
}

pixel_is_not() { ! pixel_is "$@"; }

menu_bar_open_drop_down() { xdotool key Down; }

menu_bar_trip() {
    local x=$1 y=$2 row=${3:-2} item_x item_y list_x list_y plain_item plain_list
    # Inside "Datei", above its text; below the bar, left of the text of
    # the drop-down's first item, which opened by keyboard is highlighted.
    item_x=$((x + 20)) item_y=$((y + row))
    list_x=$((x + 12)) list_y=$((y + 26))
    xdotool key Home shift+End
    xdotool type --delay 40 '12345'
    xdotool key Home Right shift+Right shift+Right shift+Right # "234"
    plain_item=$(wait_for "no pixel read at Datei" screen_pixel "$item_x" "$item_y")
    plain_list=$(wait_for "no pixel read below Datei" screen_pixel "$list_x" "$list_y")

    xdotool key F10
    wait_for "F10 drew Datei as before (still $plain_item)" \
        pixel_is_not "$item_x" "$item_y" "$plain_item" >/dev/null
    echo "ok: F10 draws Datei highlighted"
    xdotool key Escape
    wait_for "Esc left Datei highlighted" pixel_is "$item_x" "$item_y" "$plain_item" >/dev/null
    expect "the selection after F10, Esc" "234" "$(copy_field)"

    xdotool key F10
    menu_bar_open_drop_down
    wait_for "F10, Down opened no drop-down" \
        pixel_is_not "$list_x" "$list_y" "$plain_list" >/dev/null
    xdotool key Escape
    wait_for "Esc did not close the drop-down" \
        pixel_is "$list_x" "$list_y" "$plain_list" >/dev/null
    expect "Datei after Esc from the drop-down is highlighted" yes \
        "$(pixel_is_not "$item_x" "$item_y" "$plain_item" >/dev/null && echo yes || echo no)"
    echo "ok: Esc from the drop-down draws Datei highlighted"
    xdotool key Escape
    wait_for "the second Esc left Datei highlighted" \
        pixel_is "$item_x" "$item_y" "$plain_item" >/dev/null
    expect "the selection after F10, Down, Esc, Esc" "234" "$(copy_field)"
    # The text is whole: out of the field and back in selects all of it.
    xdotool key Tab shift+Tab
    expect "the field's text after the trips" "12345" "$(copy_field)"
}

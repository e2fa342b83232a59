# The picture checks shared by the tests of terminals that show pixels
# (sourced, after x_terminal.sh): the graphics title plays, the text title
# follows, and P at the end of a screen table shows the R-X diagram, which
# C takes away again. Checked in screenshots by their colours: pictures in
# the exact PC colours, text in the PC colours (direct colour) or their
# nearest in the 256-colour palette.
#
#   check_terminal_pictures KIND TEXT-COLOURS [ENV-SETTING]...
#
# TEXT-COLOURS is "direct" or "palette".

# shot_until NAME TEST: takes screenshots until TEST (a shell condition on
# the pixel counts below) holds, for about 15 seconds.
shot_until() {
  local name=$1 condition=$2
  for _ in $(seq 40); do
    x_shot "$name"
    # Picture colours, then text colours.
    read -r blue grey blue_green picture_yellow text_blue text_grey text_yellow text_red < <(
      x_count_colours "$X_WORK/$name.png" 0,0,170 170,170,170 0,120,163 255,255,85 \
        "$text_blue_rgb" "$text_grey_rgb" "$text_yellow_rgb" "$text_red_rgb")
    if eval "$condition"; then return 0; fi
    sleep 0.2
  done
  echo "last $name screenshot: picture blue $blue, grey $grey, blue-green $blue_green," \
    "yellow $picture_yellow; text blue $text_blue, grey $text_grey, yellow $text_yellow," \
    "red $text_red" >&2
  return 1
}

picture_fail() { echo "FAIL: $*" >&2; exit 1; }

check_terminal_pictures() {
  local kind=$1 colours=$2; shift 2
  if [ "$colours" = direct ]; then
    text_blue_rgb=0,0,170 text_grey_rgb=170,170,170 text_yellow_rgb=255,255,85 text_red_rgb=170,0,0
  else
    text_blue_rgb=0,0,175 text_grey_rgb=168,168,168 text_yellow_rgb=255,255,95 text_red_rgb=175,0,0
  fi
  x_terminal -k "$kind" -- env -u NO_COLOR -u TVXTEST_GRAPHICS -u COLORTERM LANG=C.UTF-8 "$@" "$binary"

  # The graphics title after its colour change: blue all round, the
  # emblem's wedge light grey.
  shot_until graphics_title '[ "$grey" -ge 2000 ] && [ "$grey" -le 20000 ] && [ "$blue" -ge 150000 ]' ||
    picture_fail "$kind: the graphics title is not on the screen"
  echo "$kind: graphics title, $blue blue and $grey grey pixels"

  # The text title, the picture gone: yellow letters on blue, the box light
  # grey with "TVX" in red.
  shot_until text_title '[ "$text_red" -ge 8 ] && [ "$text_yellow" -ge 300 ] &&
      [ "$text_grey" -ge 5000 ] && [ "$text_blue" -ge 150000 ]' ||
    picture_fail "$kind: the text title did not follow"
  echo "$kind: text title, $text_yellow yellow, $text_red red and $text_grey grey pixels"
  x_type $'\eOP'  # F1: on to the main menu

  # M1: rated 5 A, reach 5, theta 75, test current 5, step 15, V[phi-phi];
  # the screen table, its summary page, then the plot.
  x_type a; x_type c
  for answer in 5 5 75 5 15; do x_type "$answer"; x_type $'\r'; done
  x_type 2; x_type b; x_type c
  x_type p
  shot_until plot '[ "$blue_green" -ge 150000 ] && [ "$picture_yellow" -ge 1500 ]' ||
    picture_fail "$kind: the plot is not on the screen"
  echo "$kind: plot, $blue_green blue-green and $picture_yellow yellow pixels"

  # C: back at the output menu, its light-grey box on blue.
  x_type c
  shot_until after '[ "$blue_green" -eq 0 ] && [ "$text_grey" -ge 20000 ] && [ "$text_blue" -ge 150000 ]' ||
    picture_fail "$kind: the picture was not taken away"

  x_type e; x_send i
  local status
  status=$(x_wait_exit 5) || picture_fail "$kind: the program did not end"
  [ "$status" = 0 ] || picture_fail "$kind: exit status $status"
  echo "$kind: all checks passed"
}

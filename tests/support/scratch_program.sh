# Sourced by the scripts that run the real program: a program folder of its
# own for one run.
#   scratch_program PROGRAM_FOLDER FOLDER [ITEM...]
# FOLDER gets a copy of the program beside links to the built data: always
# both station databases (the calendar may open either), and the ITEMs named,
# by default the trains, sounds, pictures, voices and both guides. What the
# program folder does not hold is left out.
scratch_program() {
  local from=$1 to=$2; shift 2
  local items=("$@")
  [ ${#items[@]} -gt 0 ] || items=(Train Sound Picture Voice Readme.txt Readme-en.txt)
  mkdir -p "$to"
  cp "$from/quorel" "$to/"
  local item
  for item in network.db network-holiday.db "${items[@]}"; do
    if [ -e "$from/$item" ]; then ln -s "$from/$item" "$to/$item"; fi
  done
}
